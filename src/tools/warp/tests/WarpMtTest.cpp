// The warp tool driven through a shown view: warp edits as one undo step, modes that keep the
// displacement, the repeat while held, restarts, and the documents it refuses.
#include "src/tools/brush/tests/BrushToolFixture.h"
#include "src/document/doc/EditTarget.h"
#include "src/document/hints/DocumentHints.h"
#include "src/drawingengine/viruv/WarpBrush.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/warp/WarpMt.h"
#include "src/undo/core/Cmd.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <vector>

namespace {

// Both pointers are null until SetUpStripes has run, so each test calls it before anything else.
struct WarpTest : BrushToolTest {
    CTavrinView* view = nullptr;
    CWarpMt* warp = nullptr;

    // A 120 x 80 picture of vertical stripes, 4 pixels black and 4 white, and the warp tool.
    void SetUpStripes()
    {
        view = &AddView(CSize(120, 80));
        CLayer& layer = *Doc(*view).GetActiveLayer();
        // Fifteen black stripes start at x = 0, 8 and so on up to 112, which makes a sideways
        // shift of the pixels show up at their edges.
        for (int x = 0; x < 120; x += 8) {
            const CRect stripe(x, 0, x + 4, 80);
            layer.GetBitmap()->Clear(0xFF000000, &stripe);
        }
        warp = &Use<CWarpMt>(ID_TOOL_WARP);
        warp->GetBrushTip()->SetDiameter(40);
        // The diameter was changed on the tip itself, so the tip is handed to the tool once more
        // afterwards.
        warp->SetBrushTip(warp->GetBrushTip());
    }
    // Returns 9600 values, row by row, so comparing two results compares the whole picture
    // exactly.
    std::vector<DWORD> Pixels()
    {
        const CLayer& layer = *Doc(*view).GetActiveLayer();
        std::vector<DWORD> pixels;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 120; ++x) pixels.push_back(layer.GetPixelAt({x, y}));
        return pixels;
    }
    // Adds up absolute values, so shifts to the left and right don't cancel out. Only the x field
    // is counted, and a brush without one gives 0.
    float FieldSum() const
    {
        float sum = 0;
        const CWarpField* field = warp->GetWarpBrush()->GetFieldX();
        for (int y = 0; field && y < field->Height(); ++y)
            for (int x = 0; x < field->Width(); ++x) sum += std::abs(const_cast<CWarpField*>(field)->At(x, y));
        return sum;
    }
};

TEST_F(WarpTest, TwoStrokesOfOneWarpEditAreOneStepThatRestoresTheLayer)
{
    SetUpStripes();
    const std::vector<DWORD> before = Pixels();
    CTavrinDoc& doc = Doc(*view);
    const int steps = Stack(doc).UndoSize();
    // The drag runs across the upright stripes, where a sideways pull changes pixels.
    Drag(*view, {{40, 40}, {50, 40}, {60, 40}});
    const std::vector<DWORD> once = Pixels();
    EXPECT_NE(once, before) << "the stripes bend";
    ASSERT_EQ(Stack(doc).UndoSize(), steps + 1);
    EXPECT_EQ(LastStep(doc), "Warp Brush");
    // The pointer is kept to show later that the second stroke went into this same object, which
    // an unchanged step count alone wouldn't prove.
    const auto* step = dynamic_cast<const CCmd*>(Stack(doc).GetUndo(0));
    ASSERT_NE(step, nullptr);
    EXPECT_FALSE(step->GetPagedOutFile().empty()) << "the step's record is paged out after the first stroke";
    Drag(*view, {{70, 30}, {70, 40}, {70, 50}});
    EXPECT_NE(Pixels(), once);
    EXPECT_EQ(Stack(doc).UndoSize(), steps + 1) << "the second stroke joins the step";
    EXPECT_EQ(Stack(doc).GetUndo(0), step);
    // A single undo has to take back both strokes, as the record is made against the copy from
    // before the first.
    Stack(doc).Undo();
    EXPECT_EQ(Pixels(), before) << "undo restores the layer as before the first stroke";
}

