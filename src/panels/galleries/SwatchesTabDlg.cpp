/*
 * Puts the colour swatches into a gallery tab and carries out its menu, buttons and clicks. The
 * tab gives the base its ids, its menu and a swatches window; the command target does the work.
 * Category commands go back through the tab to the gallery window, create and delete go to the
 * gallery's manager, and a clicked swatch becomes the foreground or background colour through a
 * command session. The target looks up its tab once, at construction, and handlers that use it
 * first test that it exists.
 */
#include "src/panels/galleries/SwatchesTabDlg.h"

#include "platform/ui/bars/XTPMDIFrameWnd.h"
#include "platform/ui/core/CmdUI.h"
#include "src/commands/edit/paint/ColourCmds.h"
#include "src/dialogs/galleries/SwatchesGalleryWnd.h"
#include "src/galleries/presets/SwatchGallery.h"
#include "src/settings/Preferences.h"
#include "src/undo/core/CmdSession.h"
#include "src/view/scroll/BaseScrollView.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/ToolView.h"

#include <QGuiApplication>

namespace {

constexpr UINT kSwatchesTemplate = 1097;
// ID_SWATCH_CHOSEN is the gallery window's control id as well as the command that OnChosen
// handles, so the two cannot be changed separately. The create and delete ids serve their buttons
// the same way.
constexpr CGalleryTabDlg::Ids kSwatchesTabIds = {2223, CSwatchesCt::ID_SWATCH_CHOSEN, CSwatchesCt::ID_SWATCH_CREATE,
                                                 CSwatchesCt::ID_SWATCH_DELETE, 18, true, 1100, "SwatchesTab"};

} // namespace

CSwatchesTabDlg::CSwatchesTabDlg()
    : CGalleryTabDlg(kSwatchesTabIds, kSwatchesTemplate, std::make_unique<CSwatchesGalleryWnd>(),
                     {MenuItemDef::Command(CSwatchesCt::ID_SWATCH_ADD_CATEGORY, "Add Category..."),
                      MenuItemDef::Command(CSwatchesCt::ID_SWATCH_EDIT_CATEGORY, "Edit Category..."),
                      MenuItemDef::Command(CSwatchesCt::ID_SWATCH_DELETE_CATEGORY, "Delete Category"), MenuItemDef::Separator(),
                      MenuItemDef::Command(CSwatchesCt::ID_SWATCH_SMALL, "Small Thumbnails"),
                      MenuItemDef::Command(CSwatchesCt::ID_SWATCH_LARGE, "Large Thumbnails")})
{
}

// static_cast does no check: it relies on the constructor having given the base a
// CSwatchesGalleryWnd, so the two must change together.
CSwatchesGalleryWnd& CSwatchesTabDlg::GetSwatchesWnd() const
{
    return static_cast<CSwatchesGalleryWnd&>(GetGalleryWnd());
}

BEGIN_MESSAGE_MAP(CSwatchesCt, CBaseCt)
    ON_COMMAND_RANGE(CSwatchesCt::ID_SWATCH_ADD_CATEGORY, CSwatchesCt::ID_SWATCH_DELETE_CATEGORY, &CSwatchesCt::OnGalleryCommand)
    ON_UPDATE_COMMAND_UI(CSwatchesCt::ID_SWATCH_EDIT_CATEGORY, &CSwatchesCt::OnUpdateCategory)
    ON_UPDATE_COMMAND_UI(CSwatchesCt::ID_SWATCH_DELETE_CATEGORY, &CSwatchesCt::OnUpdateCategory)
    ON_COMMAND(CSwatchesCt::ID_SWATCH_SMALL, &CSwatchesCt::OnSmall)
    ON_COMMAND(CSwatchesCt::ID_SWATCH_LARGE, &CSwatchesCt::OnLarge)
    ON_UPDATE_COMMAND_UI_RANGE(CSwatchesCt::ID_SWATCH_SMALL, CSwatchesCt::ID_SWATCH_LARGE, &CSwatchesCt::OnUpdateSize)
    ON_COMMAND(CSwatchesCt::ID_SWATCH_CREATE, &CSwatchesCt::OnCreate)
    ON_COMMAND(CSwatchesCt::ID_SWATCH_DELETE, &CSwatchesCt::OnDelete)
    ON_UPDATE_COMMAND_UI(CSwatchesCt::ID_SWATCH_DELETE, &CSwatchesCt::OnUpdateDelete)
    ON_COMMAND(CSwatchesCt::ID_SWATCH_CHOSEN, &CSwatchesCt::OnChosen)
