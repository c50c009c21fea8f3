// The camera raw decoder over LibRaw: the size it reports is the size it develops into, for
// every turn and option; the colours of the mosaic come through in both depths; LibRaw's stages
// move the progress and a stop ends the development at the next stage.
#include "platform/cameraraw/OCCameraRawLoader.h"

#include "platform/common/OCProgress.h"
#include "platform/common/OCWorkerThread.h"
#include "platform/gdi/Bitmap.h"
#include "platform/testing/TinyDng.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The mean of one sample (0 blue, 1 green, 2 red, 3 alpha) over a four-channel bitmap.
double MeanSample(const Kernel::CBaseBitmap& bitmap, int index)
{
    // One byte is read as an 8-bit sample; otherwise the sample is read as a 16-bit word.
    const int bytes = bitmap.GetLayout().BytesPerSample();
    double sum = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            // Samples are interleaved, four to a pixel: with 2 bytes a sample, red (index 2) of
            // the pixel at x = 3 starts at byte 3 * 4 * 2 + 2 * 2 = 28 of its row.
            const BYTE* pixel = bitmap.GetRow(y) + std::size_t(x) * 4 * bytes + std::size_t(index) * bytes;
            sum += bytes == 1 ? *pixel : *reinterpret_cast<const std::uint16_t*>(pixel);
        }
    return sum / (bitmap.Width() * bitmap.Height());
}

// Records the positions reported; sets the stop at the report given (0: never).
struct RecordingProgress : OCProgress {
    std::vector<int> positions;
    OCEvent* stop = nullptr;
    std::size_t stopAt = 0;
    void SetPos(int value) override
    {
        // The base class stores the value first, so the list holds the position the progress
        // really has.
        OCProgress::SetPos(value);
        positions.push_back(GetPos());
        // The size is compared after the push, so stopAt = 2 sets the stop within the second
        // report; the size is at least 1 here, which is why 0 never matches.
        if (stop && positions.size() == stopAt) stop->Set();
    }
};

} // namespace

TEST(OCCameraRawLoader, ARawFileDevelopsIntoExactlyTheSizeItReportsForEveryTurnAndOption)
{
    // Orientations 6 and 8 are quarter turns and swap the sides, 32 x 24 becoming 24 x 32. Half
    // size then halves both, so orientation 6 with half size gives 12 x 16.
    const struct {
        int orientation;
        bool halfSize;
        int bitsPerChannel;
        int width, height;
    } cases[] = {
        {1, false, 16, 32, 24}, {1, false, 8, 32, 24}, {6, false, 16, 24, 32},
        {8, false, 8, 24, 32},  {1, true, 16, 16, 12}, {6, true, 8, 12, 16},
    };
    const OCCameraRawLoader loader;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.orientation << " half " << c.halfSize << " bits " << c.bitsPerChannel);
        const std::vector<BYTE> file = TinyDng{.orientation = c.orientation}.Bytes();
        const DCRAWOptions options{.bitsPerChannel = c.bitsPerChannel, .halfSize = c.halfSize};
        int width = 0, height = 0;
        ASSERT_TRUE(loader.IsRaw(file, &width, &height, &options));
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        OndixGDI::CLtBitmap developed;
        // Four channels a pixel: 16 bits a channel need a 64-bit bitmap, 8 bits a 32-bit one.
        ASSERT_TRUE(developed.Create(width, height, 4 * c.bitsPerChannel, Kernel::ColourOrder::BGR, 0));
        ASSERT_TRUE(loader.Load(file, &developed, nullptr, nullptr, &options));
        // The mean can equal the largest sample value only when every alpha sample has it, so one
        // pixel that is not opaque fails the check.
        const double top = c.bitsPerChannel == 8 ? 255 : 65535;
        EXPECT_EQ(MeanSample(developed, 3), top) << "opaque";
        EXPECT_GT(MeanSample(developed, 2), 2 * MeanSample(developed, 0)) << "red sites are brighter than blue ones";
        // A bitmap of another size is refused.
        OndixGDI::CLtBitmap other;
        // One extra column is enough: the bitmap must match the developed size exactly, not merely
        // have room for it.
        ASSERT_TRUE(other.Create(width + 1, height, 4 * c.bitsPerChannel, Kernel::ColourOrder::BGR, 0));
        EXPECT_FALSE(loader.Load(file, &other, nullptr, nullptr, &options));
    }
}

TEST(OCCameraRawLoader, FilesLibRawRefusesAreNotRawAndLoadNothing)
{
    const std::vector<BYTE> dng = TinyDng{}.Bytes();
    const std::vector<BYTE> jpegStart = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0};
    // Cut to 16 bytes, this begins like a raw file but has no picture to develop, unlike the other
    // buffer, which is another format altogether.
    const std::vector<BYTE> headerOnly(dng.begin(), dng.begin() + 16);
    const OCCameraRawLoader loader;
    for (const std::vector<BYTE>* bytes : {&jpegStart, &headerOnly}) {
        // No real width is -1, so finding it unchanged shows that a refusal does not write to the
        // output.
        int width = -1;
        EXPECT_FALSE(loader.IsRaw(*bytes, &width, nullptr));
        EXPECT_EQ(width, -1);
        OndixGDI::CLtBitmap target;
        ASSERT_TRUE(target.Create(32, 24, 64, Kernel::ColourOrder::BGR, 0));
        EXPECT_FALSE(loader.Load(*bytes, &target, nullptr, nullptr, nullptr));
    }
    // Here the path overload fails at reading the file, before LibRaw is asked.
    EXPECT_FALSE(loader.IsRaw(std::filesystem::path("/nonexistent/shot.dng"), nullptr, nullptr));
}

TEST(OCCameraRawLoader, LibRawsStagesMoveTheProgressToTheEndAndAStopEndsAtTheNextStage)
{
    const std::vector<BYTE> file = TinyDng{}.Bytes();
    const OCCameraRawLoader loader;
    OndixGDI::CLtBitmap developed;
    ASSERT_TRUE(developed.Create(32, 24, 64, Kernel::ColourOrder::BGR, 0));

    RecordingProgress whole;
    // Both runs share this event. It stays unset in the first, because whole has no stop pointer,
    // and is set only by the second run's recorder.
    OCEvent stop;
    ASSERT_TRUE(loader.Load(file, &developed, &stop, &whole, nullptr));
    EXPECT_EQ(whole.GetMin(), 0);
    EXPECT_EQ(whole.GetMax(), 100);
    // More than three reports in a full run prove that a stop at the second one really cuts stages
    // off.
    ASSERT_GT(whole.positions.size(), 3u);
    EXPECT_TRUE(std::is_sorted(whole.positions.begin(), whole.positions.end()));
    EXPECT_EQ(whole.positions.back(), 100);

    RecordingProgress stopped;
    stopped.stop = &stop;
    stopped.stopAt = 2;
    EXPECT_FALSE(loader.Load(file, &developed, &stop, &stopped, nullptr));
    // The report that sets the stop already returns false, so neither a third stage nor the
    // closing 100 is recorded.
    EXPECT_EQ(stopped.positions.size(), 2u) << "no stage after the one that saw the stop";
}
