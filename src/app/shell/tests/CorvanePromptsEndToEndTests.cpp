// The photo workspace's status line and its tools' results in the running program, offscreen:
// Effects > Quenvel..., the red-eye button on the tools-and-views strip shows the tool's hint
// in the status line until Accept, and the corrected pupil reaches the document as one step;
// a crop turned in the crop panel and accepted shows turned in the view outside crop mode.
#include "src/app/shell/tests/SessionDialogProgram.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/commands/image/EffectCommandIds.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/CorvaneCommandIds.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/workspace/CorvaneDlg.h"
#include "src/corvane/workspace/CorvaneScrollView.h"
#include "src/corvane/workspace/CropDialog.h"
#include "src/corvane/workspace/CropToolDialog.h"
#include "src/corvane/workspace/ToolColumn.h"
#include "src/corvane/workspace/ToolsAndViews.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

using namespace OndixCorvane;

namespace {

using CorvanePromptsEndToEnd = RunningProgram;

// The status strip's text area as the dialog draws it.
QImage StatusLine(CCorvaneDlg& window)
{
    const QRect area = window.GetDlgItem(CCorvaneDlg::IDC_STATUS)->GetWidget()->geometry();
    return window.grab(area).toImage();
}

// The row, within a column of the view, where the picture turns from dark to light.
int EdgeRow(const QImage& view, int x)
{
    for (int y = 1; y < view.height(); ++y)
        if (qGreen(view.pixel(x, y - 1)) < 100 && qGreen(view.pixel(x, y)) >= 100) return y;
    return -1;
}

} // namespace

TEST_F(CorvanePromptsEndToEnd, TheRedEyeToolsHintShowsInTheStatusLineUntilAcceptAndItsCorrectionIsOneStep)
{
    Start(QSize(200, 150), qRgb(128, 128, 128));
    CTavrinDoc* doc = Active();
    LockedBitmap& pixels = *doc->GetActiveLayer()->GetBitmap();
    for (int y = 46; y <= 54; ++y)
        for (int x = 56; x <= 64; ++x) {
            BYTE* pixel = pixels.GetRow(y) + 4 * x;
            pixel[0] = 20, pixel[1] = 20, pixel[2] = 220;
        }
    const auto red = [&] { return doc->GetActiveLayer()->GetBitmap()->GetRow(50)[4 * 60 + 2]; };
    InSessionDialog(*this, ID_FIX_PHOTO, [&](CCorvaneDlg& window) {
        const QImage quiet = StatusLine(window);
        window.GetToolsAndViews()->GetButton(ID_CRVN_REDEYE)->click();
        ToolDialog* panel = window.GetToolColumn()->GetActive();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(window.GetStatusText(), LoadResourceString(IDS_PROMPT_REDEYE));
        EXPECT_NE(StatusLine(window), quiet) << "the hint is drawn in the status line";
        CCorvaneScrollView& view = *window.GetView();
        view.grab();
        const CPoint at = view.GetPointFromPixel(CPoint(60, 50));
        QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(at.x, at.y));
        panel->AcceptButton()->click();
        EXPECT_EQ(window.GetStatusText(), "");
        EXPECT_EQ(StatusLine(window), quiet) << "Accept clears the line";
        window.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_LT(red(), 100) << "the pupil is corrected";
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(red(), 220);
}

TEST_F(CorvanePromptsEndToEnd, ACropTurnedInTheCropPanelAndAcceptedShowsTurnedInTheViewAndTheDocument)
{
    Start(QSize(200, 150), qRgb(230, 230, 230));
    CTavrinDoc* doc = Active();
    LockedBitmap& pixels = *doc->GetActiveLayer()->GetBitmap();
    // Dark above the middle, light below: a level edge the turn tilts.
    for (int y = 0; y < 75; ++y)
        for (int x = 0; x < 200; ++x) {
            BYTE* pixel = pixels.GetRow(y) + 4 * x;
            pixel[0] = pixel[1] = pixel[2] = 30;
        }
    InSessionDialog(*this, ID_FIX_PHOTO, [&](CCorvaneDlg& window) {
        CCorvaneScrollView& view = *window.GetView();
        const QImage level = view.grab().toImage();
        const int x0 = level.width() / 2 - 40, x1 = level.width() / 2 + 40;
        ASSERT_GT(EdgeRow(level, x0), 0);
        EXPECT_EQ(EdgeRow(level, x0), EdgeRow(level, x1)) << "level before the turn";
        window.GetToolsAndViews()->GetButton(ID_CRVN_CROP)->click();
        auto* panel = dynamic_cast<CropToolDialog*>(window.GetToolColumn()->GetActive());
        ASSERT_NE(panel, nullptr);
        QSlider& angle = *panel->GetCropDialog().AngleSlider();
        for (int i = 0; i < 5; ++i) QTest::keyClick(&angle, Qt::Key_PageUp);
        panel->AcceptButton()->click();
        ASSERT_EQ(window.GetSession().GetMode(), Corvane::ModeNone);
        QApplication::processEvents();
        const QImage turned = view.grab().toImage();
        const int left = EdgeRow(turned, x0), right = EdgeRow(turned, x1);
        ASSERT_GT(left, 0);
        ASSERT_GT(right, 0);
        EXPECT_GT(std::abs(left - right), 3) << "the edge shows tilted in the view";
        window.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_LT(doc->GetCanvasSize().cx, 200);
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(doc->GetCanvasSize(), CSize(200, 150));
}
