/*
 * Checks the preferences against a real registry kept in a scratch folder. The tests put raw
 * values straight into the registry, load a CPreferences, and compare its getters, or set values,
 * save, and compare the section's contents as text. Correction, defaults, round trips and the
 * stored names are covered this way, followed by edit targets, save policies, repeated loads and
 * the active view's switches. The fixture starts the registry for each test and ends it
 * afterwards, so no stored value passes from one test to the next.
 */
#include "src/settings/Preferences.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/testing/ScratchFolder.h"
#include "src/settings/PreferenceSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

struct PreferencesTest : ::testing::Test {
    ScratchFolder folder{"preferences"};
    std::string section = kSectionPreferences.Text();

    PreferencesTest()
    {
        // Set before InitInstance, which takes the user file from below this folder. The folder is
        // a member, so it is removed only after the destructor's body has ended the registry.
        setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
        OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
    }
    ~PreferencesTest() override { OCAppRegistry::ExitInstance(); }

    // Fetched anew on each call, because a test may end and restart the registry, after which an
    // earlier pointer would no longer hold.
    OCRegistry* User() { return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUser); }
    // Goes past CPreferences and the settings' rules, so a test can store numbers that a load has
    // to correct. Negative ones wrap, -1 being stored as 4294967295.
    void StoreInt(const RegistryName& name, int value) { User()->Set(section, name.Text(), DWORD(value)); }
    void StoreBool(const BoolSetting& setting, bool value) { User()->SetBool(section, setting.name.Text(), value); }
    // A missing value fails the test but does not stop it; the caller then gets 0.
    DWORD StoredInt(const RegistryName& name)
    {
        DWORD value = 0;
        EXPECT_TRUE(User()->Get(section, name.Text(), value)) << name.Text();
        return value;
    }
    // Every value of a section as text (numbers in decimal).
    std::map<std::string, std::string> Snapshot(const std::string& key)
    {
        std::map<std::string, std::string> values;
        // A value is tried as a number first and as text only when that fails; one that is neither
        // is left out. Flags therefore show as "0" or "1", and doubles as their text, such as
        // "1.75".
        for (const std::string& name : User()->GetValueNameList(key)) {
            DWORD number = 0;
            std::string text;
            if (User()->Get(key, name, number)) values[name] = std::to_string(number);
            else if (User()->Get(key, name, text)) values[name] = text;
        }
        return values;
    }
    // The lists of all settings also hold some of other sections, which the preferences' own
    // checks must pass over. Sections are compared by their text.
    bool InPreferences(const RegistryName& settingSection) const { return settingSection.Text() == section; }
};

// A settings object that counts its loads and saves.
struct CountingConfigurable : OCConfigurable {
    // Several objects share one log, so it shows the order of calls between them as well as their
    // number. The log must outlive them.
    std::vector<std::string>* log;
    std::string name;
    CountingConfigurable(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    std::string GetDefaultKey() const override { return name; }
    void SaveConfiguration(std::string_view) override { log->push_back("save " + name); }
    void LoadConfiguration(std::string_view) override { log->push_back("load " + name); }
};

struct FakeActiveView : IActiveViewDisplay {
    std::map<ViewDisplaySwitch, bool> states;
    // No entry in the map means that the view has no such switch, which differs from a switch that
    // is off.
    std::optional<bool> GetActiveViewSwitch(ViewDisplaySwitch which) const override
    {
        auto found = states.find(which);
        return found == states.end() ? std::nullopt : std::optional<bool>(found->second);
    }
};

} // namespace

