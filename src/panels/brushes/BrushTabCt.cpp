/*
 * Routes the Brushes tab's commands according to the current tool. The message map calls handlers
 * that find the tab through m_pane; while the picture-brush tool is current, adding and deleting
 * categories works on ImageListManager, and otherwise a WM_COMMAND is forwarded to the brush
 * gallery. Picked or edited tips reach the tool by BtcGiveTool, directly or through the
 * BrushToolLink callbacks. RegisterBrushTab has to run before the tab is used, since it files the
 * factories for the tab and its command target, fills in those callbacks and installs the pane
 * menu.
 */
#include "src/panels/brushes/BrushTabCt.h"

#include "platform/ui/core/CmdUI.h"
#include "platform/ui/core/MenuMgr.h"
#include "platform/ui/core/MenuResource.h"
#include "src/dialogs/brushoptions/ImageListOptionsDlg.h"
#include "src/dialogs/galleries/GalleryWnd.h"
#include "src/drawingengine/viruv/VirUVPictureBrushTip.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/drawingengine/viruv/VirUVBrushTip.h"
#include "src/galleries/brushes/BrushItem.h"
#include "src/galleries/brushes/BrushTipManager.h"
#include "src/galleries/core/GalleryPrompts.h"
#include "src/galleries/core/GalleryStrings.h"
#include "src/galleries/brushes/BrushGalleryStrings.h"
#include "src/galleries/picturebrushes/ImageListManager.h"
#include "src/panels/brushes/ImageBrushGallery.h"
#include "src/panels/brushes/BrushTabDlg.h"
#include "src/panels/brushes/BrushTabStrings.h"
#include "src/tools/brush/BrushMt.h"
#include "src/util/region/Region.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/ToolManager.h"

// The galleries, below the tools, keep their own copy of the picture-brush tool's id.
static_assert(CBrushTipManager::kPictureBrushTool == CToolManager::kPictureBrushTool);

namespace {

// The cast yields null both when no tool is current and when the current one is not a brush, so
// callers test the result.
CBrushMt* BtcCurrentBrushTool() { return dynamic_cast<CBrushMt*>(CToolManager::Instance().GetCurrentTool()); }

// Gives the tool its own copy of the tip.
void BtcGiveTool(CBrushMt& tool, const VirUVBrushTip& tip)
{
    const Kernel::CPtr<VirUVBrushTip> copy = tip.Clone();
    tool.SetBrushTip(copy.get());
    // Called after the tip is set, so that the tool's reaction already finds the new one.
    tool.OnBrushTipChanged();
}

// Fills the callbacks through which the galleries reach the tools without depending on them. The
// callbacks capture nothing and look up the current tool or document when called, so one
// installation stays right through later tool changes.
void BtcLinkBrushTools()
{
    BrushToolLink& link = GetBrushToolLink();
    link.currentBrushTip = [] {
        CBrushMt* tool = BtcCurrentBrushTool();
        return tool ? tool->GetBrushTip() : nullptr;
    };
    link.giveCurrentTool = [](const VirUVBrushTip& tip) {
        if (CBrushMt* tool = BtcCurrentBrushTool()) BtcGiveTool(*tool, tip);
    };
    link.currentToolId = [] { return CToolManager::Instance().GetCurrentToolId(); };
    // A missing document, a missing region and an empty region all count as no selection.
    link.activeSelection = [] {
        const CTavrinDoc* document = GetActiveDocument();
        const CRegion* selection = document ? document->GetSelectionRegion() : nullptr;
        return selection && !selection->IsEmpty();
    };
}

// The id ties the two registrations together: the commands are installed under kMenuId, and that
// id is registered under kMenuName, the name by which CBrushTabDlg::GetPaneMenu asks for the menu.
void BtcInstallPaneMenu()
{
    InstallMenuResource(CBrushTabDlg::kMenuId,
                        {MenuItemDef::Command(CBrushTabCt::ID_ADD_CATEGORY, BrushTabStrings::MenuText(CBrushTabCt::ID_ADD_CATEGORY)),
                         MenuItemDef::Command(CBrushTabCt::ID_EDIT_CATEGORY, BrushTabStrings::MenuText(CBrushTabCt::ID_EDIT_CATEGORY)),
                         MenuItemDef::Command(CBrushTabCt::ID_DELETE_CATEGORY,
                                              BrushTabStrings::MenuText(CBrushTabCt::ID_DELETE_CATEGORY))});
    OUIMenuMgr::Instance().RegisterDefaultMenu(CBrushTabDlg::kMenuName, CBrushTabDlg::kMenuId, 0);
}

} // namespace

