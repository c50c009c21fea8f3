// The HDR Merge dialog over planes of a scene three decades deep: the first run's defaults, the
// tone-mapped preview drawn over the grey pane, OK's final run and 16-bit output on the file
// road, and on the merge road a source switched off merging again and a failing intermediate
// save keeping the dialog open.
#include "src/dialogs/hdr/HdrDlg.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/hdr/HdrPrompts.h"
#include "src/hdr/FloatPlane.h"
#include "src/hdr/HdrBuilder.h"
#include "src/hdr/LinearPreview.h"
#include "src/hdr/tests/Brackets.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kWidth = 64, kHeight = 48;

// Dark on the left, bright on the right, with a ripple: radiance 0.001 to 1.
double Scene(int x, int y, int)
{
    return (x < kWidth / 2 ? 0.001 : 0.6) * (1.5 + std::sin(x * 0.9) * std::cos(y * 0.7));
}

CHdrDlg::Planes ScenePlanes()
{
    CHdrDlg::Planes planes;
    for (int c = 0; c < 3; ++c) {
        planes.push_back(HdrPlanes::CreateFloatPlane(kWidth, kHeight));
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) HdrPlanes::FloatRow(*planes.back(), y)[x] = float(Scene(x, y, c));
    }
    return planes;
}

// Lets the workers run and fires the schedule's timer at once, until OK is enabled.
bool WaitUntilIdle(CHdrDlg& dialog)
{
    for (int i = 0; i < 10000 && !dialog.GetSchedule().OkEnabled() && dialog.isVisible(); ++i) {
        QTest::qWait(2);
        if (dialog.GetSchedule().TimerDeadline()) dialog.OnScheduleTimer();
    }
    return dialog.GetSchedule().OkEnabled();
}

struct HdrDlgTest : ::testing::Test {
    std::vector<std::string> warnings, questions;
    HdrDlgTest()
    {
        HdrPrompts& prompts = GetHdrPrompts();
        prompts.warn = [this](QWidget*, const std::string& text) { warnings.push_back(text); };
        prompts.askYesNo = [this](QWidget*, const std::string& text) {
            questions.push_back(text);
            return true;
        };
        prompts.askIntermediatePath = [](QWidget*) { return std::filesystem::path("/tmp/merged.exr"); };
        prompts.writeIntermediate = [](const std::filesystem::path&, const HdrPrompts::Planes&) { return false; };
    }
    ~HdrDlgTest() override
    {
        CDialog::SetRunHook({});
        ResetHdrPrompts();
    }
    int RunDialog(CHdrDlg& dialog, const std::function<void()>& work)
    {
        CDialog::SetRunHook([&](CDialog& shown) {
            if (&shown == &dialog) work();
        });
        return dialog.DoModal();
    }
};

} // namespace

TEST_F(HdrDlgTest, TheFileRoadMapsWithTheFirstRunsDefaultsDrawsThePreviewAndGivesSixteenBitsOnOk)
{
    CHdrDlg dialog(ScenePlanes(), nullptr);
    const int result = RunDialog(dialog, [&] {
        ASSERT_TRUE(WaitUntilIdle(dialog));
        EXPECT_FALSE(dialog.GetSourceList()->isVisible()) << "no source list for a file";
        EXPECT_EQ(dialog.GetToneValue(CHdrDlg::Tone::Compression), 50);
        EXPECT_EQ(dialog.GetToneValue(CHdrDlg::Tone::LocalContrastRadius), std::min(kWidth, kHeight) / 20);

        // The pane shows the mapped picture, dark half darker than the bright half, over grey.
        CActiveBitmapPane& pane = dialog.GetPane();
        const QImage drawn = pane.grab().toImage();
        const CRect dark = pane.ImageToClient(CRect(4, 20, 5, 21));
        const CRect bright = pane.ImageToClient(CRect(kWidth - 5, 20, kWidth - 4, 21));
        const QRgb darkPixel = drawn.pixel(dark.left, dark.top), brightPixel = drawn.pixel(bright.left, bright.top);
        EXPECT_LT(qGray(darkPixel), qGray(brightPixel));
        EXPECT_NE(darkPixel & 0xFFFFFF, CHdrDlg::kGrey);
        EXPECT_NE(brightPixel & 0xFFFFFF, CHdrDlg::kGrey);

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
    CHdrBuilder builder(sources, CHdrBuilder::BitmapList(3), {0.25, 1, 4}, 1, HdrTest::Whole(kWidth, kHeight), false, false);
    CHdrDlg dialog({"a.jpg", "b.jpg", "c.jpg"}, {exposures[0], exposures[1], exposures[2]}, builder, nullptr);
    const int result = RunDialog(dialog, [&] {
        ASSERT_TRUE(WaitUntilIdle(dialog));
        QTreeWidget& list = *dialog.GetSourceList();
        ASSERT_EQ(list.topLevelItemCount(), 3);
        EXPECT_TRUE(list.isVisible());

        // Off and on again within the second: nothing merges.
        list.topLevelItem(2)->setCheckState(0, Qt::Unchecked);
        list.topLevelItem(2)->setCheckState(0, Qt::Checked);
        dialog.OnScheduleTimer();
        EXPECT_TRUE(dialog.GetSchedule().OkEnabled());
        // Left off: the merge runs again without it.
        list.topLevelItem(2)->setCheckState(0, Qt::Unchecked);
        dialog.OnScheduleTimer();
        EXPECT_FALSE(builder.IsIncluded(2));
        EXPECT_FALSE(dialog.GetSchedule().OkEnabled());
        ASSERT_TRUE(WaitUntilIdle(dialog));

        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        EXPECT_EQ(warnings, std::vector<std::string>{"Saving the intermediate HDR image failed"});
        EXPECT_TRUE(dialog.isVisible());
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
        for (int i = 0; i < 10000 && !dialog.GetSchedule().HasImage(); ++i) QTest::qWait(2);
        ASSERT_TRUE(dialog.GetSchedule().HasImage());
        ASSERT_FALSE(dialog.GetToneMapper() && !dialog.GetToneMapper()->GetOutput().empty()) << "mapped already";
        // The pane shows each merged value as its sRGB byte (blue, green, red planes).
        CActiveBitmapPane& pane = dialog.GetPane();
        const QImage drawn = pane.grab().toImage();
        const CHdrBuilder::BitmapList& merged = builder.GetResults();
        for (const CPoint at : {CPoint(4, 20), CPoint(kWidth - 5, 20)}) {
            const CRect shown = pane.ImageToClient(CRect(at, CSize(1, 1)));
            const QRgb pixel = drawn.pixel(shown.left, shown.top);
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