// A settings file whose sizes would overflow what is made of them: they read as the largest
// the program takes.
TEST_F(PreferencesTest, OverflowingSizesInTheUserFileReadWithinTheirRanges)
{
    // The fixture has already started the registry, so it is ended, the file is put in place, and
    // the registry is started again to read it.
    OCAppRegistry::ExitInstance();
    const std::filesystem::path file = folder.Path() / "Ondix/Lumivex/16.0/settings.xml";
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::copy_file(std::filesystem::path(LUMVEX_SETTINGS_TEST_FILES) / "documents-tab-item-height-overflow.xml", file);
    OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
    // Stops the test here if the file was not picked up, since the checks below would then only be
    // looking at defaults.
    ASSERT_EQ(StoredInt(kDocumentsTabItemHeight.name), 2147483647u) << "the file is read";
    CPreferences prefs;
    prefs.LoadConfiguration(section);
    EXPECT_EQ(prefs.GetDocumentsTabItemHeight(), kMostItemPixels);
    EXPECT_EQ(prefs.GetImageWidth(), 1) << "a stored -1";
}

TEST_F(PreferencesTest, AnEmptyRegistryGivesTheDefaultsAndSavingWritesEveryValue)
{
    CPreferences prefs;
    prefs.LoadAll();
    EXPECT_EQ(prefs.GetImageResolution(), 96.0);
    EXPECT_EQ(prefs.GetSnapgridSpacingX(), 10.0f);
    EXPECT_EQ(prefs.GetMIPSnapGridSpacingY(), 720.0f);
    EXPECT_EQ(prefs.GetPrintTileOverlap(), CSize(0, 0));
    EXPECT_EQ(prefs.GetForeColour(-1), 0x000000u);
    EXPECT_EQ(prefs.GetBackColour(-1), 0xFFFFFFu);
    EXPECT_EQ(prefs.GetDocumentsTabItemHeight(), 96);
    EXPECT_EQ(prefs.GetFlyoutStyle(), 0x40000);
    EXPECT_FALSE(prefs.GetExpandFullBar());
    EXPECT_TRUE(prefs.GetShowPixelGrid());
    EXPECT_EQ(prefs.GetBatchResampleMethod(), 2);
    EXPECT_EQ(prefs.GetAutoColourOptions().method, 0);
    EXPECT_EQ(prefs.GetAutoColourOptions().clipMax, 0.5);
    EXPECT_TRUE(prefs.GetSaveOnExit());
    EXPECT_TRUE(prefs.GetPressureInput());

    prefs.SaveAll();
    // Resolution is stored times 65536, so 96 gives 6291456; the grid spacings are stored times
    // 1000, so 10 gives 10000.
    EXPECT_EQ(StoredInt(kImageResolution.name), 6291456u);
    EXPECT_EQ(StoredInt(kSnapgridSpacingX.name), 10000u);
    EXPECT_EQ(StoredInt(kSnapgridSpacingY.name), 10000u);
    // Every value of the section is written with its default: the 73 values and the two save
    // switches ("Pressure Input" is never written).
    const std::map<std::string, std::string> saved = Snapshot(section);
    EXPECT_EQ(saved.size(), 75u);
    // ASSERT_NE returns from the lambda only: a missing name is reported, the iterator is not
    // followed, and the remaining names are still checked.
    auto expect = [&](const RegistryName& name, const std::string& text) {
        auto found = saved.find(name.Text());
        ASSERT_NE(found, saved.end()) << name.Text();
        EXPECT_EQ(found->second, text) << name.Text();
    };
    // Snapshot prints numbers as unsigned, so a negative default has to be converted the same way
    // before the comparison.
    for (const IntSetting& s : AllIntSettings())
        if (InPreferences(s.section)) expect(s.name, std::to_string(DWORD(s.defaultValue)));
    for (const BoolSetting& s : AllBoolSettings())
        if (InPreferences(s.section) && s.name.Text() != "Pressure Input") expect(s.name, s.defaultValue ? "1" : "0");
    // Holds only while the default of every double in this section is 0.5; a new one with another
    // default needs its own expected text.
    for (const DoubleSetting& s : AllDoubleSettings())
        if (InPreferences(s.section)) expect(s.name, "0.5");
    // Not filtered by section, so every scaled setting is taken to belong to the preferences. One
    // added elsewhere would fail here.
    for (const ScaledSetting& s : AllScaledSettings()) expect(s.name, std::to_string(ScaledToStored(s, s.defaultValue)));
    expect(kScreen.name, "");

    // The section given is the one written.
    prefs.SaveConfiguration("Preferences\\Copy");
    // Two fewer than after SaveAll: SaveConfiguration writes the values alone, while the two save
    // switches are added by SaveAll.
    EXPECT_EQ(Snapshot("Preferences\\Copy").size(), 73u);
}

