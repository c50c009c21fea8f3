// HDR files through File > Open in the running program, offscreen: a Radiance, an OpenEXR and
// a floating-point JPEG XR file that the writers made open into "HDR Merge" without the source list; OK makes a
// document of the file's size with one "Background" layer, Cancel opens nothing. A camera RAW
// file added in "HDR Source Files" develops behind its progress window (a fake worker that
// waits to be cancelled, and the program's own worker developing written DNG files).
#include "platform/ui/core/AfxCommandIds.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/file/FileCommandIds.h"
#include "src/commands/file/commands/FileCommandHooks.h"
#include "src/dialogs/hdr/HdrDlg.h"
#include "src/dialogs/hdr/HdrPrompts.h"
#include "src/dialogs/hdr/HdrSourcesDlg.h"
#include "src/dialogs/hdr/RawImportProgressDlg.h"
#include "src/dialogs/hdr/tests/FakeRawWorker.h"
#include "src/importexport/raw/RawStudioRenderThread.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/hdr/FloatPlane.h"
#include "src/importexport/filters/JpegXrBitmap.h"
#include "src/importexport/filters/testing/JpegXrSampleFiles.h"
#include "src/importexport/hdr/HdrFiles.h"
#include "src/util/bitmap/MemoryBitmap.h"
#include "platform/testing/TinyDng.h"
#include "src/lifecycle/DocumentPrompts.h"
#include "src/lifecycle/TavrinDocTemplate.h"

#include <QTest>

#include <QTreeWidget>

#include <cmath>
#include <fstream>
#include <functional>

namespace {

// Writes small image files to the test folder, sends them through the program's own commands and
// checks the resulting documents, layers and drawn pixels. Dialogs are answered by a run hook,
// which is called for each dialog and records its name in `shown`, so a test can tell which
// windows appeared and in what order. File choosers, HDR questions and document messages go to
// replaceable hooks that the fixture installs in SetUp and resets in TearDown. The RAW tests also
// rely on nesting: the source list's hook presses Add, and the progress window it opens calls the
// same hook again before Add returns.
constexpr int kFileSceneWidth = 64, kFileSceneHeight = 48;

// Answers the document prompts without a user: questions and file names are declined, a new image
// is accepted with its parameters untouched. Messages are counted, so a test can demand none, or
// exactly one for a damaged file.
struct CountedPrompts : IDocumentPrompts {
    int messages = 0;
    bool AskYesNo(const std::string&) override { return false; }
    bool PromptForFileName(const SaveDialogRequest&, SaveDialogResult&) override { return false; }
    bool AskNewImage(CDocParams&) override { return true; }
    void ShowMessage(OCMessageKind, const std::string&) override { ++messages; }
};

// An HDR file of the size whose red, green and blue radiance at (x, y) the scene gives.
std::filesystem::path WritePlanes(const std::filesystem::path& path, CSize size,
                                  const std::function<float(int x, int y, int channel)>& scene)
{
    HdrFiles::Plane planes[3];
    for (int c = 0; c < 3; ++c) {
        planes[c] = HdrPlanes::CreateFloatPlane(size.cx, size.cy);
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x) HdrPlanes::FloatRow(*planes[c], y)[x] = scene(x, y, c);
    }
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
    // function must return the path.
    EXPECT_TRUE(HdrFiles::WriteHdrFile(path, *planes[0], *planes[1], *planes[2]));
    return path;
}

// Dim light on the left, sixty times brighter on the right, with a ripple and a reddish cast.
std::filesystem::path WriteScene(const std::filesystem::path& path)
{
    // The ripple factor stays between 0.5 and 2.5, so red runs from 0.005 to 0.025 on the left and
    // from 0.3 to 1.5 on the right. The halves never overlap, and green and blue are half of red
    // everywhere.
    return WritePlanes(path, CSize(kFileSceneWidth, kFileSceneHeight), [](int x, int y, int c) {
        return float((x < kFileSceneWidth / 2 ? 0.01 : 0.6) * (1.5 + std::sin(x * 0.9) * std::cos(y * 0.7)) *
                     (c == 0 ? 1.0 : 0.5));
    });
}

