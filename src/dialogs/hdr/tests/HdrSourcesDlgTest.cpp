// The "HDR Source Files" list over JPEG brackets written with EXIF records: exposure values
// relative to the first batch's median, unknown and damaged values shown as "?" and entered
// through "Exposure Value", the checks of OK, Cancel in the aligner's progress window, HDR files
// offered for tone mapping, and previews.
#include "src/dialogs/hdr/HdrSourcesDlg.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/testing/ScratchFolder.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/hdr/ExposureTimeDlg.h"
#include "src/dialogs/hdr/HdrPrompts.h"
#include "src/dialogs/hdr/HdrProgressDlg.h"
#include "src/dialogs/hdr/tests/ExifJpeg.h"
#include "src/hdr/HdrThread.h"
#include "src/settings/PreferenceSettings.h"

#include <QImage>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <thread>

namespace {

// Replaces the dialog's prompts with scripted ones: `chosen` is what the file picker returns,
// warnings and questions are recorded in order, and `answers` is used up from the front, one entry
// for each question.
struct HdrSourcesDlgTest : ::testing::Test {
    ScratchFolder folder{"hdr-sources"};
    std::vector<std::filesystem::path> chosen;
    std::vector<std::string> warnings, questions;
    std::deque<bool> answers;

    HdrSourcesDlgTest()
    {
        // Set before InitInstance, so that the settings are kept in the scratch folder and not
        // among the user's own.
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
        HdrPrompts& prompts = GetHdrPrompts();
        prompts.askSourceFiles = [this](QWidget*) { return chosen; };
        prompts.warn = [this](QWidget*, const std::string& text) { warnings.push_back(text); };
        prompts.askYesNo = [this](QWidget*, const std::string& text) {
            questions.push_back(text);
            // With no answer left the reply is No, so an unexpected question cannot hang the test.
            const bool yes = !answers.empty() && answers.front();
            if (!answers.empty()) answers.pop_front();
            return yes;
        };
    }
    ~HdrSourcesDlgTest() override
    {
        CDialog::SetRunHook({});
        // The prompts hold `this`, so they have to be put back before the fixture is destroyed.
        ResetHdrPrompts();
        OCAppRegistry::ExitInstance();
    }

    // Writes a flat 40 x 30 picture. The aperture is the same for all, so only the time and the
    // ISO can move the exposure.
    std::filesystem::path Jpeg(const std::string& name, const std::string& time, const std::string& iso = "100")
    {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(qRgb(90, 100, 110));
        return HdrTest::WriteExifJpeg(folder / name, picture, time, "8/1", iso);
    }
    // 1/250, 1/125 and 1/60 s at one aperture and ISO.
    std::vector<std::filesystem::path> ThreeBrackets()
    {
        return {Jpeg("a.jpg", "1/250"), Jpeg("b.jpg", "1/125"), Jpeg("c.jpg", "1/60")};
    }
    static std::vector<std::string> Shown(const CHdrSourcesDlg& dialog)
    {
        std::vector<std::string> shown;
        for (int i = 0; i < dialog.GetList()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = dialog.GetList()->topLevelItem(i);
            shown.push_back(item->text(0).toStdString() + " " + item->text(1).toStdString());
        }
        return shown;
    }
    // Runs the dialog; inside it, work sees the shown dialog; nested dialogs go to nested.
    int RunDialog(CHdrSourcesDlg& dialog, const std::function<void()>& work,
            const std::function<void(CDialog&)>& nested = [](CDialog&) {})
    {
        // The hook is called for nested dialogs too, such as "Exposure Value" or the progress
        // window; the address tells them from the dialog under test.
        CDialog::SetRunHook([&](CDialog& shown) {
            if (&shown == &dialog)
                work();
            else
                nested(shown);
        });
        return dialog.DoModal();
    }
};

// Answers "Exposure Value" with the text, checking its caption.
std::function<void(CDialog&)> EnterExposure(const std::string& text, const std::string& caption)
{
    // The strings are captured by value because the returned function outlives the arguments.
    // Other dialogs are left to run by themselves, as the progress window must when OK starts the
    // merge.
    return [text, caption](CDialog& shown) {
        if (!dynamic_cast<CExposureTimeDlg*>(&shown)) return;
        EXPECT_EQ(shown.GetWindowText(), caption);
        shown.SetDlgItemText(CExposureTimeDlg::IDC_VALUE, text);
        shown.SendMessage(WM_COMMAND, IDOK, 0);
    };
}

} // namespace

