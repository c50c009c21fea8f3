// File > HDR Photo Merge in the running program, offscreen: three JPEG brackets with EXIF
// exposure times go through "HDR Source Files" and "HDR Merge" with OK, and the merged picture
// opens as a new modified document at 96 dpi with one "Background" layer of the sources' size.
#include "platform/ui/core/AfxCommandIds.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/file/FileCommandIds.h"
#include "src/dialogs/hdr/HdrDlg.h"
#include "src/dialogs/hdr/HdrPrompts.h"
#include "src/dialogs/hdr/HdrSourcesDlg.h"
#include "src/dialogs/hdr/tests/ExifJpeg.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/view/childframe/DocumentWindows.h"

#include <QTest>

#include <cmath>

namespace {

constexpr int kWidth = 96, kHeight = 64;

// What a camera with a gamma-2.2 response records at the exposure: a dark room on the left and
// a bright window on the right, three decades apart, both with a chequered texture.
QImage Exposure(double exposure)
{
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const double texture = ((x / 8 + y / 8) % 2) ? 1.6 : 0.6;
            const double radiance = (x < kWidth / 2 ? 0.0015 : 0.45) * texture;
            const int v = int(std::lround(255 * std::pow(std::min(1.0, radiance * exposure), 1 / 2.2)));
            picture.setPixel(x, y, qRgb(v, v, v));
        }
    return picture;
}

struct HdrMergeEndToEnd : RunningProgram {
    std::vector<std::string> questions;
    void SetUp() override
    {
        Start(QSize(8, 8), qRgb(0, 0, 0));
        HdrPrompts& prompts = GetHdrPrompts();
        prompts.askYesNo = [this](QWidget*, const std::string& text) {
            questions.push_back(text);
            return false;
        };
        prompts.warn = [](QWidget*, const std::string& text) { ADD_FAILURE() << text; };
    }
    void TearDown() override
    {
        ResetHdrPrompts();
        RunningProgram::TearDown();
    }
};

} // namespace

TEST_F(HdrMergeEndToEnd, ThreeBracketsMergeIntoANewDocumentOfTheirSize)
{
    const std::filesystem::path folder = files.path().toStdString();
    const std::vector<std::filesystem::path> brackets{
        HdrTest::WriteExifJpeg(folder / "short.jpg", Exposure(0.5), "1/250"),
        HdrTest::WriteExifJpeg(folder / "middle.jpg", Exposure(1), "1/125"),
        HdrTest::WriteExifJpeg(folder / "long.jpg", Exposure(2), "1/60")};
    GetHdrPrompts().askSourceFiles = [&](QWidget*) { return brackets; };
    const int documentsBefore = app.GetDocTemplate()->GetDocumentCount();
    std::vector<std::string> shown;
    CDialog::SetRunHook([&](CDialog& dialog) {
        if (auto* sources = dynamic_cast<CHdrSourcesDlg*>(&dialog)) {
            shown.push_back("sources");
            sources->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(CHdrSourcesDlg::IDC_ADD), BN_CLICKED), 0);
            EXPECT_EQ(sources->GetModel().ShownValue(2), "+1.1");
            // The brackets were taken from a tripod: no alignment.
            dynamic_cast<CButton&>(*sources->GetDlgItem(CHdrSourcesDlg::IDC_ALIGN)).SetCheck(BST_UNCHECKED);
            sources->SendMessage(WM_COMMAND, IDOK, 0);
            if (sources->isVisible()) {
                ADD_FAILURE() << "the source list stayed open";
                sources->SendMessage(WM_COMMAND, IDCANCEL, 0);
            }
        } else if (auto* merge = dynamic_cast<CHdrDlg*>(&dialog)) {
            shown.push_back("merge");
            for (int i = 0; i < 10000 && !merge->GetSchedule().OkEnabled(); ++i) {
                QTest::qWait(2);
                if (merge->GetSchedule().TimerDeadline()) merge->OnScheduleTimer();
            }
            EXPECT_TRUE(merge->GetDlgItem(IDOK)->GetWidget()->isEnabled());
            merge->SendMessage(WM_COMMAND, IDOK, 0);
            if (merge->isVisible()) {
                ADD_FAILURE() << "HDR Merge stayed open";
                merge->SendMessage(WM_COMMAND, IDCANCEL, 0);
            }
        }
    });
    Command(ID_FILE_HDR);
    CDialog::SetRunHook({});

    EXPECT_EQ(shown, (std::vector<std::string>{"sources", "merge"}));
    ASSERT_EQ(questions.size(), 1u) << "the intermediate image is offered once, declined: " << questions.front();
    ASSERT_EQ(app.GetDocTemplate()->GetDocumentCount(), documentsBefore + 1);
    CTavrinDoc& doc = *Active();
    EXPECT_EQ(doc.GetSize(), CSize(kWidth, kHeight));
    EXPECT_EQ(doc.GetResolution(), 96.0);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(doc.GetLayerCount(), 1);
    const CLayer& layer = *doc.GetLayer(0);
    EXPECT_EQ(layer.GetName(), "Background");
    // The merge keeps the room darker than the window and shows detail in both.
    auto grey = [&](int x, int y) {
        const BYTE* p = layer.GetBitmap()->GetBits(CPoint(x, y));
        return (p[0] + p[1] + p[2]) / 3;
    };
    EXPECT_LT(grey(4, 4), grey(kWidth - 12, 4));
    EXPECT_NE(grey(4, 4), grey(12, 4)) << "the room's texture";
    EXPECT_NE(grey(kWidth - 12, 4), grey(kWidth - 4, 4)) << "the window's texture";
    EXPECT_GT(grey(4, 4), 0);
    EXPECT_LT(grey(kWidth - 4, 4), 255);
    // A new picture has nothing to undo.
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
}
