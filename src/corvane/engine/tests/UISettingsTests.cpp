/*
 * Pins the values a freshly built UISettings starts with, then the behaviour of its palette list
 * and of AnyTools. Every test builds its own object, so no change carries over. A deliberate
 * change to a default has to be made here too.
 */
#include "src/corvane/engine/ClanIds.h"
#include "src/corvane/engine/UISettings.h"

#include <gtest/gtest.h>

using namespace OndixCorvane;

TEST(UISettings, DefaultsShowTheFullWorkspace)
{
    UISettings settings;
    EXPECT_EQ(settings.m_nHelpId, 242);
    EXPECT_EQ(settings.m_nFlyoutStyle, -1);
    EXPECT_TRUE(settings.m_bCrop && settings.m_bSpot && settings.m_bRedEye && settings.m_bCompare);
    EXPECT_TRUE(settings.m_bHistogramButton);
    EXPECT_FALSE(settings.m_bHistogramPanel || settings.m_bMaskGroups || settings.m_bGalleryLayout);
    EXPECT_EQ(settings.m_strSettingsName, "Corvane");
    EXPECT_EQ(settings.m_strRegistrySection, "Corvane");
    EXPECT_TRUE(settings.m_strTitle.empty());
    EXPECT_EQ(settings.m_nPaletteRows, 2);
    EXPECT_EQ(settings.m_clrViewBack, 0xFFFFFFu);
    EXPECT_EQ(settings.m_clrBackground, 0x000000u);
    EXPECT_EQ(settings.m_pDefaultParams, nullptr);
    // The two texts come from the library's own string table.
    EXPECT_EQ(settings.m_strProfileExt, ".crf");
    EXPECT_EQ(settings.m_strProfileFilter, "Corvane Profile (*.crf)|*.crf||");
    // Vector equality compares order as well as content, so the four clans must be listed in
    // exactly this sequence.
    EXPECT_EQ(settings.m_Palettes, (std::vector<GUID>{kFavouritesClan, kAdjustmentsClan, kEffectsClan, kQuickAddClan}));
    // Pins both the identifier and its text form: braces, hyphens and upper-case digits.
    EXPECT_EQ(kFavouritesClan.ToString(), "{D70E2709-AD78-424A-8B89-E044E3062283}");
    EXPECT_EQ(kQuickAddClan.ToString(), "{57165627-AB2E-42DA-9296-012B361EDE2E}");
}

TEST(UISettings, SetPaletteLeavesExactlyTheOneClan)
{
    UISettings settings;
    // An assertion that ends the test, because the later sizes prove a replacement only if the
    // list began with several clans.
    ASSERT_EQ(settings.m_Palettes.size(), 4u);
    settings.SetPalette(kGalleryEffectsClan);
    EXPECT_EQ(settings.m_Palettes, std::vector<GUID>{kGalleryEffectsClan});
    // Adding appends to what SetPalette left, hence two entries and not one or five.
    settings.AddPalette(kFavouritesClan);
    EXPECT_EQ(settings.m_Palettes.size(), 2u);
    settings.ClearPalettes();
    EXPECT_TRUE(settings.m_Palettes.empty());
}

TEST(UISettings, AnyToolsIsFalseOnlyWithoutCropSpotAndRedEye)
{
    UISettings settings;
    settings.m_bCrop = settings.m_bSpot = false;
    // The red-eye flag is still at its default of true and is enough by itself.
    EXPECT_TRUE(settings.AnyTools());
    settings.m_bRedEye = false;
    EXPECT_FALSE(settings.AnyTools());
}
