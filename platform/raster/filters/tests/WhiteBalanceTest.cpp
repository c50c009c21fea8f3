// White balance: without the grey-world step all controls at 0 leave every pixel as it is;
// saturation moves pixels from their luminance; an archive from before saturation existed reads
// with saturation 0 and the grey-world step on.
#include "platform/afx/File.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/tests/FilterTestSupport.h"
#include "platform/schema/OCFF.h"

#include <gtest/gtest.h>

namespace {

// A reddish picture whose mean is not grey, so the grey-world step would change it.
auto ReddishPicture()
{
    auto bitmap = MakeBitmap(4, 2, 32, Kernel::ColourOrder::BGR);
    // The triples are stored in sample order, so the first number goes to sample 0. The channel
    // means are about 139, 75 and 82, far enough apart for the grey-world step to act.
    const unsigned colours[8][3] = {{200, 40, 30}, {180, 90, 60}, {255, 0, 0}, {0, 0, 0},
                                    {250, 250, 250}, {120, 30, 200}, {90, 160, 20}, {17, 33, 99}};
    for (int i = 0; i < 8; ++i) {
        for (int c = 0; c < 3; ++c) SetSample(*bitmap, i % 4, i / 4, colours[i][c], c);
        SetSample(*bitmap, i % 4, i / 4, 255, 3);
    }
    return bitmap;
}

} // namespace

TEST(WhiteBalance, WithoutGreyWorldZeroControlsKeepEveryPixelAndSaturationMovesFromLuminance)
{
    struct Case {
        bool greyWorld;
        int temperature, tint, saturation;
        // Whether the filter must leave the colours alone. Apart from the first case, each one
        // switches on a single control, so a failure points to that control.
        bool unchanged;
    } cases[] = {{false, 0, 0, 0, true}, {true, 0, 0, 0, false}, {false, 20, 0, 0, false},
                 {false, 0, -20, 0, false}, {false, 0, 0, 50, false}, {false, 0, 0, -100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.greyWorld << " " << c.temperature << " " << c.tint << " " << c.saturation);
        CWhiteBalanceParams params;
        params.m_greyWorld = c.greyWorld;
        params.m_temperature = c.temperature;
        params.m_tint = c.tint;
        params.m_saturation = c.saturation;
        auto before = ReddishPicture(), after = ReddishPicture();
        // A filter has to be created even when every control is at 0, since the result is used
        // without a check.
        ASSERT_TRUE(params.CreateFilter()->Do(after.get()));
        bool same = true;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                for (int ch = 0; ch < 3; ++ch) same &= SampleAt(*before, x, y, ch) == SampleAt(*after, x, y, ch);
        EXPECT_EQ(same, c.unchanged);
        if (c.saturation == -100) {
            // At -100 each pixel falls to its luminance, so its samples agree up to a rounding
            // step of 1.
            for (int x = 0; x < 4; ++x)
                EXPECT_NEAR(int(SampleAt(*after, x, 0, 0)), int(SampleAt(*after, x, 0, 1)), 1) << "no saturation is grey";
        }
    }
}

TEST(WhiteBalance, AnOlderArchiveReadsWithoutSaturationAndWithTheGreyWorldStep)
{
    CMemFile older;
    {
        CArchive ar(&older, CArchive::store);
        // The old form is written by hand: schema 10, the muted flag, temperature and tint, with
        // nothing after them.
        int schema = 10, temperature = 30, tint = -20;
        bool muted = false;
        OCFF::SerializeSchema(ar, schema);
        OCFF::Serialize(ar, muted);
        OCFF::Serialize(ar, temperature);
        OCFF::Serialize(ar, tint);
    }
    CWhiteBalanceParams read;
    // Both fields start away from the expected values, so the test fails if loading merely leaves
    // them alone.
    read.m_saturation = 40;
    read.m_greyWorld = false;
    {
        // The storing archive has gone out of scope by now and flushed its buffer. Detaching the
        // memory earlier could miss the last bytes.
        CMemFile file(older.Detach());
        CArchive ar(&file, CArchive::load);
        read.Serialize(ar);
    }
    EXPECT_EQ(read.m_temperature, 30);
    EXPECT_EQ(read.m_tint, -20);
    EXPECT_EQ(read.m_saturation, 0);
    EXPECT_TRUE(read.m_greyWorld);

    CWhiteBalanceParams plain;
    // -35 and false differ from what an old archive falls back to, so they can only come from the
    // stored fields.
    plain.m_saturation = -35;
    plain.m_greyWorld = false;
    CMemFile current;
    {
        CArchive ar(&current, CArchive::store);
        plain.Serialize(ar);
    }
    CMemFile file(current.Detach());
    CArchive ar(&file, CArchive::load);
    CWhiteBalanceParams back;
    back.Serialize(ar);
    EXPECT_TRUE(back.IsEqual(plain));
    EXPECT_EQ(back.m_saturation, -35);
    EXPECT_FALSE(back.m_greyWorld);
}
