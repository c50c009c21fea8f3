/*
 * Tests the ordinary fills: tint arithmetic, the ordering of gradient stops, control points, and
 * the archive format. The archive tests send each kind through a write, read and write cycle, then
 * feed the reader hand-written records that are old, damaged or out of order. Those records must
 * match the reader's field order and object numbering exactly, so a change to a fill's stored
 * layout has to be weighed against them.
 */
#include "src/drawingengine/viruv/VirUVAffine.h"
#include "src/drawingengine/viruv/VirUVFill.h"
#include "src/drawingengine/viruv/VirUVTrans.h"
#include "src/drawingengine/viruv/tests/VirUVArchiveFixture.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::pair<DWORD, int>> FillStops(const VirUVFillGradient& fill)
{
    std::vector<std::pair<DWORD, int>> stops;
    for (int i = 0; i < fill.GetStopCount(); ++i) stops.emplace_back(fill.GetStopColour(i).GetColour(), fill.GetPosition(i));
    return stops;
}

using FillStopList = std::vector<std::pair<DWORD, int>>;

} // namespace

TEST(VirUVFill, TintShadesAndLightensEachByte)
{
    struct Case { DWORD colour; int tint; DWORD expected; };
    // A negative tint scales each byte towards 0: 0x80 at -50 gives 0x40. A positive one shrinks
    // the distance to 255: 127 × 50 / 100 truncates to 63, and 255 - 63 = 0xC0.
    for (const Case& c : {Case{0x808080, -50, 0x404040}, Case{0x808080, 50, 0xC0C0C0}, Case{0x123456, 0, 0x123456},
                          Case{0x123456, -100, 0x000000}, Case{0x123456, 100, 0xFFFFFF}})
        EXPECT_EQ(VirUVFill::TintColour(c.colour, c.tint), c.expected) << c.tint;
    VirUVFillSolid solid;
    solid.GetRefColour().SetColour(0x336699);
    solid.SetTint(-100);
    // The tint acts when the colour is read: at -100 a stored 0x336699 comes out as black.
    EXPECT_EQ(solid.GetColour(), 0u);
}

TEST(VirUVFill, StopsStartWhiteToBlackAndResetReverses)
{
    VirUVFillLinear fill;
    EXPECT_EQ(FillStops(fill), (FillStopList{{0xFFFFFF, 0}, {0x000000, 100}}));
    // Resetting does not restore the stops of a new fill. It gives the opposite order, black to
    // white.
    fill.ResetStops();
    EXPECT_EQ(FillStops(fill), (FillStopList{{0x000000, 0}, {0xFFFFFF, 100}}));
}

TEST(VirUVFill, StopEditsKeepPositionsOrdered)
{
    VirUVFillLinear fill;
    EXPECT_EQ(fill.InsertStop(CRefColour(0xFF0000, ""), 40), 1);
    // A position another stop holds changes nothing.
    EXPECT_EQ(fill.MoveStop(1, 100), 1);
    EXPECT_EQ(FillStops(fill), (FillStopList{{0xFFFFFF, 0}, {0xFF0000, 40}, {0x000000, 100}}));
    EXPECT_EQ(fill.MoveStop(1, 70), 1);
    EXPECT_EQ(fill.GetPosition(1), 70);
    // Beyond the last stop the new stop is appended.
    EXPECT_EQ(fill.InsertStop(CRefColour(0x00FF00, ""), 120), 3);
    // Positions above 100 are kept here, whereas reading an archive limits them to 100.
    EXPECT_EQ(fill.GetPosition(3), 120);
    // The fill now has four stops, so 4 is the first index out of range.
    EXPECT_THROW(fill.GetStopColour(4), CInvalidArgException);
    EXPECT_THROW(fill.MoveStop(-1, 10), CInvalidArgException);
}

TEST(VirUVFill, PointsConvertThroughTheRectangle)
{
    VirUVFillLinear fill;
    fill.SetDefaultPoints(CRect(100, 100, 300, 200));
    CPoint a, b, c;
    fill.GetPoints(a, b, c);
    EXPECT_EQ(a, CPoint(100, 150));
    EXPECT_EQ(b, CPoint(300, 150));
    EXPECT_EQ(c, a);
    // Relative points are thousandths of the rectangle: x is (300 - 100) × 1000 / 200 = 1000 and y
    // is (150 - 100) × 1000 / 100 = 500.
    fill.ToRelative(CRect(100, 100, 300, 200));
    fill.GetPoints(a, b, c);
    EXPECT_EQ(b, CPoint(1000, 500));
    // An empty rectangle leaves the points.
    fill.ToRelative(CRect(5, 5, 5, 50));
    // The rectangle has no width, so the conversion would divide by zero.
    fill.GetPoints(a, b, c);
    EXPECT_EQ(b, CPoint(1000, 500));
}