TEST_F(PreferencesTest, BeforeTheFirstLoadEveryValueIsItsDefault)
{
    StoreInt(kUndoSteps.name, 40); // not read until a load
    // Made while the registry is running and holds 40, so the 25 below shows that construction
    // does not read it.
    const CPreferences prefs;
    EXPECT_TRUE(prefs.GetUndoEnabled());
    EXPECT_EQ(prefs.GetUndoSteps(), 25);
    EXPECT_EQ(prefs.GetMRUFiles(), 4);
    EXPECT_EQ(prefs.GetCheckerSize(), 8);
    EXPECT_EQ(prefs.GetCheckerColour2(), 0xCCCCCCu);
    EXPECT_EQ(prefs.GetPaintToSelectColour(), 255u);
    EXPECT_EQ(prefs.GetPixelGridOpacity(), 50);
    EXPECT_EQ(prefs.GetBackColour(-1), 0xFFFFFFu);
    EXPECT_EQ(prefs.GetSnapgridSpacingX(), 10.0f);
    EXPECT_EQ(prefs.GetImageResolution(), 96.0);
    EXPECT_TRUE(prefs.GetSnapping());
    EXPECT_TRUE(prefs.GetShowPixelGrid());
}

TEST_F(PreferencesTest, StoredValuesAreCorrectedOnLoading)
{
    // Opacity outside 0..100 reads as 100 on either side, so -1 does not become 0. For the
    // resolution, 0x480000 / 65536 is 72, and 0x4B8000 / 65536 is 75.5, cut to 75. A spacing of
    // 2500 reads as 2.5, while 0 and -2500 are not positive and give the default 10.
    struct {
        const RegistryName& name;
        int stored;
        double loaded;
        double (*get)(const CPreferences&);
    } cases[] = {
        {kPixelGridOpacity.name, -1, 100, [](const CPreferences& p) { return double(p.GetPixelGridOpacity()); }},
        {kPixelGridOpacity.name, 101, 100, [](const CPreferences& p) { return double(p.GetPixelGridOpacity()); }},
        {kPixelGridOpacity.name, 0, 0, [](const CPreferences& p) { return double(p.GetPixelGridOpacity()); }},
        {kPixelGridOpacity.name, 100, 100, [](const CPreferences& p) { return double(p.GetPixelGridOpacity()); }},
        {kImageResolution.name, 0x480000, 72, [](const CPreferences& p) { return p.GetImageResolution(); }},
        {kImageResolution.name, 0x4B8000, 75, [](const CPreferences& p) { return p.GetImageResolution(); }},
        {kImageResolution.name, 0, 96, [](const CPreferences& p) { return p.GetImageResolution(); }},
        {kSnapgridSpacingX.name, 2500, 2.5, [](const CPreferences& p) { return double(p.GetSnapgridSpacingX()); }},
        {kSnapgridSpacingX.name, 0, 10, [](const CPreferences& p) { return double(p.GetSnapgridSpacingX()); }},
        {kSnapgridSpacingY.name, -2500, 10, [](const CPreferences& p) { return double(p.GetSnapgridSpacingY()); }},
    };
    for (const auto& c : cases) {
        StoreInt(c.name, c.stored);
        // A new object for each row, so nothing loaded for an earlier row can satisfy this one.
        // Stored values do stay, but each row overwrites the one it checks.
        CPreferences prefs;
        prefs.LoadAll();
        EXPECT_EQ(c.get(prefs), c.loaded) << c.name.Text() << " " << c.stored;
    }

    // One stored number fills both sides of the size. Saving keeps only the width, so unequal
    // sides do not survive a round trip.
    StoreInt(kPrintTileOverlap.name, 12);
    CPreferences prefs;
    prefs.LoadAll();
    EXPECT_EQ(prefs.GetPrintTileOverlap(), CSize(12, 12));
}

