/*
 * Drives the brush engine mostly with recording brushes, whose RenderDab override notes a dab's
 * point and state instead of painting it, so spacing and dynamics can be compared as lists. Input
 * goes in through BeginStroke and StrokeTo, or through Dab for single steps, and the result is
 * read from the recorder's vectors. The last test paints with a plain VirUVBrush and reads pixels
 * and the dirty rectangle. A brush takes its tip as a raw pointer, so the tests keep the tip alive
 * beside it and change the tip's settings between dabs.
 */
#include "src/drawingengine/viruv/VirUVBrush.h"
#include "src/drawingengine/viruv/VirUVRoundBrushTip.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Records every dab instead of painting it.
class BeRecordingBrush : public VirUVBrush {
public:
    using VirUVBrush::VirUVBrush;
    void RenderDab(WinPaintContext*, CPoint point) override
    {
        dabs.push_back(point);
        // m_opacity holds the step's own value only while the dab is being laid, so it has to be
        // read here and not after Dab returns.
        opacities.push_back(m_opacity);
    }
    std::vector<CPoint> dabs;
    std::vector<int> opacities;
};

// The spacing is a percentage of the diameter: 10 and 100 give a dab every 10 px, 10 and 25 one
// every 2.5 px.
Kernel::CPtr<VirUVRoundBrushTip> BeTip(double diameter, int spacing)
{
    return Kernel::CPtr<VirUVRoundBrushTip>(new VirUVRoundBrushTip(diameter, 50, spacing));
}

Kernel::CPtr<CMemoryBitmap> BeTarget(int w, int h)
{
    Kernel::CPtr<CMemoryBitmap> bitmap(new CMemoryBitmap);
    // EXPECT and not ASSERT, since ASSERT returns without a value and does not compile in a
    // function that returns one.
    EXPECT_TRUE(bitmap->CreateBitmap(w, h, 32, Kernel::ColourOrder::BGR, 0, true, 0));
    return bitmap;
}

} // namespace

TEST(BrushEngine, DabsAreSpacedEvenlyAndTheRemainderCarried)
{
    const auto tip = BeTip(10, 100); // spacing 10 px
    BeRecordingBrush brush(tip.get());
    WinPaintContext context;
    brush.BeginStroke(&context, CPoint(0, 0));
    // 25 px hold two steps of 10, so the return value is the last dab's place, 20, and not the end
    // of the movement; the other 5 px are carried.
    EXPECT_EQ(brush.StrokeTo(&context, CPoint(25, 0)), CPoint(20, 0));
    EXPECT_EQ(brush.dabs, (std::vector<CPoint>{{0, 0}, {10, 0}, {20, 0}}));
    EXPECT_DOUBLE_EQ(brush.GetCarriedDistance(), 5);
    // The 5 px carried and the 5 px from 25 to 30 make one full step, so a dab falls exactly on 30
    // and nothing is left to carry.
    EXPECT_EQ(brush.StrokeTo(&context, CPoint(30, 0)), CPoint(30, 0));
    EXPECT_EQ(brush.dabs.back(), CPoint(30, 0));
    EXPECT_EQ(brush.dabs.size(), 4u);
    EXPECT_DOUBLE_EQ(brush.GetCarriedDistance(), 0);
    EXPECT_EQ(brush.StrokeTo(&context, CPoint(30, 0)), CPoint(30, 0)) << "no movement lays nothing";
    EXPECT_EQ(brush.dabs.size(), 4u);

    // A spacing below one pixel is raised to one; the spacing follows the transform.
    const auto fine = BeTip(10, 1);
    BeRecordingBrush dense(fine.get());
    dense.BeginStroke(&context, CPoint(0, 0));
    dense.StrokeTo(&context, CPoint(5, 0));
    // One percent of 10 is 0.1 px, raised to 1: the first dab and five more at 1 to 5.
    EXPECT_EQ(dense.dabs.size(), 6u);
    // At a scale of 1/32 a step of 10 px is 320 units of the stroke's coordinates, so a stroke of
    // 800 has room for dabs at 0, 320 and 640.
    context.PushTransform(O2DLtScale(1.0 / 32));
    BeRecordingBrush scaled(tip.get());
    scaled.BeginStroke(&context, CPoint(0, 0));
    scaled.StrokeTo(&context, CPoint(32 * 25, 0));
    EXPECT_EQ(scaled.dabs, (std::vector<CPoint>{{0, 0}, {320, 0}, {640, 0}}));
}

