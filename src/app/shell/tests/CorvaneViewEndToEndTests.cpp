// The photo workspace's image view in the running program, offscreen: a crop dragged on the
// picture with the crop tool of the tools-and-views strip, a red eye clicked with its red-eye
// tool, and the split view comparing the original with the Filter Gallery's blur.
#include "platform/raster/filters/EffectParams.h"
#include "src/app/shell/tests/PicturePixels.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "src/app/shell/tests/SessionDialogProgram.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/commands/image/EffectCommandIds.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/CorvaneCommandIds.h"
#include "src/corvane/engine/CvnPlugin.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/workspace/CorvaneScrollView.h"
#include "src/corvane/workspace/CorvaneDlg.h"
#include "src/corvane/workspace/CropDialog.h"
#include "src/corvane/workspace/CropToolDialog.h"
#include "src/corvane/workspace/ToolColumn.h"
#include "src/corvane/workspace/CvnControlDialog.h"
#include "src/corvane/workspace/ToolsAndViews.h"
#include "src/corvane/workspace/ZoomCombo.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace OndixCorvane;

namespace {

using CorvaneViewEndToEnd = RunningProgram;

// Works the image view with real mouse events and checks both what it draws and what reaches the
// document. The tests open a session dialog, pick a tool or view on the strip, and paint the view
// with grab() before asking it where handles or image pixels lie. From there they press, drag or
// choose, then close with OK, to look at the canvas or layer and its single undo step, or with
// Cancel when the view alone matters.
QPoint Centre(const CRect& r) { return QPoint(int((r.left + r.right) / 2), int((r.top + r.bottom) / 2)); }

} // namespace

// Compares the document with the crop that the session reports instead of a fixed size, because
// the drag is measured in view pixels and its extent in the image depends on the zoom.
TEST_F(CorvaneViewEndToEnd, ACropDraggedOnThePictureCropsTheDocumentAsOneStep)
{
    Start(QSize(200, 150), qRgb(200, 40, 40));
    CTavrinDoc* doc = Active();
    CRect kept;
    InSessionDialog(*this, ID_FIX_PHOTO, [&](CCorvaneDlg& window) {
        CCorvaneScrollView& view = *window.GetView();
        window.GetToolsAndViews()->GetButton(ID_CRVN_CROP)->click();
        ASSERT_EQ(view.GetDisplayMode(), CCorvaneScrollView::Crop);
        view.grab(); // a paint places the frame's handles
        // The bottom-right corner handle, dragged up and left.
        const QPoint from = Centre(view.GetHandle(8));
        QTest::mousePress(&view, Qt::LeftButton, {}, from);
        QTest::mouseMove(&view, from - QPoint(60, 40));
        QTest::mouseRelease(&view, Qt::LeftButton, {}, from - QPoint(60, 40));
        // Read before OK, while the dialog and its session are still there.
        kept = window.GetSession().GetClip();
        window.SendMessage(WM_COMMAND, IDOK, 0);
    });
    // Without these two checks a drag that moved nothing would pass, as the full crop and the
    // unchanged canvas would have the same size.
    ASSERT_LT(kept.Width(), 200);
    ASSERT_LT(kept.Height(), 150);
    EXPECT_EQ(doc->GetCanvasSize(), kept.Size());
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(doc->GetCanvasSize(), CSize(200, 150));
}