TEST_F(PreferencesTest, EveryValueIsWrittenBackAsItWasRead)
{
    // Distinct values everywhere, so a value read into or written from the wrong member shows;
    // each run sets the flags by one bit of their index, so any two flags differ in some run.
    for (int bit = 0; bit < 5; ++bit) {
        // For a clamped setting the index is wrapped into its range: with 1..10, index 12 gives 1
        // + 12 % 10 = 3. The 64-bit span avoids overflow when the range covers all of int.
        // Settings with other rules get the plain index, which must be one their rule leaves
        // alone, or the comparison fails.
        int index = 0;
        // Numbers with a range get one within it.
        for (const IntSetting& s : AllIntSettings())
            if (InPreferences(s.section))
                StoreInt(s.name, s.rule == ValueRule::Clamp ? int(s.low + ++index % (std::int64_t(s.high) - s.low + 1)) : ++index);
        // Whole multiples of the scale survive truncation to whole numbers. At scale 1000 one is
        // added, so index 61 stores 61001; 61.001 has no exact binary form, and writing it back
        // unchanged relies on the tolerance in ScaledToStored.
        for (const ScaledSetting& s : AllScaledSettings()) StoreInt(s.name, ++index * s.scale + (s.scale == 1000));
        // A quarter is exact in binary, so the text read and written again is the same.
        for (const DoubleSetting& s : AllDoubleSettings())
            if (InPreferences(s.section)) User()->SetDouble(section, s.name.Text(), ++index + 0.25);
        User()->Set(section, kScreen.name.Text(), "Coarse halftone");
        // Numbering restarts for the flags, from 1. Flags 1 (00001) and 3 (00011) agree on bit 0
        // and differ on bit 1. Five runs tell at most 32 flags apart; more would need a further
        // bit.
        index = 0;
        for (const BoolSetting& s : AllBoolSettings())
            if (InPreferences(s.section)) StoreBool(s, (++index >> bit) & 1);
        const std::map<std::string, std::string> before = Snapshot(section);

        CPreferences prefs;
        prefs.LoadDefaultConfiguration();
        prefs.SaveDefaultConfiguration();
        // Not const, because looking up a missing name below adds an empty text, which then
        // differs from the stored value. Names that only the save added are not compared.
        std::map<std::string, std::string> after = Snapshot(section);
        for (const auto& [name, value] : before) EXPECT_EQ(after[name], value) << name << ", flag pattern bit " << bit;
    }
}