TEST(BrushEngine, DynamicsFollowTheirControllers)
{
    WinPaintContext context;
    const auto fading = BeTip(10, 100);
    fading->m_OpacityController = DynamicsController::Fade;
    fading->m_OpacityFade = 10;
    BeRecordingBrush faded(fading.get());
    faded.BeginStroke(&context, CPoint(0, 0));
    for (int i = 1; i <= 11; ++i) faded.Dab(&context, CPoint(i, 0));
    // BeginStroke lays the first dab at full opacity; a fade over 10 steps then takes off 10 each
    // time, and the twelfth dab stays at 0 instead of going negative.
    EXPECT_EQ(faded.opacities, (std::vector<int>{100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0, 0}));
    EXPECT_EQ(faded.m_opacity, 100) << "the step's opacity is put back";

    const auto counted = BeTip(10, 100);
    counted->m_DabCount = 4;
    // A jitter of 50 percent takes away up to half of the 4 dabs, so a step lays between 2 and 4.
    counted->m_DabCountJitter = 50;
    counted->m_DabCountController = DynamicsController::Random;
    BeRecordingBrush random(counted.get());
    random.GetRandom().Seed(7);
    std::set<size_t> counts;
    for (int step = 0; step < 200; ++step) {
        const size_t before = random.dabs.size();
        random.Dab(&context, CPoint(0, 0));
        counts.insert(random.dabs.size() - before);
    }
    // 4 needs the largest draw, 32767, exactly.
    EXPECT_GE(*counts.begin(), 2u);
    EXPECT_LE(*counts.rbegin(), 4u);
    EXPECT_TRUE(counts.count(2) && counts.count(3));

    const auto directed = BeTip(10, 100);
    directed->m_AngleController = DynamicsController::Direction;
    BeRecordingBrush waits(directed.get());
    waits.BeginStroke(&context, CPoint(0, 0));
    // A single point has no direction yet, so BeginStroke holds its dab back and the first one
    // comes after 10 px of movement.
    EXPECT_TRUE(waits.dabs.empty());
    waits.StrokeTo(&context, CPoint(10, 0));
    EXPECT_EQ(waits.dabs.size(), 1u);

    // Colour variation without deviations draws no number and keeps the colour.
    const auto plain = BeTip(10, 100);
    plain->m_ColourVariationEnabled = true;
    struct ColourBrush : BeRecordingBrush {
        using BeRecordingBrush::BeRecordingBrush;
        void RenderDab(WinPaintContext*, CPoint) override { colours.push_back(GetColour()); }
        std::vector<DWORD> colours;
    } varied(plain.get());
    varied.SetColour(0x123456);
    varied.GetRandom().Seed(3);
    varied.Dab(&context, CPoint(0, 0));
    // A second generator with the same seed gives the same first number only if the dab drew none
    // from the brush's own.
    CBrushRandom untouched(3);
    EXPECT_EQ(varied.GetRandom().Next(), untouched.Next());
    EXPECT_EQ(varied.colours, std::vector<DWORD>{0x123456});
    plain->m_HueDeviation = 50;
    varied.Dab(&context, CPoint(0, 0));
    EXPECT_EQ(varied.GetColour(), 0x123456u) << "the step's colour is put back";

    const auto scattered = BeTip(10, 100);
    scattered->m_Scatter = 20;
    BeRecordingBrush still(scattered.get());
    still.BeginStroke(&context, CPoint(0, 0));
    still.StrokeTo(&context, CPoint(40, 0));
    for (const CPoint p : still.dabs) EXPECT_EQ(p.y, 0) << "scatter without a controller stays on the stroke";

    const auto pressed = BeTip(20, 100);
    pressed->m_SizeController = DynamicsController::Pressure;
    pressed->m_CurrentPressure = 0;
    pressed->m_MinDiameter = 0;
    struct SizeBrush : BeRecordingBrush {
        using BeRecordingBrush::BeRecordingBrush;
        void RenderDab(WinPaintContext*, CPoint) override { sizes.push_back(GetBrushTip()->GetDiameter()); }
        std::vector<int> sizes;
    } sized(pressed.get());
    sized.Dab(&context, CPoint(0, 0));
    // Pressure 0 with a minimum of 0 would give no size at all; the dab is laid at 1 px.
    EXPECT_EQ(sized.sizes, std::vector<int>{1});
    EXPECT_EQ(pressed->GetDiameter(), 20);
}

