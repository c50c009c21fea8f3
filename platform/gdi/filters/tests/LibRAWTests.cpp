/*
 * Develops small raw files made by TinyDng and checks the size, depth, rotation, brightness and
 * preview that come out. A file is read either in one step through LibRAW, or through OpenRAW,
 * whose IRAW object takes settings first and then develops. Since the decoder computes the pixels,
 * the tests mostly compare means, ends of a ramp or two developments with each other, not exact
 * values. Rotation codes run through several tests: the same numbers are reported by the reader,
 * given to it and passed to TurnUpright.
 */
#include "platform/gdi/filters/LibRAW.h"

#include "DamagedInput.h"
#include "TestImages.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/filters/CodecPixels.h"
#include "platform/gdi/filters/LibJPEG.h"
#include "platform/testing/TinyDng.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace CodecTests;
using namespace OndixIMG;

namespace {

// The mean of one 16-bit sample (0 red, 1 green, 2 blue) over a developed bitmap.
double MeanSample(const Kernel::CBaseBitmap& bitmap, int channel)
{
    // The bitmap must have three interleaved 16-bit samples per pixel, as a 48-bit development
    // has. The row is read as such without a check, so callers must not pass a 24-bit one. It must
    // also have pixels, as the sum is divided by their number.
    CSampleReader reader(bitmap);
    std::vector<BYTE> row(reader.Layout().RowBytes(bitmap.Width()));
    double sum = 0;
    for (int y = 0; y < bitmap.Height(); ++y) {
        reader.ReadRow(y, row.data());
        const auto* samples = reinterpret_cast<const std::uint16_t*>(row.data());
        for (int x = 0; x < bitmap.Width(); ++x) sum += samples[x * 3 + channel];
    }
    return sum / (bitmap.Width() * bitmap.Height());
}

} // namespace

TEST(LibRAW, ATinyDngDevelopsTo16BitColourOfItsSizeWithTheMosaicsColours)
{
    const std::vector<BYTE> file = TinyDng{.width = 40, .height = 24}.Bytes();
    ASSERT_FALSE(file.empty());
    ImportLib::ImageHeader header;
    ASSERT_TRUE(LibRAW::GetInfo(file.data(), file.size(), header));
    EXPECT_EQ(header.width, 40);
    EXPECT_EQ(header.height, 24);
    EXPECT_EQ(header.bitsPerPixel, 48);

    OndixGDI::CLtBitmap developed;
    ASSERT_TRUE(LibRAW::Load(file.data(), file.size(), developed));
    EXPECT_EQ(developed.Width(), 40);
    EXPECT_EQ(developed.Height(), 24);
    EXPECT_EQ(developed.GetBitsPerPixel(), 48);
    // Compares the two means with each other, so the check does not depend on how bright the
    // development is as a whole.
    EXPECT_GT(MeanSample(developed, 0), 2 * MeanSample(developed, 2)) << "red sites are brighter than blue ones";
}

TEST(LibRAW, TheCamerasOrientationTurnsTheDevelopmentAndIsReportedAsARotation)
{
    // The rotation is the file's orientation less one, and an orientation of 0 counts as upright
    // like 1. Orientations 5 to 8 swap the sides, so a 40 x 24 mosaic comes out 24 x 40.
    const struct {
        int orientation;
        int rotation;
        bool sideways;
    } cases[] = {{1, 0, false}, {0, 0, false}, {2, 1, false}, {3, 2, false}, {5, 4, true}, {6, 5, true}, {8, 7, true}};
    for (const auto& c : cases) {
        const std::vector<BYTE> file = TinyDng{.width = 40, .height = 24, .orientation = c.orientation}.Bytes();
        const std::unique_ptr<IRAW> raw = OpenRAW(file.data(), file.size());
        ASSERT_TRUE(raw) << c.orientation;
        EXPECT_EQ(raw->GetRotation(), c.rotation) << c.orientation;
        // The header already gives the size after turning, before anything is developed, and the
        // development below must match it.
        EXPECT_EQ(raw->GetHeader().width, c.sideways ? 24 : 40) << c.orientation;
        OndixGDI::CLtBitmap developed;
        ASSERT_TRUE(raw->Develop(developed)) << c.orientation;
        EXPECT_EQ(developed.Width(), raw->GetHeader().width) << c.orientation;
        EXPECT_EQ(developed.Height(), raw->GetHeader().height) << c.orientation;
    }
}

