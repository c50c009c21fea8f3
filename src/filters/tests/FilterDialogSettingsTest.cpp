// What the filter dialog remembers: its position in "Preferences", and the preview pane's
// state in the panel's section, read only for a panel that restores it, as a 16-bit value.
#include "src/filters/FilterDialogSettings.h"
#include "src/filters/tests/FilterTestRegistry.h"

#include <gtest/gtest.h>

TEST(FilterDialogSettings, ThePositionIsAPointInPreferencesAndAbsentUntilSaved)
{
    FilterTestRegistry registry;
    // An absent position must differ from a stored one at (0, 0), hence the empty optional.
    EXPECT_EQ(FilterDialogSettings::LoadPosition(), std::nullopt);
    // The negative x shows that the sign survives storage.
    FilterDialogSettings::SavePosition(CPoint(-40, 310));
    CPoint stored;
    // Read directly from the registry, so a key or value name changed in both the save and the
    // load would still be noticed.
    ASSERT_TRUE(registry.Get().Get("Preferences", "FilterDlgPosition", stored));
    EXPECT_EQ(stored, CPoint(-40, 310));
    EXPECT_EQ(FilterDialogSettings::LoadPosition(), CPoint(-40, 310));
}

TEST(FilterDialogSettings, ThePaneShowsOnlyWhenARestoringPanelsSectionSaysSo)
{
    // The section id of a panel that has no section.
    constexpr UINT kNone = UINT(-1);
    // In the rows, 0x0200 counts as shown although its low byte is 0, because the low 16 bits are
    // not all zero; 0x10000 leaves those bits at 0 and hides the pane.
    struct Case {
        UINT section;
        bool restores;
        std::optional<DWORD> stored;
        bool shown;
    } cases[] = {
        {FilterTestRegistry::kSectionId, true, 1, true},
        {FilterTestRegistry::kSectionId, true, 0x0200, true},
        {FilterTestRegistry::kSectionId, true, 0x10000, false}, // only the low 16 bits count
        {FilterTestRegistry::kSectionId, true, 0, false},
        {FilterTestRegistry::kSectionId, true, std::nullopt, false},
        {FilterTestRegistry::kSectionId, false, 1, false},
        {kNone, true, 1, false},
    };
    for (const Case& c : cases) {
        // A new registry for each row, so that a value stored by one row cannot answer for the
        // next.
        FilterTestRegistry registry;
        if (c.stored) registry.Get().Set(FilterTestRegistry::kSection, "ShowFilterPreviewWindow", *c.stored);
        EXPECT_EQ(FilterDialogSettings::LoadPaneShown(c.section, c.restores), c.shown)
            << c.section << " " << c.restores << " " << c.stored.value_or(99);
    }
}

TEST(FilterDialogSettings, ThePaneIsSavedAsANumberInTheSectionAndNowhereWithoutOne)
{
    FilterTestRegistry registry;
    // Starts at neither 0 nor 1, so the check passes only if the read really filled it in.
    DWORD value = 7;
    FilterDialogSettings::SavePaneShown(FilterTestRegistry::kSectionId, true);
    ASSERT_TRUE(registry.Get().Get(FilterTestRegistry::kSection, "ShowFilterPreviewWindow", value));
    EXPECT_EQ(value, 1u);
    // Hiding the pane writes a 0 and does not remove the value.
    FilterDialogSettings::SavePaneShown(FilterTestRegistry::kSectionId, false);
    ASSERT_TRUE(registry.Get().Get(FilterTestRegistry::kSection, "ShowFilterPreviewWindow", value));
    EXPECT_EQ(value, 0u);
    // Without a section nothing may be written: the top level still lists Preferences alone and
    // has no loose values.
    FilterDialogSettings::SavePaneShown(UINT(-1), true);
    EXPECT_EQ(registry.Get().GetKeyList(""), std::vector<std::string>{"Preferences"});
    EXPECT_TRUE(registry.Get().GetValueNameList("").empty());
}

// No FilterTestRegistry is created here, so the saves must do nothing and the loads must fall back
// to no position and a hidden pane.
TEST(FilterDialogSettings, WithoutARegistryNothingIsRemembered)
{
    FilterDialogSettings::SavePosition(CPoint(1, 2));
    FilterDialogSettings::SavePaneShown(FilterTestRegistry::kSectionId, true);
    EXPECT_EQ(FilterDialogSettings::LoadPosition(), std::nullopt);
    EXPECT_FALSE(FilterDialogSettings::LoadPaneShown(FilterTestRegistry::kSectionId, true));
}