// Starts the program with a small black document and makes any HDR warning or question fail the
// test. Open() runs one whole File > Open, dialogs included, and returns when the command has
// ended.
struct HdrFileEndToEnd : RunningProgram {
    CountedPrompts prompts;
    std::vector<std::string> shown;
    void SetUp() override
    {
        Start(QSize(8, 8), qRgb(0, 0, 0));
        app.GetDocTemplate()->SetPrompts(&prompts);
        GetHdrPrompts().warn = [](QWidget*, const std::string& text) { ADD_FAILURE() << text; };
        GetHdrPrompts().askYesNo = [](QWidget*, const std::string& text) {
            ADD_FAILURE() << "an opened file is not offered for saving: " << text;
            return false;
        };
    }
    void TearDown() override
    {
        // These hooks are global and may capture a test's locals, so they are reset before the
        // program is taken down.
        GetFileCommandHooks().askOpenFileNames = {};
        ResetHdrPrompts();
        RunningProgram::TearDown();
    }
    // File > Open of the path, HDR Merge ended with the button once it may be.
    void Open(const std::filesystem::path& path, UINT button)
    {
        GetFileCommandHooks().askOpenFileNames = [path] { return std::vector<std::filesystem::path>{path}; };
        // The hook captures the parameters by reference, so it is removed again before Open()
        // returns.
        CDialog::SetRunHook([&](CDialog& dialog) {
            // Recorded so that a source list appearing by mistake breaks the comparison with
            // {"merge"}.
            if (dynamic_cast<CHdrSourcesDlg*>(&dialog)) shown.push_back("sources");
            auto* merge = dynamic_cast<CHdrDlg*>(&dialog);
            if (!merge) return;
            shown.push_back("merge");
            // Waits in steps of 2 ms, at most 10000 times or about 20 seconds, while events keep
            // running. A pending schedule timer is fired by hand at once instead of waiting for
            // its deadline.
            for (int i = 0; i < 10000 && !merge->GetSchedule().OkEnabled(); ++i) {
                QTest::qWait(2);
                if (merge->GetSchedule().TimerDeadline()) merge->OnScheduleTimer();
            }
            merge->SendMessage(WM_COMMAND, button, 0);
            // A dialog still open would keep the command from returning, so it is cancelled after
            // the failure is noted.
            if (merge->isVisible()) {
                ADD_FAILURE() << "HDR Merge stayed open";
                merge->SendMessage(WM_COMMAND, IDCANCEL, 0);
            }
        });
        Command(ID_FILE_OPEN);
        CDialog::SetRunHook({});
    }
};

} // namespace

TEST_F(HdrFileEndToEnd, RadianceOpenExrAndFloatJpegXrFilesOpenThroughHdrMergeIntoOneBackgroundLayer)
{
    for (const char* name : {"scene.hdr", "scene.exr", "scene.hdp"}) {
        SCOPED_TRACE(name);
        // Open() appends to the list, so each file needs an empty one.
        shown.clear();
        const std::filesystem::path path = WriteScene(std::filesystem::path(files.path().toStdString()) / name);
        const int documentsBefore = app.GetDocTemplate()->GetDocumentCount();
        Open(path, IDOK);
        EXPECT_EQ(shown, std::vector<std::string>{"merge"});
        ASSERT_EQ(app.GetDocTemplate()->GetDocumentCount(), documentsBefore + 1);
        CTavrinDoc& doc = *Active();
        EXPECT_EQ(doc.GetPathName(), path);
        EXPECT_EQ(doc.GetSize(), CSize(kFileSceneWidth, kFileSceneHeight));
        ASSERT_EQ(doc.GetLayerCount(), 1);
        const CLayer& layer = *doc.GetLayer(0);
        EXPECT_EQ(layer.GetName(), "Background");
        // Mapped: the bright side lighter than the dim one, red above green, nothing clipped
        // to black; the view draws it so.
        const BYTE* dim = layer.GetBitmap()->GetBits(CPoint(4, 4));
        // Column 60 lies in the bright half, which starts at 32. Bytes run blue, green, red, so
        // index 1 is green and 2 is red.
        const BYTE* bright = layer.GetBitmap()->GetBits(CPoint(kFileSceneWidth - 4, 4));
        EXPECT_LT(dim[1], bright[1]);
        EXPECT_GT(dim[2], dim[1]);
        EXPECT_GT(dim[1], 0);
        EXPECT_EQ(Shown(CPoint(kFileSceneWidth - 4, 4)), QRgb(bright[2] << 16 | bright[1] << 8 | bright[0]));
        // A file just opened has nothing to undo.
        EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
    }
    EXPECT_EQ(prompts.messages, 0);
}

