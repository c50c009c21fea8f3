/*
 * Routes the commands of a tab to whichever gallery is registered when the command runs. Category
 * commands are passed on to that gallery by id. Creating a preset goes from the current tool into
 * the gallery, while selecting one goes the other way, from the gallery's item to the tool with
 * the preset's id. The update handlers ask the same gallery and tool manager, so the buttons
 * follow their state.
 */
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

// Renaming and deleting a category share one update handler, as both need a shown category that
// may be changed. Adding one has no such condition.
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

namespace {

// A plain pointer that owns nothing: it must be set back to null before the gallery is destroyed,
// since the handlers test it for null and then use it.
IToolPresetGallery* g_toolPresetGallery = nullptr;

} // namespace

IToolPresetGallery* GetToolPresetGallery() { return g_toolPresetGallery; }
void SetToolPresetGallery(IToolPresetGallery* gallery) { g_toolPresetGallery = gallery; }

void RegisterToolPresetsTarget(CommandTargetRegistry& registry)
{
    registry.Add(CToolPresetsCt::kFramePlace, [](CXTPMDIFrameWnd& frame) { return std::make_unique<CToolPresetsCt>(frame); });
}

CToolPresetsCt::CToolPresetsCt(CXTPMDIFrameWnd& frame)
{
    RegisterWithMainFrame("ToolPresetsCt", 37);
    RegisterWithStudioTab(frame, kPaneId, "ToolPresetsCt", 38);
}

void CToolPresetsCt::ApplyPreset(const CToolPreset& preset)
{
    const int toolId = preset.GetToolId();
    CBaseMt* tool = CToolManager::Instance().GetTool(toolId);
    if (!tool) return;
    tool->ApplyPreset(preset);
    // The tool's id doubles as its command id. SendMessage returns after the command has been
    // handled, so the view asked for next is the one active after the switch.
    if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, WPARAM(toolId));
    if (IToolView* view = GetActiveToolView()) view->GetScrollView().SetFocus();
}

void CToolPresetsCt::OnAddCategory()
{
    if (IToolPresetGallery* gallery = GetToolPresetGallery()) gallery->SendGalleryCommand(kGalleryAddCategory);
}

void CToolPresetsCt::OnEditCategory()
{
    if (IToolPresetGallery* gallery = GetToolPresetGallery()) gallery->SendGalleryCommand(kGalleryRenameCategory);
}

void CToolPresetsCt::OnDeleteCategory()
{
    if (IToolPresetGallery* gallery = GetToolPresetGallery()) gallery->SendGalleryCommand(kGalleryDeleteCategory);
}

void CToolPresetsCt::OnUpdateCategory(CCmdUI* pCmdUI)
{
    const IToolPresetGallery* gallery = GetToolPresetGallery();
    pCmdUI->Enable(gallery && gallery->HasShownCategory() && gallery->IsShownCategoryEditable());
}

void CToolPresetsCt::OnCreatePreset()
{
    IToolPresetGallery* gallery = GetToolPresetGallery();
    const CBaseMt* tool = CToolManager::Instance().GetCurrentTool();
    // The tool is asked again although the update handler asks too, because the current tool can
    // change between the last update and the command.
    if (!gallery || !tool || !tool->CanMakePreset()) return;
    if (std::unique_ptr<CToolPreset> preset = tool->CreatePreset()) gallery->AddItem(std::move(preset));
}

void CToolPresetsCt::OnUpdateCreatePreset(CCmdUI* pCmdUI)
{
    const IToolPresetGallery* gallery = GetToolPresetGallery();
    const CBaseMt* tool = CToolManager::Instance().GetCurrentTool();
    pCmdUI->Enable(gallery && tool && tool->CanMakePreset() && gallery->HasShownCategory() &&
                   gallery->IsShownCategoryEditable());
}

void CToolPresetsCt::OnDeletePreset()
{
    IToolPresetGallery* gallery = GetToolPresetGallery();
    // -1 stands for no gallery as well as for no item, so one test covers both. Index 0 is a real
    // item and must pass.
    if (const int item = gallery ? gallery->GetCommandItem() : -1; item != -1) gallery->DeleteItem(item);
}

void CToolPresetsCt::OnUpdateDeletePreset(CCmdUI* pCmdUI)
{
    const IToolPresetGallery* gallery = GetToolPresetGallery();
    pCmdUI->Enable(gallery && gallery->GetCommandItem() != -1);
}

void CToolPresetsCt::OnPresetSelected()
{
    const IToolPresetGallery* gallery = GetToolPresetGallery();
    // With nothing selected the preset is null and the tool keeps its settings.
    if (const CToolPreset* preset = gallery ? gallery->GetSelectedPreset() : nullptr) ApplyPreset(*preset);
}
