/*
 * The tests drive the base drawing object directly and through two small shapes, one that has an
 * outline and one that has only a rectangle, so that both branches of the hit test run. They also
 * follow transforms through a parent, check the archive bytes and the property form, and duplicate
 * objects with and without a working Clone. Expected positions are small whole numbers that can be
 * worked out by hand.
 */
#include "src/util/drawobject/DrawObject.h"

#include "platform/afx/Archive.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>

namespace {
// A triangle with a local rectangle from its outline; it does not clone itself, like a layer.
class CTestTriangle : public CDrawObject {
    // Duplicate needs dynamic creation here, because Clone returns null and the copy is then made
    // from the runtime class.
    DECLARE_DYNCREATE(CTestTriangle)
public:
    void GetOutline(O2DOutline& outline) const override
    {
        // The slanted side runs along x + y = 10, so a point can lie inside the bounding box but
        // outside the shape.
        outline.Add(O2DPolyPolygon(O2DArrayPoint{{0, 0}, {10, 0}, {0, 10}}));
    }
    CDrawObject* Clone() const override { return nullptr; }
};
IMPLEMENT_DYNCREATE(CTestTriangle, CDrawObject)

// An object whose outline is empty and whose local rectangle is (0,0)-(10,10).
class CTestBox : public CDrawObject {
public:
    CRect GetLocalRect() const override { return {0, 0, 10, 10}; }
};
} // namespace

TEST(CDrawObject, FreshObjectHasIdentityAndBoundsOfItsLocalRect)
{
    CTestBox box;
    EXPECT_TRUE(box.GetTransform().IsIdentity());
    EXPECT_EQ(box.GetParent(), nullptr);
    EXPECT_EQ(box.GetBounds(), box.GetLocalRect());

    box.Offset({5, -2});
    EXPECT_EQ(box.GetBounds(), CRect(5, -2, 15, 8));
    // The bounds start at (5, -2), so MoveTo offsets the box by (-5, 2).
    box.MoveTo({0, 0});
    EXPECT_EQ(box.GetTopLeft(), CPoint(0, 0));
    O2DDblQuad quad;
    ASSERT_TRUE(box.GetQuad(quad));
    EXPECT_EQ(quad.pt[2], O2DDblPoint(10, 10));
    // A plain object has an empty outline and hence an empty local rectangle, which gives no quad.
    EXPECT_FALSE(CDrawObject().GetQuad(quad));
}

TEST(CDrawObject, HitTestUsesTheOutlineOrTheLocalRect)
{
    CTestBox box;
    EXPECT_EQ(box.HitTest({5, 5}), CDrawObject::Hit);
    EXPECT_EQ(box.HitTest({20, 20}), CDrawObject::Miss);

    CTestTriangle triangle;
    EXPECT_EQ(triangle.HitTest({2, 2}), CDrawObject::Hit);
    EXPECT_EQ(triangle.HitTest({8, 8}), CDrawObject::Miss); // inside the box, outside the triangle
    triangle.Transform(O2DLtScale(2), false);
    // The inverse of the doubling takes (8, 8) to (4, 4), whose sum of 8 is within 10.
    EXPECT_EQ(triangle.HitTest({8, 8}), CDrawObject::Hit);
    EXPECT_EQ(triangle.GetLocalRect(), CRect(0, 0, 10, 10));
    EXPECT_EQ(triangle.GetBounds(), CRect(0, 0, 20, 20));

    triangle.SetTransform(O2DLtScale(0, 1));
    EXPECT_EQ(triangle.HitTest({0, 0}), CDrawObject::Miss); // no inverse
}