// A command carrying the brush gallery's control id counts as a picked tip. The gallery's
// kGroupChanged notification bears the same id, but CBrushTabDlg::OnCommand consumes that one
// itself.
BEGIN_MESSAGE_MAP(CBrushTabCt, CBaseCt)
    ON_COMMAND(CBrushTabCt::ID_ADD_CATEGORY, &CBrushTabCt::OnAddCategory)
    ON_COMMAND(CBrushTabCt::ID_EDIT_CATEGORY, &CBrushTabCt::OnEditCategory)
    ON_UPDATE_COMMAND_UI(CBrushTabCt::ID_EDIT_CATEGORY, &CBrushTabCt::OnUpdateEditCategory)
    ON_COMMAND(CBrushTabCt::ID_DELETE_CATEGORY, &CBrushTabCt::OnDeleteCategory)
    ON_UPDATE_COMMAND_UI(CBrushTabCt::ID_DELETE_CATEGORY, &CBrushTabCt::OnUpdateDeleteCategory)
    ON_COMMAND(CBrushTabDlg::kBrushGalleryId, &CBrushTabCt::OnTipPicked)
    ON_COMMAND(CBrushTabCt::ID_PICTURE_ADD_CATEGORY, &CBrushTabCt::OnPictureAddCategory)
    ON_COMMAND(CBrushTabCt::ID_PICTURE_DELETE_CATEGORY, &CBrushTabCt::OnPictureDeleteCategory)
    ON_COMMAND(CBrushTabCt::ID_PICTURE_DELETE_BRUSH, &CBrushTabCt::OnPictureDeleteBrush)
    ON_COMMAND(CBrushTabCt::ID_PICTURE_BRUSH_OPTIONS, &CBrushTabCt::OnPictureBrushOptions)
END_MESSAGE_MAP()

CBrushTabCt::CBrushTabCt(CXTPMDIFrameWnd& frame)
{
    RegisterWithMainFrame("BrushTabCt", 68);
    // The cast leaves m_pane null when the registration returns no CBrushTabDlg, which is why the
    // handlers test it.
    m_pane = dynamic_cast<CBrushTabDlg*>(RegisterWithStudioTab(frame, CBrushTabDlg::kPaneId, "BrushTabCt", 69));
}

bool CBrushTabCt::PictureToolCurrent()
{
    return CToolManager::Instance().GetCurrentToolId() == CToolManager::kPictureBrushTool;
}

bool CBrushTabCt::BrushGroupWritable() const
{
    // The group index is negative while no group is shown; the order of the tests keeps
    // IsGroupEditable from being asked then.
    return m_pane && m_pane->GetBrushGallery().GetShownGroup() >= 0 && m_pane->GetBrushGallery().IsGroupEditable();
}

void CBrushTabCt::OnAddCategory()
{
    // The tab's command id is exchanged for the gallery's own, so that the gallery's handling of
    // the command does the work.
    if (PictureToolCurrent()) OnPictureAddCategory();
    else if (m_pane) m_pane->GetBrushGallery().SendMessage(WM_COMMAND, CGalleryWnd::ID_ADD_CATEGORY, 0);
}

void CBrushTabCt::OnEditCategory()
{
    // Tool id 0 and the picture-brush tool are both turned away: for picture-brush categories this
    // class has only add and delete.
    const int tool = CToolManager::Instance().GetCurrentToolId();
    if (m_pane && tool != 0 && tool != CToolManager::kPictureBrushTool)
        m_pane->GetBrushGallery().SendMessage(WM_COMMAND, CGalleryWnd::ID_EDIT_CATEGORY, 0);
}

void CBrushTabCt::OnUpdateEditCategory(CCmdUI* pCmdUI)
{
    const int tool = CToolManager::Instance().GetCurrentToolId();
    pCmdUI->Enable(tool != 0 && tool != CToolManager::kPictureBrushTool && BrushGroupWritable());
}

void CBrushTabCt::OnDeleteCategory()
{
    if (PictureToolCurrent()) OnPictureDeleteCategory();
    else if (m_pane) m_pane->GetBrushGallery().SendMessage(WM_COMMAND, CGalleryWnd::ID_DELETE_CATEGORY, 0);
}

