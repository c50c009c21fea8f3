// The patch tool driven through a shown view: a combine key inside the selection draws a
// lasso, a patch stops at the image's edge, and a release heals as one "Patch" step.
#include "src/tools/brush/tests/BrushToolFixture.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/retouch/ObjectRemovalMt.h"
#include "src/tools/select/SelectionToolCommands.h"
#include "src/undo/core/Cmd.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/region/Region.h"

namespace {

struct PatchTest : BrushToolTest {
    CTavrinView* view = nullptr;
    CObjectRemovalMt* tool = nullptr;

    // A grey picture with a black square selected at (20, 20, 40, 40).
    void SetUpSelectedSquare()
    {
        view = &AddView(CSize(160, 100), RGB(150, 150, 150));
        const CRect square(20, 20, 40, 40);
        // The square is painted the opaque black that the healing test reads back at (30, 30); the
        // clear is limited to it, so the surroundings stay grey.
        Doc(*view).GetActiveLayer()->GetBitmap()->Clear(0xFF000000, &square);
        auto selection = std::make_unique<CRegion>(8);
        ASSERT_TRUE(selection->Create(square, 255, 8));
        Doc(*view).SetSelectionRegion(std::move(selection));
        tool = &Use<CObjectRemovalMt>(ID_TOOL_OBJECT_REMOVAL);
    }
};

TEST_F(PatchTest, ShiftInsideTheSelectionDrawsAnAddLasso)
{
    SetUpSelectedSquare();
    std::vector<CPoint> lasso;
    // 99 is no combine mode, so the check for 1 cannot pass unless the replacement below has run.
    DWORD mode = 99;
    const auto original = GetSelectionToolCommands().polygon;
    GetSelectionToolCommands().polygon = [&](const std::vector<CPoint>& points, DWORD combine, bool, int) {
        lasso = points, mode = combine;
        return SelectionToolCommands::Command();
    };
    Mouse(*view, QEvent::MouseMove, {30, 30}, Qt::ShiftModifier);
    Drag(*view, {{30, 30}, {60, 30}, {60, 60}}, Qt::ShiftModifier);
    // Put back before the assertions: a failed ASSERT leaves the test at once, and the lambda
    // holds references to locals that end with it.
    GetSelectionToolCommands().polygon = original;
    EXPECT_EQ(mode, 1u) << "add";
    ASSERT_GE(lasso.size(), 3u);
    EXPECT_EQ(lasso.front(), CPoint(30, 30));
    EXPECT_EQ(lasso.back(), CPoint(60, 60));
}

TEST_F(PatchTest, APatchStopsAtTheEdgeAndHealsAsOneStep)
{
    SetUpSelectedSquare();
    CTavrinDoc& doc = Doc(*view);
    // Counted after the setup, so the difference at the end comes from the patch drag alone.
    const int steps = Stack(doc).UndoSize();
    Mouse(*view, QEvent::MouseMove, {30, 30});
    EXPECT_EQ(tool->GetMode(), CObjectRemovalMt::kModeOverSelection);
    Mouse(*view, QEvent::MouseButtonPress, {30, 30});
    // A pointer move of 370 would carry the 20-pixel-wide square far past the 160-pixel-wide
    // image, so its left side stops at 160 - 20 = 140.
    Mouse(*view, QEvent::MouseMove, {400, 30});
    EXPECT_EQ(tool->GetPatchRect(), CRect(140, 20, 160, 40)) << "stopped at the edge";
    // An offset of 60 from the press puts the patch at (80, 20, 100, 40), clear of the black
    // square, so it holds grey alone: 150 is 0x96.
    Mouse(*view, QEvent::MouseMove, {90, 30});
    Mouse(*view, QEvent::MouseButtonRelease, {90, 30});
    EXPECT_EQ(Pixel(*doc.GetActiveLayer(), {30, 30}), 0xFF969696u) << "healed from the grey";
    ASSERT_EQ(Stack(doc).UndoSize(), steps + 1);
    EXPECT_EQ(LastStep(doc), "Patch");
    // A single undo has to bring the black back, which shows that the pixel change belongs to that
    // one step.
    Stack(doc).Undo();
    EXPECT_EQ(Pixel(*doc.GetActiveLayer(), {30, 30}), 0xFF000000u);
}

} // namespace