TEST(LibRAW, AnUprightDevelopmentHasTheSamePixelsAsAHalfTurnedOneTurnedBack)
{
    // Upright 16-bit rows are written inside LibRaw's picture and handed over; turned ones are
    // written into the target itself. Large enough for whole pages to move.
    const std::vector<BYTE> file = TinyDng{.width = 600, .height = 400, .ramp = true}.Bytes();
    const std::unique_ptr<IRAW> upright = OpenRAW(file.data(), file.size());
    const std::unique_ptr<IRAW> turned = OpenRAW(file.data(), file.size());
    ASSERT_TRUE(upright && turned);
    // Set before Develop, which turns by it. A half turn undoes itself, so the same code 2 given
    // to TurnUpright brings the picture back.
    turned->SetRotation(2);
    OndixGDI::CLtBitmap developed, turnedBack;
    ASSERT_TRUE(upright->Develop(developed));
    ASSERT_TRUE(turned->Develop(turnedBack));
    ASSERT_TRUE(TurnUpright(turnedBack, 2));
    ASSERT_EQ(developed.GetBitsPerPixel(), 48);
    ASSERT_EQ(turnedBack.GetBitsPerPixel(), 48);
    int differentRows = 0;
    // Counts the differing rows, so that a mismatch gives one failure and not one for each of 400
    // rows. Comparing 6 bytes a pixel, 3600 a row, leaves out any padding after the pixels.
    for (int y = 0; y < developed.Height(); ++y)
        differentRows += std::memcmp(developed.GetRow(y), turnedBack.GetRow(y), std::size_t(developed.Width()) * 6) != 0;
    EXPECT_EQ(differentRows, 0);
}

TEST(LibRAW, AGivenRotationTurnsTheDevelopmentInsteadOfTheFiles)
{
    // The raw data's own directory says "turned clockwise"; the rotation given wins.
    const struct {
        // The first row sets only the raw directory against the rotation given, the third the
        // file's own orientation of 6 against an upright 0. The second and fourth turn an upright
        // file sideways, in opposite directions.
        int orientation;
        int rawOrientation;
        int rotation;
        bool sideways;
    } cases[] = {{1, 6, 0, false}, {1, 0, 5, true}, {6, 0, 0, false}, {1, 0, 7, true}};
    for (const auto& c : cases) {
        const std::vector<BYTE> file =
            TinyDng{.width = 40, .height = 24, .orientation = c.orientation, .rawOrientation = c.rawOrientation, .ramp = true}.Bytes();
        const std::unique_ptr<IRAW> raw = OpenRAW(file.data(), file.size());
        ASSERT_TRUE(raw) << c.rotation;
        // Has to come before the header is read, as the width and height reported follow the
        // rotation given.
        raw->SetRotation(c.rotation);
        EXPECT_EQ(raw->GetRotation(), c.rotation);
        EXPECT_EQ(raw->GetHeader().width, c.sideways ? 24 : 40) << c.rotation;
        OndixGDI::CLtBitmap developed;
        ASSERT_TRUE(raw->Develop(developed)) << c.rotation;
        ASSERT_EQ(developed.Width(), raw->GetHeader().width) << c.rotation;
        ASSERT_EQ(developed.Height(), raw->GetHeader().height) << c.rotation;
        // The mosaic brightens to the right: upright the last column is the brightest, turned
        // clockwise the last row, turned anticlockwise the first.
        CSampleReader reader(developed);
        std::vector<BYTE> row(reader.Layout().RowBytes(developed.Width()));
        // Adds the three samples of one pixel. Both calls in a comparison use the same row buffer,
        // which works because each returns a sum and not a pointer into the row.
        const auto bright = [&](int x, int y) {
            reader.ReadRow(y, row.data());
            const auto* pixel = reinterpret_cast<const std::uint16_t*>(row.data()) + x * 3;
            return pixel[0] + pixel[1] + pixel[2];
        };
        // The fixed coordinate 12 below lies halfway along the side of 24, which is the height
        // when upright and the width when sideways. Only the coordinate along the ramp changes.
        const int last = developed.Width() - 1, bottom = developed.Height() - 1;
        if (!c.sideways)
            EXPECT_GT(bright(last, 12), 2 * bright(0, 12)) << c.rotation;
        else if (c.rotation == 5)
            EXPECT_GT(bright(12, bottom), 2 * bright(12, 0)) << c.rotation;
        else
            EXPECT_GT(bright(12, 0), 2 * bright(12, bottom)) << c.rotation;
    }
}

