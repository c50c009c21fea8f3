/*
 * Checks reading and writing settings against a user registry set up anew for each test, with the
 * configuration home pointed at a scratch folder. The fixture ends and recreates the registry
 * instance; a test that reopens it compares what was stored, not what one live instance still
 * holds. The tests cover defaults, correction of stored values on reading, round trips for each
 * value type, and folder settings whose value is derived from another setting or path.
 */
#include "src/app/settings/DirectorySettings.h"
#include "src/app/settings/PreferenceSettings.h"

#include "platform/common/OCAppRegistry.h"

#include "platform/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

struct SettingsTest : ::testing::Test {
    ScratchFolder folder{"settings"};
    // The folder member is built before this body runs, so its path exists when the variable is
    // set, and the variable is set before the registry instance is created.
    SettingsTest()
    {
        setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
        Reopen();
    }
    ~SettingsTest() override { OCAppRegistry::ExitInstance(); }
    // Ends the instance and creates another under the same names. Callers use the returned
    // registry, since one fetched earlier belongs to the instance just ended.
    OCRegistry* Reopen()
    {
        OCAppRegistry::ExitInstance();
        OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
        return User();
    }
    OCRegistry* User() { return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUser); }
    // Writes the raw value past WriteSetting, so a test can plant numbers outside a setting's
    // range. A negative one is stored as its unsigned pattern: -1 becomes 0xFFFFFFFF.
    void Store(const IntSetting& s, int value) { User()->Set(s.section.Text(), s.name.Text(), DWORD(value)); }
};

} // namespace

TEST_F(SettingsTest, AnEmptyRegistryOrNoneGivesEveryDefault)
{
    // An empty registry and a null one must behave alike: both give the default.
    const OCRegistry* registries[] = {User(), nullptr};
    for (const OCRegistry* registry : registries) {
        for (const IntSetting& s : AllIntSettings())
            EXPECT_EQ(ReadSetting(registry, s), s.defaultValue) << s.name.Text();
        for (const BoolSetting& s : AllBoolSettings())
            EXPECT_EQ(ReadSetting(registry, s), s.defaultValue) << s.name.Text();
        for (const DoubleSetting& s : AllDoubleSettings())
            EXPECT_EQ(ReadSetting(registry, s), s.defaultValue) << s.name.Text();
        for (const StringSetting& s : AllStringSettings())
            EXPECT_EQ(ReadSetting(registry, s), s.defaultValue) << s.name.Text();
    }
    // Every name is a text of the string table.
    for (const IntSetting& s : AllIntSettings()) EXPECT_FALSE(s.name.Text().empty() || s.section.Text().empty());
    for (const BoolSetting& s : AllBoolSettings()) EXPECT_FALSE(s.name.Text().empty() || s.section.Text().empty());
    EXPECT_EQ(kFloodFillTolerance.section.Text(), "Preferences\\FloodFill");
    EXPECT_EQ(kImageResolution.defaultValue, 0x600000); // 96.0 in 16.16
}

TEST_F(SettingsTest, StoredValuesAreCorrectedOnReading)
{
    // Corrections differ by setting. Pixel grid opacity falls to 100 from either side (150 and
    // -1), flood fill tolerance goes to the nearer end (300 to 255, -5 to 0), a grid spacing of 0
    // or less becomes 10000, and the undo steps come back as stored, even -7.
    struct {
        const IntSetting& setting;
        int stored;
        int read;
    } cases[] = {
        {kImageResolution, 0, 0x600000},   {kImageResolution, 0x480000, 0x480000},
        {kPixelGridOpacity, 150, 100},     {kPixelGridOpacity, -1, 100},
        {kPixelGridOpacity, 30, 30},       {kFloodFillTolerance, 300, 255},
        {kFloodFillTolerance, -5, 0},      {kFloodFillOpacity, 101, 100},
        {kFloodEraserTolerance, 256, 255}, {kMagicWandTolerance, 200, 200},
        {kSnapgridSpacingX, 0, 10000},     {kSnapgridSpacingY, -3, 10000},
        {kSnapgridSpacingX, 2500, 2500},   {kUndoSteps, -7, -7},
    };
    for (const auto& c : cases) {
        Store(c.setting, c.stored);
        EXPECT_EQ(ReadSetting(User(), c.setting), c.read) << c.setting.name.Text() << " " << c.stored;
    }
}

TEST_F(SettingsTest, WrittenValuesAreReadAfterReopening)
{
    EXPECT_TRUE(WriteSetting(User(), kUnits, 2));
    EXPECT_TRUE(WriteSetting(User(), kShowGrid, true));
    // 0.125 is an exact binary fraction, so the read can be compared for equality.
    EXPECT_TRUE(WriteSetting(User(), kAutoAdjustClipMax, 0.125));
    EXPECT_TRUE(WriteSetting(User(), kScreen, "Halftone"));
    EXPECT_TRUE(WriteSetting(User(), kMagicWandContiguous, false));
    // Without a registry nothing is written: the units still read 2 below, not 3.
    EXPECT_FALSE(WriteSetting(nullptr, kUnits, 3));
    OCRegistry* registry = Reopen();
    EXPECT_EQ(ReadSetting(registry, kUnits), 2);
    EXPECT_TRUE(ReadSetting(registry, kShowGrid));
    EXPECT_EQ(ReadSetting(registry, kAutoAdjustClipMax), 0.125);
    EXPECT_EQ(ReadSetting(registry, kScreen), "Halftone");
    EXPECT_FALSE(ReadSetting(registry, kMagicWandContiguous));
    EXPECT_TRUE(ReadSetting(registry, kFloodFillContiguous)); // another tool's section
}

TEST_F(SettingsTest, FolderValuesWithRulesOfTheirOwn)
{
    // The HDR folder follows the open folder until it has a value of its own.
    EXPECT_EQ(ReadHdrSourcesDir(User()), "");
    WriteSetting(User(), kOpenDir, "/pictures");
    EXPECT_EQ(ReadHdrSourcesDir(User()), "/pictures");
    WriteSetting(User(), kHdrSourcesDir, "/brackets");
    EXPECT_EQ(ReadHdrSourcesDir(User()), "/brackets");

    // With nothing stored, the plug-in folder is placed beside the program's: /opt/lumvex/bin
    // gives /opt/lumvex/Plugins. The read also stores it, which the plain ReadSetting after
    // reopening shows.
    EXPECT_EQ(ReadPluginRootDir(User(), "/opt/lumvex/bin"), "/opt/lumvex/Plugins");
    EXPECT_EQ(ReadSetting(Reopen(), kPluginRootDir), "/opt/lumvex/Plugins"); // created
    WriteSetting(User(), kPluginRootDir, "/srv/plugins");
    EXPECT_EQ(ReadPluginRootDir(User(), "/opt/lumvex/bin"), "/srv/plugins");
    // A null registry leaves the derived folder, whatever was stored before.
    EXPECT_EQ(ReadPluginRootDir(nullptr, "/opt/lumvex/bin"), "/opt/lumvex/Plugins");
}
