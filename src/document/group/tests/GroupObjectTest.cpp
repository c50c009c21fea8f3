/*
 * Tests a group through small square items whose bounds can be worked out by hand. The geometry
 * tests compare results in the group's own coordinates with those outside it, and the remaining
 * ones check ownership after copying, both stored forms and the refusal of damaged data. The
 * square class is registered like a real drawing object, because both stored forms have to create
 * items from their class.
 */
#include "src/document/group/GroupObject.h"

#include "platform/afx/Archive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numbers>

namespace {

// A 10 × 10 square outline at its origin.
class CTestSquare : public CDrawObject {
    DECLARE_SERIAL(CTestSquare)
public:
    void GetOutline(O2DOutline& outline) const override
    {
        outline.Add(O2DPolyPolygon(O2DArrayPoint{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    }
    CDrawObject* Clone() const override { return new CTestSquare(*this); }
};
IMPLEMENT_SERIAL(CTestSquare, CDrawObject, 1)

std::unique_ptr<CDrawObject> SquareAt(int x, int y)
{
    auto square = std::make_unique<CTestSquare>();
    // The outline stays at the origin and only the transform moves, so these tests also exercise
    // the items' own transforms.
    square->Offset({x, y});
    return square;
}

// Two overlapping squares: (0,0)-(10,10) and (5,5)-(15,15).
void FillTwo(CGroupObject& group)
{
    // Order matters: the second square gets index 1 and lies on top where the two overlap.
    group.AddItem(SquareAt(0, 0));
    group.AddItem(SquareAt(5, 5));
}

std::vector<BYTE> StoreToArchive(const CObject& object)
{
    CMemFile file;
    {
        // The inner scope ends the archive before the file gives up its bytes.
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(&object);
    }
    return file.Detach();
}

CObject* LoadFromArchive(std::vector<BYTE> bytes)
{
    CMemFile file(std::move(bytes));
    CArchive ar(&file, CArchive::load);
    // The caller owns the returned object and has to delete it.
    return ar.ReadObject(RUNTIME_CLASS(CGroupObject));
}

} // namespace

TEST(CGroupObject, EmptyGroup)
{
    CGroupObject group;
    O2DDblQuad quad;
    EXPECT_TRUE(group.GetBounds().IsRectNull());
    EXPECT_TRUE(group.GetLocalRect().IsRectNull());
    EXPECT_FALSE(group.GetQuad(quad));
    EXPECT_EQ(group.HitTestLocal({1, 1}), CDrawObject::Miss);

    IClassProperty list;
    ASSERT_TRUE(group.GetProperties(list));
    // An empty group writes no list by default, and reading treats the missing list as success. A
    // list that writes defaults gets an empty one instead, as checked below.
    EXPECT_EQ(list.GetChild("Items"), nullptr);
    EXPECT_TRUE(group.SetProperties(list)) << "an empty group reads back what it wrote";
    IClassProperty withDefaults;
    withDefaults.SetWritesDefaults(true);
    ASSERT_TRUE(group.GetProperties(withDefaults));
    EXPECT_NE(withDefaults.GetChild("Items"), nullptr);
}

TEST(CGroupObject, GeometryOfItemsThroughTheGroupTransform)
{
    CGroupObject group;
    FillTwo(group);
    EXPECT_EQ(group.GetBounds(), CRect(0, 0, 15, 15));
    // (7, 7) lies in both squares, so it tests the order; (2, 2) lies only in the lower one.
    EXPECT_EQ(group.HitTestLocal({7, 7}), 1) << "the last item is on top";
    EXPECT_EQ(group.HitTestLocal({2, 2}), 0);
    EXPECT_EQ(group.HitTestLocal({20, 20}), CDrawObject::Miss);

    group.Offset({100, 0});
    EXPECT_EQ(group.GetBounds(), CRect(100, 0, 115, 15));
    EXPECT_EQ(group.GetLocalRect(), CRect(0, 0, 15, 15)) << "items seen in the group's own coordinates";
    // HitTest takes the point from outside the group: (107, 7) becomes (7, 7) inside, where the
    // upper square is hit.
    EXPECT_EQ(group.HitTest({107, 7}), 1);
    O2DOutline outline;
    group.GetTransformedOutline(outline);
    EXPECT_EQ(outline.GetBBox(), CRect(100, 0, 115, 15));
    O2DDblQuad quad;
    ASSERT_TRUE(group.GetQuad(quad));
    // Points 0 and 2 are opposite corners, so together they fix the whole upright rectangle.
    EXPECT_EQ(quad.pt[0], O2DDblPoint(100, 0));
    EXPECT_EQ(quad.pt[2], O2DDblPoint(115, 15));

    // A scale of 0 flattens everything to a point and cannot be undone, which reaches the early
    // returns for a missing inverse.
    group.SetTransform(O2DLtScale(0));
    EXPECT_TRUE(group.GetLocalRect().IsRectNull()) << "no inverse, no local rectangle";
    O2DOutline none;
    group.GetOutline(none);
    EXPECT_TRUE(none.IsEmpty());
}

TEST(CGroupObject, SingleRotatedItemGivesItsOwnQuad)
{
    CGroupObject group;
    auto square = SquareAt(0, 0);
    square->Transform(O2DLtRotate(std::numbers::pi / 6), false);
    O2DDblQuad expected;
    // The expected corners are taken while the test still owns the square, as the pointer is empty
    // after the move. The group has no transform of its own, so the corners must match exactly;
    // corners made from the bounds would be upright and fail.
    ASSERT_TRUE(square->GetQuad(expected));
    group.AddItem(std::move(square));
    O2DDblQuad quad;
    ASSERT_TRUE(group.GetQuad(quad));
    EXPECT_EQ(quad, expected);
}

TEST(CGroupObject, CopiesDuplicateTheItems)
{
    CGroupObject group;
    FillTwo(group);
    // Copying a group onto itself must not empty it.
    group.CopyFrom(group);
    EXPECT_EQ(group.GetItemCount(), 2);

    CGroupObject other;
    // This item has to disappear: the copy replaces the list rather than adding to it, so the
    // count below is 2 and not 3.
    other.AddItem(SquareAt(50, 50));
    other.CopyFrom(group);
    ASSERT_EQ(other.GetItemCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(other.GetItem(i), group.GetItem(i));
        EXPECT_EQ(other.GetItem(i)->GetParent(), &other);
    }
    EXPECT_EQ(other.GetBounds(), group.GetBounds());

    std::unique_ptr<CDrawObject> clone(group.Clone());
    EXPECT_EQ(clone->GetRuntimeClass(), RUNTIME_CLASS(CGroupObject));
    EXPECT_EQ(clone->GetParent(), nullptr);

    group.RemoveItem(0);
    // One item is left by now, so index 5 is out of range and the call does nothing.
    group.RemoveItem(5);
    ASSERT_EQ(group.GetItemCount(), 1);
    EXPECT_EQ(group.GetBounds(), CRect(5, 5, 15, 15));
}

TEST(CGroupObject, ArchiveFormRoundTripsAndRefusesDamagedCounts)
{
    CGroupObject group;
    FillTwo(group);
    // The offset makes the comparison of bounds cover the group's transform too: both must be (3,
    // 4)-(18, 19).
    group.Offset({3, 4});
    std::unique_ptr<CObject> loaded(LoadFromArchive(StoreToArchive(group)));
    auto* copy = DynamicDowncast<CGroupObject>(loaded.get());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetItemCount(), 2);
    EXPECT_EQ(copy->GetItem(1)->GetParent(), copy);
    EXPECT_EQ(copy->GetBounds(), group.GetBounds());

    // The count follows the class tag, the schema words and the six transform doubles.
    std::vector<BYTE> bytes = StoreToArchive(CGroupObject());
    // An empty group stores nothing after its count, so the count is the last four bytes.
    const size_t countAt = bytes.size() - 4;
    // The first value reads as -1 and is refused as negative. The other two fail the check on
    // remaining bytes: each object needs at least two, and none follow the count.
    for (DWORD count : {DWORD(0xFFFFFFFF), DWORD(0x7FFFFFFF), DWORD(1)}) {
        std::vector<BYTE> damaged = bytes;
        std::memcpy(damaged.data() + countAt, &count, 4);
        EXPECT_THROW(LoadFromArchive(damaged), CArchiveException) << count;
    }
}

TEST(CGroupObject, PropertyFormKeepsOnlyDrawingObjects)
{
    CGroupObject group;
    FillTwo(group);
    IClassProperty list;
    ASSERT_TRUE(group.GetProperties(list));

    CGroupObject copy;
    ASSERT_TRUE(copy.SetProperties(list));
    ASSERT_EQ(copy.GetItemCount(), 2);
    EXPECT_EQ(copy.GetItem(0)->GetParent(), &copy);
    EXPECT_EQ(copy.GetBounds(), group.GetBounds());

    // The extra entry comes after the two good squares and names an unknown class, so reading it
    // gives no object.
    IClassProperty* stranger = list.GetChild("Items")->AddChild(IClassProperty::ITEM_TAG);
    stranger->AddAttribute(IClassProperty::kClassAttribute, "NoSuchClass");
    CGroupObject partial;
    EXPECT_FALSE(partial.SetProperties(list)) << "an item that is not a drawing object is reported";
    EXPECT_EQ(partial.GetItemCount(), 2) << "and skipped";
}

TEST(MakeOffsetTransform, TranslatesAppliesAndTranslatesBack)
{
    // Different offsets for a and b reveal a mix-up: with the two exchanged, (1, 2) would end at
    // (2, 4).
    const O2DLtGeneral t = MakeOffsetTransform({10, 10}, O2DLtScale(2), {5, 5});
    O2DDblPoint p(1, 2);
    t.ApplyTo(p);
    EXPECT_EQ(p, O2DDblPoint(17, 19));
}
