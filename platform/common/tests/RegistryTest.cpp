/*
 * Exercises a registry kept as XML settings files, one under the user's configuration folder and
 * one under a machine folder. Values are written through one registry object and often read back
 * through a second Open, which shows that they reached the file and not just memory. Other tests
 * put files on disk by hand to stand for damage, another process or an administrator's settings.
 * The fixture's temporary folder redirects both locations, so it must exist before a registry is
 * opened.
 */
#include "TempFolder.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

constexpr const char* kKey = "Software\\Ondix\\Lumivex\\16.0";

// Each test gets its own folders, so no settings carry over from one to the next. The destructor
// body runs before temp is destroyed, so the application registry is dropped while its folders
// still exist.
struct RegistryTest : ::testing::Test {
    TempFolder temp;
    // The key path without its leading Software part becomes nested folders, with settings.xml in
    // the innermost one.
    std::filesystem::path UserFile() const { return temp / "config/Ondix/Lumivex/16.0/settings.xml"; }
    ~RegistryTest() override { OCAppRegistry::ExitInstance(); }
};

} // namespace

TEST_F(RegistryTest, TypedValuesSurviveReopeningAndKeepTheirType)
{
    // Outer spaces, a carriage return and markup characters are what XML reading would change or
    // misread if they were written unescaped.
    const std::string awkward = "  two\nlines\r\n<&> \"quoted\"  ";
    {
        auto registry = OCRegistry::Open(OCRegistryRoot::CurrentUser, kKey);
        ASSERT_TRUE(registry);
        EXPECT_EQ(registry->GetFilePath(), UserFile());
        EXPECT_TRUE(registry->Set("Preferences", "Screen", awkward));
        EXPECT_TRUE(registry->Set("Preferences", "Empty", ""));
        EXPECT_TRUE(registry->Set("Preferences\\FloodFill", "Tolerance", DWORD(300)));
        // As a DWORD, -1 is 4294967295; GetInt has to bring the same 32 bits back as -1.
        EXPECT_TRUE(registry->Set("Preferences", "NewImagePresetCategory", DWORD(-1)));
        EXPECT_TRUE(registry->Set("Preferences", "Snap Grid", std::vector<BYTE>{0, 1, 0xFE, 0xFF}));
        EXPECT_TRUE(registry->SetDouble("Preferences", "AutoAdjustClipMin", 0.1));
        EXPECT_TRUE(registry->SetBool("Preferences", "Show Rulers", true));
    }
    auto registry = OCRegistry::Open(OCRegistryRoot::CurrentUser, kKey);
    EXPECT_EQ(registry->GetString("Preferences", "Screen"), awkward);
    // The preset text shows that an existing empty value is really delivered: Get answers true and
    // overwrites it, unlike for an absent value.
    std::string text = "unchanged";
    EXPECT_TRUE(registry->Get("preferences", "EMPTY", text)); // names ignore case
    EXPECT_EQ(text, "");
    EXPECT_EQ(registry->GetInt("Preferences\\FloodFill", "Tolerance", 31), 300);
    EXPECT_EQ(registry->GetInt("Preferences", "NewImagePresetCategory", 0), -1);
    std::vector<BYTE> bytes;
    EXPECT_TRUE(registry->Get("Preferences", "Snap Grid", bytes));
    EXPECT_EQ(bytes, (std::vector<BYTE>{0, 1, 0xFE, 0xFF}));
    // The comparison is exact, so the stored form must carry enough precision to give back the
    // very same double as 0.1.
    EXPECT_EQ(registry->GetDouble("Preferences", "AutoAdjustClipMin", 0.5), 0.1);
    EXPECT_TRUE(registry->GetBool("Preferences", "Show Rulers", false));

    // A value of another type, or an absent one, is not read and the default is kept.
    EXPECT_FALSE(registry->Get("Preferences", "Snap Grid", text));
    EXPECT_EQ(registry->GetInt("Preferences", "Screen", 7), 7);
    EXPECT_EQ(registry->GetString("Preferences", "Missing", "default"), "default");
    EXPECT_EQ(registry->GetDouble("Preferences", "Screen", 0.5), 0.5);
}

