#include "platform/afx/Archive.h"
#include "platform/afx/tests/ArchiveDamage.h"
#include "src/util/region/Region.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathObject.h"

#include <gtest/gtest.h>

namespace {
// A square item with the given side at its transform's origin.
class CTestSquare : public CDrawObject {
    DECLARE_SERIAL(CTestSquare)
public:
    LONG side = 4;
    void GetOutline(O2DOutline& outline) const override
    {
        outline.Add(O2DPolyPolygon(O2DArrayPoint{{0, 0}, {side, 0}, {side, side}, {0, side}}));
    }
};
IMPLEMENT_SERIAL(CTestSquare, CDrawObject, 1)

std::unique_ptr<CTestSquare> Square(CPoint at)
{
    auto square = std::make_unique<CTestSquare>();
    square->Offset(at);
    return square;
}
} // namespace

TEST(CPath, CopiesOwnTheirItems)
{
    CPath path;
    path.SetName("vector mask");
    path.AddItem(Square(CPoint(1, 1)));
    EXPECT_EQ(path.GetItem(0)->GetParent(), &path);

    CPath copy(path);
    EXPECT_EQ(copy.GetName(), "vector mask");
    ASSERT_EQ(copy.GetItemCount(), 1);
    EXPECT_NE(copy.GetItem(0), path.GetItem(0));
    EXPECT_EQ(copy.GetItem(0)->GetParent(), &copy);
    EXPECT_EQ(copy.GetItem(0)->GetBounds(), path.GetItem(0)->GetBounds());
}

TEST(CPath, RegionCoversTheItemsInDocumentSpace)
{
    CDrawObject owner;
    owner.Offset(CPoint(10, 0));
    CPath path;
    path.SetParent(&owner);
    EXPECT_EQ(path.CreateRegion(true, 0, 8, 0), nullptr) << "no items";
    path.AddItem(Square(CPoint(0, 0)));
    path.AddItem(Square(CPoint(20, 0)));
    const auto region = path.CreateRegion(false, 0, 16, 255);
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->GetBitDepth(), 16);
    EXPECT_EQ(region->GetDefaultValue(), 255);
    EXPECT_EQ(region->GetValueAt(CPoint(11, 1)), 255);
    EXPECT_EQ(region->GetValueAt(CPoint(31, 1)), 255);
    EXPECT_EQ(region->GetValueAt(CPoint(20, 1)), 0) << "between the squares";
}

TEST(CPath, ArchiveAndPropertyFormsRoundTrip)
{
    CPath path;
    path.SetName("p");
    path.Offset(CPoint(2, 3));
    path.AddItem(Square(CPoint(5, 5)));

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(&path);
    }
    file.Seek(0, CFile::begin);
    CArchive ar(&file, CArchive::load);
    std::unique_ptr<CPath> read(static_cast<CPath*>(ar.ReadObject(RUNTIME_CLASS(CPath))));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetName(), "p");
    EXPECT_TRUE(read->IsEqual(path));
    ASSERT_EQ(read->GetItemCount(), 1);
    EXPECT_EQ(read->GetItem(0)->GetBounds(), path.GetItem(0)->GetBounds());

    IClassProperty list;
    ASSERT_TRUE(path.GetProperties(list));
    CPath fromList;
    ASSERT_TRUE(fromList.SetProperties(list));
    EXPECT_EQ(fromList.GetName(), "p");
    ASSERT_EQ(fromList.GetItemCount(), 1);
    EXPECT_EQ(fromList.GetItem(0)->GetParent(), &fromList);
}

TEST(CPath, DamagedArchivesAreRefused)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << LONG(10) << std::string("p") << LONG(10);
        CDrawObject().Serialize(ar);
        ar << LONG(1000000);
    }
    file.Seek(0, CFile::begin);
    CArchive ar(&file, CArchive::load);
    CPath path;
    EXPECT_THROW(path.Serialize(ar), CArchiveException);
}

TEST(CPath, DamagedPathObjectRecordsAreRefusedOrReadAsUsablePaths)
{
    auto inner = std::make_unique<CPath>();
    inner->AddItem(Square(CPoint(1, 1)));
    auto path = std::make_unique<CPath>();
    path->SetName("outline");
    path->Offset(CPoint(3, 2));
    path->AddItem(Square(CPoint(0, 0)));
    path->AddItem(std::move(inner));
    const CPathObject object(std::move(path));
    ArchiveDamage::ExpectRefusedOrRead(ArchiveDamage::StoredObject(object), [](CArchive& ar) {
        std::unique_ptr<CPathObject> read(static_cast<CPathObject*>(ar.ReadObject(RUNTIME_CLASS(CPathObject))));
        if (!read || !read->GetPath()) return;
        read->GetBounds();
        O2DOutline outline;
        read->GetPath()->GetTransformedOutline(outline, nullptr);
        std::unique_ptr<CDrawObject> copy(read->Clone());
    });
}

TEST(CPath, PathsReachingBeyondTheStoredCoordinatesAreRefused)
{
    // Each transform alone keeps its square within reach; composed, they do not.
    for (double itemScale : {1e9, 1e5}) {
        SCOPED_TRACE(itemScale);
        auto square = Square(CPoint(0, 0));
        square->SetTransform(O2DLtScale(itemScale));
        auto path = std::make_unique<CPath>();
        path->AddItem(std::move(square));
        if (itemScale < 1e9) path->SetTransform(O2DLtScale(1e5));
        const CPathObject object(std::move(path));
        EXPECT_FALSE(ArchiveDamage::ReadsOrRefuses(ArchiveDamage::StoredObject(object), [](CArchive& ar) {
            delete ar.ReadObject(RUNTIME_CLASS(CPathObject));
        }));
        IClassProperty list;
        ASSERT_TRUE(object.GetProperties(list));
        CPathObject fromList;
        const bool read = fromList.SetProperties(list);
        EXPECT_TRUE(!read || !fromList.GetPath()) << "the path that reaches too far is refused or left out";
    }
}