// Every stored value set through its setter to a value of its own, as the handwritten save of
// the preferences wrote them.
TEST_F(PreferencesTest, TheStoredValuesAreTheOnesTheHandwrittenSaveWrote)
{
    // Nothing is loaded first, so whatever is saved comes from the defaults and the setters below.
    CPreferences prefs;
    prefs.SetShowRulers(true);
    prefs.SetShowGrid(true);
    prefs.SetShowPixelGrid(false);
    prefs.SetPixelGridColour(0x010203);
    prefs.SetPixelGridOpacity(4);
    prefs.SetUnits(5);
    // Target -1 addresses the layer colours, and the mask colours have setters of their own.
    // Stored colours appear in decimal: 0x060708 is 395016.
    prefs.SetForeColour(0x060708, -1);
    prefs.SetBackColour(0x090A0B, -1);
    prefs.SetColourMode(12);
    prefs.SetMaskForegroundColour(0x0D0E0F);
    prefs.SetMaskBackgroundColour(0x101112);
    prefs.SetLayerTabItemHeight(19);
    prefs.SetChannelsTabItemHeight(20);
    prefs.SetPathsTabItemHeight(21);
    prefs.SetSwatchesTabItemHeight(22);
    prefs.SetStylesTabItemHeight(23);
    prefs.SetDocumentsTabItemHeight(24);
    prefs.SetPrintZoom(25);
    // The sides differ on purpose: the expected 26 shows that the width is the one stored.
    prefs.SetPrintTileOverlap(CSize(26, 27));
    prefs.SetPrintToFit(true);
    prefs.SetPrintFileInfo(true);
    prefs.SetPrintCropMarks(false);
    prefs.SetPrintTile(true);
    prefs.SetScreen("Fine halftone");
    prefs.SetShowStartupWizard(false);
    prefs.SetShowFilePreview(false);
    prefs.SetImageWidth(28);
    prefs.SetImageHeight(29);
    prefs.SetImageUnits(25);
    prefs.SetImageBackground(31);
    // Stored as 300 * 65536 = 19660800.
    prefs.SetImageResolution(300.0);
    prefs.SetResolutionUnits(32);
    prefs.SetImageColourMode(33);
    prefs.SetImageBitsPerChannel(34);
    prefs.SetNewImagePresetCategory(35);
    prefs.SetNewImagePresetItem(36);
    prefs.SetUndoEnabled(false);
    prefs.SetUndoSteps(37);
    prefs.SetCheckerSize(38);
    prefs.SetCheckerColour1(0x272829);
    prefs.SetCheckerColour2(0x2A2B2C);
    // Both spacings are exact in binary: 2.5 * 1000 is 2500 and 0.125 * 1000 is 125.
    prefs.SetSnapgridSpacingX(2.5f);
    prefs.SetSnapgridSpacingY(0.125f);
    prefs.SetSnapgridSubdivisionsX(45);
    prefs.SetSnapgridSubdivisionsY(46);
    prefs.SetSnapgridColour(0x2F3031);
    prefs.SetSnapping(false);
    prefs.SetSnapToGrid(true);
    prefs.SetSnapToGuides(false);
    prefs.SetSnapToDocument(true);
    prefs.SetExpandFullBar(true);
    prefs.SetFlyoutStyle(0x80000);
    prefs.SetMRUFiles(15);
    prefs.SetLayerEffectsAutoPreview(false);
    prefs.SetBrushCursorStyle(51);
    prefs.SetPaintToSelectMode(52);
    prefs.SetPaintToSelectOpacity(53);
    prefs.SetPaintToSelectColour(0x363738);
    prefs.SetPrintLayoutPageUnits(23);
    prefs.SetMIPUnits(24);
    prefs.SetMIPSnapGridSpacingX(1440.0f);
    // The fraction is dropped on saving, giving 59 and not a rounded 60.
    prefs.SetMIPSnapGridSpacingY(59.5f);
    prefs.SetMIPShowGrid(true);
    prefs.SetPrintResolution(600);
    prefs.SetMIPSnapGridColour(0x3C3D3E);
    prefs.SetAddLayerToEachNewFrame(true);
    prefs.SetShowHistogramStatistics(false);
    prefs.SetShowHistogramChannelsInColour(true);
    prefs.SetShowChannelsInColour(false);
    prefs.SetBatchResampleMethod(63);
    // The members are method, lower clip and upper clip, in that order; three different values
    // show a swap.
    prefs.SetAutoColourOptions({1, 0.25, 1.75});
    prefs.SaveConfiguration(section);

    // The names are written out here and not taken from the settings, so a changed name, under
    // which existing users' values would no longer be found, fails the test. Whole maps are
    // compared, so an extra value fails as well. The two save switches are absent because
    // SaveConfiguration does not write them.
    const std::map<std::string, std::string> expected = {
        {"AddLayerToEachNewFrame", "1"},
        {"AutoAdjustClipMax", "1.75"},
        {"AutoAdjustClipMin", "0.25"},
        {"AutoAdjustMethod", "1"},
        {"BackColour", "592395"},
        {"BatchResampleMethod", "63"},
        {"BrushCursorStyle", "51"},
        {"ChannelsTabItemHeight", "20"},
        {"CheckerColour1", "2566185"},
        {"CheckerColour2", "2763564"},
        {"CheckerSize", "38"},
        {"Colour Mode", "12"},
        {"DocumentsTabItemHeight", "24"},
        {"ExpandFullBar", "1"},
        {"FlyoutStyle", "524288"},
        {"ForeColour", "395016"},
        {"Image Background", "31"},
        {"Image BitsPerChannel", "34"},
        {"Image ColourMode", "33"},
        {"Image Height", "29"},
        {"Image Resolution", "19660800"},
        {"Image Units", "25"},
        {"Image Width", "28"},
        {"Layer Effects Auto Preview", "0"},
        {"LayerTabItemHeight", "19"},
        {"MIPShowGrid", "1"},
        {"MIPSnapGridColour", "3947838"},
        {"MIPSnapGridSpacingX", "1440"},
        {"MIPSnapGridSpacingY", "59"},
        {"MIPUnits", "24"},
        {"MRUFiles", "15"},
        {"MaskBackgroundColour", "1052946"},
        {"MaskForegroundColour", "855567"},
        {"NewImagePresetCategory", "35"},
        {"NewImagePresetItem", "36"},
        {"Paint to Select Colour", "3553080"},
        {"Paint to Select Mode", "52"},
        {"Paint to Select Opacity", "53"},
        {"PathsTabItemHeight", "21"},
        {"PixelGridColour", "66051"},
        {"PixelGridOpacity", "4"},
        {"Print Crop Marks", "0"},
        {"Print File Info", "1"},
        {"Print Tile", "1"},
        {"Print Tile Overlap", "26"},
        {"Print Zoom", "25"},
        {"Print to Fit", "1"},
        {"PrintLayoutPageUnits", "23"},
        {"PrintResolution", "600"},
        {"Resolution Units", "32"},
        {"Screen", "Fine halftone"},
        {"Show File Preview", "0"},
        {"Show Grid", "1"},
        {"Show Rulers", "1"},
        {"ShowChannelsInColour", "0"},
        {"ShowHistogramChannelsInColour", "1"},
        {"ShowHistogramStatistics", "0"},
        {"ShowPixelGrid", "0"},
        {"SnapToDocument", "1"},
        {"SnapToGrid", "1"},
        {"SnapToGuides", "0"},
        {"SnapgridColour", "3092529"},
        {"SnapgridSpacingX", "2500"},
        {"SnapgridSpacingY", "125"},
        {"SnapgridSubdivisionsX", "45"},
        {"SnapgridSubdivisionsY", "46"},
        {"Snapping", "0"},
        {"Startup Wizard", "0"},
        {"StylesTabItemHeight", "23"},
        {"SwatchesTabItemHeight", "22"},
        {"Undo Enabled", "0"},
        {"Undo steps", "37"},
        {"Units", "5"},
    };
    EXPECT_EQ(Snapshot(section), expected);

    // Read back, the same values are written again.
    CPreferences back;
    back.LoadConfiguration(section);
    // Saved to another section, so the comparison cannot be met by what the first save left
    // behind.
    back.SaveConfiguration("Preferences\\Again");
    EXPECT_EQ(Snapshot("Preferences\\Again"), expected);
}

