// The Tool Presets tab's commands in the main frame, with a gallery standing in for the tab.
#include "FrameFixture.h"

#include "src/tools/ToolCommandIds.h"
#include "src/tools/presets/SelectionToolPresets.h"
#include "src/tools/presets/ToolPresetsCt.h"
#include "src/tools/presets/ZoomToolPreset.h"
#include "src/tools/toolct/ToolCtRegistration.h"
#include "src/tools/view/ViewToolRegistration.h"
#include "src/tools/view/ZoomMt.h"

namespace {

class TestGallery : public IToolPresetGallery {
public:
    bool HasShownCategory() const override { return true; }
    bool IsShownCategoryEditable() const override { return editable; }
    void SendGalleryCommand(UINT id) override { commands.push_back(id); }
    const CToolPreset* GetSelectedPreset() const override { return selected; }
    int GetCommandItem() const override { return selected ? 0 : -1; }
    bool AddItem(std::unique_ptr<CToolPreset> preset) override
    {
        items.push_back(std::move(preset));
        return true;
    }
    void DeleteItem(int index) override { items.erase(items.begin() + index); }

    bool editable = true;
    std::vector<UINT> commands;
    std::vector<std::unique_ptr<CToolPreset>> items;
    const CToolPreset* selected = nullptr;
};

struct ToolPresets : FrameTest {
    TestGallery gallery;

    void SetUp() override
    {
        FrameTest::SetUp();
        Load();
        MouseToolRegistry tools;
        RegisterViewTools(tools);
        RegisterToolsWithManager(tools);
        CommandTargetRegistry targets;
        RegisterToolSelectionTarget(targets);
        targets.Add(13, [this](CXTPMDIFrameWnd& main) { return std::make_unique<CToolPresetsCt>(main, gallery); });
        frame->CreateCommandTargets(targets);
    }
    bool Enabled(UINT id)
    {
        CCmdUI state(id);
        frame->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return state.IsEnabled();
    }
    CZoomMt& Zoom() { return *dynamic_cast<CZoomMt*>(CToolManager::Instance().GetTool(ID_TOOL_ZOOM)); }
};

} // namespace

TEST_F(ToolPresets, APresetIsMadeFromTheCurrentToolAndPickingItAppliesAndSelectsTheTool)
{
    Command(ID_TOOL_PAN);
    EXPECT_FALSE(Enabled(CToolPresetsCt::kCreatePreset)) << "the pan tool makes no presets";
    Command(ID_TOOL_ZOOM);
    EXPECT_TRUE(Enabled(CToolPresetsCt::kCreatePreset));
    Zoom().SetZoomAllWindows(true);
    Command(CToolPresetsCt::kCreatePreset);
    ASSERT_EQ(gallery.items.size(), 1u);

    Zoom().SetZoomAllWindows(false);
    Command(ID_TOOL_PAN);
    gallery.selected = gallery.items[0].get();
    Command(CToolPresetsCt::kPresetSelected);
    EXPECT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_ZOOM));
    EXPECT_TRUE(Zoom().GetZoomAllWindows());
}

TEST_F(ToolPresets, APresetOfNoToolSelectsNothingAndAReadOnlyCategoryStillApplies)
{
    Command(ID_TOOL_PAN);
    const CLassoToolPreset noTool; // an intermediate level: tool id -1
    gallery.selected = &noTool;
    Command(CToolPresetsCt::kPresetSelected);
    EXPECT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_PAN));

    gallery.editable = false;
    Command(ID_TOOL_ZOOM);
    EXPECT_FALSE(Enabled(CToolPresetsCt::kCreatePreset));
    EXPECT_FALSE(Enabled(CToolPresetsCt::kEditCategory));
    EXPECT_FALSE(Enabled(CToolPresetsCt::kDeleteCategory));
    EXPECT_TRUE(Enabled(CToolPresetsCt::kAddCategory));
    Command(ID_TOOL_PAN);
    CZoomToolPreset preset;
    preset.m_resizeWindowToFit = true;
    gallery.selected = &preset;
    Command(CToolPresetsCt::kPresetSelected);
    EXPECT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_ZOOM));
    EXPECT_TRUE(Zoom().GetResizeWindowsToFit());

    Command(CToolPresetsCt::kAddCategory);
    EXPECT_EQ(gallery.commands, std::vector<UINT>{CToolPresetsCt::kGalleryAddCategory});
}
