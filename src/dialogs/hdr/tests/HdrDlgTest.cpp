// The HDR Merge dialog over planes of a scene three decades deep: the first run's defaults, the
// tone-mapped preview drawn over the grey pane, OK's final run and 16-bit output on the file
// road, the pane's zoom and pan tools and Help; on the merge road a source switched off merging
// again, the intermediate image saved in each format, and a failing save keeping the dialog open.
#include "src/dialogs/hdr/HdrDlg.h"

#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/tests/HelpRecordingApp.h"
#include "src/dialogs/hdr/HdrPrompts.h"
#include "src/hdr/FloatPlane.h"
#include "src/hdr/HdrBuilder.h"
#include "src/hdr/HdrThread.h"
#include "src/hdr/LinearPreview.h"
#include "src/hdr/tests/Brackets.h"
#include "src/importexport/hdr/HdrFiles.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <new>

namespace {

constexpr int kWidth = 64, kHeight = 48;

// Dark on the left, bright on the right, with a ripple: radiance 0.001 to 1.
double Scene(int x, int y, int)
{
    // The ripple factor stays between 0.5 and 2.5, so the dark half lies within 0.0005 to 0.0025
    // and the bright half within 0.3 to 1.5. No pixel is zero, and the two halves do not overlap.
    return (x < kWidth / 2 ? 0.001 : 0.6) * (1.5 + std::sin(x * 0.9) * std::cos(y * 0.7));
}

// The scene in colour: red as it is, green at half and blue at a quarter.
double ColourScene(int x, int y, int c)
{
    // Plane 0 is blue, 1 green and 2 red. Scene ignores the channel, so these three different
    // weights are what makes swapped planes show up in a test.
    return Scene(x, y, c) * (c == 2 ? 1 : c == 1 ? 0.5 : 0.25);
}

// Three equal planes, thus a grey picture. The scene repeats every 64 x 48 pixels, which lets a
// test ask for a picture larger than the pane and still have dark and bright parts all over it.
CHdrDlg::Planes ScenePlanes(int width, int height)
{
    CHdrDlg::Planes planes;
    for (int c = 0; c < 3; ++c) {
        planes.push_back(HdrPlanes::CreateFloatPlane(width, height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) HdrPlanes::FloatRow(*planes.back(), y)[x] = float(Scene(x % kWidth, y % kHeight, c));
    }
    return planes;
}

// A mouse button pressed, moved with or released at a point of the pane's window.
void SendHdrPaneMouse(CActiveBitmapPane& pane, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    // Qt gives the buttons held after the event, so a release reports none. A move names no button
    // as its cause but still carries the held one, without which it would not count as a drag.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, at, pane.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QApplication::sendEvent(&pane, &event);
}

void ClickHdrPane(CActiveBitmapPane& pane, QPoint at, Qt::MouseButton button)
{
    SendHdrPaneMouse(pane, QEvent::MouseButtonPress, at, button);
    SendHdrPaneMouse(pane, QEvent::MouseButtonRelease, at, button);
}

// Lets the workers run and fires the schedule's timer at once, until OK is enabled.
bool WaitUntilIdle(CHdrDlg& dialog)
{
    // Gives up after 10000 rounds of at least 2 ms, some 20 seconds, or as soon as the dialog
    // closes; the caller then gets false instead of a test that hangs.
    for (int i = 0; i < 10000 && !dialog.GetSchedule().OkEnabled() && dialog.isVisible(); ++i) {
        QTest::qWait(2);
        // A pending deadline is met by calling the handler directly, so the test does not sit
        // through the schedule's delay.
        if (dialog.GetSchedule().TimerDeadline()) dialog.OnScheduleTimer();
    }
    return dialog.GetSchedule().OkEnabled();
}

// Replaces the dialog's prompts with recorders, so no message box or file dialog waits for a user.
// Tests read warnings and questions afterwards. The prompts and the run hook are shared by the
// whole program, which is why the destructor puts both back.
struct HdrDlgTest : ::testing::Test {
    std::vector<std::string> warnings, questions;
    // Member initialisers run before the constructor's body, so this resets the prompts and keeps
    // the program's own writer before the body below replaces it.
    const decltype(HdrPrompts::writeIntermediate) programWriter = [] {
        ResetHdrPrompts();
        return GetHdrPrompts().writeIntermediate;
    }();
    HdrDlgTest()
    {
        HdrPrompts& prompts = GetHdrPrompts();
        prompts.warn = [this](QWidget*, const std::string& text) { warnings.push_back(text); };
        // Answering yes sends OK on the merge road on to the path prompt and the writer.
        prompts.askYesNo = [this](QWidget*, const std::string& text) {
            questions.push_back(text);
            return true;
        };
        prompts.askIntermediatePath = [](QWidget*) { return std::filesystem::path("/tmp/merged.exr"); };
        prompts.writeIntermediate = [](const std::filesystem::path&, const HdrPrompts::Planes&) { return false; };
    }
    ~HdrDlgTest() override
    {
        // The hook holds references to locals of a test or of RunDialog, which are gone by now.
        CDialog::SetRunHook({});
        ResetHdrPrompts();
    }
    int RunDialog(CHdrDlg& dialog, const std::function<void()>& work)
    {
        // The hook is called for other windows too, such as a progress window opened by OK; the
        // comparison keeps the test's work to its own dialog. The work runs inside DoModal, so it
        // has to end the dialog itself.
        CDialog::SetRunHook([&](CDialog& shown) {
            if (&shown == &dialog) work();
        });
        return dialog.DoModal();
    }
};

} // namespace

TEST_F(HdrDlgTest, TheFileRoadMapsWithTheFirstRunsDefaultsDrawsThePreviewAndGivesSixteenBitsOnOk)
{
    CHdrDlg dialog(ScenePlanes(kWidth, kHeight), nullptr);
    const int result = RunDialog(dialog, [&] {
        ASSERT_TRUE(WaitUntilIdle(dialog));
        EXPECT_FALSE(dialog.GetSourceList()->isVisible()) << "no source list for a file";
        EXPECT_EQ(dialog.GetToneValue(CHdrDlg::Tone::Compression), 50);
        // The shorter side decides: 48 / 20 gives a radius of 2.
        EXPECT_EQ(dialog.GetToneValue(CHdrDlg::Tone::LocalContrastRadius), std::min(kWidth, kHeight) / 20);

        // The pane shows the mapped picture, dark half darker than the bright half, over grey.
        CActiveBitmapPane& pane = dialog.GetPane();
        const QImage drawn = pane.grab().toImage();
        // Single image pixels, column 4 in the dark half and column 59 in the bright one, are
        // turned into pane positions, so the check holds at whatever zoom the dialog chose.
        const CRect dark = pane.ImageToClient(CRect(4, 20, 5, 21));
        const CRect bright = pane.ImageToClient(CRect(kWidth - 5, 20, kWidth - 4, 21));
        const QRgb darkPixel = drawn.pixel(dark.left, dark.top), brightPixel = drawn.pixel(bright.left, bright.top);
        EXPECT_LT(qGray(darkPixel), qGray(brightPixel));
        // The mask drops the alpha byte of the QRgb, which would otherwise make the values differ
        // even where the bare background shows.
        EXPECT_NE(darkPixel & 0xFFFFFF, CHdrDlg::kGrey);
        EXPECT_NE(brightPixel & 0xFFFFFF, CHdrDlg::kGrey);

        // Set before OK is sent, since OK's final run is what produces the 16-bit result.
        dynamic_cast<CButton&>(*dialog.GetDlgItem(CHdrDlg::IDC_OUTPUT16)).SetCheck(BST_CHECKED);
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(questions.empty()) << "a file is not saved again";
    ASSERT_TRUE(dialog.GetResult());
    EXPECT_EQ(dialog.GetResult()->GetBitsPerChannel(), 16);
    EXPECT_EQ(dialog.GetResult()->GetSize(), CSize(kWidth, kHeight));
}

TEST_F(HdrDlgTest, ASourceSwitchedOffMergesAgainAndAFailedIntermediateSaveKeepsTheDialog)
{
    HdrTest::Bitmap exposures[] = {HdrTest::Expose(Scene, 0.5, kWidth, kHeight), HdrTest::Expose(Scene, 2, kWidth, kHeight),
                                   HdrTest::Expose(Scene, 8, kWidth, kHeight)};
    const CHdrBuilder::BitmapList sources(std::begin(exposures), std::end(exposures));
    // The factors are the exposures divided by the middle one: 0.5 / 2 = 0.25, 2 / 2 = 1 and 8 / 2
    // = 4.
    CHdrBuilder builder(sources, CHdrBuilder::BitmapList(3), {0.25, 1, 4}, 1, HdrTest::Whole(kWidth, kHeight), false, false);
    CHdrDlg dialog({"a.jpg", "b.jpg", "c.jpg"}, {exposures[0], exposures[1], exposures[2]}, builder, nullptr);
    const int result = RunDialog(dialog, [&] {
        ASSERT_TRUE(WaitUntilIdle(dialog));
        EXPECT_GT(dialog.GetPane().GetZoom(), 1) << "the merged picture keeps the zoom that fits the small picture";
        QTreeWidget& list = *dialog.GetSourceList();
        ASSERT_EQ(list.topLevelItemCount(), 3);
        EXPECT_TRUE(list.isVisible());

        // Off and on again within the second: nothing merges.
        list.topLevelItem(2)->setCheckState(0, Qt::Unchecked);
        list.topLevelItem(2)->setCheckState(0, Qt::Checked);
        // The timer's handler is called by hand, so the second need not pass. OK still being
        // enabled right after it shows that no run was started.
        dialog.OnScheduleTimer();
        EXPECT_TRUE(dialog.GetSchedule().OkEnabled());
        // Left off: the merge runs again without it.
        list.topLevelItem(2)->setCheckState(0, Qt::Unchecked);
        dialog.OnScheduleTimer();
        EXPECT_FALSE(builder.IsIncluded(2));
        // Checked before the event loop runs again: OK is locked as soon as the new merge is due,
        // not just once its result arrives.
        EXPECT_FALSE(dialog.GetSchedule().OkEnabled());
        ASSERT_TRUE(WaitUntilIdle(dialog));

        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        EXPECT_EQ(warnings, std::vector<std::string>{"Saving the intermediate HDR image failed"});
        EXPECT_TRUE(dialog.isVisible());
        // The failed save left the dialog open, so Cancel has to end it. That is why the result is
        // IDCANCEL although OK was pressed first, and why just one question was recorded.
        dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(questions.size(), 1u);
}

TEST_F(HdrDlgTest, TheMergedPictureShowsThroughTheSrgbCurveUntilTheFirstToneMapping)
{
    HdrTest::Bitmap exposures[] = {HdrTest::Expose(Scene, 0.5, kWidth, kHeight), HdrTest::Expose(Scene, 2, kWidth, kHeight)};
    const CHdrBuilder::BitmapList sources(std::begin(exposures), std::end(exposures));
    CHdrBuilder builder(sources, CHdrBuilder::BitmapList(2), {0.25, 1}, 1, HdrTest::Whole(kWidth, kHeight), false, false);
    CHdrDlg dialog({"a.jpg", "b.jpg"}, {exposures[0], exposures[1]}, builder, nullptr);
    const int result = RunDialog(dialog, [&] {
        // WaitUntilIdle would not do here: it fires the schedule's timer and waits for OK, by
        // which time the tone-mapped picture has replaced the merged one. This loop stops at the
        // first image.
        for (int i = 0; i < 10000 && !dialog.GetSchedule().HasImage(); ++i) QTest::qWait(2);
        ASSERT_TRUE(dialog.GetSchedule().HasImage());
        // The comparison below means something only while the pane still shows the plain merge, so
        // a run that has been mapped already fails here.
        ASSERT_FALSE(dialog.GetToneMapper() && !dialog.GetToneMapper()->GetOutput().empty()) << "mapped already";
        // The pane shows each merged value as its sRGB byte (blue, green, red planes).
        CActiveBitmapPane& pane = dialog.GetPane();
        const QImage drawn = pane.grab().toImage();
        const CHdrBuilder::BitmapList& merged = builder.GetResults();
        // One point in the dark half and one in the bright half, so the curve is tested near both
        // of its ends.
        for (const CPoint at : {CPoint(4, 20), CPoint(kWidth - 5, 20)}) {
            const CRect shown = pane.ImageToClient(CRect(at, CSize(1, 1)));
            const QRgb pixel = drawn.pixel(shown.left, shown.top);
            // The expected colour comes from the preview conversion itself, run on a single pixel:
            // the merged values at this point go into three 1 x 1 planes, and the 32-bit result
            // holds blue, green and red in its first three bytes.
            Kernel::CPtr<LockedBitmap> one(new CMemoryBitmap);
            ASSERT_TRUE(one->CreateBitmap(1, 1, 32, Kernel::ColourOrder::BGR, 0, true, 0));
            std::vector<Kernel::CPtr<Kernel::CBaseBitmap>> point;
            for (const auto& plane : merged) {
                point.push_back(HdrPlanes::CreateFloatPlane(1, 1));
                HdrPlanes::FloatRow(*point.back(), 0)[0] = HdrPlanes::FloatRow(*plane, at.y)[at.x];
            }
            ConvertLinearPlanesToPreview(point, *one);
            const BYTE* expected = one->GetRow(0);
            EXPECT_NEAR(qBlue(pixel), expected[0], 1) << at.x;
            EXPECT_NEAR(qGreen(pixel), expected[1], 1) << at.x;
            EXPECT_NEAR(qRed(pixel), expected[2], 1) << at.x;
        }
        dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(HdrDlgTest, TheZoomToolStepsAtThePointerThePanToolDragsThePictureAndHelpOpensItsTopic)
{
    HelpRecordingApp app("HdrDlgTest");
    // 768 x 576 pixels, so that a few zoom steps make the picture larger than the pane both ways.
    constexpr int kBigWidth = 12 * kWidth, kBigHeight = 12 * kHeight;
    CHdrDlg dialog(ScenePlanes(kBigWidth, kBigHeight), nullptr);
    const int result = RunDialog(dialog, [&] {
        ASSERT_TRUE(WaitUntilIdle(dialog));
        CActiveBitmapPane& pane = dialog.GetPane();
        EXPECT_EQ(pane.GetTool(), dialog.GetPanTool()) << "the pan tool at the start";
        EXPECT_TRUE(dialog.GetPanToolButton().IsPressed());
        EXPECT_FALSE(dialog.GetZoomToolButton().IsPressed());

        // The zoom tool: a left click steps in, a right click out; once the picture is larger
        // than the pane the image point under the pointer stays there; the combo shows the zoom.
        dialog.GetZoomToolButton().click();
        EXPECT_EQ(pane.GetTool(), dialog.GetZoomTool());
        EXPECT_TRUE(dialog.GetZoomToolButton().IsPressed());
        EXPECT_FALSE(dialog.GetPanToolButton().IsPressed());
        const QPoint at(pane.width() / 3, pane.height() / 3);
        // Both sides must exceed the pane: along a side that fits there is nothing to scroll, and
        // the point under the pointer could not be held in place.
        const auto larger = [&] { return kBigWidth * pane.GetZoom() > pane.width() && kBigHeight * pane.GetZoom() > pane.height(); };
        for (int i = 0; i < 8 && !larger(); ++i) {
            const double before = pane.GetZoom();
            ClickHdrPane(pane, at, Qt::LeftButton);
            ASSERT_GT(pane.GetZoom(), before);
        }
        ASSERT_TRUE(larger());
        const double zoom = pane.GetZoom();
        // Taken after the picture has outgrown the pane; the clicks made to get there may have
        // moved the point.
        const CPoint under = pane.ClientToImage(CPoint(at.x(), at.y()));
        // One step in and one step out. The zoom is above its starting value after the left click
        // and no longer after the right one, and the check after the loop wants exactly the old
        // zoom back.
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            ClickHdrPane(pane, at, button);
            EXPECT_EQ(pane.GetZoom() > zoom, button == Qt::LeftButton);
            const CPoint stayed = pane.ClientToImage(CPoint(at.x(), at.y()));
            EXPECT_NEAR(stayed.x, under.x, 1) << button;
            EXPECT_NEAR(stayed.y, under.y, 1) << button;
            auto& combo = dynamic_cast<CComboBox&>(*dialog.GetDlgItem(CHdrDlg::IDC_ZOOM));
            EXPECT_EQ(combo.placeholderText(), QString::number(pane.GetZoom() * 100) + "%");
        }
        ASSERT_EQ(pane.GetZoom(), zoom);

        // The pan tool: once a drag has started, the picture follows the pointer, and the part
        // now visible is mapped again.
        dialog.GetPanToolButton().click();
        EXPECT_EQ(pane.GetTool(), dialog.GetPanTool());
        // From the origin, the scroll position after the drag is the distance dragged.
        pane.ScrollTo(CPoint(0, 0));
        ASSERT_TRUE(WaitUntilIdle(dialog));
        const QImage before = pane.grab().toImage();
        // The first move, 20 pixels each way, just starts the drag. The picture follows from there
        // on, so the distance expected is from 'from' to 'to', 120 by 80 pane pixels, and not the
        // 140 by 100 counted from the press.
        const QPoint press(pane.width() / 2, pane.height() / 2), from = press - QPoint(20, 20), to = from - QPoint(120, 80);
        SendHdrPaneMouse(pane, QEvent::MouseButtonPress, press);
        SendHdrPaneMouse(pane, QEvent::MouseMove, from);
        SendHdrPaneMouse(pane, QEvent::MouseMove, (from + to) / 2);
        SendHdrPaneMouse(pane, QEvent::MouseMove, to);
        SendHdrPaneMouse(pane, QEvent::MouseButtonRelease, to);
        const CPoint scrolled = pane.GetScrollPosition();
        // The scroll position is in image pixels, hence the division: at a zoom of 2, a drag of
        // 120 pane pixels scrolls by 60.
        EXPECT_NEAR(scrolled.x, 120 / zoom, 1);
        EXPECT_NEAR(scrolled.y, 80 / zoom, 1);
        EXPECT_FALSE(dialog.GetSchedule().OkEnabled()) << "a new run is due";
        ASSERT_TRUE(WaitUntilIdle(dialog));
        const QImage after = pane.grab().toImage();
        // Back to pane pixels, from the position actually reached, so its rounding to whole image
        // pixels does not count as a mismatch.
        const QPoint shift(int(scrolled.x * zoom), int(scrolled.y * zoom));
        int same = 0, compared = 0;
        // Samples a pixel in every 7 both ways over the area visible before and after the drag. A
        // pixel counts as the same within 2 grey levels and nine tenths must agree, which leaves
        // room for the new tone mapping run to differ a little.
        for (int y = 0; y + shift.y() < pane.height(); y += 7)
            for (int x = 0; x + shift.x() < pane.width(); x += 7, ++compared)
                same += std::abs(qGray(after.pixel(x, y)) - qGray(before.pixel(QPoint(x, y) + shift))) <= 2;
        EXPECT_GT(same, compared * 9 / 10) << "the picture moved with the pointer";

        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(CHdrDlg::IDC_HELP), BN_CLICKED), 0);
        dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(result, IDCANCEL);
    const std::vector<std::pair<DWORD_PTR, UINT>> help{{CHdrDlg::kHelpContext, 1u}};
    // Comparing the whole list also shows that Help was asked for just once.
    EXPECT_EQ(app.requests, help);
}

TEST_F(HdrDlgTest, OkSavesTheMergedPlanesAsTheIntermediateImageByTheChosenExtension)
{
    const QTemporaryDir folder;
    const struct {
        const char* name;
        bool written;
        double tolerance; // relative: Radiance keeps 8-bit mantissas
    } cases[] = {{"merged.exr", true, 1e-3}, {"merged.hdr", true, 0.02}, {"merged.hdp", true, 0.02}, {"merged.tif", false, 0}};
    // All four rounds share one fixture, so questions adds up to one for each name, while warnings
    // has to stay empty through them all.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = std::filesystem::path(folder.path().toStdString()) / c.name;
        HdrPrompts& prompts = GetHdrPrompts();
        prompts.writeIntermediate = programWriter;
        // Differs from round to round just in the file name, so the extension alone decides what
        // the program's writer does.
        prompts.askIntermediatePath = [&](QWidget*) { return path; };
        HdrTest::Bitmap exposures[] = {HdrTest::Expose(ColourScene, 0.5, kWidth, kHeight),
                                       HdrTest::Expose(ColourScene, 4, kWidth, kHeight)};
        const CHdrBuilder::BitmapList sources(std::begin(exposures), std::end(exposures));
        CHdrBuilder builder(sources, CHdrBuilder::BitmapList(2), {0.5, 4}, 1, HdrTest::Whole(kWidth, kHeight), false, false);
        CHdrDlg dialog({"a.jpg", "b.jpg"}, {exposures[0], exposures[1]}, builder, nullptr);
        std::vector<std::array<float, 3>> merged; // red, green, blue at the points below
        const CPoint points[] = {CPoint(3, 5), CPoint(kWidth - 7, kHeight - 2)};
        const int result = RunDialog(dialog, [&] {
            ASSERT_TRUE(WaitUntilIdle(dialog));
            const CHdrBuilder::BitmapList& planes = builder.GetResults(); // blue, green, red
            // Read while the dialog is open and before OK, and put in the order red, green, blue,
            // which is the order the file's planes are compared in below.
            for (const CPoint at : points)
                merged.push_back({HdrPlanes::FloatRow(*planes[2], at.y)[at.x], HdrPlanes::FloatRow(*planes[1], at.y)[at.x],
                                  HdrPlanes::FloatRow(*planes[0], at.y)[at.x]});
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
            // Had OK kept the dialog open, DoModal would not return; Cancel turns that into a
            // failed check of the result.
            if (dialog.isVisible()) dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_TRUE(warnings.empty());
        EXPECT_EQ(std::filesystem::exists(path), c.written);
        // For merged.tif OK still closes the dialog without a warning, but there is no file to
        // read back.
        if (!c.written) continue;
        HdrFiles::Content content;
        ASSERT_TRUE(HdrFiles::ReadHdrFile(path, content));
        ASSERT_EQ(content.red->GetSize(), CSize(kWidth, kHeight));
        for (size_t i = 0; i < std::size(points); ++i) {
            const CPoint at = points[i];
            const float read[3] = {HdrPlanes::FloatRow(*content.red, at.y)[at.x], HdrPlanes::FloatRow(*content.green, at.y)[at.x],
                                   HdrPlanes::FloatRow(*content.blue, at.y)[at.x]};
            // The tolerance grows with the value: 0.5 may be off by 0.01 in merged.hdr but by
            // 0.0005 in merged.exr. The added 1e-6 keeps the bound above zero for very small
            // values.
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_NEAR(read[channel], merged[i][channel], merged[i][channel] * c.tolerance + 1e-6) << i << " " << channel;
        }
    }
    EXPECT_EQ(questions.size(), std::size(cases));
}

// A picture larger than the pane is mapped once more at full size on OK. The schedule's timer,
// armed by a change and firing while that run is on, starts no preview run that would stop it:
// OK gives the full-size picture.
TEST_F(HdrDlgTest, TheScheduleTimerFiringDuringOksFullSizeRunLeavesItToFinish)
{
    // 1280 x 960 pixels, more than the pane shows, so OK cannot simply take over the preview's
    // result.
    CHdrDlg dialog(ScenePlanes(kWidth * 20, kHeight * 20), nullptr);
    bool fired = false;
    CDialog::SetRunHook([&](CDialog& shown) {
        if (&shown == &dialog) {
            ASSERT_TRUE(WaitUntilIdle(dialog));
            // The hook is entered a second time from within this call, when OK opens the progress
            // window; the lines after the return handle that window.
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
            return;
        }
        // The full-size run's progress window.
        dialog.SetToneValue(CHdrDlg::Tone::LocalContrastRadius, dialog.GetToneValue(CHdrDlg::Tone::LocalContrastRadius) + 1);
        // Sent by hand, so the timer is sure to fire while the full-size run is on. The radius
        // changed above gives the schedule a reason to start a preview.
        dialog.SendMessage(WM_TIMER, CHdrDlg::kTimer, 0);
        fired = true;
    });
    const int result = dialog.DoModal();
    // Without a progress window the second half of the hook would not have run, and the checks
    // below would pass without testing anything.
    ASSERT_TRUE(fired) << "OK ran no full-size run";
    EXPECT_EQ(result, IDOK);
    ASSERT_TRUE(dialog.GetResult());
    EXPECT_EQ(dialog.GetResult()->GetSize(), CSize(kWidth * 20, kHeight * 20));
}

// The full-size run at OK ends without a document either way; a failure says so, a Cancel the
// user pressed does not.
TEST_F(HdrDlgTest, AFullSizeRunThatFailsAtOkIsReportedAndOneTheUserCancelsIsNot)
{
    for (const bool userCancels : {false, true}) {
        SCOPED_TRACE(userCancels ? "cancelled" : "failed");
        // Both rounds use the same fixture, so the first round's warning must not be counted in
        // the second.
        warnings.clear();
        CHdrDlg dialog(ScenePlanes(kWidth * 20, kHeight * 20), nullptr);
        CDialog::SetRunHook([&](CDialog& shown) {
            if (&shown == &dialog) {
                ASSERT_TRUE(WaitUntilIdle(dialog));
                // Set after the preview runs are done, so that the exception hits the full-size
                // run and not the mapping the dialog needs before OK is enabled.
                if (!userCancels) CHdrThread::SetStepHook([](CHdrThread&) { throw std::bad_alloc(); });
                dialog.SendMessage(WM_COMMAND, IDOK, 0);
                return;
            }
            // Here 'shown' is the progress window, so the Cancel reaches the run and not the HDR
            // dialog.
            if (userCancels) shown.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        const int result = dialog.DoModal();
        // The step hook is static and would go on throwing in the workers of the next dialog.
        CHdrThread::SetStepHook({});
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(warnings, userCancels ? std::vector<std::string>{} : std::vector<std::string>{"HDR merge failed"});
    }
}
