// The rules of the preference pages, without widgets.
#include "platform/common/OCRegistry.h"
#include "platform/testing/ScratchFolder.h"
#include "src/dialogs/preferences/GeneralPreferencesModel.h"
#include "src/dialogs/preferences/LayoutPreferencesModel.h"
#include "src/dialogs/preferences/PluginsPreferencesModel.h"
#include "src/dialogs/preferences/TransparencyPreferencesModel.h"
#include "src/dialogs/preferences/UIPreferencesModel.h"
#include "src/dialogs/preferences/UndoPreferencesModel.h"

#include <gtest/gtest.h>

namespace {

// Counts the calls and keeps the last units and snap colour sent. The units start at -1 because 0
// is a real unit code, so a 0 found later proves that a call came.
struct RecordingViews : IPreferenceViews {
    int redraws = 0;
    int gridApplies = 0;
    int units = -1;
    COLORREF snapColour = 0;
    void RedrawAll() override { ++redraws; }
    void ApplyGrids(int u, COLORREF snap, COLORREF, int) override
    {
        ++gridApplies;
        units = u;
        snapColour = snap;
    }
};

// Holds the theme and glass in memory and logs each SetTheme call, so a test can tell whether a
// theme was applied again with the same value. Assigning the theme field directly changes what the
// model will read without adding to the log.
struct FakeTheme : IUIThemeSettings {
    int theme = 2;
    bool glass = true;
    std::vector<int> applied;
    int GetTheme() const override { return theme; }
    void SetTheme(int t) override
    {
        theme = t;
        applied.push_back(t);
    }
    bool GetGlass() const override { return glass; }
    void SetGlass(bool g) override { glass = g; }
};

} // namespace

TEST(UndoPreferencesModel, TakesThePreferencesKeepsTheCountInRangeAndWritesBoth)
{
    CPreferences preferences;
    preferences.SetUndoEnabled(true);
    preferences.SetUndoSteps(40);
    CUndoPreferencesModel model(preferences);
    EXPECT_EQ(model.m_steps, 40);
    // Both limits and the first number beyond each: 1 and 99 pass, 0 and 100 fail.
    for (auto [steps, valid] : {std::pair{0, false}, {1, true}, {99, true}, {100, false}}) {
        model.m_steps = steps;
        EXPECT_EQ(model.IsStepsValid(), valid) << steps;
    }
    model.m_enabled = false;
    EXPECT_FALSE(model.IsCountEnabled());
    // The count is stored even though undo is off, so turning undo off does not lose it.
    model.m_steps = 50;
    model.OnOK();
    EXPECT_FALSE(preferences.GetUndoEnabled());
    EXPECT_EQ(preferences.GetUndoSteps(), 50);
}

TEST(GeneralPreferencesModel, WritesCursorAndWizardAndShowsTheUpdateCheckOnEveryThirtyDays)
{
    CPreferences preferences;
    preferences.SetBrushCursorStyle(1);
    preferences.SetShowStartupWizard(true);
    CGeneralPreferencesModel model(preferences);
    // The test puts no update setting in the preferences, so on and 30 days are the values the
    // model starts with.
    EXPECT_TRUE(model.m_autoUpdate);
    EXPECT_EQ(model.m_updateDays, 30);
    model.m_brushCursorStyle = 3;
    model.m_startupWizard = false;
    model.OnOK();
    EXPECT_EQ(preferences.GetBrushCursorStyle(), 3);
    EXPECT_FALSE(preferences.GetShowStartupWizard());
    model.m_updateDays = 0;
    EXPECT_FALSE(model.IsDaysValid());
}

TEST(TransparencyPreferencesModel, AStoredSizeOfZeroIsSmallAndStoredAsEightAtOnce)
{
    CPreferences preferences;
    preferences.SetCheckerSize(0);
    RecordingViews views;
    CTransparencyPreferencesModel model(preferences, views);
    EXPECT_EQ(model.GetSizeRow(), 0);
    // The constructor has already written the correction; no OK is needed for it.
    EXPECT_EQ(preferences.GetCheckerSize(), 8);
    preferences.SetCheckerSize(12); // a size of no row shows the first
    EXPECT_EQ(CTransparencyPreferencesModel(preferences, views).GetSizeRow(), 0);
}

TEST(TransparencyPreferencesModel, ChangesShowAtOnceAndCancelBringsBackSizeAndColours)
{
    CPreferences preferences;
    preferences.SetCheckerSize(8);
    preferences.SetCheckerColour1(0xFFFFFF);
    preferences.SetCheckerColour2(0xCCCCCC);
    RecordingViews views;
    CTransparencyPreferencesModel model(preferences, views);
    model.SetSizeRow(2);
    EXPECT_EQ(preferences.GetCheckerSize(), 32);
    EXPECT_EQ(views.redraws, 1);
    // Index 1 is the second colour. Each change writes its preference and asks for one redraw.
    model.SetColour(1, 0x0000FF);
    EXPECT_EQ(preferences.GetCheckerColour2(), 0x0000FFu);
    EXPECT_EQ(views.redraws, 2);

    // Three values go back with a single redraw, which takes the count from 2 to 3.
    model.OnCancel();
    EXPECT_EQ(preferences.GetCheckerSize(), 8);
    EXPECT_EQ(preferences.GetCheckerColour1(), 0xFFFFFFu);
    EXPECT_EQ(preferences.GetCheckerColour2(), 0xCCCCCCu);
    EXPECT_EQ(views.redraws, 3);
}