TEST_F(WarpTest, ChangingTheModeKeepsTheDisplacement)
{
    SetUpStripes();
    Drag(*view, {{40, 40}, {50, 40}, {60, 40}});
    const float warped = FieldSum();
    ASSERT_GT(warped, 0.0f);
    warp->SetWarpMode(CWarpMt::kTwirlClockwise);
    EXPECT_NE(dynamic_cast<CTwirlBrush*>(warp->GetWarpBrush()), nullptr);
    // Fields lost in the change of brush would give 0 here, not the earlier sum.
    EXPECT_FLOAT_EQ(FieldSum(), warped);
    EXPECT_TRUE(warp->CanRefine());
    warp->Refine();
    EXPECT_FALSE(warp->CanRefine());
}

TEST_F(WarpTest, OnlyTheDistortingBrushesKeepWorkingWhileHeld)
{
    SetUpStripes();
    // Pinch stands for the brushes that repeat and elastic for those that don't.
    for (const auto& [mode, repeats] : {std::pair{CWarpMt::kPinch, true}, std::pair{CWarpMt::kElastic, false}}) {
        warp->SetWarpMode(mode);
        EXPECT_EQ(warp->GetTrackTimerInterval(), repeats ? 100u : 0u) << mode;
        Mouse(*view, QEvent::MouseButtonPress, {60, 40});
        Mouse(*view, QEvent::MouseMove, {60, 40});
        manager.OnIdle();
        // Measured after the press, the move and an idle pass, so a later rise comes from the
        // timer calls alone.
        const float held = FieldSum();
        // The timer is called by hand, so the test needn't wait for the 100 ms period.
        warp->OnTrackTimer();
        warp->OnTrackTimer();
        if (repeats) EXPECT_GT(FieldSum(), held) << "the pinch goes on";
        else EXPECT_FLOAT_EQ(FieldSum(), held) << "the elastic brush waits for movement";
        Mouse(*view, QEvent::MouseButtonRelease, {60, 40});
    }
}

TEST_F(WarpTest, ARestartingHintBeginsANewStep)
{
    SetUpStripes();
    CTavrinDoc& doc = Doc(*view);
    const int steps = Stack(doc).UndoSize();
    Drag(*view, {{40, 40}, {50, 40}, {60, 40}});
    CLayer* layer = warp->GetWarpLayer();
    ASSERT_NE(layer, nullptr);
    // The tool's own refresh leaves the warp edit alone; another change begins a new one.
    const CRect rect(0, 0, 10, 10);
    CDocumentRect own(&rect);
    // The same mark that SendChange sets; with it, hint 2 must not restart the edit.
    own.m_toolsOwnChange = true;
    doc.SetModifiedAndUpdateAll(2, &own);
    EXPECT_EQ(FieldSum() > 0, true);
    // Hint 1 is among the restarting hints and carries no rectangle, so the field is allocated
    // afresh.
    doc.SetModifiedAndUpdateAll(1);
    EXPECT_EQ(FieldSum(), 0.0f) << "a fresh field";
    Drag(*view, {{70, 30}, {70, 40}, {70, 50}});
    // One step for the drag before the restart and one for the drag after it; had they joined, the
    // count would have grown by 1.
    EXPECT_EQ(Stack(doc).UndoSize(), steps + 2);
}

TEST_F(WarpTest, DocumentsItCannotWarpAreRefused)
{
    struct Case {
        int mode, bits, target;
    };
    // Each case departs from an 8-bit RGB document with layer pixels as target in just one
    // respect, so a failure points to one condition in CannotPaint.
    for (const Case c : {Case{ColourMode::RGB, 16, EditTarget::LayerPixels}, Case{ColourMode::CMYK, 8, EditTarget::LayerPixels},
                         Case{ColourMode::RGB, 8, EditTarget::FilterMask}, Case{ColourMode::RGB, 8, EditTarget::AlphaChannel}}) {
        // The tool points to a layer and a document, so tools are removed first, then the views,
        // then the documents.
        manager.RemoveAllTools();
        views.clear();
        documents.clear();
        SetUpStripes();
        CTavrinDoc& doc = Doc(*view);
        doc.SetColourMode(c.mode);
        doc.SetBitsPerChannel(c.bits);
        doc.SetEditTarget(c.target);
        const int steps = Stack(doc).UndoSize();
        // A move without a button is enough for the tool to show that it can't act, before a drag
        // is tried.
        Mouse(*view, QEvent::MouseMove, {40, 40});
        EXPECT_EQ(warp->GetMode(), CBaseMt::kModeCannotAct) << c.mode << " " << c.bits << " " << c.target;
        Drag(*view, {{40, 40}, {60, 40}});
        EXPECT_EQ(Stack(doc).UndoSize(), steps);
    }
}

} // namespace