TEST_F(PreferencesTest, ColoursFollowTheEditTarget)
{
    CPreferences prefs;
    prefs.LoadAll(); // black on white for layer pixels and for masks alike
    struct {
        int target;
        COLORREF fore;
        COLORREF back;
    } reads[] = {{-1, 0x000000, 0xFFFFFF}, {-2, 0x000000, 0xFFFFFF}, {-5, 0x000000, 0xFFFFFF},
                 {-6, 0x000000, 0xFFFFFF}, {0, 0x000000, 0xFFFFFF}};
    // Both pairs start black on white, so these reads cannot tell which pair a target uses; the
    // writes further down do that.
    for (const auto& c : reads) {
        EXPECT_EQ(prefs.GetForeColour(c.target), c.fore) << c.target;
        EXPECT_EQ(prefs.GetBackColour(c.target), c.back) << c.target;
    }

    // Targets -6 and 2 take no colour: the setters leave both the layer and the mask colours as
    // they were, although reading with these targets still gives a colour.
    prefs.SetForeColour(0x123456, -6);
    prefs.SetBackColour(0x123456, 2);
    EXPECT_EQ(prefs.GetForeColour(-6), 0x000000u);
    EXPECT_EQ(prefs.GetBackColour(2), 0xFFFFFFu);
    EXPECT_EQ(prefs.GetMaskForegroundColour(), 0x000000u);

    // A colour set for -3 is seen by -4 but not by -1, so those two share the mask pair. One set
    // for -1 is seen by 3 but not by -2. Reading with 3 thus falls back to the layer colours, even
    // though setting with 2 was ignored.
    prefs.SetForeColour(0x0000FF, -3);
    prefs.SetBackColour(0x00FF00, -1);
    EXPECT_EQ(prefs.GetForeColour(-4), 0x0000FFu);
    EXPECT_EQ(prefs.GetForeColour(-1), 0x000000u);
    EXPECT_EQ(prefs.GetBackColour(3), 0x00FF00u);
    EXPECT_EQ(prefs.GetBackColour(-2), 0xFFFFFFu);
}

