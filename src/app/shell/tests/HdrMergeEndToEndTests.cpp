// File > HDR Photo Merge in the running program, offscreen: JPEG brackets with EXIF exposure
// times go through "HDR Source Files" and "HDR Merge" with OK, and the merged picture opens as a
// new modified document at 96 dpi with one "Background" layer of the sources' size.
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
#include <cstdint>
#include <functional>
#include <numbers>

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

// Smooth value noise in 0 … 1 at any point of the plane: seeded random values on a grid of
// `cell` pixels, blended with smoothstep weights, so that a turned copy samples the same scene.
double ValueNoise(double x, double y, double cell, std::uint32_t seed)
{
    auto lattice = [seed](long long i, long long j) {
        std::uint32_t h = std::uint32_t(i) * 0x9E3779B1u ^ std::uint32_t(j) * 0x85EBCA77u ^ seed;
        h ^= h >> 16;
        h *= 0x7FEB352Du;
        h ^= h >> 15;
        h *= 0x846CA68Bu;
        h ^= h >> 16;
        return double(h) / 4294967295.0;
    };
    const double fx = x / cell, fy = y / cell;
    const long long i = (long long)std::floor(fx), j = (long long)std::floor(fy);
    auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    const double u = smooth(fx - double(i)), v = smooth(fy - double(j));
    const double top = lattice(i, j) + u * (lattice(i + 1, j) - lattice(i, j));
    const double bottom = lattice(i, j + 1) + u * (lattice(i + 1, j + 1) - lattice(i, j + 1));
    return top + v * (bottom - top);
}

constexpr int kSceneWidth = 240, kSceneHeight = 160;

// A scene without any repeating pattern running over six stops, seen by the gamma-2.2 camera
// at the exposure; `turned` sees it shifted by (3.25, −1.5) pixels and turned by 1° about the
// middle, as a hand-held camera would between two shots.
QImage NoiseExposure(double exposure, bool turned = false)
{
    const double angle = turned ? std::numbers::pi / 180 : 0, cosA = std::cos(angle), sinA = std::sin(angle);
    const double cx = kSceneWidth / 2.0, cy = kSceneHeight / 2.0;
    QImage picture(kSceneWidth, kSceneHeight, QImage::Format_RGB32);
    for (int y = 0; y < kSceneHeight; ++y)
        for (int x = 0; x < kSceneWidth; ++x) {
            double sx = x, sy = y;
            if (turned) {
                sx = cx + cosA * (x - cx) - sinA * (y - cy) + 3.25;
                sy = cy + sinA * (x - cx) + cosA * (y - cy) - 1.5;
            }
            const double n = 0.7 * ValueNoise(sx, sy, 11, 7) + 0.3 * ValueNoise(sx, sy, 4, 8);
            const double radiance = 0.05 * std::exp2(6 * (n - 0.5));
            const int v = int(std::lround(255 * std::pow(std::min(1.0, radiance * exposure), 1 / 2.2)));
            picture.setPixel(x, y, qRgb(v, v, v));
        }
    return picture;
}

struct HdrMergeEndToEnd : RunningProgram {
    std::vector<std::string> questions;
    std::vector<std::string> shown;
    std::vector<std::string> exposureValues; // as the source list showed them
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
    // File > HDR Photo Merge: adds the brackets, sets the two options, and presses OK in
    // "HDR Source Files" and, once its first merge is shown, in "HDR Merge".
    void MergeThroughBothDialogs(const std::vector<std::filesystem::path>& brackets, bool align, bool infer)
    {
        GetHdrPrompts().askSourceFiles = [&](QWidget*) { return brackets; };
        CDialog::SetRunHook([&](CDialog& dialog) {
            if (auto* sources = dynamic_cast<CHdrSourcesDlg*>(&dialog)) {
                shown.push_back("sources");
                sources->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(CHdrSourcesDlg::IDC_ADD), BN_CLICKED), 0);
                for (size_t i = 0; i < brackets.size(); ++i) exposureValues.push_back(sources->GetModel().ShownValue(int(i)));
                dynamic_cast<CButton&>(*sources->GetDlgItem(CHdrSourcesDlg::IDC_ALIGN))
                    .SetCheck(align ? BST_CHECKED : BST_UNCHECKED);
                dynamic_cast<CButton&>(*sources->GetDlgItem(CHdrSourcesDlg::IDC_INFER))
                    .SetCheck(infer ? BST_CHECKED : BST_UNCHECKED);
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
    }
    // The new document: of the size, at 96 dpi, modified, with one "Background" layer, and
    // nothing to undo.
    const CLayer& CheckNewDocument(int documentsBefore, CSize size)
    {
        EXPECT_EQ(shown, (std::vector<std::string>{"sources", "merge"}));
        EXPECT_EQ(app.GetDocTemplate()->GetDocumentCount(), documentsBefore + 1);
        CTavrinDoc& doc = *Active();
        EXPECT_EQ(doc.GetSize(), size);
        EXPECT_EQ(doc.GetResolution(), 96.0);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(doc.GetLayerCount(), 1);
        EXPECT_EQ(doc.GetLayer(0)->GetName(), "Background");
        EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
        return *doc.GetLayer(0);
    }
};

int Grey(const CLayer& layer, int x, int y)
{
    const BYTE* p = layer.GetBitmap()->GetBits(CPoint(x, y));
    return (p[0] + p[1] + p[2]) / 3;
}

} // namespace

