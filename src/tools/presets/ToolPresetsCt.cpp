#include "src/tools/presets/ToolPresetsCt.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/core/CmdUI.h"
#include "src/view/scroll/BaseScrollView.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/BaseMt.h"
#include "src/view/toolbase/ToolManager.h"
#include "src/view/toolbase/ToolPreset.h"
#include "src/view/toolbase/ToolView.h"

BEGIN_MESSAGE_MAP(CToolPresetsCt, CBaseCt)
    ON_COMMAND(kAddCategory, &CToolPresetsCt::OnAddCategory)
    ON_COMMAND(kEditCategory, &CToolPresetsCt::OnEditCategory)
    ON_UPDATE_COMMAND_UI(kEditCategory, &CToolPresetsCt::OnUpdateCategory)
    ON_COMMAND(kDeleteCategory, &CToolPresetsCt::OnDeleteCategory)
    ON_UPDATE_COMMAND_UI(kDeleteCategory, &CToolPresetsCt::OnUpdateCategory)
    ON_COMMAND(kCreatePreset, &CToolPresetsCt::OnCreatePreset)
    ON_UPDATE_COMMAND_UI(kCreatePreset, &CToolPresetsCt::OnUpdateCreatePreset)
    ON_COMMAND(kDeletePreset, &CToolPresetsCt::OnDeletePreset)
    ON_UPDATE_COMMAND_UI(kDeletePreset, &CToolPresetsCt::OnUpdateDeletePreset)
    ON_COMMAND(kPresetSelected, &CToolPresetsCt::OnPresetSelected)
END_MESSAGE_MAP()

CToolPresetsCt::CToolPresetsCt(CXTPMDIFrameWnd&, IToolPresetGallery& gallery) : m_gallery(gallery)
{
    RegisterWithMainFrame("ToolPresetsCt", 37);
}

void CToolPresetsCt::ApplyPreset(const CToolPreset& preset)
{
    const int toolId = preset.GetToolId();
    CBaseMt* tool = CToolManager::Instance().GetTool(toolId);
    if (!tool) return;
    tool->ApplyPreset(preset);
    if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, WPARAM(toolId));
    if (IToolView* view = GetActiveToolView()) view->GetScrollView().SetFocus();
}

void CToolPresetsCt::OnAddCategory() { m_gallery.SendGalleryCommand(kGalleryAddCategory); }

void CToolPresetsCt::OnEditCategory() { m_gallery.SendGalleryCommand(kGalleryRenameCategory); }

void CToolPresetsCt::OnDeleteCategory() { m_gallery.SendGalleryCommand(kGalleryDeleteCategory); }

void CToolPresetsCt::OnUpdateCategory(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_gallery.HasShownCategory() && m_gallery.IsShownCategoryEditable());
}

void CToolPresetsCt::OnCreatePreset()
{
    const CBaseMt* tool = CToolManager::Instance().GetCurrentTool();
    if (!tool || !tool->CanMakePreset()) return;
    if (std::unique_ptr<CToolPreset> preset = tool->CreatePreset()) m_gallery.AddItem(std::move(preset));
}

void CToolPresetsCt::OnUpdateCreatePreset(CCmdUI* pCmdUI)
{
    const CBaseMt* tool = CToolManager::Instance().GetCurrentTool();
    pCmdUI->Enable(tool && tool->CanMakePreset() && m_gallery.HasShownCategory() && m_gallery.IsShownCategoryEditable());
}

void CToolPresetsCt::OnDeletePreset()
{
    if (const int item = m_gallery.GetCommandItem(); item != -1) m_gallery.DeleteItem(item);
}

void CToolPresetsCt::OnUpdateDeletePreset(CCmdUI* pCmdUI) { pCmdUI->Enable(m_gallery.GetCommandItem() != -1); }

void CToolPresetsCt::OnPresetSelected()
{
    if (const CToolPreset* preset = m_gallery.GetSelectedPreset()) ApplyPreset(*preset);
}
