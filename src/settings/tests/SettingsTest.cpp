/*
 * Checks how typed settings are read from and written to the user registry. The fixture points the
 * registry at a scratch folder and opens it there, so a test begins with nothing stored. Raw
 * values go in through Store or the registry's own setters, past WriteSetting, so that the
 * corrections made by ReadSetting can be seen alone. Other tests write through WriteSetting and
 * look either at the raw number stored or at the value read after Reopen has closed and opened the
 * registry again.
 */
#include "src/settings/DirectorySettings.h"
#include "src/settings/PreferenceSettings.h"

#include "platform/common/OCAppRegistry.h"

#include "platform/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

struct SettingsTest : ::testing::Test {
    ScratchFolder folder{"settings"};
    SettingsTest()
    {
        // This has to come before Reopen, which opens the registry. The last argument 1 replaces a
        // value the environment already has.
        setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
        Reopen();
    }
    // This body runs before the folder member is destroyed, so the registry is closed while its
    // folder still exists.
    ~SettingsTest() override { OCAppRegistry::ExitInstance(); }
    // Ends the running instance and starts a new one, so what is read afterwards has to come from
    // storage. Use the returned pointer from then on, not one fetched before the call.
    OCRegistry* Reopen()
    {
        OCAppRegistry::ExitInstance();
        OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
        return User();
    }
    OCRegistry* User() { return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUser); }
    // Stores the number unchecked. A negative value wraps on its way to DWORD, -1 becoming
    // 0xFFFFFFFF, and the tests expect it to be taken as negative again when read: kUndoSteps
    // stored as -7 reads as 1, not as 99.
    void Store(const IntSetting& s, int value) { User()->Set(s.section.Text(), s.name.Text(), DWORD(value)); }
};

} // namespace

TEST_F(SettingsTest, AnEmptyRegistryOrNoneGivesEveryDefault)
{
    // The null entry stands for having no registry at all, which ReadSetting must accept and
    // answer with the default.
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
        for (const ScaledSetting& s : AllScaledSettings())
            EXPECT_EQ(ReadSetting(registry, s), s.defaultValue) << s.name.Text();
    }
    // Every name is a text of the string table.
    for (const IntSetting& s : AllIntSettings()) EXPECT_FALSE(s.name.Text().empty() || s.section.Text().empty());
    for (const BoolSetting& s : AllBoolSettings()) EXPECT_FALSE(s.name.Text().empty() || s.section.Text().empty());
    EXPECT_EQ(kFloodFillTolerance.section.Text(), "Preferences\\FloodFill");
}

TEST_F(SettingsTest, StoredValuesAreCorrectedOnReading)
{
    // Two kinds of correction appear here. kPixelGridOpacity gives 100 for 150 and for -1 alike,
    // so a value too low does not go to the nearest end. The tolerances and kUndoSteps do go to
    // the nearest end: 300 becomes 255, -5 becomes 0, and 100 steps become 99.
    struct {
        const IntSetting& setting;
        int stored;
        int read;
    } cases[] = {
        {kPixelGridOpacity, 150, 100},     {kPixelGridOpacity, -1, 100},
        {kPixelGridOpacity, 30, 30},       {kFloodFillTolerance, 300, 255},
        {kFloodFillTolerance, -5, 0},      {kFloodFillOpacity, 101, 100},
        {kFloodEraserTolerance, 256, 255}, {kMagicWandTolerance, 200, 200},
        {kUndoSteps, -7, 1},               {kUndoSteps, 100, 99},
        {kDocumentsTabItemHeight, INT_MAX, kMostItemPixels},
        {kForeColour, -1, 0},              {kImageWidth, INT_MIN, 1},
    };
    for (const auto& c : cases) {
        Store(c.setting, c.stored);
        EXPECT_EQ(ReadSetting(User(), c.setting), c.read) << c.setting.name.Text() << " " << c.stored;
    }
}

TEST_F(SettingsTest, EveryNumberWithARangeReadsWithinItWhateverIsStored)
{
    for (const IntSetting& s : AllIntSettings()) {
        // The checks below need low and high to bound the value read, so settings under these two
        // rules are left out. The default must lie in the range too, since a correction may fall
        // back on it.
        if (s.rule == ValueRule::None || s.rule == ValueRule::NotPositiveGivesDefault) continue;
        EXPECT_GE(s.defaultValue, s.low) << s.name.Text();
        EXPECT_LE(s.defaultValue, s.high) << s.name.Text();
        for (const int stored : {INT_MIN, -1, INT_MAX}) {
            Store(s, stored);
            const int read = ReadSetting(User(), s);
            EXPECT_TRUE(read >= s.low && read <= s.high) << s.name.Text() << " " << stored << " read as " << read;
        }
    }
    // A NaN fails both comparisons below, so the check also catches one that passes through the
    // correction unchanged.
    for (const DoubleSetting& s : AllDoubleSettings())
        for (const double stored : {-1e300, 1e300, std::nan("")}) {
            User()->SetDouble(s.section.Text(), s.name.Text(), stored);
            const double read = ReadSetting(User(), s);
            EXPECT_TRUE(read >= s.low && read <= s.high) << s.name.Text() << " " << stored << " read as " << read;
        }
    for (const ScaledSetting& s : AllScaledSettings()) {
        User()->Set(s.section.Text(), s.name.Text(), DWORD(INT_MAX));
        EXPECT_LE(ReadSetting(User(), s), s.most) << s.name.Text();
    }
}