TEST(BrushEngine, PressureSizedDabsGoByQuarterPixels)
{
    const auto target = BeTarget(40, 40);
    WinPaintContext context;
    context.SetTarget(target.get());
    const auto tip = BeTip(20, 100);
    tip->m_SizeController = DynamicsController::Pressure;
    tip->m_MinDiameter = 0;
    struct ExactSizeBrush : BeRecordingBrush {
        using BeRecordingBrush::BeRecordingBrush;
        void RenderDab(WinPaintContext*, CPoint) override { size = tip->GetExactDiameter(); }
        VirUVRoundBrushTip* tip = nullptr;
        double size = 0;
    } brush(tip.get());
    // RenderDab reads the size through this pointer, so it must be set before the first Dab.
    brush.tip = tip.get();
    // 19 x 0.3 + 1 = 6.7 goes up to 6.75, 10.823 goes down to 10.75, and 19.886 reaches the full
    // 20. Quarters are exact in binary, so the doubles can be compared with EXPECT_EQ.
    const struct {
        double pressure, diameter;
    } cases[] = {{0.3, 6.75}, {0.517, 10.75}, {0.77, 15.75}, {0.994, 20}}; // 19 p + 1, the smallest size
    for (const auto& c : cases) {
        tip->m_CurrentPressure = c.pressure;
        brush.Dab(&context, CPoint(20, 20));
        EXPECT_EQ(brush.size, c.diameter) << c.pressure;
        EXPECT_EQ(tip->GetExactDiameter(), 20) << "the tip's own size is put back";
    }
}

TEST(BrushEngine, DabsPaintOnlyInsideTheClipAndReportIt)
{
    const auto target = BeTarget(40, 40);
    WinPaintContext context;
    context.SetTarget(target.get());
    const CRect clip(0, 0, 20, 40);
    context.SetClipRect(&clip);
    const auto tip = BeTip(10, 25);
    VirUVBrush brush(tip.get());
    brush.SetColour(0x0000FF);
    context.m_brush = &brush;
    context.BeginStroke(CPoint(20, 20));
    // The dab spans 15 to 25 both ways; the clip's right edge, which is exclusive, cuts it at 20.
    EXPECT_EQ(brush.GetDirtyRect(), CRect(15, 15, 20, 25));
    EXPECT_GT(target->GetBits(CPoint(19, 20))[3], 200);
    // The colour's low byte is red, which is byte 2 of a BGR pixel.
    EXPECT_EQ(target->GetBits(CPoint(19, 20))[2], 0xFF);
    EXPECT_EQ(target->GetBits(CPoint(21, 20))[3], 0);

    // Solid dabs paint whole pixels at full strength.
    const auto solidTarget = BeTarget(40, 40);
    context.SetTarget(solidTarget.get());
    brush.SetSolidDabs(true);
    context.BeginStroke(CPoint(20, 20));
    EXPECT_EQ(solidTarget->GetBits(CPoint(20, 20))[3], 255);
    // The clip set for the first target does not bound this one: the whole dab is reported.
    EXPECT_EQ(brush.GetDirtyRect(), CRect(15, 15, 25, 25));
}
