/*
 * Checks the clone, smudge and filter brushes on small documents whose blue values encode the
 * column, so a painted pixel tells which column it was sampled from. Each test builds a document,
 * takes its paint context, gives a brush its tip and, for cloning, its source, and then drives
 * strokes or single dabs. The results are read back from the active layer or its mask and from the
 * brush's dirty rectangle.
 */
#include "src/document/doc/EditTarget.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/drawingengine/viruv/VirUVRoundBrushTip.h"
#include "src/document/brushes/CloneBrush.h"
#include "src/document/brushes/FilterBrush.h"
#include "src/document/brushes/SmudgeBrush.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A document of one opaque layer whose pixels come from a function of (x, y) giving blue.
std::unique_ptr<CTavrinDoc> SbDocument(CSize size, const std::function<BYTE(int, int)>& blue)
{
    auto document = std::make_unique<CTavrinDoc>();
    document->SetSize(size);
    auto layer = std::make_unique<CLayer>();
    layer->CreateBitmap(size, ColourMode::RGB, 8, false);
    LockedBitmap* pixels = layer->GetBitmap();
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) {
            BYTE* p = pixels->GetBits(CPoint(x, y));
            p[0] = blue(x, y), p[1] = 0, p[2] = 0, p[3] = 255;
        }
    document->AddLayer(std::move(layer), true);
    return document;
}

// Blue is the first byte of a pixel, and red and green stay 0 in these documents, so this one byte
// identifies the sample.
BYTE SbBlue(CTavrinDoc& document, int x, int y)
{
    return document.GetActiveLayer()->GetBitmap()->GetBits(CPoint(x, y))[0];
}

// The last argument is the spacing in percent of the diameter: 40 with a 5 px tip gives 2 px
// further down. 1000 therefore means ten diameters, 30 px for a 3 px tip.
Kernel::CPtr<VirUVRoundBrushTip> SbHardTip(double diameter)
{
    return Kernel::CPtr<VirUVRoundBrushTip>(new VirUVRoundBrushTip(diameter, 100, 1000));
}

} // namespace

TEST(CloneBrush, StrokesStartFromTheSourceOrContinueWhenAligned)
{
    const auto tip = SbHardTip(3);
    for (const bool aligned : {false, true}) {
        auto document = SbDocument({40, 10}, [](int x, int) { return BYTE(x * 5); });
        WinPaintContext* context = document->GetEditPaintContext(false);
        CCloneBrush brush(tip.get());
        brush.m_SourceDocument = document.get();
        brush.SetAligned(aligned);
        brush.SetSourcePoint(CPoint(5, 5));
        brush.BeginStroke(context, CPoint(20, 5));
        // The stroke's first point lands on the source point: column 5 holds 5 * 5 = 25, and its
        // right neighbour 6 * 5 = 30.
        EXPECT_EQ(SbBlue(*document, 20, 5), 25);
        EXPECT_EQ(SbBlue(*document, 21, 5), 30);
        brush.BeginStroke(context, CPoint(30, 5));
        // The first stroke set a distance of 20 - 5 = 15 columns. Aligned, the second stroke keeps
        // it and reads column 30 - 15 = 15, which holds 75; otherwise it starts over at column 5
        // and gets 25.
        EXPECT_EQ(SbBlue(*document, 30, 5), aligned ? 75 : 25) << aligned;
        brush.SetSourcePoint(CPoint(2, 5));
        brush.BeginStroke(context, CPoint(35, 5));
        EXPECT_EQ(SbBlue(*document, 35, 5), 10) << "a new source restarts the offset";
    }
    // A source partly outside the document paints only the part that has a source.
    auto document = SbDocument({40, 10}, [](int x, int) { return BYTE(x * 5); });
    CCloneBrush brush(tip.get());
    brush.m_SourceDocument = document.get();
    brush.SetSourcePoint(CPoint(0, 5));
    brush.BeginStroke(document->GetEditPaintContext(false), CPoint(20, 5));
    // The source column 0 holds 0, which replaces the 100 that stood at column 20.
    EXPECT_EQ(SbBlue(*document, 20, 5), 0);
    // Column 19 would need source column -1, so it keeps its own 19 * 5 = 95, and the dirty
    // rectangle starts at 20 rather than 19.
    EXPECT_EQ(SbBlue(*document, 19, 5), 95) << "left of the source lies outside the document";
    EXPECT_EQ(brush.GetDirtyRect().left, 20);
}

