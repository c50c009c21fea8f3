// Colour transforms over profiles the tests make: the screen through an AdobeRGB monitor
// profile, soft proofing through a CMYK profile, RGB to CMYK and back, profile look-up and
// refused profiles.
#include "platform/gdi/colour/testing/TestProfiles.h"

#include "platform/common/OCMessage.h"
#include "platform/gdi/colour/ColourTransform.h"
#include "platform/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

namespace {

using OndixGDI::CGDIColourTransform;

// Saves both profiles afresh for each test and collects the messages reported while it runs.
struct ColourTransformTest : ::testing::Test {
    ScratchFolder folder{"colour-transform"};
    // Both paths are built from folder, which must stay declared before them because members are
    // initialised in declaration order.
    std::string adobe = (folder / "AdobeRGB1998.icc").string();
    std::string cmyk = (folder / "press.icc").string();
    std::vector<std::string> messages;

    ColourTransformTest()
    {
        // EXPECT rather than ASSERT, since a fatal assertion returns from the function and cannot
        // be used in a constructor.
        EXPECT_TRUE(SaveAdobeRgbProfile(adobe));
        EXPECT_TRUE(SaveTestCmykProfile(cmyk));
        OCSetMessageHandler([this](OCMessageKind, std::string_view text) { messages.emplace_back(text); });
    }
    ~ColourTransformTest() override { OCSetMessageHandler({}); }

