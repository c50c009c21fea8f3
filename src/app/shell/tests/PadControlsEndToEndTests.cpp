// A tablet's pad in the running program, its events replayed through the Qt tablet backend as
// the X server hands them on: a key given Undo on the Functions page of the pressure dialog
// (opened from the Standard toolbar) undoes the last step of the picture, and the ring zooms
// the view by its default function.
#include "platform/tablet/QtTabletBackend.h"
#include "src/app/shell/MainFrame.h"
#include "src/app/shell/tests/PressureDialogFromToolbar.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/image/ImageCommandIds.h"
#include "src/commands/view/target/ViewCt.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/tablet/TabletFunctionTables.h"
#include "src/tools/ToolCommandIds.h"
#include "src/view/toolbase/ToolManager.h"

#include <QTabBar>

#include <gtest/gtest.h>

namespace {

constexpr int kPadDevice = 12;
constexpr QRgb kRed = qRgb(200, 40, 40);
// Eight keys, one ring of 0 to 71 and one strip of 0 to 4096 (the libinput driver's layout).
const PadLayout kPad{kPadDevice, 8, {{5, 0, 71}}, {{3, 0, 4096}}};

struct PadControls : RunningProgram {
    std::shared_ptr<QtTabletBackend> backend = std::make_shared<QtTabletBackend>();
    CMainFrame* frame = nullptr;

    void StartWithPad()
    {
        backend->SetPads({kPad});
        WinTabSetBackend(backend);
        Start(QSize(300, 200), kRed);
        frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override
    {
        RunningProgram::TearDown();
        WinTabSetBackend(nullptr);
    }
    void Key(int button)
    {
        backend->PadEvent({XiPadEvent::Kind::ButtonPress, kPadDevice, button, {}});
        backend->PadEvent({XiPadEvent::Kind::ButtonRelease, kPadDevice, button, {}});
    }
    void Ring(double position) { backend->PadEvent({XiPadEvent::Kind::Motion, kPadDevice, 0, {{5, position}}}); }
    DWORD Pixel() const { return Active()->GetActiveLayer()->GetPixelAt({100, 100}) & 0xFFFFFF; }
};

} // namespace

TEST_F(PadControls, APadKeyGivenUndoOnTheFunctionsPageUndoesTheLastStep)
{
    StartWithPad();
    const int undoRow = TabletControlExpressKeyMap().Find(int(ID_EDIT_UNDO));
    ASSERT_GT(undoRow, 0);
    OpenPressureDialog(*frame, [&](CPressureStudioDlg& dialog) {
        ASSERT_EQ(dialog.GetTabs()->count(), 2);
        EXPECT_EQ(dialog.GetTabs()->tabText(1), QStringLiteral("Functions"));
        dialog.GetTabs()->setCurrentIndex(1);
        CPressureFunctionsWnd& page = dialog.GetFunctionsPage();
        ASSERT_TRUE(page.isVisible());
        ASSERT_NE(page.FindList(18003), nullptr) << "the fourth key's list";
        CComboBox& fourthKey = *page.FindList(18003);
        fourthKey.setCurrentIndex(undoRow);
        emit fourthKey.activated(undoRow);
    });

    const DWORD red = Pixel();
    Command(ID_IMAGE_ADJUST_NEGATIVE);
    const DWORD negative = Pixel();
    ASSERT_EQ(negative, red ^ 0xFFFFFFu) << "the negative";
    Key(8); // the fourth key: buttons 4 to 7 scroll
    EXPECT_EQ(Pixel(), red) << "the pad's key undid the negative";
    Key(9); // the fifth key keeps its default, the Crop tool
    EXPECT_EQ(Pixel(), red);
    EXPECT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_CROP));
}

TEST_F(PadControls, ThePadsRingZoomsTheViewInTowardsLargerPositions)
{
    StartWithPad();
    CTavrinView& view = *CTavrinView::GetMDIActiveView();
    view.SetZoom(1000, 1000);
    Ring(20); // the finger comes down
    EXPECT_EQ(CurrentZoom(view), 1000);
    Ring(24);
    EXPECT_EQ(CurrentZoom(view), 1500) << "Zoom In";
    Ring(20);
    EXPECT_EQ(CurrentZoom(view), 1000) << "Zoom Out";
}
