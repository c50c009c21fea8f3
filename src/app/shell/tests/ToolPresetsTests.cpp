// The Tool Presets tab's commands in the main frame, with a gallery standing in for the tab,
// and with the tool-preset gallery window.
#include "FrameFixture.h"

#include <QTest>

#include "platform/common/OCAppUserFile.h"
#include "src/galleries/core/GalleryPrompts.h"
#include "src/dialogs/galleries/GalleryDialogPrompts.h"
#include "src/dialogs/galleries/ToolPresetGalleryWnd.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/presets/SelectionToolPresets.h"
#include "src/tools/presets/ToolPresetGallery.h"
#include "src/tools/presets/ToolPresetsCt.h"
#include "src/tools/presets/ZoomToolPreset.h"
#include "src/tools/toolct/ToolCtRegistration.h"
#include "src/tools/view/ViewToolRegistration.h"
#include "src/tools/view/ZoomMt.h"

namespace {

// Records what the commands do instead of showing anything: the ids sent to the gallery go into
// commands and the presets added go into items, so a test can compare both afterwards.
class TestGallery : public IToolPresetGallery {
public:
    // A category counts as shown from the start, so whether a preset can be made here depends on
    // the editable flag and the current tool alone.
    bool HasShownCategory() const override { return true; }
    bool IsShownCategoryEditable() const override { return editable; }
    void SendGalleryCommand(UINT id) override { commands.push_back(id); }
    const CToolPreset* GetSelectedPreset() const override { return selected; }
    // Item 0 stands for whatever preset is selected and -1 for none. The number is not a place in
    // items: a test may select a preset that was never added there.
    int GetCommandItem() const override { return selected ? 0 : -1; }
    bool AddItem(std::unique_ptr<CToolPreset> preset) override
    {
        items.push_back(std::move(preset));
        return true;
    }
    // The index goes straight into the vector, so it must lie within items.
    void DeleteItem(int index) override { items.erase(items.begin() + index); }

    bool editable = true;
    std::vector<UINT> commands;
    // The gallery owns the presets added to it, while selected only borrows one. A selected preset
    // has to outlive the commands that read it.
    std::vector<std::unique_ptr<CToolPreset>> items;
    const CToolPreset* selected = nullptr;
};

struct ToolPresets : FrameTest {
    TestGallery gallery;

    // The bars are loaded first, then the tools are registered, then the targets that act on them
    // are created in the frame. The gallery is set last, once there are targets to use it.
    void SetUp() override
    {
        FrameTest::SetUp();
        Load();
        MouseToolRegistry tools;
        RegisterViewTools(tools);
        RegisterToolsWithManager(tools);
        CommandTargetRegistry targets;
        RegisterToolSelectionTarget(targets);
        RegisterToolPresetsTarget(targets);
        frame->CreateCommandTargets(targets);
        SetToolPresetGallery(&gallery);
    }
    void TearDown() override
    {
        // The gallery pointer is shared by the process and the gallery is a member of this
        // fixture, so the pointer is withdrawn before the member is destroyed.
        SetToolPresetGallery(nullptr);
        FrameTest::TearDown();
    }
    // Asks for the item's state the way a menu or toolbar does: the update message goes through
    // the frame, and the target that handles the id writes its answer into the state object.
    bool Enabled(UINT id)
    {
        CCmdUI state(id);
        frame->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return state.IsEnabled();
    }
    // Usable once SetUp has registered the view tools, as the cast needs the real zoom tool behind
    // the id.
    CZoomMt& Zoom() { return *dynamic_cast<CZoomMt*>(CToolManager::Instance().GetTool(ID_TOOL_ZOOM)); }
};

} // namespace

TEST_F(ToolPresets, APresetIsMadeFromTheCurrentToolAndPickingItAppliesAndSelectsTheTool)
{
    Command(ID_TOOL_PAN);
    EXPECT_FALSE(Enabled(CToolPresetsCt::kCreatePreset)) << "the pan tool makes no presets";
    Command(ID_TOOL_ZOOM);
    EXPECT_TRUE(Enabled(CToolPresetsCt::kCreatePreset));
    // The setting is on only while the preset is made. It is switched off and the pan tool chosen
    // afterwards, so the tool and the setting found at the end must both come from the preset.
    Zoom().SetZoomAllWindows(true);
    Command(CToolPresetsCt::kCreatePreset);
    ASSERT_EQ(gallery.items.size(), 1u);

    Zoom().SetZoomAllWindows(false);
    Command(ID_TOOL_PAN);
    // Selecting only lends the pointer; the preset stays owned by items.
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

    // In a read-only category, making a preset and editing or deleting the category are refused,
    // while adding another category is still allowed.
    gallery.editable = false;
    Command(ID_TOOL_ZOOM);
    EXPECT_FALSE(Enabled(CToolPresetsCt::kCreatePreset));
    EXPECT_FALSE(Enabled(CToolPresetsCt::kEditCategory));
    EXPECT_FALSE(Enabled(CToolPresetsCt::kDeleteCategory));
    EXPECT_TRUE(Enabled(CToolPresetsCt::kAddCategory));
    Command(ID_TOOL_PAN);
    // The preset is built by hand because the create command is disabled here. It is never added
    // to the gallery, as applying needs only the selected pointer.
    CZoomToolPreset preset;
    preset.m_resizeWindowToFit = true;
    gallery.selected = &preset;
    Command(CToolPresetsCt::kPresetSelected);
    EXPECT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_ZOOM));
    EXPECT_TRUE(Zoom().GetResizeWindowsToFit());

    Command(CToolPresetsCt::kAddCategory);
    // The whole list is compared, so this also shows that picking the presets above sent the
    // gallery nothing. The tab's id arrives as the gallery's own id.
    EXPECT_EQ(gallery.commands, std::vector<UINT>{CToolPresetsCt::kGalleryAddCategory});
}

