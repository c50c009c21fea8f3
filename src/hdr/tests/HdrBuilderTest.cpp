/*
 * Follows CHdrBuilder through repeated runs, with the focus on who holds the source pictures. A
 * run that merges writes the sources to a cache file and releases them, and a later run reads them
 * back, merges those still included and releases them again. If the run stops before the merge or
 * the file cannot be written, the sources stay in memory and the cache path stays empty. The tests
 * drive this by excluding sources, aborting, limiting file size and damaging the file, and also
 * pin the cache's bytes and the progress figures.
 */
#include "src/hdr/HdrBuilder.h"
#include "src/hdr/tests/Brackets.h"

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/common/OCFileName.h"
#include "platform/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>

using namespace HdrTest;

namespace {

// Three exposures of the same scene, each two stops above the last, with the builder made from
// them. The list of three empty bitmaps passed to the builder has one entry per source.
struct ThreeBrackets {
    static constexpr int kSize = 200;
    CHdrBuilder::BitmapList sources{Expose(Ramp, 0.25, kSize, kSize), Expose(Ramp, 1, kSize, kSize),
                                    Expose(Ramp, 4, kSize, kSize)};
    std::vector<double> exposures{0.25, 1, 4};
    std::unique_ptr<CHdrBuilder> Builder(bool infer)
    {
        return std::make_unique<CHdrBuilder>(sources, CHdrBuilder::BitmapList(3), exposures, 1, Whole(kSize, kSize),
                                             infer, false);
    }
};

// Aborts the builder at its first progress notice (inference sets its stage first).
class AbortAtFirstProgress : public OCNotifyWindow {
public:
    // Set once the builder exists; while it is null, notices are ignored.
    OCWorkerThread* worker = nullptr;
    void PostMessage(UINT, WPARAM code, LPARAM) override
    {
        if (code == OCWorkerThread::kProgress && worker) worker->Abort();
    }
};

} // namespace

TEST(HdrBuilder, AllSourcesExcludedEndsAtOnceWithoutResultsOrCache)
{
    ThreeBrackets b;
    auto builder = b.Builder(false);
    for (int i = 0; i < 3; ++i) builder->SetIncluded(i, false);
    RunToEnd(*builder);
    EXPECT_TRUE(builder->GetResults().empty());
    EXPECT_TRUE(builder->HoldsSources());
    // A builder that never merged has no cache to delete.
    EXPECT_TRUE(builder->GetCachePath().empty());
}

TEST(HdrBuilder, ASecondRunReloadsTheCacheMergesOnlyTheIncludedSourcesAndReleasesThemAgain)
{
    ThreeBrackets b;
    auto builder = b.Builder(false);
    RunToEnd(*builder);
    ASSERT_EQ(builder->GetResults().size(), 3u);
    const std::string cache = builder->GetCachePath();
    ASSERT_FALSE(cache.empty());
    EXPECT_TRUE(OCFileName(cache).Exists());
    EXPECT_FALSE(builder->HoldsSources());
    EXPECT_EQ(builder->GetSourceSize(), CSize(200, 200));
    // Kept to show further down that leaving out two exposures really changes the merge.
    const float both = PlaneAt(*builder->GetResults()[1], 20, 20);

    // Only the darkest exposure: a mid-grey pixel of it decodes alone, divided by its exposure.
    builder->SetIncluded(1, false);
    builder->SetIncluded(2, false);
    RunToEnd(*builder);
    auto results = builder->GetResults();
    ASSERT_EQ(results.size(), 3u);
    EXPECT_FALSE(builder->HoldsSources());
    EXPECT_EQ(builder->GetCachePath(), cache);
    // Green at (150, 150) has radiance 1.78, so it is 177 in the 0.25 exposure and clipped in the
    // other two. 177 decodes to about 0.44, and divided by 0.25 gives about 1.76.
    const double z = GetSample(*b.sources[0], 150, 150, 1) / 255.0;
    const double linear = z > 0.0405 ? std::pow((z + 0.055) / 1.055, 2.4) : z / 12.92;
    EXPECT_NEAR(PlaneAt(*results[1], 150, 150), linear / 0.25, 1e-4 * linear / 0.25);
    EXPECT_NE(PlaneAt(*results[1], 20, 20), both);

    // The cache file lives as long as its builder: the destructor has to delete it.
    builder.reset();
    EXPECT_FALSE(std::filesystem::exists(cache));
}