TEST_F(HdrSourcesDlgTest, ValuesAreStopsFromTheFirstBatchsMedianAndUnknownOnesMustBeEnteredBeforeOk)
{
    CHdrSourcesDlg dialog(nullptr);
    const int result = RunDialog(
        dialog,
        [&] {
            chosen = ThreeBrackets();
            dialog.OnAdd();
            // The median is 1/125 s, which shows as 0. 1/250 is log2(125/250) = -1, and 1/60 is
            // log2(125/60) = 1.06, shown with one decimal as +1.1.
            EXPECT_EQ(Shown(dialog), (std::vector<std::string>{"a.jpg -1", "b.jpg 0", "c.jpg +1.1"}));
            // A later batch keeps the reference; no time, "0/1" and "1/0" give no value.
            chosen = {Jpeg("d.jpg", "1/30"), Jpeg("none.jpg", ""), Jpeg("zero.jpg", "0/1"), Jpeg("inf.jpg", "1/0"),
                      Jpeg("iso0.jpg", "1/125", "0")};
            dialog.OnAdd();
            // 1/30 s is log2(125/30) = 2.06 stops above the first batch's median. An ISO of 0 does
            // not make the value unknown: with 1/125 s it counts the same as ISO 100 and shows 0.
            EXPECT_EQ(Shown(dialog), (std::vector<std::string>{"a.jpg -1", "b.jpg 0", "c.jpg +1.1", "d.jpg +2.1",
                                                               "none.jpg ?", "zero.jpg ?", "inf.jpg ?", "iso0.jpg 0"}));
            // Adding files also stores their folder in the user's settings.
            EXPECT_EQ(ReadSetting(OCAppRegistry::UserRegistry(), kHdrSourcesDir), folder.Path().string());

            // OK names the first unknown one and selects it.
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
            ASSERT_EQ(warnings, std::vector<std::string>{"You must specify an exposure for all images"});
            EXPECT_TRUE(dialog.isVisible());
            // Row 4 is none.jpg, the first of the three with "?".
            EXPECT_TRUE(dialog.GetList()->topLevelItem(4)->isSelected());
            EXPECT_FALSE(dialog.GetList()->topLevelItem(0)->isSelected());
            // The three unknown ones are removed but one, whose value is entered.
            for (int row : {5, 6}) dialog.GetList()->topLevelItem(row)->setSelected(true);
            // The refused OK left row 4 selected; without this it would be removed along with rows
            // 5 and 6.
            dialog.GetList()->topLevelItem(4)->setSelected(false);
            dialog.OnRemove();
            dialog.GetList()->clearSelection();
            // After the removal row 4 is still none.jpg, and iso0.jpg has moved up from row 7 to
            // row 5. Only one row is selected, so the value goes to that file alone.
            dialog.GetList()->topLevelItem(4)->setSelected(true);
            dialog.OnEditExposure();
            EXPECT_EQ(dialog.GetList()->topLevelItem(4)->text(1).toStdString(), "-2");
            // Flat pictures cannot be aligned: the merge copies them.
            dynamic_cast<CButton&>(*dialog.GetDlgItem(CHdrSourcesDlg::IDC_ALIGN)).SetCheck(BST_UNCHECKED);
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
        },
        EnterExposure("-2", "Exposure for none.jpg"));
    EXPECT_EQ(result, IDOK);
    // Just the warning of the first OK: the second had nothing to object to.
    EXPECT_EQ(warnings.size(), 1u);
    const HdrMergeInput& input = dialog.GetMergeInput();
    // Eight files were added and two removed. The pictures, previews and factors must all keep the
    // order of the list.
    ASSERT_EQ(input.fileNames.size(), 6u);
    EXPECT_EQ(input.aligned.size(), 6u);
    EXPECT_EQ(input.previews.size(), 6u);
    // A factor is 2 to the power of the exact value, not of the rounded text: -1 gives 0.5, the
    // entered -2 gives 0.25, and c.jpg gives 125/60 rather than 2 to the 1.1.
    const std::vector<double> factors{0.5, 1, std::exp2(std::log2(125.0 / 60)), std::exp2(std::log2(125.0 / 30)), 0.25, 1};
    for (size_t i = 0; i < factors.size(); ++i) EXPECT_NEAR(input.exposureFactors[i], factors[i], 1e-9) << i;
    EXPECT_TRUE(dialog.GetHdrFilePath().empty());
}