TEST(CloneBrush, TheSourcePointSetsWhereDabsSampleAcrossStrokes)
{
    // An odd dab width; the document's paint context maps stroke points unchanged.
    const auto tip = SbHardTip(3);
    struct Case { bool firstAligned, secondAligned, pickAgain; CPoint lastSample; };
    const Case cases[] = {
        {true, true, false, CPoint(150, 100)},  // aligned: the offset lasts
        {false, false, false, CPoint(100, 100)}, // each stroke begins at the source
        {true, true, true, CPoint(100, 100)},    // picking the source again restarts it
        {false, true, false, CPoint(150, 100)},  // aligning later keeps the last stroke's offset
    };
    for (const Case& c : cases) {
        auto document = SbDocument({400, 250}, [](int x, int) { return BYTE(x); });
        WinPaintContext* context = document->GetEditPaintContext(false);
        CCloneBrush brush(tip.get());
        brush.m_SourceDocument = document.get();
        brush.SetAligned(c.firstAligned);
        brush.SetSourcePoint(CPoint(100, 100));
        // Before any stroke the brush reports the picked point itself; after a dab it reports the
        // document point which that dab sampled.
        EXPECT_EQ(brush.GetSourceOffset(), CPoint(100, 100));
        brush.BeginStroke(context, CPoint(300, 200));
        brush.RenderDab(context, CPoint(300, 200));
        EXPECT_EQ(brush.GetSourceOffset(), CPoint(100, 100));
        brush.RenderDab(context, CPoint(310, 200));
        // The dab moved 10 px to the right, and the sampled point moved with it from 100 to 110.
        EXPECT_EQ(brush.GetSourceOffset(), CPoint(110, 100));
        brush.SetAligned(c.secondAligned);
        if (c.pickAgain) brush.SetSourcePoint(CPoint(100, 100));
        brush.BeginStroke(context, CPoint(350, 200));
        brush.RenderDab(context, CPoint(350, 200));
        // The first stroke began at (300, 200) with source (100, 100), a shift of (-200, -100).
        // Where that shift lasts, (350, 200) samples (150, 100); where it is dropped, the stroke
        // begins at (100, 100) again.
        EXPECT_EQ(brush.GetSourceOffset(), c.lastSample) << c.firstAligned << c.secondAligned << c.pickAgain;
    }
}

TEST(SmudgeBrush, CarriesPaintAlongButNotBelowOneStep)
{
    auto document = SbDocument({40, 10}, [](int x, int) { return BYTE(x < 10 ? 0 : 255); });
    WinPaintContext* context = document->GetEditPaintContext(false);
    Kernel::CPtr<VirUVRoundBrushTip> tip(new VirUVRoundBrushTip(5, 100, 40)); // 2 px apart
    CSmudgeBrush brush(tip.get());
    brush.BeginStroke(context, CPoint(8, 5));
    brush.StrokeTo(context, CPoint(9, 5));
    // One pixel of travel is less than the 2 px spacing, so no dab is due: nothing is dirty and
    // column 11 keeps its 255.
    EXPECT_TRUE(brush.GetDirtyRect().IsRectEmpty());
    EXPECT_EQ(SbBlue(*document, 11, 5), 255);
    brush.StrokeTo(context, CPoint(20, 5));
    // Column 14 began at 255, so a value below 128 can only come from dark paint carried over from
    // the columns left of 10.
    EXPECT_LT(SbBlue(*document, 14, 5), 128) << "the dark paint was dragged right";

    // Inside a selection of the left 16 columns only.
    auto selected = SbDocument({40, 10}, [](int x, int) { return BYTE(x < 10 ? 0 : 255); });
    CRegion selection;
    ASSERT_TRUE(selection.Create(CRect(0, 0, 16, 10), 255, 8));
    WinPaintContext* limited = selected->GetEditPaintContext(false);
    // The context points at a region local to this test, which dies before the document does, so
    // the pointer is cleared once the stroke is done.
    limited->m_selection = &selection;
    CSmudgeBrush inside(tip.get());
    inside.BeginStroke(limited, CPoint(8, 5));
    inside.StrokeTo(limited, CPoint(30, 5));
    limited->m_selection = nullptr;
    EXPECT_LT(SbBlue(*selected, 14, 5), 255);
    // The stroke runs on to column 30, well past the selection's last column 15, yet those columns
    // must keep their exact value.
    for (int x = 16; x < 40; ++x) EXPECT_EQ(SbBlue(*selected, x, 5), 255) << x;
}

