// Right clicks in the running program, offscreen: the view's own menu, the selection tools'
// menu over a selection, the zoom tool's menu and the rulers' unit menu show their rows, and a
// chosen row runs its command through the main window.
#include "platform/ui/CommandMenu.h"
#include "platform/ui/core/AfxCommandIds.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/commands/layers/LayerCommandIds.h"
#include "src/commands/paths/PathCommandIds.h"
#include "src/commands/selection/SelectionCommandIds.h"
#include "src/commands/view/ViewCommandIds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/settings/Preferences.h"
#include "src/tools/ToolCommandIds.h"
#include "src/util/region/Region.h"
#include "src/view/rulers/Ruler.h"
#include "src/view/rulers/RulerMan.h"
#include "src/view/toolbase/ToolManager.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QStatusBar>

#include <string>
#include <vector>

namespace {

// A hook takes the place of the popup menu: it keeps the rows it is offered and answers with
// choice, as if the user had clicked that row.
struct ViewContextMenus : RunningProgram {
    std::vector<MenuItemDef> shown;
    // Set before a right click, since the hook reads it while the menu is being asked for. It
    // stays 0 where a test only looks at the rows.
    UINT choice = 0;

    void SetUp() override
    {
        Start(QSize(40, 30), qRgb(255, 255, 255));
        SetCommandMenuHook([this](const std::vector<MenuItemDef>& items) {
            shown = items;
            return choice;
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it is removed before the fixture goes away.
        SetCommandMenuHook({});
        RunningProgram::TearDown();
    }
    static CTavrinView& View() { return *CTavrinView::GetMDIActiveView(); }
    // A right click in the view at a document point, as the view receives it.
    static void RightClick(CPoint at)
    {
        // Tests name points of the image; the conversion finds the matching place in the view at
        // whatever zoom and scroll position it has.
        const CPoint p = View().DocToView(at);
        const QPoint local(p.x, p.y);
        QContextMenuEvent event(QContextMenuEvent::Mouse, local, View().mapToGlobal(local));
        QCoreApplication::sendEvent(&View(), &event);
    }
    // Having no region and having an empty one both count as no selection.
    bool HasSelection() const
    {
        const CRegion* region = Active()->GetSelectionRegion();
        return region && !region->IsEmpty();
    }
};

// The rows as ids, 0 for a separator, the rows of a popup after its caption's 1.
std::vector<UINT> Rows(const std::vector<MenuItemDef>& items)
{
    std::vector<UINT> rows;
    for (const MenuItemDef& item : items) {
        rows.push_back(item.kind == MenuItemDef::Kind::Popup ? 1 : item.id);
        // A popup's rows follow its 1 directly: A, a separator and a popup holding B and C become
        // A, 0, 1, B, C. Nothing marks where the popup ends.
        for (UINT row : Rows(item.items)) rows.push_back(row);
    }
    return rows;
}

// Goes down into the popups, whose own captions are needed as well. Separators are exempt, and an
// empty list passes.
bool EveryCommandHasACaption(const std::vector<MenuItemDef>& items)
{
    for (const MenuItemDef& item : items)
        if ((item.kind != MenuItemDef::Kind::Separator && item.text.empty()) || !EveryCommandHasACaption(item.items))
            return false;
    return true;
}

} // namespace

TEST_F(ViewContextMenus, AToolWithoutAMenuOfItsOwnGetsTheViewsMenuAndItsSelectAllSelects)
{
    Command(ID_TOOL_PAINTBRUSH);
    // The menu is answered during the right click, so by the time that call returns the row's
    // command has made the selection.
    choice = ID_SELECT_SELECTALL;
    RightClick(CPoint(20, 15));
    EXPECT_EQ(Rows(shown), (std::vector<UINT>{ID_EDIT_UNDO, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE_ASNEWLAYER, 0,
                                              ID_SELECT_SELECTALL, ID_SELECT_DESELECT, 0, ID_ZOOM_IN, ID_ZOOM_OUT,
                                              ID_ZOOM_TO_FIT, ID_VIEW_NORMAL}));
    EXPECT_TRUE(EveryCommandHasACaption(shown));
    EXPECT_TRUE(HasSelection());

    // The same menu opens again, and its undo row takes back the Select All of the first click.
    choice = ID_EDIT_UNDO;
    RightClick(CPoint(20, 15));
    EXPECT_FALSE(HasSelection());
}

TEST_F(ViewContextMenus, ASelectionToolOverASelectionGetsTheSelectionMenuAndItsDeselectDeselects)
{
    Command(ID_TOOL_FREEHAND_LASSO);
    // choice is still 0 here, so the first click only shows which menu comes up.
    RightClick(CPoint(20, 15));
    // The first row is enough to tell the two menus apart: the view's begins with undo, the
    // selection's with deselect.
    EXPECT_EQ(Rows(shown).front(), ID_EDIT_UNDO) << "without a selection the view's menu";

    // Selects the whole image, so the point clicked next lies inside the selection.
    Command(ID_SELECT_SELECTALL);
    choice = ID_SELECT_DESELECT;
    RightClick(CPoint(20, 15));
    // The 1 is a popup's caption. The flat list does not tell which of the rows after it belong to
    // that popup.
    EXPECT_EQ(Rows(shown), (std::vector<UINT>{ID_SELECT_DESELECT, ID_SELECT_INVERT, 0, 1, ID_SELECTION_FEATHER, 0,
                                              ID_SELECT_GROW, ID_SELECT_SIMILAR, 0, ID_SELECTION_CONTRACT,
                                              ID_SELECTION_EXPAND, 0, ID_SELECTION_BORDER, ID_SELECTION_THRESHOLD,
                                              ID_SELECTION_SMOOTH, 0, ID_SELECT_LOADSELECTION, ID_SELECT_SAVESELECTION, 0,
                                              ID_NEW_LAYER_FROM_SELECTION_COPY, ID_NEW_LAYER_FROM_SELECTION_CUT, 0,
                                              ID_EDIT_FILL, ID_STROKE, 0, ID_PATH_TO_SELECTION}));
    EXPECT_TRUE(EveryCommandHasACaption(shown));
    EXPECT_FALSE(HasSelection());
}

TEST_F(ViewContextMenus, TheZoomToolsMenuZoomsIn)
{
    Command(ID_TOOL_ZOOM);
    // What 100 image units measure on the screen, so a larger value after the click means the view
    // has zoomed in.
    const LONG before = View().ScaleByZoom(100);
    choice = ID_ZOOM_IN;
    RightClick(CPoint(20, 15));
    EXPECT_EQ(Rows(shown), (std::vector<UINT>{ID_ZOOM_IN, ID_ZOOM_OUT, 0, ID_ZOOM_TO_FIT, ID_VIEW_NORMAL, ID_ZOOM_TO_PRINT_SIZE}));
    EXPECT_GT(View().ScaleByZoom(100), before);
}

TEST_F(ViewContextMenus, ARulerOffersTheUnitsByNameAndTellsTheToolsPromptWhenThePointerMovesOverIt)
{
    // The command switches the rulers over, so it is sent only when they are hidden.
    if (!View().AreRulersShown()) Command(ID_VIEW_RULERS);
    CRuler& ruler = View().GetRulerMan().GetHorizontalRuler();
    const QPointF at(30, 8);
    choice = ID_UNITS_INCHES;
    // The ruler opens its menu on the press of the right button itself, whereas the view waits for
    // a context menu event.
    QMouseEvent press(QEvent::MouseButtonPress, at, ruler.mapToGlobal(at), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&ruler, &press);
    EXPECT_EQ(Rows(shown), (std::vector<UINT>{ID_UNITS_PIXELS, ID_UNITS_INCHES, ID_UNITS_CENTIMETRES, ID_UNITS_POINTS,
                                              ID_UNITS_PERCENT}));
    // An ASSERT, because the rows are indexed right after it.
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0].text, "pixels");
    EXPECT_EQ(shown[1].text, "inches");
    // The chosen row has changed the units in the preferences, where inches are kept as 1.
    EXPECT_EQ(GetPreferences().GetUnits(), 1);

    Command(ID_TOOL_ZOOM);
    QStatusBar* status = app.m_pMainWnd->GetWidget()->findChild<QStatusBar*>();
    ASSERT_NE(status, nullptr);
    // Emptied first, so any text found afterwards was put there by the pointer moving over the
    // ruler.
    status->clearMessage();
    QMouseEvent move(QEvent::MouseMove, at, ruler.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&ruler, &move);
    // Checked on its own, because an empty prompt would also satisfy the comparison below.
    EXPECT_FALSE(status->currentMessage().isEmpty());
    // The bar shows the prompt without its emphasis marks.
    EXPECT_EQ(status->currentMessage(), QString::fromStdString(View().GetToolPrompt()).remove('|'));
}