// Tells sharp from blurred by counting in-between values along one row of the painted view,
// separately left and right of the middle.
TEST_F(CorvaneViewEndToEnd, TheSplitViewShowsTheOriginalBeforeAndTheBlurAfter)
{
    Start(QSize(400, 300), qRgb(200, 40, 40));
    LockedBitmap& pixels = *Active()->GetActiveLayer()->GetBitmap();
    // Stripes 20 pixels wide: a blur leaves values between the two stripe colours.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) std::fill_n(pixels.GetRow(y) + 4 * x, 3, BYTE(x / 20 % 2 ? 250 : 10));
    InSessionDialog(*this, ID_FILTER_GALLERY, [&](CCorvaneDlg& window) {
        Corvane& session = window.GetSession();
        // The blur goes straight onto the control stack, with a radius of 6 set in code, so that
        // the test needs neither palette nor panel.
        auto blur = std::make_unique<CGaussianBlurParams>();
        blur->m_radius = 6;
        Profile added;
        added.AddPlugin(std::make_unique<CvnPlugin>(0, std::move(blur)));
        window.GetControlDialog()->GetStack().OnAddProfile(added, false, nullptr);
        // The after side needs the rendered result, so the view is not examined until there is
        // one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return session.GetTargetBitmap() != nullptr; }, 20000));
        QApplication::processEvents();
        CCorvaneScrollView& view = *window.GetView();
        window.GetToolsAndViews()->GetButton(ID_CRVN_SPLITH)->click();
        ASSERT_EQ(view.GetDisplayMode(), CCorvaneScrollView::SplitH);
        const QImage shown = view.grab().toImage();
        const QPoint middle = Centre(CRect(0, 0, view.width(), view.height()));
        // Values between the stripes' on each side of the divider, along the middle row.
        int mixedBefore = 0, mixedAfter = 0, pictureBefore = 0, pictureAfter = 0;
        for (int x = 0; x < view.width(); ++x) {
            const CPoint image = view.GetPixelFromPoint(CPoint(x, middle.y()));
            // Skips view columns beyond the picture and the two image columns at either edge,
            // where a value need not come from the stripes.
            if (image.x < 2 || image.x >= 398) continue;
            const int value = qRed(shown.pixel(x, middle.y()));
            // The stripes are 10 and 250, so a value between 60 and 200 belongs to neither.
            const bool mixed = value > 60 && value < 200;
            (x < middle.x() - 2 ? pictureBefore : pictureAfter) += x < middle.x() - 2 || x > middle.x() + 2;
            // Columns within 2 px of the middle count for neither side, which keeps the divider
            // out of the result.
            if (x < middle.x() - 2) mixedBefore += mixed;
            if (x > middle.x() + 2) mixedAfter += mixed;
        }
        // Each side must show over 100 columns of picture, or the proportions below would rest on
        // too little.
        ASSERT_GT(pictureBefore, 100);
        ASSERT_GT(pictureAfter, 100);
        // Fewer than a fifth may be mixed before and more than a third must be after. With 200
        // columns a side, that means at most 39 and at least 67.
        EXPECT_LT(mixedBefore * 5, pictureBefore) << "the original's stripes are sharp";
        EXPECT_GT(mixedAfter * 3, pictureAfter) << "the blur's are not";
        window.End(IDCANCEL);
    });
}

