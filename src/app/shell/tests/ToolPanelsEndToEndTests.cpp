// The photo workspace's tool panels in the running program, offscreen: Effects > Quenvel...,
// a tool's button on the tools-and-views strip, the mouse on the picture, Accept in the tool's
// panel, OK; the document's pixels change where the tool was used, as one step undo takes back.
#include "src/app/shell/tests/SessionDialogProgram.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/commands/image/EffectCommandIds.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/CorvaneCommandIds.h"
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

using ToolPanelsEndToEnd = RunningProgram;

// A square of one colour (blue, green, red bytes) about a centre.
void Paint(LockedBitmap& pixels, CPoint centre, int half, BYTE b, BYTE g, BYTE r)
{
    // Both ends are included, so a half of 3 paints 7 x 7 pixels. Nothing is clipped: the caller
    // has to keep the square inside the bitmap.
    for (int y = centre.y - half; y <= centre.y + half; ++y)
        for (int x = centre.x - half; x <= centre.x + half; ++x) {
            BYTE* pixel = pixels.GetRow(y) + 4 * x;
            // Byte 3, the alpha, stays as it was.
            pixel[0] = b, pixel[1] = g, pixel[2] = r;
        }
}

// Enters the tool with its button, clicks the image pixel in the view, accepts in the panel.
void ClickWithTool(CCorvaneDlg& window, int button, CPoint image)
{
    CCorvaneScrollView& view = *window.GetView();
    // Clicking the strip button makes the tool's panel the active one in the tool column, which is
    // where the next line picks it up.
    window.GetToolsAndViews()->GetButton(button)->click();
    ToolDialog* panel = window.GetToolColumn()->GetActive();
    ASSERT_NE(panel, nullptr);
    // Renders the view once before the image pixel is mapped to a view point.
    view.grab();
    const CPoint at = view.GetPointFromPixel(image);
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(at.x, at.y));
    panel->AcceptButton()->click();
    // Accept has to leave the tool, and OK has to be enabled, because the callers end the window
    // with IDOK right after this.
    ASSERT_EQ(window.GetSession().GetMode(), Corvane::ModeNone);
    ASSERT_TRUE(window.GetDlgItem(IDOK)->GetWidget()->isEnabled());
}

} // namespace

TEST_F(ToolPanelsEndToEnd, ASpotRepairClickedOnADarkDotHealsItInTheDocumentAsOneStep)
{
    Start(QSize(200, 150), qRgb(128, 128, 128));
    CTavrinDoc* doc = Active();
    // Written straight into the bitmap and not through a command, so it leaves no undo step and
    // the count of 1 below belongs to the repair alone.
    Paint(*doc->GetActiveLayer()->GetBitmap(), CPoint(100, 75), 3, 20, 20, 20);
    // Reads the green byte. Layer and bitmap are fetched anew on each call, so the reading stays
    // right if the dialog or the undo puts another bitmap in place.
    const auto at = [&](int x, int y) { return doc->GetActiveLayer()->GetBitmap()->GetRow(y)[4 * x + 1]; };
    // The lambda works on the open window and closes it with IDOK; the document is checked after
    // the call, when the result has been applied.
    InSessionDialog(*this, ID_FIX_PHOTO, [&](CCorvaneDlg& window) {
        ClickWithTool(window, ID_CRVN_SPOT, CPoint(100, 75));
        EXPECT_EQ(window.GetSession().GetCurrentResource()->GetSpot().GetSpots().size(), 1u);
        window.SendMessage(WM_COMMAND, IDOK, 0);
    });
    // The dot starts at 20 in a surround of 128. Passing 100 shows it was filled from around it,
    // without asking for an exact match.
    EXPECT_GT(at(100, 75), 100) << "the dot is healed";
    EXPECT_EQ(at(20, 20), 128) << "away from the spot nothing changed";
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 1);
    Command(ID_EDIT_UNDO);
    // Undo must bring back the painted 20, not the grey that Start filled in.
    EXPECT_EQ(at(100, 75), 20);
}

TEST_F(ToolPanelsEndToEnd, ARedEyeClickedWithTheRedEyePanelIsCorrectedInTheDocumentAsOneStep)
{
    Start(QSize(200, 150), qRgb(128, 128, 128));
    CTavrinDoc* doc = Active();
    // A 9 x 9 square with blue 20, green 20 and red 220, a strong red on neutral grey.
    Paint(*doc->GetActiveLayer()->GetBitmap(), CPoint(60, 50), 4, 20, 20, 220);
    // Byte 2 is red, the channel the correction has to lower.
    const auto red = [&](int x, int y) { return doc->GetActiveLayer()->GetBitmap()->GetRow(y)[4 * x + 2]; };
    InSessionDialog(*this, ID_FIX_PHOTO, [&](CCorvaneDlg& window) {
        ClickWithTool(window, ID_CRVN_REDEYE, CPoint(60, 50));
        EXPECT_EQ(window.GetSession().GetCurrentResource()->GetRedEyeReduction().GetRects().size(), 1u);
        window.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_LT(red(60, 50), 100) << "the pupil is corrected";
    EXPECT_EQ(red(150, 120), 128);
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(red(60, 50), 220);
}

TEST_F(ToolPanelsEndToEnd, TheCropPanelsAngleTurnedByKeysTurnsAndCropsTheDocumentInsideThePictureAsOneStep)
{
    Start(QSize(200, 150), qRgb(40, 160, 90));
    CTavrinDoc* doc = Active();
    InSessionDialog(*this, ID_FIX_PHOTO, [&](CCorvaneDlg& window) {
        window.GetToolsAndViews()->GetButton(ID_CRVN_CROP)->click();
        auto* panel = dynamic_cast<CropToolDialog*>(window.GetToolColumn()->GetActive());
        ASSERT_NE(panel, nullptr);
        QSlider& angle = *panel->GetCropDialog().AngleSlider();
        // Each Page Up moves the slider by its page step. The exact angle is left open; the next
        // check only asks that the crop has been turned at all.
        for (int i = 0; i < 5; ++i) QTest::keyClick(&angle, Qt::Key_PageUp);
        ASSERT_NE(window.GetSession().GetCurrentResource()->GetCrop().GetRotation(), 0.0);
        panel->AcceptButton()->click();
        window.SendMessage(WM_COMMAND, IDOK, 0);
    });
    const CSize size = doc->GetCanvasSize();
    // A turned rectangle that must stay inside the picture is smaller both ways, so width and
    // height each have to shrink.
    ASSERT_LT(size.cx, 200);
    ASSERT_LT(size.cy, 150);
    // Every corner lies inside the turned picture: none shows what lay outside it.
    const LockedBitmap& pixels = *doc->GetActiveLayer()->GetBitmap();
    // The last pixel of a row or column is at size minus 1.
    for (const CPoint corner : {CPoint(0, 0), CPoint(size.cx - 1, 0), CPoint(0, size.cy - 1), CPoint(size.cx - 1, size.cy - 1)}) {
        const BYTE* pixel = pixels.GetRow(corner.y) + 4 * corner.x;
        // Alpha of 240 or more and green within 2 of the original 160 leave room for resampling,
        // while a corner outside the picture would miss both.
        EXPECT_GE(pixel[3], 240) << corner.x << "," << corner.y;
        EXPECT_NEAR(pixel[1], 160, 2) << corner.x << "," << corner.y;
    }
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(doc->GetCanvasSize(), CSize(200, 150));
}
