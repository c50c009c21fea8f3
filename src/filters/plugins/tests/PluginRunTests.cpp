/*
 * Runs real test plug-ins through CPluginFilter in the runner program and compares the bitmap's
 * bytes before and after. PluginRunTest sets up the global plug-in list and the runner's path that
 * a run depends on; its helpers make a bitmap with known bytes, apply a plug-in by name and copy
 * the bytes out. Later tests store a filter in an archive and read it back, or use plug-ins that
 * stall, start processes or report their limits. The last test checks the size of the shared block
 * by itself.
 */
#include "src/filters/plugins/PluginFilter.h"
#include "src/filters/plugins/PluginList.h"
#include "src/filters/plugins/PluginRunChannel.h"

#include "platform/afx/Archive.h"
#include "platform/afx/Exceptions.h"
#include "platform/afx/File.h"
#include "platform/raster/RasterMemoryBitmap.h"
#include "platform/raster/filters/EffectFilter.h"
#include "platform/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

const std::filesystem::path kPlugins = LUMVEX_TEST_PLUGINS;

// The test plug-ins found and a runner to run them in.
struct PluginRunTest : ::testing::Test {
    // The list must exist before the scan. List and runner path are global and outlive a test
    // unless the destructor resets them.
    PluginRunTest()
    {
        CPluginList::CreateInstance("None", 11930);
        GetPluginList()->Scan(kPlugins);
        SetPluginRunnerPath(LUMVEX_PLUGIN_RUNNER);
    }
    ~PluginRunTest() override
    {
        SetPluginRunnerPath({});
        CPluginList::DestroyInstance();
    }
    static CAdobePlugin* Plugin(const char* name) { return GetPluginList()->FindPlugin("Lumvex Tests", name); }

    // A bitmap of the depth whose bytes are 0, 1, 2, ... on each row, plus 16 a row down.
    static std::unique_ptr<CRasterMemoryBitmap> Counting(int width, int height, int bits, int order)
    {
        auto bitmap = std::make_unique<CRasterMemoryBitmap>();
        bitmap->Create(width, height, bits, order, 0);
        // A row of up to 16 bytes shares no value with the rows above until the cast wraps past
        // 255, so a pixel taken from the wrong place shows.
        for (int y = 0; y < height; ++y)
            for (int i = 0; i < width * bits / 8; ++i) bitmap->GetRow(y)[i] = BYTE(16 * y + i);
        return bitmap;
    }
    static std::vector<BYTE> Bytes(const CRasterMemoryBitmap& bitmap)
    {
        std::vector<BYTE> bytes;
        for (int y = 0; y < bitmap.Height(); ++y)
            bytes.insert(bytes.end(), bitmap.GetRow(y), bitmap.GetRow(y) + bitmap.Width() * bitmap.GetBytesPerPixel());
        return bytes;
    }
    static int Run(const char* name, CRasterMemoryBitmap& bitmap, int imageMode = 3, CEffectFilterProgress* progress = nullptr)
    {
        CPluginFilter filter(Plugin(name));
        filter.SetImageMode(imageMode);
        return filter.Apply(bitmap, progress);
    }
};

// Asks to stop once it has been asked a few times.
struct CancelSoon : CEffectFilterProgress {
    int asked = 0;
    // The first 20 questions get no, the 21st and later ones yes; no progress report is needed, so
    // it also works on a plug-in that never sends one.
    bool IsCancelRequested() override { return ++asked > 20; }
};

// Cancels once the plug-in has reported progress, so the cancel reaches a plug-in that is
// running however long the runner took to start.
struct CancelOnceRunning : CEffectFilterProgress {
    bool running = false;
    bool IsCancelRequested() override { return running; }
    bool SetProgress(int percent) override
    {
        running = true;
        return CEffectFilterProgress::SetProgress(percent);
    }
};

} // namespace

TEST_F(PluginRunTest, InvertChangesTheColoursAndKeepsAlpha)
{
    auto bitmapHolder = Counting(3, 2, 32, Kernel::ColourOrder::BGR);
    CRasterMemoryBitmap& bitmap = *bitmapHolder;
    const std::vector<BYTE> before = Bytes(bitmap);
    ASSERT_EQ(Run("Invert", bitmap), 0);
    const std::vector<BYTE> after = Bytes(bitmap);
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], i % 4 == 3 ? before[i] : 255 - before[i]) << i;
}

