/*
 * Covers colour curves, which hold a y value for each whole x and steer the blend between gradient
 * stops, and the fills built on them. Samples are compared with a plain linear blend, and records
 * are written byte by byte to pin down what the reader accepts and refuses. The last test turns an
 * ordinary linear fill into a curve fill and renders it, so copying, curve tables and rendering
 * are checked together.
 */
#include "src/drawingengine/viruv/VirUVFill2.h"
#include "src/drawingengine/viruv/tests/VirUVArchiveFixture.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include <gtest/gtest.h>

TEST(VirUVColourCurve, StraightCurveGivesThePlainLinearBlend)
{
    const std::vector<DWORD> colours = {0x0000FF, 0x64C800};
    const auto first = CColourCurve::Straight(0, 0);
    const auto second = CColourCurve::Straight(0, 100);
    const std::vector<DWORD> sampled = SampleCurves(colours, {first.get(), second.get()});
    ASSERT_EQ(sampled.size(), 100u);
    for (int j : {0, 1, 37, 99}) {
        // Each channel is truncated on its own. For j = 37, red is 255 × 63 / 100 = 160, green 200
        // × 37 / 100 = 74 and blue 37. The table stops at j = 99, so the pure second colour is not
        // in it.
        const DWORD expected = DWORD((255 * (100 - j)) / 100) | DWORD((0xC8 * j) / 100) << 8 | DWORD((0x64 * j) / 100) << 16;
        EXPECT_EQ(sampled[size_t(j)], expected) << j;
    }
}

TEST(VirUVColourCurve, OlderClassSchemaReadsWithoutSchemaBytes)
{
    const auto bytes = ArchiveBytes([](CArchive& ar) {
        WriteClassTag(ar, "CColourCurve", 1); // class 1, the curve object 2
        // The number of points. In this schema neither the curve nor a point starts with a schema
        // byte, unlike the schema 10 records in the next test.
        ar << WORD(2);
        WriteClassTag(ar, "PPt", 1);          // class 3, the point object 4
        ar << LONG(0) << LONG(0);
        // The tag 0x8003 refers back to class 3, the point class, because a class name is written
        // only at its first use. Adding an object before this line would shift that number.
        ar << WORD(0x8003) << LONG(1) << LONG(100);
        ar << BYTE(25) << BYTE(75) << BYTE(25) << BYTE(75);
    });
    LONG marker = 0;
    const auto curve = ReadArchived<CColourCurve>(bytes, &marker);
    ASSERT_TRUE(curve);
    EXPECT_EQ(marker, kArchiveEndMarker);
    EXPECT_EQ(curve->LastX(), 1);
    EXPECT_EQ(curve->YAt(1), 100);
}

TEST(VirUVColourCurve, DamagedCurvesAreRefused)
{
    struct Case { const char* what; std::vector<std::pair<LONG, LONG>> points; };
    // The x values must stay within 100 and follow one another without a gap: 101 breaks the first
    // rule, and going from 3 to 5 skips 4.
    const Case cases[] = {{"x past 100", {{100, 0}, {101, 0}}}, {"a gap", {{3, 0}, {5, 0}}}};
    for (const Case& c : cases) {
        const auto bytes = ArchiveBytes([&](CArchive& ar) {
            WriteClassTag(ar, "CColourCurve", 10);
            ar << std::int8_t(10) << WORD(c.points.size());
            WriteClassTag(ar, "PPt", 10);
            ar << std::int8_t(10) << c.points[0].first << c.points[0].second;
            ar << WORD(0x8003) << std::int8_t(10) << c.points[1].first << c.points[1].second;
        });
        EXPECT_THROW(ReadArchived<CColourCurve>(bytes), CArchiveException) << c.what;
    }
}

TEST(VirUVColourCurve, EveryKindRoundTrips)
{
    for (const char* name : {"VirUVFillColourCurve", "VirUVFillColourCurveLinear", "VirUVFillColourCurveRadial",
                             "VirUVFillColourCurveEllipse", "VirUVFillColourCurveConical", "VirUVFillColourCurveSquare"}) {
        const std::unique_ptr<VirUVFill> fill(static_cast<VirUVFill*>(CRuntimeClass::CreateObject(name)));
        ASSERT_TRUE(fill) << name;
        const std::vector<BYTE> bytes = ObjectBytes(fill.get());
        LONG marker = 0;
        const auto back = ReadArchived<VirUVFill>(bytes, &marker);
        ASSERT_TRUE(back) << name;
        EXPECT_EQ(marker, kArchiveEndMarker) << name;
        // Comparing the bytes written again catches a stored field that was read wrongly, without
        // needing a getter for each one.
        EXPECT_EQ(ObjectBytes(back.get()), bytes) << name;
    }
}

TEST(VirUVColourCurve, CopyingAPlainLinearFillMakesARenderableCurveFill)
{
    VirUVFillLinear linear;
    linear.InsertStop(CRefColour(0x00FF00, ""), 30);
    linear.SetPoints(CPoint(10, 0), CPoint(110, 0), CPoint());
    VirUVFillColourCurveLinear curve;
    curve.Copy(linear);
    EXPECT_EQ(curve.GetKind(), VirUVFillKind::CurveLinear);
    EXPECT_EQ(curve.GetStopCount(), 3);
    EXPECT_EQ(curve.GetPosition(1), 30);
    EXPECT_EQ(curve.GetPosition(2), 100);
    EXPECT_EQ(curve.GetControlPoints().p[1], CPoint(110, 0));
    CMemoryBitmap target;
    ASSERT_TRUE(target.CreateBitmap(120, 1, 32, Kernel::ColourOrder::RGB, 0, true, 0));
    curve.Render(target, false, true);
    const auto* row = reinterpret_cast<const DWORD*>(target.GetRow(0));
    EXPECT_EQ(row[0] & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(row[119] & 0xFFFFFF, 0x000000u);
    // At 30 percent along the axis the curves reach the middle stop's green (within the
    // table's spreading of one percent over ten entries).
    EXPECT_LE(row[40] & 0xFF, 8u);
    // Pixel 40 is 30 of the 100 pixels from x = 10 to x = 110, which is the middle stop's
    // position. In RGB order the low byte is red, so green sits in bits 8 to 15.
    EXPECT_GE((row[40] >> 8) & 0xFF, 0xF0u);
    EXPECT_LE((row[40] >> 16) & 0xFF, 8u);
}
