/*
 * Exercises the quick shapes that the library singleton creates by kind number: their outlines
 * inside a target box, the clamping of their parameters, and their stored forms. A parameter is
 * read from a shape, changed as a separate copy and handed back with SetParam before the outline
 * is asked for again. The stored forms are an archive record and a property list, and each must
 * give back an equal shape.
 */
#include "platform/afx/tests/ArchiveDamage.h"
#include "platform/geom2d/O2DGeometry.h"
#include "platform/geom2d/O2DQuickShape.h"

#include <gtest/gtest.h>

TEST(O2DQuickShape, EveryKindFillsItsRectangle)
{
    // The box is 3200 by 1600 and starts away from the origin, so an outline that ignored the
    // offset or swapped width and height would not fit it.
    const CRect box(320, 640, 3520, 2240);
    ASSERT_EQ(O2DQuickShapesLibrary::Kinds().size(), 25u);
    for (int kind : O2DQuickShapesLibrary::Kinds()) {
        SCOPED_TRACE(kind);
        const auto shape = O2DQuickShapesLibrary::Instance().CreateQuickShape(kind);
        EXPECT_EQ(shape->GetKind(), kind);
        EXPECT_FALSE(shape->GetName().empty());
        O2DOutline outline;
        shape->GetOutline(outline, box);
        // A failed ASSERT leaves the whole test, so the remaining kinds are then not checked; the
        // trace names the kind at fault.
        ASSERT_FALSE(outline.IsEmpty());
        const CRect bounds = outline.GetBBox();
        EXPECT_GE(bounds.left, box.left);
        EXPECT_GE(bounds.top, box.top);
        EXPECT_LE(bounds.right, box.right);
        EXPECT_LE(bounds.bottom, box.bottom);
        // Doubling the width avoids integer division: the outline must be more than 1600 wide.
        EXPECT_GT(bounds.Width() * 2, box.Width()) << "the shape spreads over its box";
        for (int i = 0; i < shape->GetParamCount(); ++i) {
            const O2DQuickShapeParam& p = shape->GetParam(i);
            EXPECT_LE(p.GetMin(), p.GetValue());
            EXPECT_LE(p.GetValue(), p.GetMax());
        }
    }
    EXPECT_EQ(O2DQuickShapesLibrary::Instance().CreateQuickShape(6)->GetKind(), 0) << "unknown kinds are rectangles";
}

TEST(O2DQuickShape, ParametersShapeTheOutlineAndStayInRange)
{
    auto star = O2DQuickShapesLibrary::Instance().CreateQuickShape(2);
    ASSERT_EQ(star->GetParamCount(), 2);
    // This is a copy, so SetValue on it leaves the star alone until SetParam hands it back.
    O2DQuickShapeParam points = star->GetParam(0);
    points.SetValue(1000);
    ASSERT_TRUE(star->SetParam(0, points));
    // The 1000 asked for ends up as the maximum, 50, and SetParam still reports success.
    EXPECT_EQ(star->GetParam(0).GetValue(), 50);
    points.SetValue(7);
    star->SetParam(0, points);
    O2DOutline outline;
    star->GetOutline(outline, CRect(0, 0, 1000, 1000));
    ASSERT_EQ(outline.GetSize(), 1);
    EXPECT_EQ(outline.GetAt(0).GetPoints().size(), 14u) << "seven points and seven dents";
    EXPECT_FALSE(O2DGeometry::IsPointInRegion({500, 500}, outline, false) == false);

    // The donut's hole is a hole.
    auto donut = O2DQuickShapesLibrary::Instance().CreateQuickShape(3);
    O2DOutline ring;
    donut->GetOutline(ring, CRect(0, 0, 1000, 1000));
    // Under even-odd the centre is enclosed by both the outer and the inner edge, which makes it
    // outside. The point (500, 100) lies 400 from the centre, between the two edges.
    EXPECT_FALSE(O2DGeometry::IsPointInRegion({500, 500}, ring, false));
    EXPECT_TRUE(O2DGeometry::IsPointInRegion({500, 100}, ring, false));
}

TEST(O2DQuickShape, StoredFormsKeepKindAndValues)
{
    auto shape = O2DQuickShapesLibrary::Instance().CreateQuickShape(5);
    O2DQuickShapeParam head = shape->GetParam(0);
    head.SetValue(70);
    shape->SetParam(0, head);

    const std::vector<BYTE> record = ArchiveDamage::StoredObject(*shape);
    CMemFile file(record);
    CArchive ar(&file, CArchive::load);
    // The caller owns the object that ReadObject returns, hence the unique_ptr here and the delete
    // in the lambda below.
    std::unique_ptr<O2DQuickShape> read(static_cast<O2DQuickShape*>(ar.ReadObject(RUNTIME_CLASS(O2DQuickShape))));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(*read, *shape);
    ArchiveDamage::ExpectRefusedOrRead(record, [](CArchive& in) { delete in.ReadObject(RUNTIME_CLASS(O2DQuickShape)); });

    IClassProperty list;
    ASSERT_TRUE(shape->GetProperties(list));
    O2DQuickShape fromList;
    // The shape starts out default-constructed, so both kind and values have to come from the
    // list.
    ASSERT_TRUE(fromList.SetProperties(list));
    EXPECT_EQ(fromList, *shape);
    // Only the values are replaced; the kind in the list stays, so the count no longer matches it.
    list.SetValue("Values", CVariant("1 2 3"));
    EXPECT_FALSE(fromList.SetProperties(list)) << "three values for a kind with two";
}