TEST_F(PreferencesTest, SavePoliciesDecideWhatIsSavedAtExit)
{
    // Stored before the load, because LoadAll takes the switches from the registry.
    StoreBool(kSaveOnExit, false);
    StoreBool(kSavePreferences, false);
    StoreBool(kPressureInput, false);
    std::vector<std::string> log;
    // Declared before the preferences, which are given plain pointers to them, so they are
    // destroyed after the preferences.
    CountingConfigurable always(&log, "always"), withPreferences(&log, "prefs"), onExit(&log, "exit");
    CPreferences prefs;
    prefs.AddConfigurable(&onExit, CPreferences::kSaveWithSaveOnExit);
    prefs.AddConfigurable(&withPreferences, CPreferences::kSaveWithPreferences);
    prefs.AddConfigurable(&always, CPreferences::kSaveAlways);

    prefs.LoadAll();
    // Loading ignores the policies: all three are loaded with both switches off, in the order they
    // were added.
    EXPECT_EQ(log, (std::vector<std::string>{"load exit", "load prefs", "load always"}));
    EXPECT_FALSE(prefs.GetSaveOnExit());
    EXPECT_FALSE(prefs.GetPressureInput());
    // Changes only the switch in memory. The save below follows it, not the stored false, and so
    // includes the object tied to it.
    prefs.SetSaveOnExit(true); // as start-up does
    prefs.SetUnits(2);

    log.clear();
    prefs.SaveAll();
    EXPECT_EQ(log, (std::vector<std::string>{"save exit", "save always"}));
    // Both switches are written whatever they say. Each is read with the opposite value as its
    // fallback, so a missing one would fail the check.
    EXPECT_TRUE(User()->GetBool(section, kSaveOnExit.name.Text(), false));
    EXPECT_FALSE(User()->GetBool(section, kSavePreferences.name.Text(), true));
    // The -1 is the fallback given here: the 2 set above was not written, because saving
    // preferences is off.
    EXPECT_EQ(User()->GetInt(section, kUnits.name.Text(), -1), -1) << "the preferences themselves are policy 0";

    StoreBool(kSavePreferences, true);
    prefs.LoadAll();
    // Set again after the load, which has put the units back to their unsaved state.
    prefs.SetUnits(2);
    log.clear();
    prefs.SaveAll(); // "Save On Exit" was stored on by the last save
    EXPECT_EQ(log, (std::vector<std::string>{"save exit", "save prefs", "save always"}));
    EXPECT_EQ(User()->GetInt(section, kUnits.name.Text(), -1), 2);
}

