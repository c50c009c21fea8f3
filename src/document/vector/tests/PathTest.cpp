/*
 * Tests paths as they sit in a document: items in units of 1/32 pixel, held by a path inside a
 * path object. Regions, bounds and hits are checked in pixels through that whole chain. The
 * storage tests write an object to bytes or to a property list, sometimes alter it, and read it
 * back, expecting either an equal path or a refusal.
 */
#include "platform/afx/Archive.h"
#include "platform/afx/tests/ArchiveDamage.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathObject.h"
#include "src/document/vector/tests/PathItems.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

namespace {
using PathItems::Outline;
using PathItems::Square;

// Selected pixels (value 128 or more) of a region.
int SelectedPixels(const CRegion& region)
{
    int count = 0;
    const CRect bounds = region.GetBounds();
    for (int y = bounds.top; y < bounds.bottom; ++y)
        for (int x = bounds.left; x < bounds.right; ++x) count += region.GetValueAt(CPoint(x, y)) >= 128;
    return count;
}

std::vector<BYTE> Stored(const CObject& object) { return ArchiveDamage::StoredObject(object); }

template <class T>
std::unique_ptr<T> Read(const std::vector<BYTE>& bytes)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    return std::unique_ptr<T>(static_cast<T*>(ar.ReadObject(T::GetThisClass())));
}

// The record with its first stored schema number after the class name changed.
std::vector<BYTE> WithSchema(std::vector<BYTE> record, const char* className, LONG from, LONG to)
{
    const std::string name(className);
    // The schema number directly follows the class name in the record, so the end of the match is
    // where it is stored.
    const auto at = std::search(record.begin(), record.end(), name.begin(), name.end()) + std::ptrdiff_t(name.size());
    // Confirms the old number before it is overwritten; with equal numbers the function serves
    // purely as this check.
    EXPECT_EQ(0, std::memcmp(&*at, &from, sizeof from));
    std::memcpy(&*at, &to, sizeof to);
    return record;
}

// A document path: a path object holding the items.
std::unique_ptr<CPathObject> DocumentPath(std::unique_ptr<CPathItem> a, std::unique_ptr<CPathItem> b = nullptr)
{
    auto path = std::make_unique<CPath>();
    path->AddItem(std::move(a));
    path->AddItem(std::move(b));
    return std::make_unique<CPathObject>(std::move(path));
}
} // namespace

// The first item combines with an empty area, the later ones with what has been gathered so far,
// so a lone item already shows how its mode treats nothing.
TEST(CPath, RegionsCombineTheItemsByTheirModes)
{
    const auto empty = std::make_unique<CPathObject>(std::make_unique<CPath>());
    auto region = empty->GetPath()->CreateRegion(true, 0, 8, 0);
    ASSERT_NE(region, nullptr) << "a path without items gives an empty region";
    EXPECT_EQ(SelectedPixels(*region), 0);

    for (std::uint32_t mode : {PathCombine::Subtract, PathCombine::Intersect, PathCombine::Exclude}) {
        SCOPED_TRACE(mode);
        const auto single = DocumentPath(Square(CRect(0, 0, 10, 10), mode));
        region = single->GetPath()->CreateRegion(true, 0, 8, 0);
        ASSERT_NE(region, nullptr);
        // Subtracting from nothing or intersecting with it leaves nothing, while excluding keeps
        // the whole square of 10 by 10.
        EXPECT_EQ(SelectedPixels(*region), mode == PathCombine::Exclude ? 100 : 0) << "the start is empty";
    }

    const struct {
        std::uint32_t mode;
        // Two squares of 100 pixels share 5 by 5, or 25. Add gives 200 - 25 = 175, Subtract 100 -
        // 25 = 75, Intersect 25 and Exclude 200 - 50 = 150. None gives the same as Add.
        int pixels;
    } cases[] = {{PathCombine::Add, 175}, {PathCombine::Subtract, 75}, {PathCombine::Intersect, 25},
                 {PathCombine::Exclude, 150}, {PathCombine::None, 175}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const auto two = DocumentPath(Square(CRect(0, 0, 10, 10)), Square(CRect(5, 5, 15, 15), c.mode));
        region = two->GetPath()->CreateRegion(true, 0, 16, 0);
        ASSERT_NE(region, nullptr);
        EXPECT_EQ(region->GetBitDepth(), 16);
        EXPECT_EQ(SelectedPixels(*region), c.pixels);
    }
}

