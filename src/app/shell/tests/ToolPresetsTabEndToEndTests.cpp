// The Tool Presets tab in the running program, offscreen: a preset saved from the current
// tool is applied when its cell is clicked.
#include "src/app/shell/tests/StudioTabProgram.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/galleries/GalleryWnd.h"
#include "src/panels/galleries/ToolPresetsTabDlg.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/presets/ToolPresetsCt.h"
#include "src/tools/view/ZoomMt.h"
#include "src/view/toolbase/ToolManager.h"

#include <QTest>

namespace {

struct ToolPresetsTabEndToEnd : StudioTabProgram {
    void SetUp() override { Start(QSize(4, 3), qRgb(255, 0, 0)); }
    static CZoomMt& Zoom() { return *dynamic_cast<CZoomMt*>(CToolManager::Instance().GetTool(ID_TOOL_ZOOM)); }
};

} // namespace

TEST_F(ToolPresetsTabEndToEnd, APresetSavedFromTheToolPresetsTabIsAppliedWhenItsCellIsClicked)
{
    auto& tab = StudioTab<CToolPresetsTabDlg>(CToolPresetsCt::kPaneId);
    // Every name dialog is answered with a name.
    CDialog::SetRunHook([](CDialog& dialog) {
        dialog.SetDlgItemText(1635, "Zooms");
        dialog.SetDlgItemText(1410, "Zoom all");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(CToolPresetsCt::kAddCategory);
    ASSERT_EQ(tab.GetCategoryCombo().GetCount(), 1);
    EXPECT_EQ(tab.GetCategoryCombo().GetLBText(0), "Zooms");

    Command(ID_TOOL_ZOOM);
    Zoom().SetZoomAllWindows(true);
    tab.DoUpdateCmdUI(0);
    QWidget* create = Control(tab, CToolPresetsCt::kCreatePreset);
    ASSERT_NE(create, nullptr);
    ASSERT_TRUE(create->isEnabled());
    QTest::mouseClick(create, Qt::LeftButton);
    CGalleryWnd& gallery = tab.GetGalleryWnd();
    ASSERT_EQ(gallery.GetItemCount(), 1);

    Zoom().SetZoomAllWindows(false);
    Command(ID_TOOL_PAN);
    const CRect cell = gallery.GetItemRect(0);
    QTest::mouseClick(&gallery, Qt::LeftButton, {}, QPoint(cell.left + 5, cell.top + 5));
    EXPECT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_ZOOM));
    EXPECT_TRUE(Zoom().GetZoomAllWindows());
}
