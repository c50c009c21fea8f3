// Brightness/Contrast: the modern arithmetic bends curves that keep black and white, the
// legacy one shifts and stretches linearly and clips; an archive written before the choice
// existed reads as legacy (it was drawn so), the current form keeps the choice.
#include "platform/afx/File.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/tests/FilterTestSupport.h"
#include "platform/schema/OCFF.h"

#include <gtest/gtest.h>

#include <array>

namespace {
// Both ends, the middle and a level on either side of it; the length also sets the bitmap's width
// and the size of each expected row.
constexpr std::array<unsigned, 5> kBcLevels = {0, 64, 128, 200, 255};
}

TEST(BrightnessContrast, ModernCurvesKeepBlackAndWhiteWhileLegacyShiftsStretchesAndClips)
{
    struct Case {
        const char* name;
        int brightness, contrast;
        bool modern;
        std::array<int, kBcLevels.size()> expected;
    };
    // The legacy rows are straight lines with clipping: brightness 50 adds about 64, so 64 becomes
    // 128 and 200 would be 264 and stops at 255. Legacy contrast 50 stretches distances from 128
    // almost twofold, taking 64 to 2, and -100 flattens every level to 128. In the modern rows 0
    // and 255 stay put, even at -100.
    const Case cases[] = {
        {"modern brighter", 50, 0, true, {0, 108, 166, 219, 255}},
        {"legacy brighter", 50, 0, false, {64, 128, 192, 255, 255}},
        {"modern darker", -50, 0, true, {0, 31, 90, 177, 255}},
        {"legacy darker", -50, 0, false, {0, 0, 64, 136, 191}},
        {"modern more contrast", 0, 50, true, {0, 39, 128, 225, 255}},
        {"legacy more contrast", 0, 50, false, {0, 2, 128, 255, 255}},
        {"modern least contrast", 0, -100, true, {0, 101, 128, 159, 255}},
        {"legacy least contrast", 0, -100, false, {128, 128, 128, 128, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBrightnessContrastParams params;
        params.m_brightness = c.brightness;
        params.m_contrast = c.contrast;
        params.m_modern = c.modern;
        // One pixel per level in a single row, so x indexes the level, the pixel and the expected
        // value alike.
        auto bitmap = MakeBitmap(int(kBcLevels.size()), 1, 32, Kernel::ColourOrder::BGR);
        for (size_t x = 0; x < kBcLevels.size(); ++x) {
            for (int channel = 0; channel < 3; ++channel) SetSample(*bitmap, int(x), 0, kBcLevels[x], channel);
            SetSample(*bitmap, int(x), 0, 255, 3);
        }
        ASSERT_TRUE(params.CreateFilter()->Do(bitmap.get()));
        // Every colour channel is checked because all three were given the same level; the
        // tolerance of 1 allows for rounding.
        for (size_t x = 0; x < kBcLevels.size(); ++x)
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_NEAR(int(SampleAt(*bitmap, int(x), 0, channel)), c.expected[x], 1) << kBcLevels[x];
    }
}

TEST(BrightnessContrast, AnOlderArchiveReadsAsLegacyAndTheCurrentFormKeepsTheFlag)
{
    // Written by hand in the older order: schema, muted flag, brightness, contrast, and nothing
    // after that for the choice of arithmetic.
    CMemFile older;
    {
        CArchive ar(&older, CArchive::store);
        int schema = 10, brightness = 30, contrast = -20;
        bool muted = false;
        OCFF::SerializeSchema(ar, schema);
        OCFF::Serialize(ar, muted);
        OCFF::Serialize(ar, brightness);
        OCFF::Serialize(ar, contrast);
    }
    CBrightnessContrastParams read;
    {
        // The writing archive has been closed by its own block, so Detach hands over the complete
        // bytes.
        CMemFile file(older.Detach());
        CArchive ar(&file, CArchive::load);
        read.Serialize(ar);
    }
    EXPECT_EQ(read.m_brightness, 30);
    EXPECT_EQ(read.m_contrast, -20);
    EXPECT_FALSE(read.m_modern) << "drawn linearly when it was written";

    CBrightnessContrastParams legacy;
    legacy.m_brightness = -40;
    legacy.m_modern = false;
    CMemFile current;
    {
        // This time the parameters write themselves, so the test covers the current form in both
        // directions.
        CArchive ar(&current, CArchive::store);
        legacy.Serialize(ar);
    }
    CMemFile file(current.Detach());
    CArchive ar(&file, CArchive::load);
    CBrightnessContrastParams back;
    back.Serialize(ar);
    EXPECT_TRUE(back.IsEqual(legacy));
    // Checked apart from IsEqual, so the test does not depend on that comparison taking the flag
    // into account.
    EXPECT_FALSE(back.m_modern);
}