TEST(CPath, ItemsReachDocumentPixelsThroughThePathObjectsScale)
{
    auto object = DocumentPath(Square(CRect(2, 3, 6, 9)));
    EXPECT_EQ(object->GetBounds(), CRect(2, 3, 6, 9));
    // The path converts the pixel offset into its own units, 2 * 32 = 64, because its parent
    // scales by 1/32 afterwards. The left edge, at 64 units, moves to 128 and so to pixel 4.
    object->GetPath()->Offset(CPoint(2, 0)); // in document pixels
    EXPECT_EQ(object->GetPath()->GetTransform().GetM13(), 64) << "two pixels in document units";
    EXPECT_EQ(object->GetBounds(), CRect(4, 3, 8, 9));

    const CPathObject copy(*object);
    ASSERT_NE(copy.GetPath(), nullptr);
    EXPECT_EQ(copy.GetPath()->GetParent(), &copy);
    EXPECT_EQ(copy.GetBounds(), object->GetBounds()) << "the copy keeps the 1/32 scale and is its path's parent";
    CPathObject assigned;
    assigned.Assign(*object);
    EXPECT_EQ(assigned.GetPath()->GetParent(), &assigned);
    EXPECT_EQ(assigned.GetBounds(), object->GetBounds());

    // Indices on either side of the single item answer null, so callers can probe without checking
    // the count.
    EXPECT_EQ(object->GetPath()->GetPathItem(-1), nullptr);
    EXPECT_EQ(object->GetPath()->GetPathItem(1), nullptr);
    EXPECT_NE(object->GetPath()->GetPathItem(0), nullptr);
}

// The tolerance of 160 units is 5 pixels after the scale of 1/32. The top edge runs along y = 10,
// so y = 5 and y = 15 still hit and y = 16, six pixels away, misses. A hit answers the item's
// index, here 0.
TEST(CPath, ADocumentPathsCurveIsHitWithinFivePixels)
{
    auto object = DocumentPath(Outline(CRect(10, 10, 110, 60)));
    EXPECT_EQ(object->HitTest({15, 10}), 0) << "on the curve";
    EXPECT_EQ(object->HitTest({50, 15}), 0) << "five pixels inside";
    EXPECT_EQ(object->HitTest({50, 5}), 0) << "five pixels outside";
    EXPECT_EQ(object->HitTest({50, 16}), CDrawObject::Miss);
    EXPECT_EQ(object->HitTest({50, 35}), CDrawObject::Miss) << "a document path is hit only near its curve";
}

TEST(CPath, ArchiveAndPropertyFormsRoundTrip)
{
    auto object = DocumentPath(Square(CRect(1, 2, 30, 40), PathCombine::Exclude), Outline(CRect(5, 5, 9, 9)));
    object->GetPath()->SetName("p");
    // A scale other than 1/32, to show that neither stored form brings it back.
    object->SetTransform(O2DLtScale(3));

    const auto read = Read<CPathObject>(Stored(*object));
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->GetPath(), nullptr);
    EXPECT_EQ(read->GetTransform(), O2DLtPlanar(O2DLtScale(1.0 / 32))) << "the transform is not stored";
    EXPECT_EQ(read->GetPath()->GetName(), "p");
    ASSERT_EQ(read->GetPath()->GetItemCount(), 2);
    EXPECT_EQ(read->GetPath()->GetPathItem(0)->GetCombineMode(), PathCombine::Exclude);
    EXPECT_EQ(read->GetPath()->GetItem(1)->GetParent(), read->GetPath());
    O2DOutline a, b;
    read->GetPath()->GetOutline(a);
    object->GetPath()->GetOutline(b);
    // The outlines agree although one object is scaled by 3 and the other by 1/32: a path's
    // outline doesn't include its owner's transform.
    EXPECT_EQ(a, b);

    IClassProperty list;
    ASSERT_TRUE(object->GetProperties(list));
    CPathObject fromList;
    ASSERT_TRUE(fromList.SetProperties(list));
    EXPECT_EQ(fromList.GetTransform(), O2DLtPlanar(O2DLtScale(1.0 / 32)));
    ASSERT_NE(fromList.GetPath(), nullptr);
    EXPECT_EQ(fromList.GetPath()->GetName(), "p");
    ASSERT_EQ(fromList.GetPath()->GetItemCount(), 2);
    EXPECT_EQ(fromList.GetPath()->GetPathItem(0)->GetCombineMode(), PathCombine::Exclude);
    O2DOutline c;
    fromList.GetPath()->GetOutline(c);
    EXPECT_EQ(c, b);
}