TEST_F(SettingsTest, ScaledValuesAreConvertedBothWays)
{
    // A resolution is stored in 65536ths: 0x480000 is 72 * 65536. 0x4B8000 would be 75.5 and reads
    // as 75, its fraction dropped, while 0x8000 is one half and gives the default 96. Grid
    // spacings are stored in thousandths, so 2500 reads as 2.5, and kMIPSnapGridSpacingX is stored
    // unscaled.
    struct {
        const ScaledSetting& setting;
        int stored;
        double read;
    } reads[] = {
        {kImageResolution, 0x480000, 72.0},  {kImageResolution, 0x4B8000, 75.0}, // whole numbers
        {kImageResolution, 0, 96.0},         {kImageResolution, 0x8000, 96.0},   // no resolution below 1
        {kImageResolution, -0x480000, 96.0}, {kSnapgridSpacingX, 2500, 2.5},
        {kSnapgridSpacingX, 0, 10.0},        {kSnapgridSpacingY, -3, 10.0},
        {kMIPSnapGridSpacingX, 360, 360.0},
    };
    for (const auto& c : reads) {
        // Store takes an IntSetting, so one is built for the call from the scaled setting's
        // section and name.
        Store({c.setting.section, c.setting.name, 0}, c.stored);
        EXPECT_EQ(ReadSetting(User(), c.setting), c.read) << c.setting.name.Text() << " " << c.stored;
    }

    // Thousandths are rounded: 0.7f is slightly under 0.7 as a double, and cutting it off would
    // store 699. The unscaled spacing is cut off instead, 7.6 giving 7. A product too large for an
    // int, such as 1e12 * 65536, is stored as INT_MAX.
    struct {
        const ScaledSetting& setting;
        double value;
        int stored;
    } writes[] = {
        {kImageResolution, 96.0, 6291456}, {kSnapgridSpacingX, 10.0, 10000},
        {kSnapgridSpacingX, 2.5004, 2500}, {kSnapgridSpacingX, double(0.7f), 700}, // not 699
        {kMIPSnapGridSpacingY, 7.6, 7},    {kImageResolution, 1e12, INT_MAX},
    };
    for (const auto& c : writes) {
        EXPECT_TRUE(WriteSetting(User(), c.setting, c.value));
        // GetInt shows the stored number itself; ReadSetting could hide an error made the same way
        // in both directions.
        EXPECT_EQ(User()->GetInt(c.setting.section.Text(), c.setting.name.Text(), 0), c.stored) << c.value;
    }
    // Every stored thousandth reads back into a float and is written back unchanged.
    for (int stored = 1; stored < 2000000; stored += 7)
        ASSERT_EQ(ScaledToStored(kSnapgridSpacingX, float(stored / 1000.0)), stored);
}

TEST_F(SettingsTest, WrittenValuesAreReadAfterReopening)
{
    EXPECT_TRUE(WriteSetting(User(), kUnits, 2));
    EXPECT_TRUE(WriteSetting(User(), kShowGrid, true));
    EXPECT_TRUE(WriteSetting(User(), kAutoAdjustClipMax, 0.125));
    EXPECT_TRUE(WriteSetting(User(), kScreen, "Halftone"));
    EXPECT_TRUE(WriteSetting(User(), kMagicWandContiguous, false));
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
    // The steps build on each other: with neither folder stored the result is empty, then kOpenDir
    // serves as the fallback, and finally kHdrSourcesDir takes precedence over it.
    EXPECT_EQ(ReadHdrSourcesDir(User()), "");
    WriteSetting(User(), kOpenDir, "/pictures");
    EXPECT_EQ(ReadHdrSourcesDir(User()), "/pictures");
    WriteSetting(User(), kHdrSourcesDir, "/brackets");
    EXPECT_EQ(ReadHdrSourcesDir(User()), "/brackets");

    // The default is a Plugins folder beside the given program folder. Reading it also stores it,
    // which the next line confirms after a reopen.
    EXPECT_EQ(ReadPluginRootDir(User(), "/opt/lumvex/bin"), "/opt/lumvex/Plugins");
    EXPECT_EQ(ReadSetting(Reopen(), kPluginRootDir), "/opt/lumvex/Plugins"); // created
    WriteSetting(User(), kPluginRootDir, "/srv/plugins");
    EXPECT_EQ(ReadPluginRootDir(User(), "/opt/lumvex/bin"), "/srv/plugins");
    // Without a registry the default is still worked out from the program folder.
    EXPECT_EQ(ReadPluginRootDir(nullptr, "/opt/lumvex/bin"), "/opt/lumvex/Plugins");
}