    // One BGRA pixel through the screen transform.
    static std::array<int, 4> Screen(CGDIColourTransform& transform, int r, int g, int b)
    {
        // Takes red, green, blue but stores them in BGRA order; the result is turned back to RGBA.
        // Alpha 77 is a marker that shows whether the transform leaves it alone.
        BYTE pixel[4] = {BYTE(b), BYTE(g), BYTE(r), 77};
        EXPECT_TRUE(transform.TransformBitmap2BGR(pixel, 1, 1, 4, 8));
        return {pixel[2], pixel[1], pixel[0], pixel[3]};
    }
};

TEST_F(ColourTransformTest, AnAdobeRgbScreenShowsSrgbRedDarkerInEightAndSixteenBits)
{
    Kernel::CPtr<CGDIColourTransform> transform(new CGDIColourTransform);
    transform->SetDestinationProfile(adobe, false);
    const std::array<int, 4> red = Screen(*transform, 255, 0, 0);
    // In linear light sRGB red is about 0.715 of AdobeRGB's red with almost none of the other two.
    // Encoded with gamma 563/256 that is 0.715^(256/563) * 255, or about 219.
    EXPECT_NEAR(red[0], 219, 2);
    EXPECT_LE(red[1], 2);
    EXPECT_LE(red[2], 2);
    EXPECT_EQ(red[3], 77) << "alpha is kept";

    WORD wide[4] = {0, 0, 65535, 65535};
    ASSERT_TRUE(transform->TransformBitmap2BGR(reinterpret_cast<BYTE*>(wide), 1, 1, 8, 16));
    EXPECT_NEAR(wide[2] / 257.0, 219, 2);
    // Two pixels of four 16-bit channels need 16 bytes a row, but the stride is 8.
    EXPECT_FALSE(transform->TransformBitmap2BGR(reinterpret_cast<BYTE*>(wide), 2, 1, 8, 16)) << "a stride short of the row";
}

TEST_F(ColourTransformTest, ACmykSoftProofDullsSaturatedBlueAndKeepsWhite)
{
    // The CMYK profile can be set as the proof target or as the destination itself; both routes
    // must show the press's limits.
    for (bool asDestination : {false, true}) {
        Kernel::CPtr<CGDIColourTransform> transform(new CGDIColourTransform);
        if (asDestination) transform->SetDestinationProfile(cmyk, true);
        else transform->SetTargetProfile(cmyk);
        const std::array<int, 4> blue = Screen(*transform, 0, 0, 255), white = Screen(*transform, 255, 255, 255);
        // Plain blue has no red or green. By the profile's ink model full cyan and magenta still
        // leave 0.15 of each, about 38 + 38 = 76, so a sum over 40 shows that the inks took part.
        EXPECT_GT(blue[0] + blue[1], 40) << asDestination;
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(white[i], 255, 2) << asDestination;
    }
}

TEST_F(ColourTransformTest, RgbGoesToCmykAndBack)
{
    Kernel::CPtr<CGDIColourTransform> transform(new CGDIColourTransform);
    transform->SetLogColSpaceCmyk(cmyk);
    // Packed RGB without alpha, three bytes a pixel, against four ink bytes.
    const BYTE rgb[6] = {255, 255, 255, 128, 128, 128};
    BYTE inks[8], back[6];
    ASSERT_TRUE(transform->RgbToCmyk(rgb, inks, 2));
    for (int i = 0; i < 4; ++i) EXPECT_LE(inks[i], 1) << "white takes no ink";
    ASSERT_TRUE(transform->CmykToRgb(inks, back, 2));
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(back[i], rgb[i], 4) << i;
}

TEST_F(ColourTransformTest, BgraGoesIntoTheDestinationsSpaceOnlyWhenItIsThatSpace)
{
    const BYTE bgra[8] = {255, 255, 255, 9, 0, 0, 255, 9}; // white, sRGB red
    Kernel::CPtr<CGDIColourTransform> press(new CGDIColourTransform);
    press->SetDestinationProfile(cmyk, true);
    BYTE inks[8] = {};
    ASSERT_TRUE(press->ConvertToDestination(bgra, inks, 2, true));
    for (int i = 0; i < 4; ++i) EXPECT_LE(inks[i], 1) << "white takes no ink";
    // The second pixel's inks start at index 4, so 5 and 6 are magenta and yellow. The model asks
    // for nearly full ink of both, a sum near 510.
    EXPECT_GT(inks[5] + inks[6], 300) << "red is magenta and yellow";
    // Recognisable values, so the check after the refused call can tell that the output was not
    // written.
    BYTE rgb[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(press->ConvertToDestination(bgra, rgb, 2, false)) << "a CMYK destination gives no RGB";
    EXPECT_EQ(rgb[0], 1);

    Kernel::CPtr<CGDIColourTransform> wide(new CGDIColourTransform);
    wide->SetDestinationProfile(adobe, false);
    ASSERT_TRUE(wide->ConvertToDestination(bgra, rgb, 2, false));
    EXPECT_GE(rgb[0] + rgb[1] + rgb[2], 3 * 254) << "white stays white";
    // Red lands near 219, as on the AdobeRGB screen; a value of 255 would mean that the pixel was
    // copied unconverted.
    EXPECT_LT(rgb[3], 230) << "sRGB red is less saturated in AdobeRGB";
    EXPECT_FALSE(CGDIColourTransform().ConvertToDestination(bgra, rgb, 2, false)) << "no destination";
}

TEST_F(ColourTransformTest, ProfilesAreFoundByNameAndStandInAndAbsolutePath)
{
    std::filesystem::create_directories(folder / "colord");
    ASSERT_TRUE(SaveAdobeRgbProfile(folder / "colord" / "sRGB.icc"));
    const std::vector<std::filesystem::path> folders = {folder.Path()};
    EXPECT_EQ(OndixGDI::FindColourProfile("press.icc", folders), folder / "press.icc");
    // The name asked for is in no folder; the look-up answers with sRGB.icc from the colord
    // subfolder.
    EXPECT_EQ(OndixGDI::FindColourProfile("sRGB Color Space Profile.icm", folders), folder / "colord" / "sRGB.icc");
    // With no folders to search, an absolute path must still be found.
    EXPECT_EQ(OndixGDI::FindColourProfile(cmyk, {}), folder / "press.icc");
    EXPECT_TRUE(OndixGDI::FindColourProfile("missing.icc", folders).empty());
    // The path does lead to an existing file, since colord was created above. It is refused
    // because a name may not carry directories.
    EXPECT_TRUE(OndixGDI::FindColourProfile("colord/../press.icc", folders).empty()) << "names only";
}

TEST_F(ColourTransformTest, ADamagedOrMissingProfileIsRefusedOnceAndActsAsOff)
{
    const std::string damaged = (folder / "damaged.icc").string();
    std::ofstream(damaged) << "not a profile";
    for (const std::string& name : {damaged, (folder / "missing.icc").string()}) {
        messages.clear();
        // Each round uses a new transform, yet one message is expected for both, so the report
        // must be remembered beyond a single object.
        for (int round = 0; round < 2; ++round) {
            Kernel::CPtr<CGDIColourTransform> transform(new CGDIColourTransform);
            transform->SetDestinationProfile(name, false);
            EXPECT_FALSE(transform->IsUsable());
            BYTE pixel[4] = {0, 0, 255, 255};
            EXPECT_FALSE(transform->TransformBitmap2BGR(pixel, 1, 1, 4, 8));
            // A refused transform leaves the pixels as they were.
            EXPECT_EQ(pixel[2], 255);
        }
        EXPECT_EQ(messages.size(), 1u) << name;
    }
    Kernel::CPtr<CGDIColourTransform> rgbAsCmyk(new CGDIColourTransform);
    // The file is a sound profile but holds RGB data, so it is its role that is refused here.
    rgbAsCmyk->SetLogColSpaceCmyk(adobe);
    EXPECT_FALSE(rgbAsCmyk->IsUsable()) << "an RGB profile is no CMYK space";
}

} // namespace

TEST_F(ColourTransformTest, TilesOnSeveralThreadsShareTheTransformMadeByTheFirst)
{
    Kernel::CPtr<CGDIColourTransform> transform(new CGDIColourTransform);
    transform->SetDestinationProfile(adobe, false);
    // Sized once and not resized later, because the threads hold references to its elements.
    std::vector<std::array<BYTE, 4 * 64>> tiles(8);
    std::vector<std::thread> threads;
    for (auto& tile : tiles) {
        for (size_t i = 0; i < tile.size(); i += 4) tile[i] = 0, tile[i + 1] = 0, tile[i + 2] = 255, tile[i + 3] = 255;
        // Nothing uses the transform before the threads start, so its first use happens on them,
        // possibly on several at once. Each tile is one row of 64 pixels, 256 bytes.
        threads.emplace_back([&transform, &tile] { EXPECT_TRUE(transform->TransformBitmap2BGR(tile.data(), 64, 1, 256, 8)); });
    }
    // All threads must finish before the tiles are read, and a std::thread destroyed while still
    // joinable ends the program.
    for (std::thread& thread : threads) thread.join();
    for (const auto& tile : tiles) EXPECT_EQ(tile, tiles[0]);
    EXPECT_NEAR(tiles[0][2], 219, 2);
}
