// The View menu in the running program, offscreen: zoom steps through the menu's command
// routing and the units of every open view.
#include "platform/ui/core/CmdUI.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/view/ViewCommandIds.h"
#include "src/commands/view/target/ViewCt.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/settings/Preferences.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/TavrinView.h"
#include "platform/ui/bars/XTPControlWidgets.h"
#include "platform/ui/bars/XTPToolBar.h"
#include "src/app/shell/FrameBars.h"
#include "src/app/shell/MainFrame.h"
#include "src/document/hints/HintCodes.h"

namespace {

// Zoom levels are in per mille: SetZoom passes a fraction over 1000 and Zoom is compared in the
// same unit, so 1500 means 150 %. View() dereferences the active view, so a test calls Start
// first.
struct ViewMenu : RunningProgram {
    CTavrinView& View() { return *CTavrinView::GetMDIActiveView(); }
    int Zoom() { return CurrentZoom(View()); }
    void SetZoom(int perMille) { View().SetZoom(perMille, 1000); }
};

} // namespace

TEST_F(ViewMenu, ZoomInAndOutStepThroughThePresetLevelsUpToTheEnds)
{
    Start({400, 300}, qRgb(1, 2, 3));
    // Levels between two presets are included to show that a step goes to the next preset in its
    // direction and not by a fixed factor: 1200 goes up to 1500 but down to 1000.
    const struct {
        UINT command;
        int from, to;
    } steps[] = {{ID_ZOOM_IN, 1000, 1500}, {ID_ZOOM_IN, 1200, 1500}, {ID_ZOOM_IN, 16000, 32000},
                 {ID_ZOOM_OUT, 1000, 750}, {ID_ZOOM_OUT, 1200, 1000}, {ID_ZOOM_OUT, 62, 50}};
    for (const auto& step : steps) {
        SetZoom(step.from);
        Command(step.command);
        EXPECT_EQ(Zoom(), step.to) << step.from;
    }
    // This relies on the last row of the table, which left the view at 50, the lowest preset. A
    // row added after it would change what is checked here.
    EXPECT_FALSE(Enabled(ID_ZOOM_OUT)) << "at 5 %";
    EXPECT_TRUE(Enabled(ID_ZOOM_IN));
    SetZoom(32000);
    EXPECT_FALSE(Enabled(ID_ZOOM_IN)) << "at 3200 %";
    Command(ID_VIEW_NORMAL);
    EXPECT_EQ(Zoom(), 1000);
}

TEST_F(ViewMenu, UnitsAreKeptAndEveryOpenDocumentRedrawsItsViews)
{
    Start({40, 30}, qRgb(1, 2, 3));
    CTavrinDoc& document = *app.GetDocumentWindows()->GetActiveDocument();
    app.GetDocumentWindows()->OpenWindow(document);
    ASSERT_EQ(CTavrinView::AllViews().size(), 2u);

    // Counts the updates whose hint is exactly EverythingChanged; the comparison adds 0 for other
    // hints.
    struct RefreshLog : IDocumentView {
        int refreshed = 0;
        void OnUpdate(IDocumentView*, LPARAM hint, CObject*) override { refreshed += hint == Hint::EverythingChanged; }
    } log;
    document.AddView(&log);

    Command(ID_UNITS_INCHES);

    // The log is a local object and the document outlives it, so it is taken out of the document's
    // views before the test ends.
    document.RemoveView(&log);
    EXPECT_EQ(GetPreferences().GetUnits(), 1);
    EXPECT_EQ(log.refreshed, 1) << "the document is redrawn once, with every view's rulers set";
    EXPECT_FALSE(document.IsModified()) << "units are a display setting";
    CCmdUI inches(ID_UNITS_INCHES);
    inches.DoUpdate(app.m_pMainWnd, true);
    EXPECT_EQ(inches.GetCheck(), 1);
}

TEST_F(ViewMenu, TheSwitchesFlipTheActiveViewAndItsPreference)
{
    Start({40, 30}, qRgb(1, 2, 3));
    // The states are read first and compared for a change, so the test holds whichever way the
    // switches stand at the start.
    const bool rulers = View().AreRulersShown(), grid = View().IsGridShown(), guides = View().AreGuidesVisible();
    Command(ID_VIEW_RULERS);
    Command(ID_VIEW_GRID);
    Command(ID_VIEW_GUIDES);
    EXPECT_NE(View().AreRulersShown(), rulers);
    EXPECT_NE(View().IsGridShown(), grid);
    EXPECT_NE(View().AreGuidesVisible(), guides);

    // Both settings are turned off first, so that the one command has to turn on both; with
    // snapping already on, the last check would prove nothing.
    View().SetSnapping(false);
    View().SetSnapToGrid(false);
    Command(ID_SNAPTOGRID);
    EXPECT_TRUE(View().GetSnapToGrid());
    EXPECT_TRUE(View().IsSnapping()) << "snapping to the grid turns snapping on";
}

TEST_F(ViewMenu, TheZoomSliderOfTheStandardBarShowsAndSetsThePresetLevel)
{
    Start({400, 300}, qRgb(1, 2, 3));
    CXTPToolBar* standard = dynamic_cast<CMainFrame*>(app.m_pMainWnd)->GetCommandBars()->GetToolBar(kStandardBarId);
    auto* slider = dynamic_cast<CXTPControlSlider*>(standard->GetControls()->FindControl(0, 131, false, false));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetRangeMax(), 34);
    // A level between presets shows a preset's position: 91 and 100 both give 7. The highest
    // level, 32000, lies at the end of the range, 34.
    const struct {
        int perMille, position;
    } cases[] = {{1000, 17}, {500, 15}, {2000, 19}, {91, 7}, {100, 7}, {32000, 34}};
    for (const auto& c : cases) {
        SetZoom(c.perMille);
        // The bar is updated by hand between setting the zoom and reading the slider, since no
        // events are processed in this loop.
        standard->UpdateCmdUI();
        EXPECT_EQ(slider->GetPos(), c.position) << c.perMille;
        EXPECT_TRUE(slider->GetEnabled());
    }
    // The other direction uses the same pairs as the table: position 19 sets 2000 and position 15
    // sets 500.
    slider->OnScroll(CXTPControlSlider::kThumbTrack, 19);
    EXPECT_EQ(Zoom(), 2000);
    slider->OnScroll(CXTPControlSlider::kThumbTrack, 15);
    EXPECT_EQ(Zoom(), 500);
}
