// The header menus of the gallery and histogram tabs in the running program, offscreen: each
// lists its own commands, and a chosen entry reaches the tab's command target.
#include "src/app/shell/tests/StudioTabProgram.h"

#include "src/app/shell/DockTabManager.h"
#include "src/app/shell/StudioTabCommands.h"
#include "src/panels/galleries/SwatchesTabDlg.h"
#include "src/panels/histogram/HistogramCt.h"
#include "src/panels/histogram/HistogramTabDlg.h"
#include "src/settings/Preferences.h"
#include "src/tools/presets/ToolPresetsCt.h"

#include <algorithm>

namespace {

// Asks the dock manager for a pane's header menu and sends it chosen commands directly, without
// opening a popup. One test compares the listed command ids with a table per tab, the other checks
// that a command changes the state behind its tab. Both find a pane by the tab's pane id, which
// links menu, tab and command target.
struct TabMenusEndToEnd : StudioTabProgram {
    void SetUp() override { Start(QSize(4, 4), qRgb(10, 20, 30)); }
    DockTabManager& Dock() { return Frame().GetStudioTabs()->GetDockTabManager(); }
    // Collects the ids in menu order and skips entries whose command is 0, which carry nothing to
    // choose.
    std::vector<UINT> MenuIds(int paneId)
    {
        std::vector<UINT> ids;
        for (const OUI::Dock::PaneMenuItem& item : Dock().GetPaneMenu(Dock().GetPaneById(paneId)))
            if (item.command) ids.push_back(item.command);
        return ids;
    }
};

} // namespace

TEST_F(TabMenusEndToEnd, EachTabHeaderListsItsOwnCommands)
{
    // A new header command needs a row entry here to be covered, since the check runs from this
    // table to the menu.
    const struct {
        int paneId;
        std::vector<UINT> ids;
    } tabs[] = {
        {CSwatchesTabDlg::kPaneId,
         {CSwatchesCt::ID_SWATCH_ADD_CATEGORY, CSwatchesCt::ID_SWATCH_EDIT_CATEGORY, CSwatchesCt::ID_SWATCH_DELETE_CATEGORY,
          CSwatchesCt::ID_SWATCH_SMALL, CSwatchesCt::ID_SWATCH_LARGE}},
        {CToolPresetsCt::kPaneId, {CToolPresetsCt::kAddCategory, CToolPresetsCt::kEditCategory, CToolPresetsCt::kDeleteCategory}},
        {CHistogramTabDlg::kPaneId,
         {CHistogramCt::ID_HISTOGRAM_RED, CHistogramCt::ID_HISTOGRAM_GREEN, CHistogramCt::ID_HISTOGRAM_BLUE,
          CHistogramCt::ID_HISTOGRAM_ALL_COLOURS, CHistogramCt::ID_HISTOGRAM_RGB, CHistogramCt::ID_HISTOGRAM_LUMINANCE,
          CHistogramCt::ID_HISTOGRAM_IMAGE, CHistogramCt::ID_HISTOGRAM_CURRENT_LAYER, CHistogramCt::ID_HISTOGRAM_REFRESH,
          CHistogramCt::ID_HISTOGRAM_STATISTICS, CHistogramCt::ID_HISTOGRAM_IN_COLOUR}},
    };
    for (const auto& tab : tabs) {
        const std::vector<UINT> listed = MenuIds(tab.paneId);
        // This tests for presence alone: extra entries or another order pass. A failure prints the
        // pane id and the missing command id.
        for (UINT id : tab.ids) EXPECT_NE(std::find(listed.begin(), listed.end(), id), listed.end()) << tab.paneId << " " << id;
    }
}

TEST_F(TabMenusEndToEnd, AChosenEntryReachesTheTabsCommandTarget)
{
    StudioTab<CSwatchesTabDlg>(CSwatchesTabDlg::kPaneId);
    Dock().OnPaneMenuCommand(Dock().GetPaneById(CSwatchesTabDlg::kPaneId), CSwatchesCt::ID_SWATCH_LARGE);
    EXPECT_EQ(GetPreferences().GetDocumentsTabItemHeight(), CSwatchesCt::kLargeCell); // the galleries' cell size

    auto& histogram = StudioTab<CHistogramTabDlg>(CHistogramTabDlg::kPaneId);
    // The starting state is read first and compared by inequality, so the check holds whether the
    // histogram begins in colour or not.
    const bool inColour = histogram.IsShowingInColour();
    Dock().OnPaneMenuCommand(Dock().GetPaneById(CHistogramTabDlg::kPaneId), CHistogramCt::ID_HISTOGRAM_IN_COLOUR);
    EXPECT_NE(histogram.IsShowingInColour(), inColour);
}