TEST_F(HdrSourcesDlgTest, AnHdrFileAmongTheChosenOnesIsDroppedOnNoAndOpenedAtOnceOnYes)
{
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        // Both passes share one fixture, so the question of the first must not be counted in the
        // second.
        questions.clear();
        answers = {yes};
        CHdrSourcesDlg dialog(nullptr);
        // scene.EXR is never written to disk, so it has to be recognised by its name, with the
        // extension in capitals.
        chosen = {Jpeg("a.jpg", "1/250"), folder / "scene.EXR", Jpeg("b.jpg", "1/125")};
        const int result = RunDialog(dialog, [&] {
            dialog.OnAdd();
            // On Yes, OnAdd itself ends the dialog with OK, so only the No pass has to close it.
            if (!yes) {
                EXPECT_EQ(Shown(dialog), (std::vector<std::string>{"a.jpg -1", "b.jpg 0"}));
                dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
            }
        });
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_NE(questions[0].find("\"scene.EXR\" is already an HDR image"), std::string::npos);
        EXPECT_EQ(result, yes ? IDOK : IDCANCEL);
        // The path is set only on Yes; an empty one tells the caller that there is no HDR file to
        // open.
        EXPECT_EQ(dialog.GetHdrFilePath(), yes ? folder / "scene.EXR" : std::filesystem::path());
    }
}

TEST_F(HdrSourcesDlgTest, ASixteenBitSourceIsPreviewedScaledAndCannotBeMergedWithEightBitOnes)
{
    // Sixteen bits per channel and a 4:3 shape; the preview has to lose the first and keep the
    // second.
    QImage deep(400, 300, QImage::Format_RGBA64);
    deep.fill(QColor::fromRgba64(40000, 20000, 10000, 65535));
    const std::filesystem::path deepPath = folder / "deep.png";
    ASSERT_TRUE(deep.save(QString::fromStdString(deepPath.string()), "PNG"));
    CHdrSourcesDlg dialog(nullptr);
    RunDialog(
        dialog,
        [&] {
            chosen = {Jpeg("a.jpg", "1/125"), deepPath};
            dialog.OnAdd();
            ASSERT_EQ(dialog.GetList()->topLevelItemCount(), 2);
            const QRect area = dialog.GetDlgItem(CHdrSourcesDlg::IDC_PREVIEW)->GetWidget()->geometry();
            dialog.GetList()->clearSelection();
            dialog.GetList()->topLevelItem(1)->setSelected(true);
            const Kernel::CBaseBitmap* preview = dialog.GetShownPreview();
            ASSERT_NE(preview, nullptr);
            // Four channels of 8 bits, whatever the depth of the source.
            EXPECT_EQ(preview->GetBitsPerPixel(), 32);
            // Fitted into the area: one side fills it exactly and the other may not stick out. The
            // ratio is compared loosely because both sides are rounded to whole pixels.
            EXPECT_TRUE(preview->Width() == area.width() || preview->Height() == area.height());
            EXPECT_LE(preview->Width(), area.width());
            EXPECT_LE(preview->Height(), area.height());
            EXPECT_NEAR(double(preview->Width()) / preview->Height(), 4.0 / 3, 0.02);
            dialog.GetList()->clearSelection();
            dialog.GetList()->topLevelItem(0)->setSelected(true);
            ASSERT_NE(dialog.GetShownPreview(), nullptr);
            EXPECT_EQ(dialog.GetShownPreview()->Width(), 40) << "an 8-bit source is its own preview";

            dialog.GetList()->clearSelection();
            dialog.GetList()->topLevelItem(1)->setSelected(true);
            // The PNG carries no exposure, so one is entered first; that leaves the pixel format
            // as the only thing OK can object to.
            dialog.OnEditExposure();
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
            EXPECT_EQ(warnings, std::vector<std::string>{"\"deep.png\" has an different pixel format from preceding "
                                                         "images. All images should have the same format."});
            EXPECT_TRUE(dialog.isVisible());
            dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
        },
        EnterExposure("1", "Exposure for deep.png"));
}