TEST_F(HdrMergeEndToEnd, ThreeBracketsMergeIntoANewDocumentOfTheirSize)
{
    const std::filesystem::path folder = files.path().toStdString();
    const int documentsBefore = app.GetDocTemplate()->GetDocumentCount();
    // The brackets were taken from a tripod: no alignment.
    MergeThroughBothDialogs({HdrTest::WriteExifJpeg(folder / "short.jpg", Exposure(0.5), "1/250"),
                             HdrTest::WriteExifJpeg(folder / "middle.jpg", Exposure(1), "1/125"),
                             HdrTest::WriteExifJpeg(folder / "long.jpg", Exposure(2), "1/60")},
                            false, false);
    EXPECT_EQ(exposureValues, (std::vector<std::string>{"-1", "0", "+1.1"}));
    ASSERT_EQ(questions.size(), 1u) << "the intermediate image is offered once, declined: " << questions.front();
    const CLayer& layer = CheckNewDocument(documentsBefore, CSize(kWidth, kHeight));
    // The merge keeps the room darker than the window and shows detail in both.
    EXPECT_LT(Grey(layer, 4, 4), Grey(layer, kWidth - 12, 4));
    EXPECT_NE(Grey(layer, 4, 4), Grey(layer, 12, 4)) << "the room's texture";
    EXPECT_NE(Grey(layer, kWidth - 12, 4), Grey(layer, kWidth - 4, 4)) << "the window's texture";
    EXPECT_GT(Grey(layer, 4, 4), 0);
    EXPECT_LT(Grey(layer, kWidth - 4, 4), 255);
}

// Saving the intermediate image (Yes, then a path; the user takes more than the dialog's
// one-second timer to choose it) writes the file and still opens the merged picture.
TEST_F(HdrMergeEndToEnd, SavingTheIntermediateImageStillOpensTheMergedPicture)
{
    const std::filesystem::path folder = files.path().toStdString();
    const std::filesystem::path intermediate = folder / "merged.exr";
    HdrPrompts& prompts = GetHdrPrompts();
    prompts.askYesNo = [this](QWidget*, const std::string& text) {
        questions.push_back(text);
        return true;
    };
    prompts.askIntermediatePath = [&](QWidget*) {
        QTest::qWait(1500);
        return intermediate;
    };
    const int documentsBefore = app.GetDocTemplate()->GetDocumentCount();
    MergeThroughBothDialogs({HdrTest::WriteExifJpeg(folder / "short.jpg", Exposure(0.5), "1/250"),
                             HdrTest::WriteExifJpeg(folder / "middle.jpg", Exposure(1), "1/125"),
                             HdrTest::WriteExifJpeg(folder / "long.jpg", Exposure(2), "1/60")},
                            false, false);
    EXPECT_TRUE(std::filesystem::exists(intermediate));
    const CLayer& layer = CheckNewDocument(documentsBefore, CSize(kWidth, kHeight));
    EXPECT_LT(Grey(layer, 4, 4), Grey(layer, kWidth - 12, 4));
}

TEST_F(HdrMergeEndToEnd, AHandHeldBracketIsAlignedAndTheResponseInferredBeforeTheMerge)
{
    const std::filesystem::path folder = files.path().toStdString();
    const int documentsBefore = app.GetDocTemplate()->GetDocumentCount();
    const QImage middle = NoiseExposure(1);
    MergeThroughBothDialogs({HdrTest::WriteExifJpeg(folder / "short.jpg", NoiseExposure(0.25), "1/500"),
                             HdrTest::WriteExifJpeg(folder / "middle.jpg", middle, "1/125"),
                             HdrTest::WriteExifJpeg(folder / "long.jpg", NoiseExposure(4, true), "1/30")},
                            true, true);
    EXPECT_EQ(exposureValues, (std::vector<std::string>{"-2", "0", "+2.1"}));
    ASSERT_EQ(questions.size(), 1u) << "no source was left out, and the intermediate image was declined: "
                                    << questions.front();
    const CLayer& layer = CheckNewDocument(documentsBefore, CSize(kSceneWidth, kSceneHeight));
    // The merged picture lies in the middle exposure's frame: away from the border that the
    // turned bracket does not cover, its fine detail (a Laplacian of the greys) follows the
    // middle exposure's, which a bracket merged as it was taken blurs (about 0.5 then, 0.75
    // aligned).
    auto detail = [](const std::function<int(int, int)>& grey, int x, int y) {
        return 4 * grey(x, y) - grey(x - 1, y) - grey(x + 1, y) - grey(x, y - 1) - grey(x, y + 1);
    };
    const std::function<int(int, int)> merged = [&](int x, int y) { return Grey(layer, x, y); };
    const std::function<int(int, int)> reference = [&](int x, int y) { return qGray(middle.pixel(x, y)); };
    double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0, count = 0;
    for (int y = 12; y < kSceneHeight - 12; ++y)
        for (int x = 12; x < kSceneWidth - 12; ++x) {
            const double a = detail(merged, x, y), b = detail(reference, x, y);
            sa += a, sb += b, saa += a * a, sbb += b * b, sab += a * b, ++count;
        }
    const double correlation = (sab - sa * sb / count) / std::sqrt((saa - sa * sa / count) * (sbb - sb * sb / count));
    EXPECT_GT(correlation, 0.65);
}