// A mode is written as its name, and reading a list without the key leaves the item's mode as it
// was.
TEST(CPath, CombineModesAreStoredByName)
{
    auto item = Square(CRect(0, 0, 1, 1));
    IClassProperty plain;
    item->GetProperties(plain);
    EXPECT_FALSE(plain.HasValue("CombineMode")) << "mode 0 is the default";
    IClassProperty all;
    all.SetWritesDefaults(true);
    // A number outside the named modes still writes the key, with an empty text, because this list
    // writes defaults.
    item->SetCombineMode(7);
    item->GetProperties(all);
    EXPECT_EQ(all.FindValue("CombineMode")->AsString(), std::string()) << "a mode without a name";

    item->SetCombineMode(PathCombine::Intersect);
    IClassProperty named;
    item->GetProperties(named);
    EXPECT_EQ(named.FindValue("CombineMode")->AsString(), "Intersect");
    CQuickShapeItem read;
    // Set to something other than the default, so that a reset to Add would show.
    read.SetCombineMode(PathCombine::Subtract);
    ASSERT_TRUE(read.SetProperties(plain));
    EXPECT_EQ(read.GetCombineMode(), PathCombine::Subtract) << "absent and not reset: unchanged";
    ASSERT_TRUE(read.SetProperties(named));
    EXPECT_EQ(read.GetCombineMode(), PathCombine::Intersect);
}

// Relabels a current record as schema 10, so that the reader takes its coordinates for the old
// half resolution. The geometry must double while the halved transform keeps the bounds.
TEST(CPath, HalfResolutionItemsAreDoubledInTheirPlace)
{
    const auto curve = Outline(CRect(1, 1, 4, 4));
    const std::vector<BYTE> current = Stored(*curve);
    const auto old = Read<CCurveItem>(WithSchema(current, "CCurveItem", 11, 10));
    ASSERT_NE(old, nullptr);
    ASSERT_NE(old->GetCurve(), nullptr);
    // Point 1 is the top right corner, stored as (128, 32) and read as (256, 64).
    EXPECT_EQ(old->GetCurve()->GetPoint(1), CPoint(2 * 4 * 32, 2 * 32)) << "curve coordinates doubled";
    EXPECT_EQ(old->GetBounds(), curve->GetBounds()) << "the transform halves them back";
    WithSchema(Stored(*old), "CCurveItem", 11, 11); // checks that it is written as schema 11 again

    const auto square = Square(CRect(1, 2, 3, 4));
    const auto oldSquare = Read<CQuickShapeItem>(WithSchema(Stored(*square), "CQuickShapeItem", 11, 10));
    ASSERT_NE(oldSquare, nullptr);
    // The stored box is 32, 64, 96, 128; each side doubles.
    EXPECT_EQ(oldSquare->GetBox(), CRect(64, 128, 192, 256));
    EXPECT_EQ(oldSquare->GetBounds(), square->GetBounds());

    // The property form: "Curve32" wins over "Curve"; "Curve" alone is the old resolution.
    IClassProperty list;
    curve->GetProperties(list);
    // The curve under the older key is empty, so reading it by mistake would fail the comparison
    // below.
    list.AddChild("Curve")->WriteObject(O2DCurve());
    CCurveItem both;
    ASSERT_TRUE(both.SetProperties(list));
    EXPECT_EQ(*both.GetCurve(), *curve->GetCurve());
    EXPECT_EQ(both.GetTransform(), curve->GetTransform());
    IClassProperty oldList;
    oldList.AddChild("Curve")->WriteObject(*curve->GetCurve());
    CCurveItem fromOld;
    ASSERT_TRUE(fromOld.SetProperties(oldList));
    EXPECT_EQ(fromOld.GetCurve()->GetPoint(1), CPoint(2 * 4 * 32, 2 * 32));
    // The new item's transform was the identity, so the halving alone remains.
    EXPECT_EQ(fromOld.GetTransform(), O2DLtPlanar(O2DLtScale(0.5)));
}