TEST(LibRAW, TheEmbeddedPreviewReadsAsStoredAndTurnsUpright)
{
    const std::vector<BYTE> file = TinyDng{.orientation = 6}.Bytes();
    const std::unique_ptr<IRAW> raw = OpenRAW(file.data(), file.size());
    ASSERT_TRUE(raw);
    OndixGDI::CLtBitmap preview;
    // The preview comes as it is stored, 16 x 12, although the file's orientation is 6. Turning it
    // is left to the caller, with the rotation the reader reports, after which it is 12 x 16.
    ASSERT_TRUE(raw->GetPreview(preview));
    ASSERT_EQ(preview.Width(), 16);
    ASSERT_EQ(preview.Height(), 12);
    // The low byte of the pixel value is red. The left half has 220 there and the right half 20,
    // which tells the halves apart after turning.
    EXPECT_EQ(PixelAt(preview, 0, 0) & 0xFF, 220u) << "left half red";
    ASSERT_TRUE(TurnUpright(preview, raw->GetRotation()));
    ASSERT_EQ(preview.Width(), 12);
    ASSERT_EQ(preview.Height(), 16);
    EXPECT_EQ(PixelAt(preview, 0, 0) & 0xFF, 220u) << "turned clockwise, the left half lies on top";
    // The opposite corner must come from the right half, so the whole picture has turned and not
    // just its first row.
    EXPECT_EQ(PixelAt(preview, 11, 15) & 0xFF, 20u);
}

TEST(LibRAW, ProgressThatAnswersFalseStopsTheDevelopment)
{
    const std::vector<BYTE> file = TinyDng{}.Bytes();
    std::vector<int> seen;
    OndixGDI::CLtBitmap developed;
    bool stopped = false;
    // The comma expression notes the percentage and then answers false. One entry in the list
    // therefore means that progress is not called again after the first refusal.
    EXPECT_FALSE(LibRAW::Load(file.data(), file.size(), developed, [&](int percent) { return seen.push_back(percent), false; },
                              &stopped));
    // The flag tells a stop that was asked for from a failure, since Load returns false for both.
    EXPECT_TRUE(stopped);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_FALSE(developed.HasPixels());
}

TEST(LibRAW, FilesThatAreNotRawOpenNothingAndCutOnesNothingOrTheWholePicture)
{
    const std::vector<BYTE> file = TinyDng{}.Bytes();
    ImportLib::ImageHeader header;
    std::vector<BYTE> jpeg;
    // A valid picture of another format: it must be turned down because it is not raw, not because
    // it is damaged.
    ASSERT_TRUE(LibJPEG::Save(jpeg, *MakeBitmap(8, 8, 24, Kernel::ColourOrder::BGR), {}));
    EXPECT_FALSE(LibRAW::GetInfo(jpeg.data(), jpeg.size(), header));
    EXPECT_FALSE(LibRAW::GetInfo(nullptr, 0, header));
    // LibRaw reads what a cut file still holds; a cut into the directories or the mosaic fails.
    for (const std::size_t keep : CutLengths(file.size(), 64)) {
        const std::vector<BYTE> cut(file.begin(), file.begin() + std::ptrdiff_t(keep));
        OndixGDI::CLtBitmap developed;
        if (LibRAW::Load(cut.data(), cut.size(), developed))
            EXPECT_EQ(developed.Width() * 100 + developed.Height(), 32 * 100 + 24) << keep;
        else
            EXPECT_FALSE(developed.HasPixels()) << keep;
    }
    // The loop above would also pass if every cut loaded, so this fixes one length that must fail.
    const std::vector<BYTE> half(file.begin(), file.begin() + std::ptrdiff_t(file.size() / 2));
    OndixGDI::CLtBitmap developed;
    EXPECT_FALSE(LibRAW::Load(half.data(), half.size(), developed));
}