TEST(VirUVFill, FractalTransformKeepsPointsThatWouldDegenerate)
{
    VirUVFillFractal fractal;
    fractal.SetPoints(CPoint(0, 0), CPoint(200, 0), CPoint(0, 200));
    struct Case { VirUVAffine map; bool moves; };
    VirUVAffine shrink;
    shrink.m11 = shrink.m22 = 0.2f; // axes 40 units from the centre
    VirUVAffine flatten;
    flatten.m22 = 0.0f; // second axis onto the first's line
    // The second axis point (0, 200) moves to (200, 0), the same place as the first, so the two
    // axes no longer span an area and the transform is refused as a whole.
    flatten.m21 = 1.0f;
    VirUVAffine shift;
    shift.dx = 30;
    for (const Case& c : {Case{shrink, false}, Case{flatten, false}, Case{shift, true}}) {
        VirUVFillFractal copy;
        copy.Copy(fractal);
        copy.Transform(c.map);
        CPoint a, b, d;
        copy.GetPoints(a, b, d);
        EXPECT_EQ(a, c.moves ? CPoint(30, 0) : CPoint(0, 0));
        EXPECT_EQ(b, c.moves ? CPoint(230, 0) : CPoint(200, 0));
    }
}

TEST(VirUVFill, FourColourPatchesDifferingInOneCornerDiffer)
{
    VirUVFillFourColour a(CRect(0, 0, 10, 10)), b(CRect(0, 0, 10, 10));
    EXPECT_TRUE(a.IsEqual(b));
    CPoint p0, p1, p2, p3;
    b.GetCorners(p0, p1, p2, p3);
    // Only the fourth corner changes, so a comparison that stopped at the first three would call
    // the patches equal.
    b.SetCorners(p0, p1, p2, CPoint(11, 11));
    EXPECT_FALSE(a.IsEqual(b));
}

// --- Archives ---

TEST(VirUVFillArchive, EveryKindRoundTrips)
{
    std::vector<std::unique_ptr<VirUVFill>> fills;
    for (const char* name : {"VirUVFillNone", "VirUVFillSolid", "VirUVFillGradient", "VirUVFillLinear",
                             "VirUVFillRadial", "VirUVFillEllipse", "VirUVFillConical", "VirUVFillFractal",
                             "VirUVFillSquare", "VirUVFillFourColour", "VirUVFillThreeColour", "VirUVFillMesh"})
        fills.emplace_back(static_cast<VirUVFill*>(CRuntimeClass::CreateObject(name)));
    // Blends the linear fill with the solid one. The indices 3 and 1 depend on the order of the
    // names above.
    fills.emplace_back(fills[3]->MakeBlend(*fills[1], 30));
    for (auto& fill : fills) {
        fill->SetTint(-20);
        const std::vector<BYTE> bytes = ObjectBytes(fill.get());
        LONG marker = 0;
        const std::unique_ptr<VirUVFill> back = ReadArchived<VirUVFill>(bytes, &marker);
        ASSERT_TRUE(back) << fill->GetRuntimeClass()->m_lpszClassName;
        EXPECT_EQ(marker, kArchiveEndMarker);
        EXPECT_EQ(back->GetRuntimeClass(), fill->GetRuntimeClass());
        EXPECT_EQ(back->GetSchema(), VirUVFill::kSchema);
        EXPECT_EQ(ObjectBytes(back.get()), bytes) << fill->GetRuntimeClass()->m_lpszClassName;
    }
}

TEST(VirUVFillArchive, OlderFractalKeepsItsTileSize)
{
    const auto bytes = ArchiveBytes([](CArchive& ar) {
        ar.WriteClass(RUNTIME_CLASS(VirUVFillFractal));
        ar << LONG(10) << LONG(0);                       // schema, tint
        ar << WORD(0) << WORD(0);                        // no stop colours, no positions
        ar << CPoint(0, 0) << CPoint(100, 0) << CPoint(0, 100);
        // This schema ends without a tile size, so the 128 expected below is what the reader
        // supplies itself.
        ar << LONG(7) << LONG(55) << LONG(1);            // seed, roughness, mapping
    });
    LONG marker = 0;
    const auto fill = ReadArchived<VirUVFill>(bytes, &marker);
    const auto* fractal = dynamic_cast<VirUVFillFractal*>(fill.get());
    ASSERT_TRUE(fractal);
    EXPECT_EQ(marker, kArchiveEndMarker);
    EXPECT_EQ(fractal->m_TileSize, 128);
    EXPECT_EQ(fractal->m_Seed, 7);
    EXPECT_EQ(fractal->m_Roughness, 55);
}