TEST(LayoutPreferencesModel, AUnitChangeRelabelsAndShowsInTheViewsButOnlyEditsAndOkStore)
{
    CPreferences preferences;
    // The stored unit code and the list row are different numbers: code 7 is row 0, and row 2 is
    // code 0. The checks below use rows for the model's list and codes for the views and the
    // preferences.
    preferences.SetUnits(7);
    preferences.SetSnapgridSpacingX(10.0f);
    preferences.SetSnapgridColour(0xFF0000);
    RecordingViews views;
    CLayoutPreferencesModel model(preferences, views);
    EXPECT_EQ(model.GetUnitRow(), 0);
    EXPECT_EQ(model.GetSpacingKind(), CLayoutPreferencesModel::kWholeNumbers);

    model.SetUnitRow(2); // centimetres
    EXPECT_EQ(model.GetSpacingKind(), CLayoutPreferencesModel::kThreeDecimals);
    EXPECT_EQ(model.GetUnitLabel(), "cm");
    EXPECT_EQ(views.units, 0);
    EXPECT_EQ(preferences.GetUnits(), 7) << "a unit change alone is not stored";
    // Like the unit, the new colour goes to the views and waits in the model; the preference still
    // holds the old one.
    model.SetSnapColour(0x00FF00);
    EXPECT_EQ(views.snapColour, 0x00FF00u);
    EXPECT_EQ(preferences.GetSnapgridColour(), 0xFF0000u);

    CLayoutPreferencesModel::Values values = model.GetValues();
    values.spacingX = 2.5f;
    // An edit stores all that is pending, not just the new spacing: the unit and the snap colour
    // chosen earlier reach the preferences with it.
    model.OnEditsChanged(values);
    EXPECT_EQ(preferences.GetUnits(), 0);
    EXPECT_FLOAT_EQ(preferences.GetSnapgridSpacingX(), 2.5f);
    EXPECT_EQ(preferences.GetSnapgridColour(), 0x00FF00u);

    // Cancel goes back to what the model found when it was made, although the edit has been stored
    // since, and sends unit code 7 to the views again.
    model.OnCancel();
    EXPECT_EQ(preferences.GetUnits(), 7);
    EXPECT_FLOAT_EQ(preferences.GetSnapgridSpacingX(), 10.0f);
    EXPECT_EQ(preferences.GetSnapgridColour(), 0xFF0000u);
    EXPECT_EQ(views.units, 7);
}

TEST(UIPreferencesModel, FlyoutStylesMapToRowsAndAnUnknownOneIsSavedAsNone)
{
    // Style 0 is roll, in row 1, and does not mean no animation, which has its own value 0x100000.
    // 0x20000 belongs to no row and falls back to row 0.
    for (auto [style, row] : {std::pair{0x100000, 0}, {0, 1}, {0x40000, 2}, {0x80000, 3}, {0x20000, 0}})
        EXPECT_EQ(CUIPreferencesModel::FlyoutRow(style), row) << style;
    CPreferences preferences;
    preferences.SetFlyoutStyle(0x20000);
    FakeTheme theme;
    CUIPreferencesModel model(preferences, theme);
    EXPECT_EQ(model.m_flyoutRow, 0);
    // OK writes the style of the row shown, not the one that was read: 0x20000 is shown as row 0,
    // and row 0 is written as 0x100000. OK without any edit therefore replaces an unknown style.
    model.OnOK();
    EXPECT_EQ(preferences.GetFlyoutStyle(), 0x100000);
}

TEST(UIPreferencesModel, ASchemeAppliesAtOnceOkKeepsItAndCancelTakesItBack)
{
    CPreferences preferences;
    FakeTheme theme;
    theme.theme = 9; // not a scheme: shown as the first
    CUIPreferencesModel shown(preferences, theme);
    EXPECT_EQ(shown.GetTheme(), 0);

    theme.theme = 2;
    CUIPreferencesModel model(preferences, theme);
    model.ChooseTheme(4);
    // Only the choice of 4 is logged, so making the two models applied nothing, not even the
    // fallback to scheme 0.
    EXPECT_EQ(theme.applied, (std::vector<int>{4}));
    // The glass flag is a plain field of the model and reaches the theme only with OK, unlike the
    // scheme.
    model.m_glass = false;
    model.m_recentFiles = 17;
    EXPECT_FALSE(model.IsRecentFilesValid());
    model.m_recentFiles = 16;
    model.OnOK();
    EXPECT_EQ(theme.applied.size(), 1u) << "the scheme was applied already";
    EXPECT_FALSE(theme.glass);
    EXPECT_EQ(preferences.GetMRUFiles(), 16);

    // OK does not move the point that Cancel returns to: it is still 2, the theme found when this
    // model was made.
    model.OnCancel();
    EXPECT_EQ(theme.theme, 2);
}

TEST(PluginsPreferencesModel, ReadsTheFolderAndOkWritesIt)
{
    ScratchFolder folder;
    OCRegistry registry(folder / "user.xml", false);
    CPluginsPreferencesModel empty(&registry);
    EXPECT_EQ(empty.m_folder, "");
    registry.Set("Directories", "PluginRootDir", "/opt/plugins");
    // m_folder is filled when a model is made, so a new one is needed to see the folder just set.
    CPluginsPreferencesModel model(&registry);
    EXPECT_EQ(model.m_folder, "/opt/plugins");
    model.m_folder = "/home/me/plugins";
    model.OnOK();
    EXPECT_EQ(registry.GetString("Directories", "PluginRootDir"), "/home/me/plugins");
}