TEST(FilterBrush, FlatAreasStayFlatAndTheSelectionLimitsTheDab)
{
    const auto tip = SbHardTip(9);
    for (const int mode : {int(CFilterBrush::Blur), int(CFilterBrush::Sharpen)}) {
        auto document = SbDocument({20, 20}, [](int, int) { return BYTE(90); });
        CFilterBrush brush(tip.get());
        brush.m_Mode = mode;
        brush.BeginStroke(document->GetEditPaintContext(false), CPoint(10, 10));
        // All nine pixels under the kernel are 90, so a kernel whose weights add up to one returns
        // 90 in both modes. The exact comparison also catches rounding drift.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) ASSERT_EQ(SbBlue(*document, x, y), 90) << mode;
    }
    // Odd columns hold 200 and even ones 0, so blurring must change any column it reaches.
    auto document = SbDocument({20, 20}, [](int x, int) { return BYTE(x % 2 ? 200 : 0); });
    CRegion selection;
    ASSERT_TRUE(selection.Create(CRect(0, 0, 10, 20), 255, 8));
    WinPaintContext* context = document->GetEditPaintContext(false);
    context->m_selection = &selection;
    CFilterBrush brush(tip.get());
    brush.BeginStroke(context, CPoint(10, 10));
    context->m_selection = nullptr;
    // The 9 px tip at column 10 spans about columns 6 to 14, so columns 9 and 11 both lie under
    // the dab. The selection ends before column 10, which leaves 11 alone and puts the dirty
    // rectangle's right edge at 10.
    EXPECT_NE(SbBlue(*document, 9, 10), 200) << "blurred inside the selection";
    EXPECT_EQ(SbBlue(*document, 11, 10), 200) << "untouched outside it";
    EXPECT_EQ(brush.GetDirtyRect().right, 10);
}

TEST(CloneBrush, WhileTheMaskIsEditedTheSourceIsTheMask)
{
    auto document = SbDocument({40, 10}, [](int, int) { return BYTE(255); });
    auto mask = std::make_unique<CRegion>();
    ASSERT_TRUE(mask->Create(CRect(0, 0, 40, 10), 0, 8));
    LockedBitmap* values = mask->GetBitmap();
    // The mask gets the column ramp while the layer is 255 throughout, so a sample of 25 proves
    // that the mask was read and not the layer's pixels.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 40; ++x) *values->GetBits(CPoint(x, y)) = BYTE(x * 5);
    ASSERT_TRUE(document->GetActiveLayer()->SetMask(std::move(mask)));
    document->SetEditTarget(EditTarget::LayerMask);
    WinPaintContext* context = document->GetEditPaintContext(false);
    ASSERT_NE(context, nullptr);
    const auto tip = SbHardTip(3);
    CCloneBrush brush(tip.get());
    brush.m_SourceDocument = document.get();
    brush.SetSourcePoint(CPoint(5, 5));
    brush.BeginStroke(context, CPoint(20, 5));
    const LockedBitmap* edited = document->GetActiveLayer()->GetMask()->GetBitmap();
    EXPECT_EQ(*edited->GetBits(CPoint(20, 5)), 25);
    EXPECT_EQ(*edited->GetBits(CPoint(21, 5)), 30);
    // The 3 px dab covers columns 19 to 21, so column 23 still has 23 * 5 = 115.
    EXPECT_EQ(*edited->GetBits(CPoint(23, 5)), 115) << "beyond the dab the mask is as it was";
}