// AddItem takes a plain drawing object, so the refusal has to come from the readers: both the
// archive form and the property form must reject it.
TEST(CPath, AnObjectThatIsNoPathItemIsRefused)
{
    CPath path;
    path.AddItem(std::make_unique<CDrawObject>());
    EXPECT_FALSE(ArchiveDamage::ReadsOrRefuses(Stored(path), [](CArchive& ar) {
        delete ar.ReadObject(RUNTIME_CLASS(CPath));
    }));
    IClassProperty list;
    ASSERT_TRUE(path.GetProperties(list));
    CPath fromList;
    EXPECT_FALSE(fromList.SetProperties(list));
}

TEST(CPath, DamagedPathObjectRecordsAreRefusedOrReadAsUsablePaths)
{
    auto object = DocumentPath(Square(CRect(0, 0, 3, 3), PathCombine::Subtract), Outline(CRect(1, 1, 2, 2)));
    object->GetPath()->SetName("outline");
    object->GetPath()->Offset(CPoint(3, 2));
    // Each record that is accepted must also be usable: the bounds, a region and a clone are taken
    // from it. A null object or one without a path counts as read.
    ArchiveDamage::ExpectRefusedOrRead(Stored(*object), [](CArchive& ar) {
        std::unique_ptr<CPathObject> read(static_cast<CPathObject*>(ar.ReadObject(RUNTIME_CLASS(CPathObject))));
        if (!read || !read->GetPath()) return;
        read->GetBounds();
        read->GetPath()->CreateRegion(true, 0, 8, 0);
        std::unique_ptr<CDrawObject> copy(read->Clone());
    });
}

TEST(CPath, PathsReachingBeyondTheStoredCoordinatesAreRefused)
{
    // Each transform alone keeps its square within reach; composed, they do not.
    for (double itemScale : {1e9, 1e5}) {
        SCOPED_TRACE(itemScale);
        auto square = Square(CRect(0, 0, 4, 4));
        square->SetTransform(O2DLtScale(itemScale));
        auto object = DocumentPath(std::move(square));
        // The square is 4 * 32 = 128 units wide. At 1e9 the item's scale alone makes that 1.28e11;
        // at 1e5 it makes 1.28e7, and only the path's further 1e5 brings it to 1.28e12. After the
        // object's 1/32 these are still 4e9 and 4e10 pixels.
        if (itemScale < 1e9) object->GetPath()->SetTransform(O2DLtScale(1e5));
        EXPECT_FALSE(ArchiveDamage::ReadsOrRefuses(Stored(*object), [](CArchive& ar) {
            delete ar.ReadObject(RUNTIME_CLASS(CPathObject));
        }));
        IClassProperty list;
        ASSERT_TRUE(object->GetProperties(list));
        CPathObject fromList;
        const bool read = fromList.SetProperties(list);
        // The property form may fail as a whole or succeed without the path; a loaded path would
        // be the error.
        EXPECT_TRUE(!read || !fromList.GetPath()) << "the path that reaches too far is refused or left out";
    }
}