TEST_F(HdrSourcesDlgTest, CancelWhileTheAlignerPreparesKeepsTheListAndASecondOkMergesIt)
{
    // The aligner is held after its first step until it is asked to stop, so that Cancel
    // always comes while it is at work.
    std::atomic<int> steps{0};
    // The hook runs on the aligner's thread, hence the atomic counter. The wait ends after about
    // 20 seconds, so a Cancel that gets lost fails the test instead of hanging it.
    CHdrThread::SetStepHook([&](CHdrThread& worker) {
        ++steps;
        for (int i = 0; i < 20000 && !worker.IsAborting(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_TRUE(worker.IsAborting()) << "Cancel did not reach the aligner";
    });
    std::string stageShown;
    bool cancelled = false;
    CHdrSourcesDlg dialog(nullptr);
    const int result = RunDialog(
        dialog,
        [&] {
            chosen = ThreeBrackets();
            dialog.OnAdd();
            // This returns only after the progress window has opened and closed, so its outcome
            // can be checked on the next lines.
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
            // The second OK has nobody to press Cancel, so its worker would be held until the wait
            // ran out if the hook stayed.
            CHdrThread::SetStepHook({});
            ASSERT_TRUE(cancelled);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(Shown(dialog), (std::vector<std::string>{"a.jpg -1", "b.jpg 0", "c.jpg +1.1"}));
            // A cancelled merge must leave no half-filled input behind.
            EXPECT_TRUE(dialog.GetMergeInput().fileNames.empty());
            // The kept list merges on a second OK (flat pictures: copied, not aligned).
            dynamic_cast<CButton&>(*dialog.GetDlgItem(CHdrSourcesDlg::IDC_ALIGN)).SetCheck(BST_UNCHECKED);
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
        },
        [&](CDialog& shown) {
            auto* progress = dynamic_cast<CHdrProgressDlg*>(&shown);
            // Only the first progress window is cancelled; the one of the second OK runs to its
            // end.
            if (!progress || cancelled) return;
            // Waits for both signs, a step taken and the stage's text shown: the first proves that
            // the aligner is at work, the second that the window has caught up with it.
            for (int i = 0; i < 10000 && (steps.load() == 0 || progress->GetStageText() != "Aligning images..."); ++i)
                QTest::qWait(2);
            stageShown = progress->GetStageText();
            progress->SendMessage(WM_COMMAND, IDCANCEL, 0);
            cancelled = true;
        });
    // Repeated because a failed ASSERT leaves the lambda early, and the hook refers to `steps`,
    // which lives in this function.
    CHdrThread::SetStepHook({});
    EXPECT_EQ(stageShown, "Aligning images...");
    EXPECT_EQ(steps.load(), 1) << "the aligner stopped at its next step: no more corners and no matching";
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.GetMergeInput().fileNames.size(), 3u);
    EXPECT_TRUE(warnings.empty());
    EXPECT_TRUE(questions.empty());
}