TEST(VirUVFillArchive, DamagedRecordsAreRefused)
{
    struct Case { const char* what; std::function<void(CArchive&)> write; };
    const Case cases[] = {
        {"colours without positions", [](CArchive& ar) {
             ar.WriteClass(RUNTIME_CLASS(VirUVFillLinear));
             // One colour is announced here, but the list of positions further down has a count of
             // 0.
             ar << LONG(11) << LONG(0) << WORD(1);
             CRefColour colour(0xFF, "");
             ar.WriteObject(&colour);
             ar << WORD(0) << CPoint(0, 0) << CPoint(1, 1);
         }},
        {"a count past the end", [](CArchive& ar) {
             ar.WriteClass(RUNTIME_CLASS(VirUVFillGradient));
             // A count word of 0xFFFF means that a 32-bit count follows, here 2 147 483 647. The
             // reader must notice that the data cannot hold so many and throw an archive
             // exception, not run out of memory trying.
             ar << LONG(11) << LONG(0) << WORD(0xFFFF) << DWORD(0x7FFFFFFF);
         }},
        {"a mesh of an unknown class", [](CArchive& ar) {
             ar.WriteClass(RUNTIME_CLASS(VirUVFillMesh));
             ar << LONG(11) << LONG(0);
             WriteClassTag(ar, "CScanMeshOfNoKnownKind", 0);
         }},
        {"a transparency where a fill belongs", [](CArchive& ar) {
             VirUVTransSolid trans;
             // The record itself is well formed, but its class does not derive from the fill class
             // being read.
             ar.WriteObject(&trans);
         }},
    };
    for (const Case& c : cases) EXPECT_THROW(ReadArchived<VirUVFill>(ArchiveBytes(c.write)), CArchiveException) << c.what;
}

TEST(VirUVFillArchive, ReadsOutOfOrderPositionsAsUsableStops)
{
    const auto bytes = ArchiveBytes([](CArchive& ar) {
        ar.WriteClass(RUNTIME_CLASS(VirUVFillGradient));
        // The gradient takes an object index, as WriteObject would give it.
        const CRefColour gradientIndex;
        // The class is number 1 and the gradient 2, which makes the colour class 3. The second and
        // third colours refer back to that class by number, so without this step they would point
        // to the wrong entry.
        ar.MapObject(&gradientIndex);
        ar << LONG(11) << LONG(0) << WORD(3);
        const CRefColour colours[] = {CRefColour(0x0000FF, ""), CRefColour(0x00FF00, ""), CRefColour(0xFF0000, "")};
        for (const CRefColour& colour : colours) ar.WriteObject(&colour);
        // Reading repairs the positions in order: 20 is raised to the 60 before it, and 400 is cut
        // to 100.
        ar << WORD(3) << WORD(60) << WORD(20) << WORD(400);
    });
    const auto fill = ReadArchived<VirUVFill>(bytes);
    const auto* gradient = dynamic_cast<VirUVFillGradient*>(fill.get());
    ASSERT_TRUE(gradient);
    EXPECT_EQ(FillStops(*gradient), (FillStopList{{0x0000FF, 60}, {0x00FF00, 60}, {0xFF0000, 100}}));
}

TEST(VirUVFill, GradientsApplyTheirTintOnce)
{
    VirUVFillLinear fill;
    fill.SetTint(-50);
    fill.SetPoints(CPoint(10, 0), CPoint(20, 0), CPoint());
    CMemoryBitmap target;
    ASSERT_TRUE(target.CreateBitmap(30, 1, 32, Kernel::ColourOrder::RGB, 0, true, 0));
    fill.Render(target, false, true);
    const auto* row = reinterpret_cast<const DWORD*>(target.GetRow(0));
    // Pixel 0 lies before the start at x = 10 and takes the first stop: 255 × 50 / 100 = 127, or
    // 0x7F. A tint applied twice would give 0x3F.
    EXPECT_EQ(row[0] & 0xFFFFFF, 0x7F7F7Fu);
    EXPECT_EQ(row[29] & 0xFFFFFF, 0x000000u);
}