// Small pictures of a narrow range open too: one colour all over, and a grey ramp from one
// radiance to twice it, each through HDR Merge into a document that keeps their look.
TEST_F(HdrFileEndToEnd, NarrowRangeFilesOfAnySizeOpenThroughHdrMerge)
{
    // The ramps are 14 pixels wide, so x / 13 runs from 0 to 1 and the radiance from 0.3 to 0.6.
    // The flat files have twice as much red as green and blue.
    const struct {
        const char* name;
        CSize size;
        std::function<float(int, int, int)> scene;
        bool ramp;
    } cases[] = {
        {"flat.hdr", CSize(12, 12), [](int, int, int c) { return c == 0 ? 0.4f : 0.2f; }, false},
        {"flat.exr", CSize(12, 12), [](int, int, int c) { return c == 0 ? 0.4f : 0.2f; }, false},
        {"ramp.hdr", CSize(14, 14), [](int x, int, int) { return 0.3f * (1 + x / 13.0f); }, true},
        {"ramp.exr", CSize(14, 14), [](int x, int, int) { return 0.3f * (1 + x / 13.0f); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = WritePlanes(std::filesystem::path(files.path().toStdString()) / c.name, c.size, c.scene);
        const int documentsBefore = app.GetDocTemplate()->GetDocumentCount();
        Open(path, IDOK);
        ASSERT_EQ(app.GetDocTemplate()->GetDocumentCount(), documentsBefore + 1);
        CTavrinDoc& doc = *Active();
        EXPECT_EQ(doc.GetSize(), c.size);
        const LockedBitmap& pixels = *doc.GetLayer(0)->GetBitmap();
        // Comparing the first and last pixel of one row is enough: the scenes do not vary with y.
        const BYTE* left = pixels.GetBits(CPoint(0, 5));
        const BYTE* right = pixels.GetBits(CPoint(c.size.cx - 1, 5));
        EXPECT_GT(left[1], 0) << "not black";
        EXPECT_LT(right[1], 255) << "not white";
        if (c.ramp) {
            EXPECT_LT(left[1], right[1]) << "the ramp rises to the right";
        } else {
            EXPECT_EQ(left[1], right[1]) << "one colour all over";
            EXPECT_GT(left[2], left[1]) << "red above green";
        }
    }
    EXPECT_EQ(prompts.messages, 0);
}

TEST_F(HdrFileEndToEnd, SixteenBitGreyAndCmykJpegXrFilesOpenAt16BitsWithoutHdrMerge)
{
    // Dark on the left, light on the right: 16-bit grey, or cyan ink thinning from left to right.
    const auto level = [](int x) { return unsigned(x * 1000 + 500); };
    std::vector<BYTE> grey, cmyk;
    Kernel::CPtr<CMemoryBitmap> greyBitmap(new CMemoryBitmap);
    ASSERT_TRUE(greyBitmap->Create(kFileSceneWidth, kFileSceneHeight, 16, Kernel::ColourOrder::Grey, 0));
    std::vector<std::uint8_t> inks;
    for (int y = 0; y < kFileSceneHeight; ++y)
        for (int x = 0; x < kFileSceneWidth; ++x) {
            Kernel::WriteSample(greyBitmap->GetBits(CPoint(x, y)), 0, 2, level(x));
            // Red is what the cyan ink leaves over: at x = 7 the level is 7500, the ink 58035, and
            // red comes back as 65535 - 58035 = 7500. The other inks are zero, which leaves green
            // and blue full.
            const std::uint16_t pixel[4] = {std::uint16_t(65535 - level(x)), 0, 0, 0};
            // Four samples of two bytes make the 8 bytes of a pixel.
            inks.insert(inks.end(), reinterpret_cast<const std::uint8_t*>(pixel), reinterpret_cast<const std::uint8_t*>(pixel) + 8);
        }
    ASSERT_TRUE(WriteJpegXrToMemory(*greyBitmap, grey));
    ASSERT_TRUE(WriteJpegXrSamples(0x1F, kFileSceneWidth, kFileSceneHeight, inks, cmyk)); // 64bppCMYK
    // Holds the bytes by reference, so the two vectors must outlive the loop.
    struct Case {
        const char* name;
        const std::vector<BYTE>& bytes;
        bool colour;
    };
    for (const Case& c : {Case{"grey.wdp", grey, false}, Case{"cmyk.jxr", cmyk, true}}) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = std::filesystem::path(files.path().toStdString()) / c.name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is opened.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
        const int documentsBefore = app.GetDocTemplate()->GetDocumentCount();
        shown.clear();
        Open(path, IDOK);
        // Neither HDR dialog may appear, although Open() is ready to answer them.
        EXPECT_TRUE(shown.empty());
        ASSERT_EQ(app.GetDocTemplate()->GetDocumentCount(), documentsBefore + 1);
        CTavrinDoc& doc = *Active();
        EXPECT_EQ(doc.GetSize(), CSize(kFileSceneWidth, kFileSceneHeight));
        const CLayer& layer = *doc.GetLayer(0);
        for (const int x : {2, kFileSceneWidth - 2}) {
            SCOPED_TRACE(x);
            const QRgb drawn = Shown(CPoint(x, 5));
            // Dividing by 257 takes 16 bits to 8, as 65535 / 257 = 255. At x = 2, 2500 gives 9; at
            // x = 62, 62500 gives 243. The tolerance of 1 allows for rounding.
            EXPECT_NEAR(qRed(drawn), int(level(x) / 257), 1);
            EXPECT_EQ(qBlue(drawn), qGreen(drawn));
            EXPECT_EQ(qGreen(drawn), c.colour ? 255 : qRed(drawn));
        }
        // The document keeps the file's 16 bits.
        EXPECT_EQ(doc.GetBitsPerChannel(), 16);
        const auto& bitmap = *layer.GetBitmap();
        const int sampleBytes = bitmap.GetLayout().BytesPerSample();
        const int channels = bitmap.GetLayout().ColourChannels();
        for (int channel = 0; channel < channels; ++channel) {
            // Blue first in colour: only red follows the cyan ink.
            const bool red = channels == 1 || channel == 2;
            // Exact equality at full depth: a trip through 8 bits would turn 7500 into a multiple
            // of 257 and fail here.
            EXPECT_EQ(Kernel::ReadSample(bitmap.GetBits(CPoint(7, 3)), channel, sampleBytes), red ? level(7) : 65535u) << channel;
        }
    }
    EXPECT_EQ(prompts.messages, 0);
}

TEST_F(HdrFileEndToEnd, CancellingHdrMergeOpensNothingAndADamagedFileIsReported)
{
    const std::filesystem::path folder = files.path().toStdString();
    const std::filesystem::path path = WriteScene(folder / "scene.hdr");
    const int documentsBefore = app.GetDocTemplate()->GetDocumentCount();
    // Kept to show that cancelling leaves the same document active, not just the same number of
    // them.
    CTavrinDoc* before = Active();
    Open(path, IDCANCEL);
    EXPECT_EQ(shown, std::vector<std::string>{"merge"});
    EXPECT_EQ(app.GetDocTemplate()->GetDocumentCount(), documentsBefore);
    EXPECT_EQ(Active(), before);
    EXPECT_EQ(prompts.messages, 0);

    // Cut in the middle of its scanlines: no dialog, the failure is reported, nothing opens.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    // Drops the "merge" of the cancelled run, so that an empty list proves no dialog came up for
    // the cut file.
    shown.clear();
    Open(path, IDOK);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(app.GetDocTemplate()->GetDocumentCount(), documentsBefore);
    EXPECT_EQ(prompts.messages, 1);
}

TEST_F(HdrFileEndToEnd, ARawSourceDevelopsBehindItsProgressWindowWhoseCancelAddsNothing)
{
    const std::filesystem::path dng = std::filesystem::path(files.path().toStdString()) / "shot.dng";
    const std::vector<BYTE> bytes = TinyDng{}.Bytes();
    std::ofstream(dng, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    GetHdrPrompts().askSourceFiles = [&](QWidget*) { return std::vector<std::filesystem::path>{dng}; };
    // Read by reference when a worker is made and again in the progress window's branch, so it
    // must be set before Add is pressed.
    bool finishes = false;
    GetRawRenderWorkerMaker() = [&](const std::filesystem::path& path) {
        return std::make_unique<FakeRawWorker>(path, finishes ? FakeRawWorker::End::Picture : FakeRawWorker::End::WaitForAbort);
    };
    std::vector<int> listed;
    // Runs nested: the Add message does not return until the progress window has closed, and that
    // window passes through this same hook. The item count read after each Add is therefore final.
    CDialog::SetRunHook([&](CDialog& dialog) {
        if (auto* sources = dynamic_cast<CHdrSourcesDlg*>(&dialog)) {
            shown.push_back("sources");
            // Cancelled first, then developed to its end.
            for (const bool finishing : {false, true}) {
                finishes = finishing;
                sources->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(CHdrSourcesDlg::IDC_ADD), BN_CLICKED), 0);
                listed.push_back(sources->GetList()->topLevelItemCount());
            }
            // Cancelling the source list ends the command without a merge.
            sources->SendMessage(WM_COMMAND, IDCANCEL, 0);
        } else if (auto* raw = dynamic_cast<CRawImportProgressDlg*>(&dialog)) {
            shown.push_back("raw");
            // Waits until the window shows 40 per cent or has closed, so that Cancel arrives with
            // the development under way.
            for (int i = 0; i < 10000 && raw->GetPercent() != 40 && raw->isVisible(); ++i) QTest::qWait(2);
            // Cancel is pressed a second time only if the window is still visible after the first.
            // A finishing worker is left alone.
            if (!finishes)
                for (int press = 0; press < 2 && raw->isVisible(); ++press) raw->SendMessage(WM_COMMAND, IDCANCEL, 0);
        }
    });
    const int documentsBefore = app.GetDocTemplate()->GetDocumentCount();
    Command(ID_FILE_HDR);
    CDialog::SetRunHook({});
    // The maker captures locals of this test, so it is put back before they go out of scope.
    ResetRawRenderWorkerMaker();
    EXPECT_EQ(shown, (std::vector<std::string>{"sources", "raw", "raw"}));
    // The cancelled development adds no row; the finished one adds the single row.
    EXPECT_EQ(listed, (std::vector<int>{0, 1}));
    EXPECT_EQ(app.GetDocTemplate()->GetDocumentCount(), documentsBefore);
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
}