TEST_F(PreferencesTest, EachLoadRestoresTheStoredValuesAndResetsCapture)
{
    StoreInt(kUndoSteps.name, 40);
    CPreferences prefs;
    // The setters at the end of the first pass change everything that was checked, so it is the
    // second pass that proves a load undoes them: 3 steps become the stored 40 again. The capture
    // values are not among the saved ones and go back to fixed starting values.
    for (int load = 0; load < 2; ++load) {
        prefs.LoadAll();
        EXPECT_EQ(prefs.GetUndoSteps(), 40);
        EXPECT_EQ(prefs.GetCaptureMode(), 0);
        EXPECT_EQ(prefs.GetCaptureHotKey(), 122);
        EXPECT_EQ(prefs.GetCaptureDelay(), 5);
        EXPECT_FALSE(prefs.GetCaptureDelayOn());
        EXPECT_FALSE(prefs.GetCaptureIncludesCursor());
        prefs.SetUndoSteps(3);
        prefs.SetCaptureMode(4);
        prefs.SetCaptureHotKey(120);
        prefs.SetCaptureDelay(9);
        prefs.SetCaptureDelayOn(true);
        prefs.SetCaptureIncludesCursor(true);
    }
    // Each call gives the same object, so its state is shared by all callers.
    EXPECT_EQ(&GetPreferences(), &GetPreferences());
}

TEST_F(PreferencesTest, TheActiveViewsSwitchesWinOverTheStoredOnes)
{
    CPreferences prefs;
    prefs.LoadAll(); // rulers and grid off, pixel grid and snapping on
    FakeActiveView view;
    // Each state is the opposite of the loaded preference, so every check shows which of the two
    // was used. The grid switches are left out to test the fallback.
    view.states = {{ViewDisplaySwitch::Rulers, true},
                   {ViewDisplaySwitch::PixelGrid, false},
                   {ViewDisplaySwitch::SnapToGuides, false}};

    prefs.SetActiveViewDisplay(&view);
    EXPECT_TRUE(prefs.GetShowRulers());
    EXPECT_FALSE(prefs.GetShowGrid()); // the view keeps no grid switch: the stored one
    EXPECT_FALSE(prefs.GetShowPixelGrid());
    EXPECT_FALSE(prefs.GetSnapToGuides());
    EXPECT_TRUE(prefs.GetSnapToGrid());

    prefs.SetShowRulers(false); // stores the preference only
    EXPECT_TRUE(prefs.GetShowRulers());
    prefs.SaveConfiguration(section);
    // Rulers and pixel grid are saved as the view shows them: rulers on although the preference
    // was just set to off, pixel grid off although the preference is on.
    EXPECT_TRUE(User()->GetBool(section, kShowRulers.name.Text(), false));
    EXPECT_FALSE(User()->GetBool(section, kShowPixelGrid.name.Text(), true));
    EXPECT_TRUE(User()->GetBool(section, kSnapToGuides.name.Text(), false)) << "snap flags save the stored value";

    // The view is declared after the preferences and so destroyed before them; detaching it leaves
    // no pointer to it behind. The stored values show again, so neither the view nor the save has
    // overwritten them.
    prefs.SetActiveViewDisplay(nullptr);
    EXPECT_FALSE(prefs.GetShowRulers());
    EXPECT_TRUE(prefs.GetSnapToGuides());
}