TEST(CDrawObject, ParentSpaceTransformActsWhereTheParentsMap)
{
    CDrawObject parent, child;
    child.SetParent(&parent);
    parent.SetTransform(O2DLtScale(2));
    child.SetTransform(O2DLtTranslate(1, 1));
    // The child's shift acts first and the parent then doubles it: the origin goes to (1, 1) and
    // on to (2, 2).
    EXPECT_EQ(child.GetWorldTransform(), O2DLtPlanar(2, 0, 0, 2, 2, 2));

    // Moving by (10, 0) in document space moves the child by (5, 0) in its parent's space.
    child.Offset({10, 0});
    // The child's origin goes to (2, 2) through the parent, to (12, 2) by the move, and back
    // through the halving inverse to (6, 1).
    EXPECT_EQ(child.GetTransform(), O2DLtPlanar(O2DLtTranslate(6, 1)));
    // In object space the parent is not consulted, so x grows by the full 1, which is 2 in
    // document space.
    child.Transform(O2DLtTranslate(1, 0), false);
    EXPECT_EQ(child.GetTransform(), O2DLtPlanar(O2DLtTranslate(7, 1)));

    // A singular parent chain leaves the object as it was and still answers true.
    parent.SetTransform(O2DLtScale(0, 2));
    EXPECT_TRUE(child.Transform(O2DLtTranslate(3, 3), true));
    EXPECT_EQ(child.GetTransform(), O2DLtPlanar(O2DLtTranslate(7, 1)));
}

TEST(CDrawObject, ArchiveFormRestoresTheTransformAndIgnoresTheStoredVersion)
{
    CDrawObject object;
    object.SetTransform(O2DLtRotate(0.7) + O2DLtTranslate(3.25, -9));
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        object.Serialize(ar);
    }
    std::vector<BYTE> bytes(file.GetLength());
    file.Seek(0, CFile::begin);
    file.Read(bytes.data(), UINT(bytes.size()));
    // A 4-byte version is followed by six 8-byte doubles, 52 bytes in all.
    ASSERT_EQ(bytes.size(), 4u + 6 * 8);
    EXPECT_EQ(bytes[0], 10);
    bytes[0] = 99; // any stored version reads

    CMemFile changed;
    changed.Write(bytes.data(), UINT(bytes.size()));
    changed.Seek(0, CFile::begin);
    CDrawObject read;
    {
        CArchive ar(&changed, CArchive::load);
        read.Serialize(ar);
    }
    EXPECT_TRUE(read.IsEqual(object));

    CMemFile truncated;
    // Twenty bytes hold the version and two of the six doubles, so the reader runs out of data at
    // the third.
    truncated.Write(bytes.data(), 20);
    truncated.Seek(0, CFile::begin);
    CArchive ar(&truncated, CArchive::load);
    EXPECT_THROW(read.Serialize(ar), CArchiveException);
}

TEST(CDrawObject, PropertyFormRoundTripsAndResetsMissingTransform)
{
    CDrawObject object;
    object.SetTransform(O2DLtScale(1.5, 2));
    IClassProperty list;
    ASSERT_TRUE(object.GetProperties(list));
    CDrawObject read;
    ASSERT_TRUE(read.SetProperties(list));
    EXPECT_TRUE(read.IsEqual(object));

    IClassProperty empty;
    ASSERT_TRUE(read.SetProperties(empty));
    EXPECT_FALSE(read.GetTransform().IsIdentity()); // kept: the list does not reset
    empty.SetResetsMissing(true);
    ASSERT_TRUE(read.SetProperties(empty));
    EXPECT_TRUE(read.GetTransform().IsIdentity());
}

TEST(CDrawObject, DuplicateMakesAnObjectOfTheSameClass)
{
    CTestTriangle triangle;
    triangle.Offset({4, 4});
    // Clone gives null for the triangle, so this copy is created from its class and gets the
    // offset through Assign.
    std::unique_ptr<CDrawObject> copy(triangle.Duplicate());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetRuntimeClass(), RUNTIME_CLASS(CTestTriangle));
    EXPECT_TRUE(copy->IsEqual(triangle));

    CDrawObject plain;
    // Here Clone already returns the right class and no second object is created.
    std::unique_ptr<CDrawObject> clone(plain.Duplicate());
    EXPECT_EQ(clone->GetRuntimeClass(), RUNTIME_CLASS(CDrawObject));
}