void CBrushTabCt::OnUpdateDeleteCategory(CCmdUI* pCmdUI)
{
    // Two owners answer for the right to delete: the brush gallery for its shown group, the
    // picture manager for its current category, which must be the user's.
    if (!PictureToolCurrent()) {
        pCmdUI->Enable(BrushGroupWritable());
        return;
    }
    pCmdUI->Enable(ImageListManager::Instance().IsCurrentUserCategory());
}

void CBrushTabCt::OnTipPicked()
{
    // The pane, the selected brush item, its tip or a current brush tool may each be absent; the
    // pick is then ignored.
    const auto* item = m_pane ? dynamic_cast<const CBrushItem*>(m_pane->GetBrushGallery().GetSelectedItem()) : nullptr;
    CBrushMt* tool = BtcCurrentBrushTool();
    if (item && item->GetBrushTip() && tool) BtcGiveTool(*tool, *item->GetBrushTip());
}

void CBrushTabCt::OnPictureAddCategory()
{
    IGalleryPrompts* prompts = GetGalleryPrompts();
    std::string name;
    if (!prompts || !prompts->AskName(GalleryNameDialog::Category, name, nullptr)) return;
    ImageListManager& pictures = ImageListManager::Instance();
    if (m_pane && m_pane->IsPictureMode()) {
        // A negative index means no category was made, and the current one then stays loaded.
        // Loading comes before RefillCombo, which selects whichever category is current.
        const int made = pictures.CreateUserCategory(name);
        if (made >= 0) pictures.LoadCategory(made);
    }
    if (m_pane) m_pane->RefillCombo();
}

void CBrushTabCt::OnPictureDeleteCategory()
{
    IGalleryPrompts* prompts = GetGalleryPrompts();
    if (!m_pane || !prompts ||
        !prompts->Confirm(GalleryStrings::Text(GalleryStrings::IDS_CONFIRM_DELETE_ALL), nullptr))
        return;
    // The list of names changes here, so the whole combo is filled again rather than only
    // synchronised.
    ImageListManager::Instance().DeleteCurrentCategory();
    m_pane->RefillCombo();
}

void CBrushTabCt::OnPictureDeleteBrush()
{
    IGalleryPrompts* prompts = GetGalleryPrompts();
    if (!m_pane || !prompts ||
        !prompts->Confirm(BrushGalleryStrings::Text(BrushGalleryStrings::IDS_CONFIRM_DELETE), nullptr))
        return;
    const int selected = m_pane->GetPictureGallery().GetSelectedIndex();
    if (selected < 0) return;
    // The list of categories stays the same, so synchronising is enough; it also rebuilds the
    // gallery, which moves the selection back to the first remaining brush.
    ImageListManager::Instance().DeleteItem(selected);
    m_pane->SyncImageListCombo();
}

// Edits the manager's tip in place. The dialog works on its own options, and only OK writes them
// back, so cancelling leaves the tip as it was.
void CBrushTabCt::OnPictureBrushOptions()
{
    ImageListManager& pictures = ImageListManager::Instance();
    const int selected = m_pane ? m_pane->GetPictureGallery().GetSelectedIndex() : -1;
    VirUVPictureBrushTip* tip = pictures.GetPictureBrushTip(selected);
    if (!tip || pictures.GetCurrent() < 0) return;
    CImageListOptionsDlg dialog;
    dialog.m_options.ReadFrom(*tip);
    dialog.m_options.allowSave = pictures.IsCurrentUserCategory();
    if (dialog.DoModal() != IDOK) return;
    dialog.m_options.WriteTo(*tip);
    // With saveAsDefault set in a category that is not the user's, the tip still changes in memory
    // but SaveItem is skipped.
    if (dialog.m_options.saveAsDefault && dialog.m_options.allowSave) pictures.SaveItem(selected);
    m_pane->GetPictureGallery().InvalidateItem(selected);
    // The tool holds its own copy of a tip, so the edited one must be given again for the change
    // to reach it.
    if (PictureToolCurrent()) GetBrushToolLink().giveCurrentTool(*tip);
}

void RegisterBrushTab(StudioTabRegistry& tabs, CommandTargetRegistry& targets)
{
    // Only factories are filed here; the tab and its command target are built when the registries
    // call them.
    tabs.Add(CBrushTabDlg::kPaneId, [] { return std::make_unique<CBrushTabDlg>(); });
    targets.Add(CBrushTabCt::kFramePlace, [](CXTPMDIFrameWnd& frame) { return std::make_unique<CBrushTabCt>(frame); });
    BtcLinkBrushTools();
    BtcInstallPaneMenu();
}
