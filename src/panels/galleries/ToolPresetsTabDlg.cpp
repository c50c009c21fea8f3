/*
 * Joins the Tool Presets tab to its gallery window and its three category menu commands. The
 * constructor publishes that window through SetToolPresetGallery and the destructor withdraws it,
 * so other code should reach it only while the tab lives.
 */
#include "src/panels/galleries/ToolPresetsTabDlg.h"

#include "src/dialogs/galleries/ToolPresetGalleryWnd.h"

namespace {

constexpr UINT kToolPresetsTemplate = 1168;
constexpr CGalleryTabDlg::Ids kToolPresetsTabIds = {2226, CToolPresetsCt::kPresetSelected, CToolPresetsCt::kCreatePreset,
                                                    CToolPresetsCt::kDeletePreset, 96, false, 1170, "ToolPresetsTab"};

} // namespace

CToolPresetsTabDlg::CToolPresetsTabDlg()
    : CGalleryTabDlg(kToolPresetsTabIds, kToolPresetsTemplate, std::make_unique<CToolPresetGalleryWnd>(),
                     {MenuItemDef::Command(CToolPresetsCt::kAddCategory, "Add Category..."),
                      MenuItemDef::Command(CToolPresetsCt::kEditCategory, "Edit Category..."),
                      MenuItemDef::Command(CToolPresetsCt::kDeleteCategory, "Delete Category")})
{
    SetToolPresetGallery(static_cast<CToolPresetGalleryWnd*>(&GetGalleryWnd()));
}

CToolPresetsTabDlg::~CToolPresetsTabDlg()
{
    // A tab made later may already have published its own gallery, so the shared pointer is
    // cleared only while it still names this one. The base part, which GetGalleryWnd needs, is
    // still alive here.
    if (GetToolPresetGallery() == static_cast<CToolPresetGalleryWnd*>(&GetGalleryWnd())) SetToolPresetGallery(nullptr);
}

void RegisterToolPresetsTab(StudioTabRegistry& registry)
{
    registry.Add(CToolPresetsCt::kPaneId, [] { return std::make_unique<CToolPresetsTabDlg>(); });
}