TEST_F(PluginRunTest, SamplingEverySecondRowAndColumnChangesOnlyThosePixels)
{
    auto bitmapHolder = Counting(4, 3, 32, Kernel::ColourOrder::BGR);
    CRasterMemoryBitmap& bitmap = *bitmapHolder;
    const std::vector<BYTE> before = Bytes(bitmap);
    ASSERT_EQ(Run("Sampler", bitmap), 0);
    const std::vector<BYTE> after = Bytes(bitmap);
    for (std::size_t i = 0; i < after.size(); ++i) {
        const std::size_t pixel = i / 4, x = pixel % 4, y = pixel / 4;
        // In the 4 x 3 bitmap these are columns 0 and 2 of rows 0 and 2. Blue at column 2 of row 2
        // is 16 * 2 + 8 = 40 and becomes 215.
        const bool sampled = x % 2 == 0 && y % 2 == 0 && i % 4 != 3;
        EXPECT_EQ(after[i], sampled ? 255 - before[i] : before[i]) << i;
    }
}

TEST_F(PluginRunTest, BandsReadTheOriginalRowsEvenWhereAnEarlierBandWasWritten)
{
    // Without transparency the plug-in moves the colours only; with it, alpha as well.
    for (const bool transparency : {false, true}) {
        auto bitmapHolder = Counting(3, 4, 32, Kernel::ColourOrder::BGR);
        CRasterMemoryBitmap& bitmap = *bitmapHolder;
        const std::vector<BYTE> before = Bytes(bitmap);
        CPluginFilter filter(Plugin("Shift Down"));
        filter.SetTransparency(transparency);
        ASSERT_EQ(filter.Apply(bitmap, nullptr), 0);
        const std::vector<BYTE> after = Bytes(bitmap);
        const std::size_t row = 3 * 4;
        for (std::size_t i = 0; i < after.size(); ++i) {
            // Every row takes the original row above it and row 0 stays. Byte 28 is blue in row 2,
            // column 1: it must become 20, the original byte 16. Had the band read a row already
            // written, the 4 of row 0 would arrive instead.
            const bool moves = i >= row && (transparency || i % 4 != 3);
            EXPECT_EQ(after[i], before[moves ? i - row : i]) << i << (transparency ? " with alpha" : "");
        }
    }
}

TEST_F(PluginRunTest, GreyRunsTakeTheRedPlaneAndGreyBitmapsKeepTheirAlpha)
{
    auto colourHolder = Counting(1, 1, 32, Kernel::ColourOrder::BGR);
    CRasterMemoryBitmap& colour = *colourHolder; // blue 0, green 1, red 2
    // Mode 1 gives the plug-in one plane. It gets the red 2, returns 253, and that goes to blue,
    // green and red alike while alpha 3 stays.
    ASSERT_EQ(Run("Invert", colour, 1), 0);
    EXPECT_EQ(Bytes(colour), (std::vector<BYTE>{253, 253, 253, 3}));

    auto greyHolder = Counting(2, 1, 16, Kernel::ColourOrder::GreyAlpha);
    CRasterMemoryBitmap& grey = *greyHolder; // grey 0 alpha 1, grey 2 alpha 3
    ASSERT_EQ(Run("Invert", grey, 1), 0);
    EXPECT_EQ(Bytes(grey), (std::vector<BYTE>{255, 1, 253, 3}));
}

TEST_F(PluginRunTest, AHalfSelectedPixelGetsTheRoundedAverage)
{
    CRasterMemoryBitmap bitmap;
    bitmap.Create(2, 1, 32, Kernel::ColourOrder::BGR, 0);
    bitmap.Clear(0xFF000000); // opaque black
    // Invert turns black into 255. A mask of 128 lets 128 parts in 255 of that through, giving
    // 128; a mask of 0 leaves the second pixel black.
    const BYTE mask[2] = {128, 0};
    CPluginFilter filter(Plugin("Invert"));
    filter.SetMask(mask);
    filter.SetSelectionRect(CRect(0, 0, 2, 1));
    ASSERT_EQ(filter.Apply(bitmap, nullptr), 0);
    EXPECT_EQ(Bytes(bitmap), (std::vector<BYTE>{128, 128, 128, 255, 0, 0, 0, 255}));
}

