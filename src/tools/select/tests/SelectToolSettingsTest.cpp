// The selection tools' registry settings: each value survives a restart, and stored values
// outside their ranges load corrected (each style to its own range).
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/testing/ScratchFolder.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/select/MagicWandMt.h"
#include "src/tools/select/PaintSelectionMt.h"
#include "src/tools/select/QuickLassoMt.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Gives each test its own empty settings store. The variable is set before InitInstance so that
// the registry starts in the scratch folder, and the folder, being a member, is destroyed only
// after the destructor body has closed the registry.
struct SelectToolSettingsTest : ::testing::Test {
    ScratchFolder folder;

    SelectToolSettingsTest()
    {
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
    }
    ~SelectToolSettingsTest() override { OCAppRegistry::ExitInstance(); }
    static OCRegistry& Registry() { return *OCAppRegistry::UserRegistry(); }
};

} // namespace

TEST_F(SelectToolSettingsTest, EveryStandardSelectionStyleSurvivesARestart)
{
    // Saving and loading use two separate tool objects, so a value can reach the second only
    // through the registry.
    for (int style = CQuickLassoMt::kNormal; style <= CQuickLassoMt::kColumns; ++style) {
        CQuickLassoMt before{int(ID_TOOL_STANDARD_SELECTION)};
        before.SetStyle(style);
        before.SetWidth(40);
        before.SetFeather(7);
        before.SaveDefaultConfiguration();
        CQuickLassoMt after{int(ID_TOOL_STANDARD_SELECTION)};
        after.LoadDefaultConfiguration();
        EXPECT_EQ(after.GetStyle(), style) << "style " << style;
        // The ellipse accepts styles only up to kFixedAspect; for the later ones the test expects
        // kNormal.
        after.SetShape(CQuickLassoMt::kEllipse);
        EXPECT_EQ(after.GetStyle(), style <= CQuickLassoMt::kFixedAspect ? style : CQuickLassoMt::kNormal)
            << "ellipse after style " << style;
        // The height was not set, so 100 is its default beside the stored width of 40.
        EXPECT_EQ(after.GetSize(), CSize(40, 100));
        EXPECT_EQ(after.GetFeather(), 7);
    }
}

TEST_F(SelectToolSettingsTest, StoredValuesOutsideTheirRangesLoadCorrected)
{
    CQuickLassoMt standard{int(ID_TOOL_STANDARD_SELECTION)};
    const std::string section = standard.GetDefaultKey();
    EXPECT_EQ(section, "Preferences\\Lasso");
    // Each value lies outside its range, but the corrections differ: the styles, the width of 0
    // and the height of 30001 fall back to defaults, while the feather of 300 is clamped to 250.
    Registry().Set(section, "Rectangle Style", DWORD(5));
    Registry().Set(section, "Ellipse Style", DWORD(3));
    Registry().Set(section, "Width", DWORD(0));
    Registry().Set(section, "Height", DWORD(30001));
    Registry().Set(section, "Feather", DWORD(300));
    standard.LoadDefaultConfiguration();
    EXPECT_EQ(standard.GetStyle(), CQuickLassoMt::kNormal);
    // The ellipse has its own stored style, which shows only after the shape is switched.
    standard.SetShape(CQuickLassoMt::kEllipse);
    EXPECT_EQ(standard.GetStyle(), CQuickLassoMt::kNormal);
    EXPECT_EQ(standard.GetSize(), CSize(100, 100));
    EXPECT_EQ(standard.GetFeather(), 250);

    CMagicWandMt wand{int(ID_TOOL_MAGICWAND)};
    wand.LoadDefaultConfiguration();
    EXPECT_EQ(wand.GetTolerance(), 31) << "absent values give the defaults";
    // As a DWORD, -4 is 4294967292. The expected 0 therefore shows that the value is read back as
    // signed and raised to the lower limit, not lowered to the upper one.
    Registry().Set(wand.GetDefaultKey(), "Tolerance", DWORD(-4));
    wand.LoadDefaultConfiguration();
    EXPECT_EQ(wand.GetTolerance(), 0);
}

TEST_F(SelectToolSettingsTest, TheSmartSelectionBrushKeepsItsGrowToleranceAndBorderExtent)
{
    CPaintSelectionMt before{int(ID_TOOL_PAINTSELECTION)};
    const std::string section = before.GetDefaultKey();
    EXPECT_EQ(section, "Preferences\\SmartSelectionBrush");
    before.LoadDefaultConfiguration();
    EXPECT_FLOAT_EQ(before.GetGrowTolerance(), 0.5f) << "absent values give the defaults";
    EXPECT_FLOAT_EQ(before.GetBorderExtent(), 0.5f);
    before.SetGrowTolerance(0.25f);
    before.SaveDefaultConfiguration();
    // The fallback of -1 lies outside the range, so a value that was not saved would fail here.
    // The second check shows that the border extent is written even when it was left at its
    // default.
    EXPECT_DOUBLE_EQ(Registry().GetDouble(section, "Grow Tolerance", -1), 0.25);
    EXPECT_DOUBLE_EQ(Registry().GetDouble(section, "Matting", -1), 0.5);
    CPaintSelectionMt after{int(ID_TOOL_PAINTSELECTION)};
    after.LoadDefaultConfiguration();
    EXPECT_FLOAT_EQ(after.GetGrowTolerance(), 0.25f);

    // One value lies above the range and one below, so both limits are tested: 7.0 loads as 1 and
    // -2.0 as 0. Loading into the same tool also shows that it replaces the values already held.
    Registry().SetDouble(section, "Grow Tolerance", 7.0);
    Registry().SetDouble(section, "Matting", -2.0);
    after.LoadDefaultConfiguration();
    EXPECT_FLOAT_EQ(after.GetGrowTolerance(), 1.0f);
    EXPECT_FLOAT_EQ(after.GetBorderExtent(), 0.0f);
}