TEST(HdrBuilder, TheCacheHoldsTheCountThenEachBitmapsHeadAndItsRowsWithoutPadding)
{
    Bitmap source = NewBitmap(3, 2, 8);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) SetPixel(*source, x, y, 10 * x + y, 100 + x, 200 + y, 255 - x);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CHdrBuilder::WriteSourceCache(ar, {source});
        ar.Close();
    }
    // Four-byte integers, low byte first: the count 1, then the head with width 3, height 2, 32
    // bits per pixel and two further values. That makes 24 bytes, followed by 2 rows of 12.
    std::vector<BYTE> expected = {1, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 32, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            for (BYTE v : {BYTE(10 * x + y), BYTE(100 + x), BYTE(200 + y), BYTE(255 - x)}) expected.push_back(v);
    EXPECT_EQ(file.Data(), expected);

    // Read back whole; every cut of it is refused with an archive exception.
    CMemFile in(expected);
    CArchive ar(&in, CArchive::load);
    CHdrBuilder::BitmapList read;
    ASSERT_TRUE(CHdrBuilder::ReadSourceCache(ar, read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(GetSample(*read[0], 2, 1, 0), 21u);
    // The cuts run from an empty file to one byte short, so they fall inside the count, the head
    // and the rows. The list must stay empty as well, so a failed read leaves no half-read
    // pictures behind.
    for (size_t cut = 0; cut < expected.size(); ++cut) {
        CMemFile shortFile(std::vector<BYTE>(expected.begin(), expected.begin() + ptrdiff_t(cut)));
        CArchive shortAr(&shortFile, CArchive::load);
        CHdrBuilder::BitmapList none;
        EXPECT_THROW(CHdrBuilder::ReadSourceCache(shortAr, none), CArchiveException) << cut;
        EXPECT_TRUE(none.empty());
    }
}

TEST(HdrBuilder, ARunStoppedBeforeTheMergeKeepsTheSourcesAndWritesNoCache)
{
    ThreeBrackets b;
    // Inference has to be on: it is the stage before the merge in which the first progress notice
    // arrives.
    auto builder = b.Builder(true);
    AbortAtFirstProgress window;
    window.worker = builder.get();
    // Window and builder hold raw pointers to each other, so both have to live until RunToEnd has
    // returned.
    builder->m_pNotifyWnd = &window;
    RunToEnd(*builder);
    EXPECT_TRUE(builder->GetCachePath().empty());
    EXPECT_TRUE(builder->HoldsSources());
    EXPECT_TRUE(builder->GetResults().empty());
}

TEST(HdrBuilder, ACacheThatCannotBeWrittenKeepsTheSourcesForTheNextRun)
{
    ThreeBrackets b;
    auto builder = b.Builder(false);
    {
        // A full disk: writes past 64 kB fail, part of the file already written.
        ScratchFolder folder("hdr-cache");
        const char* old = std::getenv("TMPDIR");
        // Copied before setenv, which may invalidate the pointer from getenv; from here on old
        // only tells whether the variable was set.
        const std::string saved = old ? old : "";
        setenv("TMPDIR", folder.Path().c_str(), 1);
        rlimit limit{}, small{};
        getrlimit(RLIMIT_FSIZE, &limit);
        small = limit;
        // Just the soft limit is lowered, because a process without privileges could not raise the
        // hard limit again. The three pictures take 480000 bytes, far past 65536.
        small.rlim_cur = 65536;
        // By default SIGXFSZ ends the process; when it is ignored, the write past the limit fails
        // with an error that the builder can handle.
        auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
        RunToEnd(*builder);
        // Limit, signal and TMPDIR are put back before the checks, since they apply to the whole
        // process and would reach the next run and other tests.
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, oldSignal);
        if (old) setenv("TMPDIR", saved.c_str(), 1);
        else unsetenv("TMPDIR");
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path())); // the partial file is gone
    }
    // A failed cache costs no results: the merge is still delivered.
    EXPECT_EQ(builder->GetResults().size(), 3u);
    EXPECT_TRUE(builder->HoldsSources());
    EXPECT_TRUE(builder->GetCachePath().empty());
    // Ticking a source off and on still merges the real pictures, and the cache is written now.
    builder->SetIncluded(0, false);
    RunToEnd(*builder);
    ASSERT_EQ(builder->GetResults().size(), 3u);
    EXPECT_GT(PlaneAt(*builder->GetResults()[0], 100, 100), 0.0f);
    EXPECT_FALSE(builder->GetCachePath().empty());
    EXPECT_FALSE(builder->HoldsSources());
}