TEST_F(PluginRunTest, FailingPluginsLeaveTheBitmapAsItWasAndTheNextRunWorks)
{
    struct Case {
        const char* name;
        int result;
    } cases[] = {{"Overrun", kPluginParameterError}, {"Crash", kPluginRunFailed}};
    for (const Case& c : cases) {
        auto bitmapHolder = Counting(3, 2, 32, Kernel::ColourOrder::BGR);
    CRasterMemoryBitmap& bitmap = *bitmapHolder;
        const std::vector<BYTE> before = Bytes(bitmap);
        EXPECT_EQ(Run(c.name, bitmap), c.result) << c.name;
        EXPECT_EQ(Bytes(bitmap), before) << c.name;
    }
    auto bitmapHolder = Counting(1, 1, 32, Kernel::ColourOrder::BGR);
    CRasterMemoryBitmap& bitmap = *bitmapHolder;
    EXPECT_EQ(Run("Invert", bitmap), 0);
}

TEST_F(PluginRunTest, AHangingPluginStopsWhenTheRunIsCancelled)
{
    auto bitmapHolder = Counting(2, 2, 32, Kernel::ColourOrder::BGR);
    CRasterMemoryBitmap& bitmap = *bitmapHolder;
    const std::vector<BYTE> before = Bytes(bitmap);
    // CancelSoon would not do here: the cancel must find the plug-in already running to end in
    // kPluginUserCancelled, whereas cancelling a stalled runner ends in kPluginRunFailed.
    CancelOnceRunning progress;
    EXPECT_EQ(Run("Hang", bitmap, 3, &progress), kPluginUserCancelled);
    EXPECT_EQ(Bytes(bitmap), before);
}

TEST_F(PluginRunTest, WithoutAPluginOrAUsableBitmapNothingRuns)
{
    CRasterMemoryBitmap deep;
    deep.Create(1, 1, 64, Kernel::ColourOrder::BGR, 0);
    EXPECT_EQ(Run("Invert", deep), CPluginFilter::kNothingToRun);
    auto bitmapHolder = Counting(1, 1, 32, Kernel::ColourOrder::BGR);
    CRasterMemoryBitmap& bitmap = *bitmapHolder;
    // A null plug-in is accepted by the constructor and turned away by Apply with the same code as
    // a depth of 64 bits.
    EXPECT_EQ(CPluginFilter(nullptr).Apply(bitmap, nullptr), CPluginFilter::kNothingToRun);
}

namespace {

std::vector<BYTE> Stored(CPluginFilter& filter)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    ar.WriteObject(&filter);
    ar.Flush();
    return file.Data();
}

// The archive makes the object and hands back a bare pointer, so the caller owns it from here.
// Passing the runtime class has the archive check the stored class against it.
std::unique_ptr<CPluginFilter> ReadBack(std::vector<BYTE> bytes)
{
    CMemFile file(std::move(bytes));
    CArchive ar(&file, CArchive::load);
    return std::unique_ptr<CPluginFilter>(static_cast<CPluginFilter*>(ar.ReadObject(RUNTIME_CLASS(CPluginFilter))));
}

} // namespace

TEST_F(PluginRunTest, AStoredFilterFindsItsPluginByNameAndRepeatsWithItsBlocks)
{
    CPluginFilter filter(Plugin("Invert"));
    auto bitmapHolder = Counting(1, 1, 32, Kernel::ColourOrder::BGR);
    CRasterMemoryBitmap& bitmap = *bitmapHolder;
    ASSERT_EQ(filter.Apply(bitmap, nullptr), 0);
    ASSERT_TRUE(filter.GetParams());
    EXPECT_EQ(filter.GetParams()->GetBlocks().parameters, std::vector<std::uint8_t>{255});
    std::vector<BYTE> bytes = Stored(filter);

    // Another list, whose order differs: the older plug-in's file is left out.
    CPluginList::DestroyInstance();
    CPluginList::CreateInstance("None", 11930);
    ScratchFolder folder("plugin-order");
    std::filesystem::create_symlink(kPlugins / "TestPlugins.so", folder.Path() / "TestPlugins.so");
    GetPluginList()->Scan(folder.Path());
    std::unique_ptr<CPluginFilter> read = ReadBack(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetPlugin(), Plugin("Invert"));

    // The stored amount, changed to a half, is what a repeat runs with.
    const std::size_t amountAt = bytes.size() - 4 - 1; // the parameters block's byte, before an empty data block
    // The last four bytes are the length of the empty data block, so the parameter is the fifth
    // from the end; the assertion stops the test if the layout changes.
    ASSERT_EQ(bytes[amountAt], 255);
    bytes[amountAt] = 128;
    read = ReadBack(bytes);
    read->SetRepeat(true);
    CRasterMemoryBitmap black;
    black.Create(1, 1, 32, Kernel::ColourOrder::BGR, 0);
    black.Clear(0xFF000000);
    ASSERT_EQ(read->Apply(black, nullptr), 0);
    // An amount of 255 would have made the black white, so 128 shows that the repeat used the
    // stored block.
    EXPECT_EQ(Bytes(black), (std::vector<BYTE>{128, 128, 128, 255}));
}