// Follows the correction from the click to the session's rectangle, the painted view, the layer
// and back through undo.
TEST_F(CorvaneViewEndToEnd, ARedEyeClickedOnThePictureIsCorrectedInTheDocumentAsOneStep)
{
    Start(QSize(200, 150), qRgb(128, 128, 128));
    CTavrinDoc* doc = Active();
    // A red pupil 9 pixels a side about (100, 75).
    LockedBitmap& pixels = *doc->GetActiveLayer()->GetBitmap();
    for (int y = 71; y < 80; ++y)
        for (int x = 96; x < 105; ++x) {
            BYTE* pixel = pixels.GetRow(y) + 4 * x;
            // Colour bytes run blue, green, red, so the 220 in byte 2 makes the pupil red.
            pixel[0] = pixel[1] = 20, pixel[2] = 220;
        }
    // Fetches the layer's bitmap on every call, so the same lambda reads the pupil's centre after
    // OK and again after undo.
    const auto red = [&] { return doc->GetActiveLayer()->GetBitmap()->GetRow(75)[4 * 100 + 2]; };
    InSessionDialog(*this, ID_FIX_PHOTO, [&](CCorvaneDlg& window) {
        CCorvaneScrollView& view = *window.GetView();
        window.GetToolsAndViews()->GetButton(ID_CRVN_REDEYE)->click();
        ASSERT_EQ(view.GetDisplayMode(), CCorvaneScrollView::RedEye);
        view.grab();
        const CPoint eye = view.GetPointFromPixel(CPoint(100, 75));
        QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(eye.x, eye.y));
        const std::vector<CRect>& found = window.GetSession().GetCurrentResource()->GetRedEyeReduction().GetRects();
        // Right and bottom are exclusive: the pupil covers x 96 to 104 and y 71 to 79, which gives
        // 105 and 80.
        ASSERT_EQ(found, std::vector<CRect>{CRect(96, 71, 105, 80)}) << "the click found the pupil";
        const QImage shown = view.grab().toImage();
        // Red was painted as 220, so a value under 100 shows that the view draws the correction
        // before OK.
        EXPECT_LT(qRed(shown.pixel(eye.x, eye.y)), 100) << "the view shows it corrected";
        EXPECT_TRUE(view.CanDeleteCurRedEye());
        window.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_LT(red(), 100);
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(red(), 220);
}

// Measures the zoom by the drawn picture, not by a number the view reports.
TEST_F(CorvaneViewEndToEnd, AZoomChosenInTheZoomBoxScalesThePicture)
{
    Start(QSize(80, 60), qRgb(200, 40, 40));
    InSessionDialog(*this, ID_FIX_PHOTO, [&](CCorvaneDlg& window) {
        CCorvaneScrollView& view = *window.GetView();
        QComboBox* box = window.GetToolsAndViews()->GetZoomCombo()->GetWidget()->findChild<QComboBox*>();
        ASSERT_NE(box, nullptr);
        // The picture's width on the view: the red run along the middle row.
        const auto shownWidth = [&] {
            const QImage shown = view.grab().toImage();
            int red = 0;
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb pixel = shown.pixel(x, shown.height() / 2);
                // The picture's colour of 200, 40, 40 passes this test, while a grey or white
                // surround does not, as its green equals its red.
                red += qRed(pixel) > 150 && qGreen(pixel) < 100;
            }
            return red;
        };
        const struct {
            const char* chosen;
            int width;
        } cases[] = {{"200%", 160}, {"50%", 40}, {"100%", 80}};
        for (const auto& c : cases) {
            // Qt sends activated for a user's choice and not when code sets the index, so the
            // signal is emitted by hand.
            emit box->activated(box->findText(c.chosen));
            // The picture is 80 wide, so 200% gives 160 and 50% gives 40; 2 px are allowed for
            // rounding at the edges.
            EXPECT_NEAR(shownWidth(), c.width, 2) << c.chosen;
        }
        window.End(IDCANCEL);
    });
}

// Goes through the tool's own Accept before the dialog's OK, and checks that Accept closes the
// panel and returns the view to its normal mode.
TEST_F(CorvaneViewEndToEnd, AnAspectChosenInTheCropPanelAndAcceptedCropsTheDocumentToItAsOneStep)
{
    Start(QSize(200, 150), qRgb(40, 160, 40));
    CTavrinDoc* doc = Active();
    InSessionDialog(*this, ID_FIX_PHOTO, [&](CCorvaneDlg& window) {
        window.GetToolsAndViews()->GetButton(ID_CRVN_CROP)->click();
        auto* panel = dynamic_cast<CropToolDialog*>(window.GetToolColumn()->GetActive());
        ASSERT_NE(panel, nullptr) << "the crop tool shows its panel in the column";
        // Asks for visibility relative to the dialog, so the answer does not depend on the dialog
        // itself being on screen.
        ASSERT_TRUE(panel->isVisibleTo(&window));
        QComboBox* aspects = panel->GetCropDialog().AspectList();
        emit aspects->activated(aspects->findText("16:9"));
        panel->AcceptButton()->click();
        EXPECT_EQ(window.GetView()->GetDisplayMode(), CCorvaneScrollView::Loupe) << "Accept leaves the tool";
        EXPECT_EQ(window.GetToolColumn()->GetActive(), nullptr);
        window.SendMessage(WM_COMMAND, IDOK, 0);
    });
    const CSize cropped = doc->GetCanvasSize();
    // Whole pixels cannot hit 16:9 exactly. At the full width of 200 the height would be 112.5,
    // and 112 or 113 gives 1.786 or 1.770, both within 0.02 of 1.778.
    EXPECT_NEAR(double(cropped.cx) / cropped.cy, 16.0 / 9.0, 0.02);
    EXPECT_LT(cropped.cy, 150);
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(doc->GetCanvasSize(), CSize(200, 150));
}
