/*
 * Tests that two preset functions fill a UISettings record with the expected names, palettes and
 * switches, and that both take colours, docking and bar theme from the preferences and main window
 * present at the call. The fixture writes known preferences before each test; a test then makes a
 * fresh record, applies a preset and compares fields. Values a preset should leave alone are
 * checked as well, either as the record's defaults or as a number planted beforehand.
 */
#include "src/commands/corvane/CorvanePresets.h"

#include "src/corvane/engine/ClanIds.h"
#include "src/settings/Preferences.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/bars/XTPMDIFrameWnd.h"
#include "platform/ui/bars/XTPPaintManager.h"

#include <gtest/gtest.h>

using OndixCorvane::UISettings;

namespace {

struct Presets : ::testing::Test {
    void SetUp() override
    {
        // Layer and mask colours all differ, so a preset that read the wrong pair would fail the
        // colour checks. Writing them before each test also undoes the docking change that one
        // test makes.
        GetPreferences().SetForeColour(0x123456, -1);
        GetPreferences().SetBackColour(0x654321, -1);
        GetPreferences().SetMaskForegroundColour(0xAAAAAA);
        GetPreferences().SetMaskBackgroundColour(0xBBBBBB);
        GetPreferences().SetExpandFullBar(true);
    }
};

} // namespace

TEST_F(Presets, QuenvelIsTheFullWorkspaceWithItsOwnProfiles)
{
    UISettings settings;
    settings.m_nBarOption = 17; // no main window: kept
    SetQuenvelUISettings(settings);
    EXPECT_EQ(settings.m_nBarOption, 17);
    EXPECT_EQ(settings.m_nHelpId, 75);
    EXPECT_EQ(settings.m_strTitle, "Quenvel");
    EXPECT_EQ(settings.m_strSettingsName, "Quenvel");
    EXPECT_EQ(settings.m_strRegistrySection, "Quenvel");
    EXPECT_EQ(settings.m_strProfileExt, ".qzl");
    EXPECT_EQ(settings.m_strProfileFilter, "Quenvel Profile (*.qzl)|*.qzl||");
    EXPECT_EQ(settings.m_Palettes, std::vector<GUID>{OndixCorvane::kFavouritesClan});
    EXPECT_TRUE(settings.AnyTools());
    // Flags expected on are joined with && and flags expected off with ||, so one wrong flag is
    // enough to fail its line.
    EXPECT_TRUE(settings.m_bHistogramButton && settings.m_bHistogramPanel);
    EXPECT_FALSE(settings.m_bMaskButton || settings.m_bDeleteButton || settings.m_bDragPanels);
    EXPECT_TRUE(settings.m_bMaskGroups && settings.m_bReplaceProfile && settings.m_bSaveDisabled);
    EXPECT_TRUE(settings.m_bSerialRender && settings.m_bImageCache && settings.m_bAddTemporary);
    EXPECT_FALSE(settings.m_bGalleryLayout || settings.m_bMediaList || settings.m_bFlyingIcons);
    EXPECT_EQ(settings.m_nPaletteRows, 1);
    EXPECT_EQ(settings.m_nPaletteStyle, 2);
    EXPECT_TRUE(settings.m_bNoLivePreview); // the record's default
}

TEST_F(Presets, FilterGalleryIsTheWorkspaceWithoutTools)
{
    UISettings settings;
    SetFilterGalleryUISettings(settings);
    EXPECT_EQ(settings.m_nHelpId, 130);
    EXPECT_EQ(settings.m_strTitle, "Filter Gallery");
    EXPECT_EQ(settings.m_strSettingsName, "Filter Gallery");
    EXPECT_EQ(settings.m_strRegistrySection, "");
    EXPECT_EQ(settings.m_strProfileExt, ".crf"); // the library's default
    EXPECT_EQ(settings.m_Palettes, std::vector<GUID>{OndixCorvane::kGalleryEffectsClan});
    EXPECT_FALSE(settings.AnyTools());
    EXPECT_FALSE(settings.m_bHistogramButton || settings.m_bHistogramPanel || settings.m_bMaskButton);
    EXPECT_FALSE(settings.m_bMaskGroups || settings.m_bPalettes || settings.m_bAddTemporary);
    EXPECT_TRUE(settings.m_bGalleryLayout && settings.m_bAddReplaceDialog && settings.m_bKeepImageParams);
    EXPECT_FALSE(settings.m_bColourFormatTest);
    EXPECT_TRUE(settings.m_bDeleteButton && settings.m_bDragPanels); // the record's defaults
    EXPECT_EQ(settings.m_nPaletteRows, 2);
}

TEST_F(Presets, BothTakeTheLayerColoursAndTheDockingPreference)
{
    using Preset = void (*)(UISettings&);
    for (Preset preset : {Preset(SetQuenvelUISettings), Preset(SetFilterGalleryUISettings)}) {
        // A new record for each preset, so the second cannot pass on values left by the first.
        UISettings settings;
        preset(settings);
        EXPECT_EQ(settings.m_clrForeground, 0x123456u); // the layer's, not the mask's
        EXPECT_EQ(settings.m_clrBackground, 0x654321u);
        EXPECT_EQ(settings.m_nFarmOption, 1);
        EXPECT_EQ(settings.m_clrViewBack, 0x9F9F9Fu);
        EXPECT_EQ(settings.m_clrHistogram, 0x9F9F9Fu);
    }
    // The preset reads the preference when it is called, so the switch is turned off before the
    // next record is filled.
    GetPreferences().SetExpandFullBar(false);
    UISettings settings;
    SetQuenvelUISettings(settings);
    EXPECT_EQ(settings.m_nFarmOption, 0);
}

TEST_F(Presets, TheCommandBarThemeComesFromTheMainWindowsBars)
{
    CWinApp app("PresetsTest");
    CXTPMDIFrameWnd frame;
    app.m_pMainWnd = &frame;
    UISettings settings;
    settings.m_nBarOption = 17;
    SetFilterGalleryUISettings(settings);
    EXPECT_EQ(settings.m_nBarOption, 17); // a main window without bars: kept

    // An ASSERT, because the comparison below goes through the bars and would have nothing to read
    // without them.
    ASSERT_TRUE(frame.InitCommandBars());
    SetFilterGalleryUISettings(settings);
    EXPECT_EQ(settings.m_nBarOption, frame.GetCommandBars()->GetPaintManager()->GetCurrentTheme());
    // The frame is destroyed before the application object, being declared after it, so the
    // pointer is cleared while both still exist.
    app.m_pMainWnd = nullptr;
}