TEST_F(HdrFileEndToEnd, RawSourcesDevelopOnTheRenderWorkerBehindTheLoadingWindowAndACutOneAddsNothing)
{
    const std::filesystem::path folder = files.path().toStdString();
    // Held turned clockwise: the development stands upright, 24 x 32.
    const std::filesystem::path turned = folder / "turned.dng";
    ASSERT_TRUE((TinyDng{.orientation = 6}.Write(turned)));
    std::vector<BYTE> cut = TinyDng{}.Bytes();
    // Half the bytes are dropped, so the file exists and can be chosen but cannot be developed
    // whole.
    cut.resize(cut.size() / 2);
    const std::filesystem::path damaged = folder / "cut.dng";
    std::ofstream(damaged, std::ios::binary).write(reinterpret_cast<const char*>(cut.data()), std::streamsize(cut.size()));
    // Both files come from a single press of Add, which has to carry on after one of them fails.
    GetHdrPrompts().askSourceFiles = [&](QWidget*) { return std::vector<std::filesystem::path>{turned, damaged}; };
    std::vector<std::string> captions;
    // The -1 tells a hook that never saw the source list apart from a list that stayed empty.
    int listed = -1, bits = 0;
    CSize previewSize;
    QImage drawn;
    CDialog::SetRunHook([&](CDialog& dialog) {
        if (auto* sources = dynamic_cast<CHdrSourcesDlg*>(&dialog)) {
            sources->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(CHdrSourcesDlg::IDC_ADD), BN_CLICKED), 0);
            listed = sources->GetList()->topLevelItemCount();
            // front() and the first row need an entry, so they are read only when there is exactly
            // one; other counts fail at the check on `listed` below.
            if (listed == 1) {
                bits = sources->GetModel().GetSources().front().bitsPerChannel;
                EXPECT_EQ(sources->GetList()->topLevelItem(0)->text(0).toStdString(), "turned.dng");
            }
            if (const Kernel::CBaseBitmap* preview = sources->GetShownPreview()) previewSize = preview->GetSize();
            // The picture is taken before Cancel, while the dialog still shows the preview, and is
            // examined after the command has returned.
            drawn = sources->grab().toImage();
            sources->SendMessage(WM_COMMAND, IDCANCEL, 0);
        } else if (auto* raw = dynamic_cast<CRawImportProgressDlg*>(&dialog)) {
            // The program's worker develops the file; the window closes at its end notice.
            captions.push_back(raw->GetDlgItemText(CRawImportProgressDlg::IDC_CAPTION));
        }
    });
    const int documentsBefore = app.GetDocTemplate()->GetDocumentCount();
    Command(ID_FILE_HDR);
    CDialog::SetRunHook({});
    // One window for each file, in the order chosen; the cut file gets its window too. It is then
    // dropped without a warning, since the fixture's warn hook would fail the test.
    EXPECT_EQ(captions, (std::vector<std::string>{"Loading turned.dng", "Loading cut.dng"}));
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(bits, 16);
    ASSERT_GT(previewSize.cx, 0);
    EXPECT_GT(previewSize.cy, previewSize.cx) << "upright, taller than wide";
    // The preview shows the mosaic's colour: its red sites are the brightest.
    ASSERT_FALSE(drawn.isNull());
    int reddish = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb c = drawn.pixel(x, y);
            // Adds 1 for a pixel clearly red against both other channels. Red 200, green 100, blue
            // 60 counts, as 200 > 160 and 200 > 140; a grey never does, because its red cannot
            // exceed twice its equal blue. Neutral parts of the dialog therefore add nothing.
            reddish += qRed(c) > 2 * qBlue(c) + 40 && qRed(c) > qGreen(c) + 40;
        }
    // The whole dialog is searched, so the test does not depend on where the preview is drawn.
    EXPECT_GT(reddish, 100);
    EXPECT_EQ(app.GetDocTemplate()->GetDocumentCount(), documentsBefore);
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
    EXPECT_EQ(prompts.messages, 0);
}