END_MESSAGE_MAP()

CSwatchesCt::CSwatchesCt(CXTPMDIFrameWnd& frame)
{
    RegisterWithMainFrame("SwatchesCt", 28);
    m_pane = dynamic_cast<CSwatchesTabDlg*>(RegisterWithStudioTab(frame, CSwatchesTabDlg::kPaneId, "SwatchesCt", 29));
}

void CSwatchesCt::OnGalleryCommand(UINT id)
{
    // The distance from the first id picks the command, so the three category ids must stay
    // consecutive, in the order add, edit, delete.
    if (m_pane) m_pane->RunCategoryCommand(int(id - ID_SWATCH_ADD_CATEGORY));
}

void CSwatchesCt::OnUpdateCategory(CCmdUI* pCmdUI) { pCmdUI->Enable(m_pane && m_pane->IsShownCategoryEditable()); }

void CSwatchesCt::OnSmall()
{
    if (m_pane) m_pane->GetSwatchesWnd().SetCellSize(kSmallCell);
}

void CSwatchesCt::OnLarge()
{
    if (m_pane) m_pane->GetSwatchesWnd().SetCellSize(kLargeCell);
}

void CSwatchesCt::OnUpdateSize(CCmdUI* pCmdUI)
{
    const int side = pCmdUI->m_nID == ID_SWATCH_SMALL ? kSmallCell : kLargeCell;
    pCmdUI->SetCheck(GetPreferences().GetDocumentsTabItemHeight() == side);
}

void CSwatchesCt::OnCreate()
{
    if (!m_pane) return;
    CGalleryWnd& gallery = m_pane->GetGalleryWnd();
    // A negative index means that no group is shown, and then there is nowhere to create the
    // swatch.
    if (gallery.GetShownGroup() >= 0) gallery.GetManager().CreateItem(gallery.GetShownGroup(), &gallery);
}

void CSwatchesCt::OnDelete()
{
    if (!m_pane) return;
    CGalleryWnd& gallery = m_pane->GetGalleryWnd();
    // OnUpdateDelete tests the same index, so the button is disabled in the cases where this would
    // do nothing.
    if (gallery.GetCommandItem() >= 0)
        gallery.GetManager().DeleteItem(gallery.GetShownGroup(), gallery.GetCommandItem(), nullptr);
}

void CSwatchesCt::OnUpdateDelete(CCmdUI* pCmdUI) { pCmdUI->Enable(m_pane && m_pane->GetGalleryWnd().GetCommandItem() >= 0); }

// Ctrl held down chooses the background colour; otherwise the swatch sets the foreground. Nothing
// happens when no item is selected or the selected item is not a swatch.
void CSwatchesCt::OnChosen()
{
    const auto* swatch = m_pane ? dynamic_cast<const CSwatchItem*>(m_pane->GetGalleryWnd().GetSelectedItem()) : nullptr;
    if (!swatch) return;
    const COLORREF colour = swatch->GetColour();
    // Colours concern no document: the session runs the command without one.
    CmdSession session(nullptr);
    if (QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier))
        session.Execute(Kernel::CPtr<CCmd>(new CSetBackgroundColourCmd(colour)));
    else
        session.Execute(Kernel::CPtr<CCmd>(new CSetForegroundColourCmd(colour)));
    // Moves the focus to the active view, if there is one, so that the next keys go there rather
    // than to the tab.
    if (IToolView* view = GetActiveToolView()) view->GetScrollView().SetFocus();
}

void RegisterSwatchesTab(StudioTabRegistry& tabs, CommandTargetRegistry& targets)
{
    tabs.Add(CSwatchesTabDlg::kPaneId, [] { return std::make_unique<CSwatchesTabDlg>(); });
    targets.Add(CSwatchesCt::kFramePlace, [](CXTPMDIFrameWnd& frame) { return std::make_unique<CSwatchesCt>(frame); });
}