TEST(LibRAW, TheReadersSettingsShapeEachDevelopmentOfTheSameFile)
{
    // Red, green and blue sites get the same level, so the mean over the three channels is a fair
    // measure of brightness.
    const std::vector<BYTE> file = TinyDng{.width = 40, .height = 24, .red = 20000, .green = 20000, .blue = 20000, .ramp = true}.Bytes();
    const std::unique_ptr<IRAW> raw = OpenRAW(file.data(), file.size());
    ASSERT_TRUE(raw);
    OndixGDI::CLtBitmap plain;
    ASSERT_TRUE(raw->Develop(plain));
    // The mean of the three samples.
    const auto brightness = [](const Kernel::CBaseBitmap& b) { return (MeanSample(b, 0) + MeanSample(b, 1) + MeanSample(b, 2)) / 3; };
    const double plainBrightness = brightness(plain);
    // The plain brightness is the divisor of every share below, so the test cannot go on with
    // zero.
    ASSERT_GT(plainBrightness, 0);

    // Each case develops the same opened file again with one setting changed.
    const struct {
        // The bounds are shares of the plain brightness and are wide on purpose where exposure
        // changes: one stop need not double the developed samples, so 1.15 to 2.1 is accepted. The
        // first case changes nothing and must come within one per cent, which shows that
        // developments repeat.
        const char* what;
        std::function<void(IRAW&)> set;
        int bitsPerPixel;
        double brightnessAtLeast; // as a share of the plain development's
        double brightnessAtMost;
    } cases[] = {
        {"defaults again", [](IRAW&) {}, 48, 0.99, 1.01},
        {"a stop brighter", [](IRAW& r) { r.SetExposure(1); }, 48, 1.15, 2.1},
        {"two stops darker", [](IRAW& r) { r.SetExposure(-2); }, 48, 0.2, 0.6},
        {"black point raised", [](IRAW& r) { r.SetBlackPoint(100); }, 48, 0, 0.99},
    };
    for (const auto& c : cases) {
        // Opened anew for each case, so a setting from one cannot carry over into the next.
        const std::unique_ptr<IRAW> again = OpenRAW(file.data(), file.size());
        c.set(*again);
        OndixGDI::CLtBitmap developed;
        ASSERT_TRUE(again->Develop(developed)) << c.what;
        EXPECT_EQ(developed.GetBitsPerPixel(), c.bitsPerPixel) << c.what;
        const double share = brightness(developed) / plainBrightness;
        EXPECT_GE(share, c.brightnessAtLeast) << c.what;
        EXPECT_LE(share, c.brightnessAtMost) << c.what;
    }

    // One opened file develops again and again: 8 bits a channel, then 16 and a stop brighter.
    raw->SetOutputBits(8);
    OndixGDI::CLtBitmap eight;
    ASSERT_TRUE(raw->Develop(eight));
    EXPECT_EQ(eight.GetBitsPerPixel(), 24);
    // Settings stay in force from one development to the next, so the depth must be put back: the
    // brightness is measured on 16-bit samples.
    raw->SetOutputBits(16);
    raw->SetExposure(1);
    OndixGDI::CLtBitmap brighter;
    ASSERT_TRUE(raw->Develop(brighter));
    EXPECT_EQ(brighter.GetBitsPerPixel(), 48);
    EXPECT_GT(brightness(brighter), 1.15 * plainBrightness);
}