TEST_F(RegistryTest, KeysAndValuesAreListedAndDeleted)
{
    auto registry = OCRegistry::Open(OCRegistryRoot::CurrentUser, kKey);
    registry->Set("Preferences\\FloodFill", "Opacity", DWORD(50));
    registry->Set("Preferences\\MagicWand", "Tolerance", DWORD(5));
    registry->Set("Preferences", "Units", DWORD(7));
    registry->Set("Preferences", "Screen", "x");
    // Only the direct subkeys are listed, by their own names and without the parent's path.
    EXPECT_EQ(registry->GetKeyList("Preferences"), (std::vector<std::string>{"FloodFill", "MagicWand"}));
    // Units was set before Screen, but the names come back in alphabetical order.
    EXPECT_EQ(registry->GetValueNameList("Preferences"), (std::vector<std::string>{"Screen", "Units"}));
    EXPECT_TRUE(registry->GetValueNameList("Nowhere").empty());

    EXPECT_TRUE(registry->DeleteValue("preferences", "SCREEN"));
    // The first deletion matched without regard to case, so nothing is left to delete and the
    // answer is false. A missing key answers the same way.
    EXPECT_FALSE(registry->DeleteValue("Preferences", "Screen"));
    EXPECT_FALSE(registry->DeleteValue("Nowhere", "Screen"));
    // A separate Open has to see the deletion too, which shows that it was saved.
    EXPECT_EQ(OCRegistry::Open(OCRegistryRoot::CurrentUser, kKey)->GetValueNameList("Preferences"), (std::vector<std::string>{"Units"}));

    EXPECT_TRUE(registry->DeleteKey("preferences\\floodfill"));
    EXPECT_FALSE(registry->DeleteKey("Preferences\\FloodFill"));
    EXPECT_EQ(registry->GetKeyList("Preferences"), (std::vector<std::string>{"MagicWand"}));
    // Deleting a key takes its subkeys along, so the MagicWand tolerance below falls back to the
    // default of -1.
    EXPECT_TRUE(registry->DeleteKey("Preferences"));
    EXPECT_EQ(registry->GetInt("Preferences\\MagicWand", "Tolerance", -1), -1);
    EXPECT_EQ(OCRegistry::Open(OCRegistryRoot::CurrentUser, kKey)->GetInt("Preferences", "Units", -1), -1);
}