TEST_F(ToolPresets, AZoomPresetMadeInTheGalleryWindowIsAppliedWhenPicked)
{
    QTemporaryDir data;
    // XDG_DATA_HOME is the standard base folder for user data, so it is pointed at the temporary
    // folder before the user files are set up.
    setenv("XDG_DATA_HOME", data.path().toUtf8().constData(), 1);
    OCAppUserFile::InitInstance({}, "Ondix", "Lumivex", "16.0", false);
    // The gallery prompts are the process's: the program started by a later test of the process
    // asks its category names through the ones in place before this test.
    struct RestoredPrompts {
        // Taken at construction, so this object has to be made before RegisterGalleryWindows. Its
        // destructor also runs when an ASSERT leaves the test early.
        IGalleryPrompts* before = GetGalleryPrompts();
        ~RestoredPrompts() { SetGalleryPrompts(before); }
    } restored;
    RegisterGalleryWindows();
    // Every name dialog is answered with the name of the test.
    CDialog::SetRunHook([](CDialog& dialog) {
        // One hook answers both the category's and the preset's name dialog, so both texts are set
        // whichever of them is running.
        dialog.SetDlgItemText(1635, "Zooms");
        dialog.SetDlgItemText(1410, "Zoom all");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    {
        CToolPresetGalleryWnd window;
        window.resize(220, 120);
        window.show();
        // The real window takes the place of the recording gallery until the end of this block.
        SetToolPresetGallery(&window);
        Command(ID_TOOL_ZOOM);
        EXPECT_FALSE(Enabled(CToolPresetsCt::kCreatePreset)) << "no category shown yet";
        Command(CToolPresetsCt::kAddCategory);
        ASSERT_TRUE(window.HasShownCategory());
        Zoom().SetZoomAllWindows(true);
        ASSERT_TRUE(Enabled(CToolPresetsCt::kCreatePreset));
        Command(CToolPresetsCt::kCreatePreset);
        ASSERT_EQ(window.GetItemCount(), 1);

        Zoom().SetZoomAllWindows(false);
        Command(ID_TOOL_PAN);
        // The cell is asked for rather than assumed, and the click lands 5 pixels inside its top
        // left corner.
        const CRect cell = window.GetItemRect(0);
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(cell.left + 5, cell.top + 5));
        Command(CToolPresetsCt::kPresetSelected); // what the tab passes on when an item is picked
        EXPECT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_ZOOM));
        EXPECT_TRUE(Zoom().GetZoomAllWindows());
        // The recording gallery is put back before the brace destroys the window, so the shared
        // pointer does not outlast it.
        SetToolPresetGallery(&gallery);
    }
    // The hook serves the whole process and would go on answering the dialogs of later tests.
    CDialog::SetRunHook({});
    // The category was written when the window let it go, and holds the named preset.
    CToolPresetManager& manager = GetToolPresetManager();
    // The null observer is added before the groups are read and removed after. In the same way the
    // group's items are read only between BeginUseGroup and EndUseGroup.
    manager.AddObserver(nullptr);
    ASSERT_EQ(manager.GetGroupCount(), 1);
    manager.BeginUseGroup(0);
    ASSERT_EQ(manager.GetGroup(0)->GetItemCount(), 1);
    const auto* item = dynamic_cast<CToolPresetItem*>(manager.GetGroup(0)->GetItem(0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetName(), "Zoom all");
    ASSERT_NE(item->GetPreset(), nullptr);
    EXPECT_EQ(item->GetPreset()->GetToolId(), int(ID_TOOL_ZOOM));
    manager.EndUseGroup(0);
    manager.RemoveObserver(nullptr);
    OCAppUserFile::ExitInstance();
}