TEST_F(PluginRunTest, SchemaBytesOutsideTenToThirteenAreRefused)
{
    CPluginFilter filter(Plugin("Invert"));
    const std::vector<BYTE> bytes = Stored(filter);
    const auto schemaAt = std::find(bytes.begin(), bytes.end(), BYTE(13)) - bytes.begin();
    for (BYTE schema : {BYTE(9), BYTE(14)}) {
        std::vector<BYTE> changed = bytes;
        changed[std::size_t(schemaAt)] = schema;
        EXPECT_THROW(ReadBack(changed), CArchiveException) << int(schema);
    }
    // The unchanged bytes still read. This filter was stored without ever being applied, so it
    // comes back with no parameters.
    std::unique_ptr<CPluginFilter> read = ReadBack(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetParams(), nullptr);
}

namespace {

// The plug-ins that misbehave towards the program, and one that reports its limits.
struct MisbehavingPluginTest : PluginRunTest {
    // Runs after PluginRunTest has scanned the ordinary folder and set the runner. The second
    // folder sits beside the first, with the suffix joined to its name.
    MisbehavingPluginTest() { GetPluginList()->Scan(kPlugins.string() + "-misbehaving"); }
    // ECHILD means no child of any kind: a running one would give 0, and one that ended without
    // being waited for would give its id.
    static bool NoChildLeft() { return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD; }
};

} // namespace

// Each of these would hold the program in a system call for good if it waited on the runner.
TEST_F(MisbehavingPluginTest, RunnersThatStallFailWithinTheTimeLimitAndLeaveTheBitmapAndNoChild)
{
    for (const char* name : {"Half Header", "Huge Claim", "Colour Flood", "Result And Stay"}) {
        auto bitmap = Counting(3, 2, 32, Kernel::ColourOrder::BGR);
        const std::vector<BYTE> before = Bytes(*bitmap);
        CPluginFilter filter(Plugin(name));
        ASSERT_NE(filter.GetPlugin(), nullptr) << name;
        filter.SetTimeLimit(std::chrono::milliseconds(200));
        EXPECT_EQ(filter.Apply(*bitmap, nullptr), kPluginRunFailed) << name;
        EXPECT_EQ(Bytes(*bitmap), before) << name;
        EXPECT_TRUE(NoChildLeft()) << name;
    }
}

TEST_F(MisbehavingPluginTest, CancellingEndsAStalledRunnerWhateverTheTimeLimit)
{
    for (const char* name : {"Half Header", "Colour Flood"}) {
        auto bitmap = Counting(2, 2, 32, Kernel::ColourOrder::BGR);
        const std::vector<BYTE> before = Bytes(*bitmap);
        CPluginFilter filter(Plugin(name));
        // An hour is far beyond the test, so the cancel alone can end the run in time. The result
        // is that of a failed run and not kPluginUserCancelled.
        filter.SetTimeLimit(std::chrono::hours(1));
        CancelSoon progress;
        EXPECT_EQ(filter.Apply(*bitmap, &progress), kPluginRunFailed) << name;
        EXPECT_EQ(Bytes(*bitmap), before) << name;
        EXPECT_TRUE(NoChildLeft()) << name;
    }
}

// Cancels once the spinner's number has been written.
struct CancelOnceSpinning : CEffectFilterProgress {
    explicit CancelOnceSpinning(std::filesystem::path file) : file(std::move(file)) {}
    bool IsCancelRequested() override { return std::filesystem::exists(file); }
    std::filesystem::path file;
};