TEST(HdrBuilder, ADamagedCacheEndsTheRunEmptyAndTheNextRunDoesNotCrash)
{
    // Cut in half, or replaced by a whole cache of smaller pictures.
    const std::function<void(const std::string&)> damages[] = {
        [](const std::string& path) { std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2); },
        [](const std::string& path) {
            // This file is well formed and has the right count of three, so reading it succeeds
            // and just the picture size gives it away.
            CFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
            CArchive ar(&file, CArchive::store);
            CHdrBuilder::WriteSourceCache(ar, {NewBitmap(3, 2, 8), NewBitmap(3, 2, 8), NewBitmap(3, 2, 8)});
            ar.Close();
        },
    };
    for (const auto& damage : damages) {
        ThreeBrackets b;
        auto builder = b.Builder(false);
        // Releases the sources, so the runs after the damage have nothing but the file to work
        // from.
        RunToEnd(*builder);
        const std::string cache = builder->GetCachePath();
        ASSERT_FALSE(cache.empty());
        damage(cache);
        for (int run = 0; run < 2; ++run) {
            // Exclusions add up: the first run leaves out source 0, the second sources 0 and 1.
            builder->SetIncluded(run, false);
            RunToEnd(*builder);
            EXPECT_TRUE(builder->GetResults().empty());
            EXPECT_FALSE(builder->HoldsSources());
            EXPECT_TRUE(std::filesystem::exists(cache));
        }
    }
}

TEST(HdrBuilder, ProgressReadsAsAPercentageOfTheStagesTotal)
{
    ThreeBrackets b;
    auto builder = b.Builder(false);
    // Starts at -1 so that the zeros below have to come from GetProgress.
    int stage = -1, percent = -1;
    builder->GetProgress(stage, percent);
    EXPECT_EQ(stage, 0);
    EXPECT_EQ(percent, 0);
    builder->SetStage(4, 0);
    builder->StepProgress();
    builder->GetProgress(stage, percent);
    EXPECT_EQ(percent, 0); // a total of 0
    // One step of three reads as 33, cut down from 33.3. The five steps below make six of three,
    // which is held at 100.
    builder->SetStage(3, 3);
    builder->StepProgress();
    builder->GetProgress(stage, percent);
    EXPECT_EQ(stage, 3);
    EXPECT_EQ(percent, 33);
    for (int i = 0; i < 5; ++i) builder->StepProgress();
    builder->GetProgress(stage, percent);
    EXPECT_EQ(percent, 100); // more steps than the total
    builder->SetStage(2, 6);
    // Reads 0 because SetStage also clears the steps counted in the stage before.
    builder->GetProgress(stage, percent);
    EXPECT_EQ(percent, 0);
}
