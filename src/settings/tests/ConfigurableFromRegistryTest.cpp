// A settings object stored whole as one registry value: the archive round trip, the older
// framework-archive form, and the reset (with the unreadable bytes kept) when nothing usable
// is stored.
#include "src/settings/ConfigurableFromRegistry.h"

#include "platform/afx/Archive.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCRegistry.h"
#include "platform/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace {

// A tablet-like table: a level and a name; its older form held the level alone.
class TestTable : public CConfigurableFromRegistry {
public:
    // The starting values match those of ResetToDefaults; tests set 99 first, so a 7 afterwards
    // must come from a reset.
    int level = 7;
    std::string name = "default";
    // Set to false, it makes SerializeLegacy refuse any bytes, like a class that has no older
    // form.
    bool legacyForm = true;

    std::string GetDefaultKey() const override { return "Test Profiles"; }
    std::string GetValueName() const override { return "Test Table"; }
    std::string GetOwnerClassName() const override { return "TestTable"; }
    void ResetToDefaults() override
    {
        level = 7;
        name = "default";
    }
    // Reads one DWORD into the level and leaves the name as it was, since the older form has none.
    bool SerializeLegacy(CArchive& archive) override
    {
        if (!legacyForm) return false;
        DWORD stored = 0;
        archive >> stored;
        level = int(stored);
        return true;
    }
    bool GetProperties(IClassProperty& list) const override
    {
        list.SetValue("Level", CVariant(level));
        list.SetValue("Name", CVariant(name));
        return true;
    }
    // The name is read only when the level was, and a failure of either fails the whole read.
    bool SetProperties(IClassProperty& list) override { return GetPropInt(list, "Level", level) && GetPropString(list, "Name", name); }
};

// The folder is declared before the table and outlives the destructor's body, so it still exists
// when ExitInstance runs.
struct ConfigurableFromRegistryTest : ::testing::Test {
    ScratchFolder folder{"configurable"};
    TestTable table;

    ConfigurableFromRegistryTest()
    {
        // Must come before InitInstance, so that the registry's user file lies in the scratch
        // folder and not in the real configuration.
        setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
        OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
    }
    ~ConfigurableFromRegistryTest() override { OCAppRegistry::ExitInstance(); }
    OCRegistry* User() { return OCAppRegistry::UserRegistry(); }
    std::vector<BYTE> Stored(const std::string& name)
    {
        // The result of Get is ignored: an absent value comes back as an empty vector, which is
        // how the tests see that no backup was made.
        std::vector<BYTE> bytes;
        User()->Get("Test Profiles", name, bytes);
        return bytes;
    }
    std::vector<std::string> ArchiveEntries(const std::vector<BYTE>& bytes)
    {
        const auto path = folder / "stored.zip";
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before the archive is opened.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        OCCompressionArchive archive;
        EXPECT_TRUE(archive.OpenArchive(path));
        return archive.GetFileNames();
    }
    // Looks at the zip signature only, so a damaged archive that begins with it passes as well.
    static bool IsArchive(const std::vector<BYTE>& bytes) { return bytes.size() > 4 && bytes[0] == 'P' && bytes[1] == 'K'; }
};

} // namespace

TEST_F(ConfigurableFromRegistryTest, AnAbsentValueGivesTheDefaultsAndAFreshArchiveWithoutBackup)
{
    table.level = 99;
    table.LoadDefaultConfiguration();
    EXPECT_EQ(table.level, 7);
    EXPECT_TRUE(IsArchive(Stored("Test Table")));
    EXPECT_TRUE(Stored("Test Table Backup").empty());
}

TEST_F(ConfigurableFromRegistryTest, PropertiesRoundTripAndTheArchiveHasNoClassList)
{
    table.level = 42;
    table.name = "pen";
    table.SaveDefaultConfiguration();
    // A fresh object, so 42 and "pen" can only have come from the registry.
    TestTable loaded;
    loaded.LoadDefaultConfiguration();
    EXPECT_EQ(loaded.level, 42);
    EXPECT_EQ(loaded.name, "pen");
    const std::vector<std::string> entries = ArchiveEntries(Stored("Test Table"));
    EXPECT_FALSE(entries.empty());
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "Class.List"), 0);
}

TEST_F(ConfigurableFromRegistryTest, BytesThatAreNoArchiveGoToTheLegacyReader)
{
    // The four bytes are the little-endian DWORD 12 and lack the zip signature.
    User()->Set("Test Profiles", "Test Table", std::vector<BYTE>{12, 0, 0, 0});
    table.LoadDefaultConfiguration();
    EXPECT_EQ(table.level, 12);
    EXPECT_EQ(Stored("Test Table"), (std::vector<BYTE>{12, 0, 0, 0})) << "a readable older form is left as it is";
}

TEST_F(ConfigurableFromRegistryTest, UnreadableBytesAreKeptAsBackupBeforeTheDefaultsAreSaved)
{
    const std::vector<std::vector<BYTE>> unreadable = {
        {1, 2},                               // the legacy reader runs out of bytes
        {'P', 'K', 3, 4, 9, 9, 9, 9, 9, 9},   // a damaged archive
    };
    // The second pass finds the backup left by the first, so it also checks that an older backup
    // is replaced by the newest unreadable bytes.
    for (const auto& bytes : unreadable) {
        User()->Set("Test Profiles", "Test Table", bytes);
        table.level = 99;
        table.LoadDefaultConfiguration();
        EXPECT_EQ(table.level, 7);
        EXPECT_EQ(Stored("Test Table Backup"), bytes);
        EXPECT_TRUE(IsArchive(Stored("Test Table")));
    }
    table.legacyForm = false; // a class without an older form fails on any such value
    // The same bytes gave level 12 in the legacy test; here a 12 would show that they had been
    // read in spite of the refusal.
    User()->Set("Test Profiles", "Test Table", std::vector<BYTE>{12, 0, 0, 0});
    table.LoadDefaultConfiguration();
    EXPECT_EQ(table.level, 7);
}