// The spinner leaves the runner's session; the runner still takes it down at the end of the
// run, whether the time limit or a cancel ended it.
TEST_F(MisbehavingPluginTest, ProcessesThePlugInStartedInANewSessionEndWithTheRun)
{
    ScratchFolder folder("lumvex-plugin-spinner");
    const std::filesystem::path pidFile = folder / "spinner";
    // The plug-in learns from this variable where the spinner's number goes, so it is set before a
    // run starts.
    setenv("LUMVEX_TEST_SPINNER_FILE", pidFile.c_str(), 1);
    for (const bool cancel : {false, true}) {
        // A file left from the first round would make the cancel fire at once and offer the number
        // of a process from that round.
        std::filesystem::remove(pidFile);
        auto bitmap = Counting(2, 2, 32, Kernel::ColourOrder::BGR);
        CPluginFilter filter(Plugin("Session Spinner"));
        ASSERT_NE(filter.GetPlugin(), nullptr);
        // The first round can end by the limit alone, as it passes no progress; in the second the
        // limit is too far off to matter.
        filter.SetTimeLimit(cancel ? std::chrono::milliseconds(std::chrono::hours(1)) : std::chrono::milliseconds(200));
        CancelOnceSpinning progress{pidFile};
        EXPECT_EQ(filter.Apply(*bitmap, cancel ? &progress : nullptr), kPluginRunFailed) << cancel;
        int spinner = 0;
        std::FILE* file = std::fopen(pidFile.c_str(), "r");
        ASSERT_TRUE(file) << "the spinner was not started";
        ASSERT_EQ(std::fscanf(file, "%d", &spinner), 1);
        std::fclose(file);
        // Signal 0 sends nothing and asks whether the process exists. One killed but not yet
        // reaped still exists, so killing it without waiting for it would not be enough.
        const bool left = kill(spinner, 0) == 0;
        if (left) kill(spinner, SIGKILL);
        EXPECT_FALSE(left) << (cancel ? "cancelled" : "time limit");
        EXPECT_TRUE(NoChildLeft());
    }
    unsetenv("LUMVEX_TEST_SPINNER_FILE");
}

TEST_F(MisbehavingPluginTest, TheRunnerIsLimitedInMemoryAndProcessorTimeAndGoesFirstWhenMemoryRunsOut)
{
    auto bitmap = Counting(4, 4, 32, Kernel::ColourOrder::BGR);
    CPluginFilter filter(Plugin("Limits"));
    ASSERT_EQ(filter.Apply(*bitmap, nullptr), 0);
    ASSERT_TRUE(filter.GetParams());
    const std::vector<std::uint8_t>& reported = filter.GetParams()->GetBlocks().parameters;
    ASSERT_EQ(reported.size(), 3 * sizeof(std::uint64_t));
    std::uint64_t addressSpace = 0, cpuSeconds = 0, score = 0;
    std::memcpy(&addressSpace, reported.data(), 8);
    std::memcpy(&cpuSeconds, reported.data() + 8, 8);
    std::memcpy(&score, reported.data() + 16, 8);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // Address and thread sanitizers reserve a huge range of addresses, which a limit on the
    // address space would not leave them, so this is checked in builds without them.
    EXPECT_NE(addressSpace, std::uint64_t(RLIM_INFINITY));
#endif
    EXPECT_NE(cpuSeconds, std::uint64_t(RLIM_INFINITY));
    // The highest score Linux lets a process be given, which puts it first in line when the kernel
    // has to kill for memory.
    EXPECT_EQ(score, 1000u);
}

TEST(PluginSharedSize, SizesNoMemoryCanHoldGiveZero)
{
    // Six pixels take 4 bytes each, 24 in all; the flag adds one byte a pixel for 30.
    EXPECT_EQ(PluginSharedSize(2, 3, false), sizeof(PluginSharedControl) + 24);
    EXPECT_EQ(PluginSharedSize(2, 3, true), sizeof(PluginSharedControl) + 30);
    // (2^31 - 1) squared is nearly 2^62, and five times that is past 2^64, so an unchecked 64-bit
    // product would wrap to a smaller size. Zero and negative sides give 0 too.
    for (const auto& [width, height] : {std::pair{0, 5}, std::pair{-1, 5}, std::pair{5, -7}, std::pair{INT32_MAX, INT32_MAX}})
        EXPECT_EQ(PluginSharedSize(width, height, true), 0u) << width << " x " << height;
}
