// The CMYK mapper through a profile the test makes, and the ink formula when the profile
// cannot be used.
#include "platform/gdi/colour/testing/TestProfiles.h"

#include "platform/common/OCMessage.h"
#include "platform/gdi/colour/CMYKMapper.h"
#include "platform/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using OndixGDI::CCMYK_Mapper;

// The mapper is one shared instance, so whatever a test sets on it would leak into the next one.
// The destructor puts back the empty profile and the empty handler.
struct CMYKMapperTest : ::testing::Test {
    ScratchFolder folder{"cmyk-mapper"};
    std::vector<std::string> messages;
    CCMYK_Mapper& mapper = CCMYK_Mapper::Instance();

    CMYKMapperTest()
    {
        // The handler captures this fixture, so it must be removed before the fixture goes away.
        OCSetMessageHandler([this](OCMessageKind, std::string_view text) { messages.emplace_back(text); });
    }
    ~CMYKMapperTest() override
    {
        mapper.SetProfile({});
        OCSetMessageHandler({});
    }
};

TEST_F(CMYKMapperTest, AProfileMapsWhiteToNoInkAndMidGreyBackWithinFourLevelsInBothDepths)
{
    const std::string press = (folder / "press.icc").string();
    ASSERT_TRUE(SaveTestCmykProfile(press));
    mapper.SetProfile(press);
    ASSERT_TRUE(mapper.UsesProfile());

    // Two BGRA pixels, white and mid grey, with unequal alphas so that a mixed-up or dropped alpha
    // shows.
    const BYTE bgra[8] = {255, 255, 255, 200, 128, 128, 128, 9};
    BYTE cmyka[10], back[8];
    ASSERT_TRUE(mapper.BgraToCmyka(bgra, cmyka, 2, 8));
    for (int i = 0; i < 4; ++i) EXPECT_LE(cmyka[i], 1) << "white takes no ink";
    EXPECT_EQ(cmyka[4], 200);
    // A CMYKA pixel takes five bytes, so the grey starts at index 5. By the test profile's formula
    // each colour ink is near (1 - 128/255) / 0.85 = 0.59, about 149 of 255.
    EXPECT_GT(cmyka[5] + cmyka[6] + cmyka[7] + cmyka[8], 100) << "grey takes ink";
    ASSERT_TRUE(mapper.CmykaToBgra(cmyka, back, 2, 8));
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(back[i], bgra[i], 4) << i;

    // Multiplying by 257 widens 8 bits to 16 exactly (255 * 257 = 65535). Dividing by 257 below
    // lets the same tolerance of four levels apply.
    const WORD wideBgra[4] = {128 * 257, 128 * 257, 128 * 257, 65535};
    WORD wideCmyka[5], wideBack[4];
    ASSERT_TRUE(mapper.BgraToCmyka(reinterpret_cast<const BYTE*>(wideBgra), reinterpret_cast<BYTE*>(wideCmyka), 1, 16));
    ASSERT_TRUE(mapper.CmykaToBgra(reinterpret_cast<const BYTE*>(wideCmyka), reinterpret_cast<BYTE*>(wideBack), 1, 16));
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(wideBack[i] / 257.0, wideBgra[i] / 257.0, 4) << i;

    EXPECT_FALSE(mapper.BgraToCmyka(bgra, cmyka, 1, 12)) << "no such depth";
    EXPECT_TRUE(messages.empty());
}

TEST_F(CMYKMapperTest, AProfileThatCannotBeUsedIsReportedOnceAndTheInkFormulaMaps)
{
    const std::string rgbOnly = (folder / "adobe.icc").string();
    ASSERT_TRUE(SaveAdobeRgbProfile(rgbOnly));
    // One file is a valid profile of the wrong colour space, the other does not exist; both must
    // end in the same fallback.
    for (const std::string& name : {rgbOnly, (folder / "missing.icc").string()}) {
        SCOPED_TRACE(name);
        messages.clear();
        mapper.SetProfile(name);
        EXPECT_FALSE(mapper.UsesProfile());
        struct Case {
            BYTE b, g, r;
            BYTE c, m, y, k;
        };
        // The expected inks follow k = 255 - max(r, g, b), and each colour ink is what is left:
        // for r 255, g 155, b 55, k is 0 and c, m, y are 0, 100, 200.
        for (const Case& c : {Case{0, 0, 255, 0, 255, 255, 0}, Case{255, 255, 255, 0, 0, 0, 0}, Case{0, 0, 0, 0, 0, 0, 255},
                              Case{55, 155, 255, 0, 100, 200, 0}, Case{100, 100, 100, 0, 0, 0, 155}}) {
            const BYTE bgra[4] = {c.b, c.g, c.r, 77};
            BYTE cmyka[5], back[4];
            ASSERT_TRUE(mapper.BgraToCmyka(bgra, cmyka, 1, 8));
            EXPECT_EQ((std::vector<int>(cmyka, cmyka + 5)), (std::vector<int>{c.c, c.m, c.y, c.k, 77}));
            ASSERT_TRUE(mapper.CmykaToBgra(cmyka, back, 1, 8));
            EXPECT_EQ((std::vector<int>(back, back + 4)), (std::vector<int>(bgra, bgra + 4)));
        }
        const BYTE overInked[5] = {200, 0, 0, 200, 255};
        BYTE rgb[4];
        ASSERT_TRUE(mapper.CmykaToBgra(overInked, rgb, 1, 8));
        // Cyan and black together exceed full ink. The factors multiply instead of subtracting, so
        // red is 55 * 55 / 255 = 11 and cannot go below zero.
        EXPECT_EQ(rgb[2], (255 - 200) * (255 - 200) / 255);
        // Setting the profile and the eleven conversions after it give one message between them.
        EXPECT_EQ(messages.size(), 1u);
    }
}

} // namespace