TEST_F(RegistryTest, WritesReplaceTheFileAtomically)
{
    auto registry = OCRegistry::Open(OCRegistryRoot::CurrentUser, kKey);
    registry->Set("Misc", "A", DWORD(1));
    struct stat before {};
    // The inode number identifies the file behind the name, so comparing it before and after a
    // write tells a replaced file from one changed in place.
    ASSERT_EQ(stat(UserFile().c_str(), &before), 0);
    registry->Set("Misc", "A", DWORD(2));
    struct stat after {};
    ASSERT_EQ(stat(UserFile().c_str(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino); // a new file took the name; the old one was never rewritten
    // The folder holds nothing but the settings file, so no temporary file stays behind after the
    // writes.
    EXPECT_EQ(TempFolder::List(UserFile().parent_path()), std::vector<std::string>{"settings.xml"});

    // Rewriting a value with what it holds already leaves the file alone.
    registry->Set("Misc", "A", DWORD(2));
    struct stat same {};
    stat(UserFile().c_str(), &same);
    // An unchanged inode means that no replacement took place.
    EXPECT_EQ(same.st_ino, after.st_ino);
}

TEST_F(RegistryTest, AChangeMadeByAnotherProcessIsSeen)
{
    auto registry = OCRegistry::Open(OCRegistryRoot::CurrentUser, kKey);
    registry->Set("Misc", "A", DWORD(1));
    TempFolder::WriteFile(UserFile() += ".new", "<registry><key name=\"Misc\"><value name=\"A\" type=\"dword\">9</value>"
                                               "</key></registry>");
    // The rename swaps the complete new file in under the old name, as another process would. The
    // registry object opened earlier must notice this and answer 9 instead of its own 1.
    std::filesystem::rename(std::filesystem::path(UserFile()) += ".new", UserFile());
    EXPECT_EQ(registry->GetInt("Misc", "A", 0), 9);
}

TEST_F(RegistryTest, DamagedOrForeignFilesReadAsEmpty)
{
    // The cases are a document cut off before its closing tags, bytes that are no XML, a file of
    // 17 MiB, and well-formed XML in which the values A and B do not parse.
    for (std::string content : {std::string("<registry><key name=\"Misc\"><value name=\"A\" type=\"dword\">"),
                                std::string("not xml at all \x01\x02"), std::string(17 << 20, 'x'),
                                std::string("<registry><key name=\"Misc\"><value name=\"A\" type=\"binary\">abc"
                                            "</value><value name=\"B\" type=\"dword\">12x</value>"
                                            "<value name=\"C\" type=\"dword\">5</value></key></registry>")}) {
        TempFolder::WriteFile(UserFile(), content);
        auto registry = OCRegistry::Open(OCRegistryRoot::CurrentUser, kKey);
        std::vector<BYTE> bytes;
        EXPECT_FALSE(registry->Get("Misc", "A", bytes));
        // The number 12x is rejected as a whole; its leading 12 is not used.
        EXPECT_EQ(registry->GetInt("Misc", "B", -1), -1);
    }
    // Unreadable values are skipped; the rest of the file is read.
    EXPECT_EQ(OCRegistry::Open(OCRegistryRoot::CurrentUser, kKey)->GetInt("Misc", "C", -1), 5);
}

TEST_F(RegistryTest, AFailedWriteAnswersFalseAndKeepsNothing)
{
    // A plain file in place of a parent folder means that the folders for settings.xml cannot be
    // created, so the write must fail.
    TempFolder::WriteFile(temp / "config/Ondix", "a file where a folder should be");
    auto registry = OCRegistry::Open(OCRegistryRoot::CurrentUser, kKey);
    EXPECT_FALSE(registry->Set("Misc", "A", DWORD(1)));
    // The value must not linger in memory after the failed save, or this object would disagree
    // with the disk.
    EXPECT_EQ(registry->GetInt("Misc", "A", -1), -1);
}

TEST_F(RegistryTest, TheMachineRegistryIsReadOnly)
{
    // The machine file has the same folder layout as the user's, below the folder that TempFolder
    // passed to SetMachineFolder.
    TempFolder::WriteFile(temp / "machine/Ondix/Lumivex/16.0/settings.xml",
                          "<registry><key name=\"Misc\"><value name=\"Tutorama\" type=\"string\">tour.pdf</value>"
                          "</key></registry>");
    OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
    OCRegistry* machine = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kMachine);
    ASSERT_TRUE(machine);
    EXPECT_EQ(machine->GetString("Misc", "Tutorama"), "tour.pdf");
    // Changes to the machine registry are refused with false, and the value read afterwards is the
    // old one.
    EXPECT_FALSE(machine->Set("Misc", "Tutorama", "other.pdf"));
    EXPECT_FALSE(machine->DeleteKey("Misc"));
    EXPECT_EQ(machine->GetString("Misc", "Tutorama"), "tour.pdf");
}

TEST_F(RegistryTest, AppRegistryKindsAndItsAbsence)
{
    // Dropping the instance first makes the null check below independent of what ran earlier.
    OCAppRegistry::ExitInstance();
    EXPECT_EQ(OCAppRegistry::Instance(), nullptr);
    OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
    OCAppRegistry* app = OCAppRegistry::Instance();
    ASSERT_TRUE(app);
    // The key path is built from the first, third and fourth arguments after Software; the second
    // and the last do not appear in it.
    EXPECT_EQ(app->GetKeyPath(), kKey);
    EXPECT_EQ(app->GetRegistry(OCAppRegistry::kUser)->GetFilePath(), UserFile());
    // GetRegistry can answer null, so callers have to check before using the result.
    EXPECT_EQ(app->GetRegistry(1), nullptr);

    // Without any per-user folder there is no user registry: callers keep their defaults.
    std::string home = getenv("HOME") ? getenv("HOME") : "";
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
    OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
    // The instance itself still exists; only its user registry is null.
    EXPECT_EQ(OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUser), nullptr);
    setenv("HOME", home.c_str(), 1);
    // A key path with a .. part gets no file, since it could lead outside the registry's folder.
    EXPECT_TRUE(OCRegistry::FileFor(OCRegistryRoot::CurrentUser, "Software\\..\\x").empty());
}
