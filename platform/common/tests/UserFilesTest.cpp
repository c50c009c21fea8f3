/*
 * Covers the per-user side of the file system: folders named by registry values, temporary files,
 * file name parts, and the text helpers for placeholders and formatting. A folder lookup reads a
 * value from the user's registry or else the machine's, takes the last part of that path and
 * places it under the user's data folder. When asked to create the folder, it also copies in the
 * installation's files. The application registry and the user file object are both shared
 * instances, and the fixture sets them up before each folder test and drops them afterwards.
 */
#include "TempFolder.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCFormatString.h"
#include "platform/common/OCVersionString.h"
#include "platform/common/ResString.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The member temp is built before the constructor body runs, so the redirected environment is in
// place when both instances are created. The destructor drops them in reverse order, and the
// folder is removed last.
struct UserFilesTest : ::testing::Test {
    TempFolder temp;
    UserFilesTest()
    {
        OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
        OCAppUserFile::InitInstance(temp / "install", "Ondix", "Lumivex", "16", false);
    }
    ~UserFilesTest() override
    {
        OCAppUserFile::ExitInstance();
        OCAppRegistry::ExitInstance();
    }
    std::filesystem::path UserRoot() const { return temp / "data/Ondix/Lumivex/16"; }
};

// Gives the nine permission bits without the file type. If stat fails, the zeroed structure makes
// the result 0, which matches no mode expected here.
mode_t ModeOf(const std::filesystem::path& path)
{
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

} // namespace

TEST_F(UserFilesTest, UserFilesAndFoldersLieInTheUsersDataFolder)
{
    OCAppUserFile* files = OCAppUserFile::Instance();
    EXPECT_EQ(files->GetUserFolderName("Recent"), UserRoot() / "Recent");
    // Asking for the folder's name has also created it.
    EXPECT_TRUE(std::filesystem::is_directory(UserRoot() / "Recent"));
    EXPECT_EQ(files->GetUserRegFile("Settings", "DockState"), UserRoot() / "Settings/DockState");
    // For a file, the folder that is to hold it is created along with the answer.
    EXPECT_TRUE(std::filesystem::is_directory(UserRoot() / "Settings"));
    // Names that would leave the user's folder are refused.
    EXPECT_TRUE(files->GetUserFolderName("..").empty());
    EXPECT_TRUE(files->GetUserRegFile("Misc", "../../escape").empty());
}

TEST_F(UserFilesTest, RegistryNamedFoldersHaveAPerUserCopy)
{
    TempFolder::WriteFile(temp / "machine/Ondix/Lumivex/16.0/settings.xml",
                          "<registry><key name=\"Directories\">"
                          "<value name=\"BrushTipsDir\" type=\"string\">/opt/lumvex/Brush Tips</value>"
                          "</key></registry>");
    // The registry is set up again after the machine file is written, so the lookups below work
    // from a fresh instance.
    OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
    OCAppUserFile* files = OCAppUserFile::Instance();
    std::filesystem::path folder;

    // The last flag asks for the folder to be made; with false only the path is worked out. From
    // /opt/lumvex/Brush Tips just the last part, Brush Tips, is kept and put under the user's
    // root.
    EXPECT_TRUE(files->GetUserRegFolder("Directories", "BrushTipsDir", folder, false, false));
    EXPECT_EQ(folder, UserRoot() / "Brush Tips");
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_TRUE(files->GetUserRegFolder("Directories", "BrushTipsDir", folder, false, true));
    EXPECT_TRUE(std::filesystem::is_directory(folder));

    // A user's own value wins over the machine's.
    OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUser)->Set("Directories", "BrushTipsDir", "Mine\\");
    EXPECT_TRUE(files->GetUserRegFolder("Directories", "BrushTipsDir", folder, false, false));
    EXPECT_EQ(folder, UserRoot() / "Mine");

    // No value: no folder, unless the folder exists only per user.
    EXPECT_FALSE(files->GetUserRegFolder("Directories", "WorkspaceProfilesDir", folder, false, true));
    // The path still held Mine from the call before, so a failed lookup clears it instead of
    // leaving a stale folder.
    EXPECT_TRUE(folder.empty());
    // With the first flag set, a missing value is no failure: the value's name itself serves as
    // the folder name.
    EXPECT_TRUE(files->GetUserRegFolder("Directories", "WorkspaceProfilesDir", folder, true, true));
    EXPECT_EQ(folder, UserRoot() / "WorkspaceProfilesDir");
}

TEST_F(UserFilesTest, ANewUserCopyStartsWithTheInstallationsFilesAndKeepsTheUsersChanges)
{
    // This lies below the install folder that the fixture passed to OCAppUserFile, which makes it
    // a source for the copy.
    const std::filesystem::path installed = temp / "install/Workspaces";
    TempFolder::WriteFile(installed / "Standard.wtb", "standard");
    TempFolder::WriteFile(installed / "Photo.wtb", "photo");
    TempFolder::WriteFile(installed / "inner/Nested.wtb", "nested");
    // One value holds an absolute path inside the installation, the other a relative path for
    // which no folder exists there.
    TempFolder::WriteFile(temp / "machine/Ondix/Lumivex/16.0/settings.xml",
                          "<registry><key name=\"Directories\">"
                          "<value name=\"WorkspaceProfilesDir\" type=\"string\">" + installed.string() + "</value>"
                          "<value name=\"MacrosDir\" type=\"string\">relative/Macros</value>"
                          "</key></registry>");
    OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
    OCAppUserFile* files = OCAppUserFile::Instance();
    std::filesystem::path folder;

    // Only making the folder copies.
    ASSERT_TRUE(files->GetUserRegFolder("Directories", "WorkspaceProfilesDir", folder, false, false));
    EXPECT_FALSE(std::filesystem::exists(folder));
    ASSERT_TRUE(files->GetUserRegFolder("Directories", "WorkspaceProfilesDir", folder, false, true));
    // The last part of the installed path, Workspaces, names the user's copy, not the registry
    // value's name.
    EXPECT_EQ(folder, UserRoot() / "Workspaces");
    EXPECT_EQ(TempFolder::ReadFile(folder / "Standard.wtb"), "standard");
    EXPECT_EQ(TempFolder::ReadFile(folder / "Photo.wtb"), "photo");
    EXPECT_FALSE(std::filesystem::exists(folder / "inner")) << "the top level's plain files only";

    // A folder the user has is his: a removed file stays removed, a changed one changed.
    std::filesystem::remove(folder / "Photo.wtb");
    TempFolder::WriteFile(folder / "Standard.wtb", "mine");
    // The folder exists by now, so this call copies nothing. Copying again would bring back
    // Photo.wtb and overwrite the user's Standard.wtb.
    ASSERT_TRUE(files->GetUserRegFolder("Directories", "WorkspaceProfilesDir", folder, false, true));
    EXPECT_FALSE(std::filesystem::exists(folder / "Photo.wtb"));
    EXPECT_EQ(TempFolder::ReadFile(folder / "Standard.wtb"), "mine");

    // A value that names no folder of the installation makes an empty folder.
    ASSERT_TRUE(files->GetUserRegFolder("Directories", "MacrosDir", folder, false, true));
    // The call still succeeds and creates the folder, only without files in it.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(UserFilesTest, TemporaryFilesAreMadeBesideTheTargetWithPrivateMode)
{
    std::filesystem::path target = temp / "docs/picture.Vxd";
    std::filesystem::create_directories(target.parent_path());
    // Just the target's folder has to exist, not the target. The file is created at once, which
    // reserves the name.
    OCFileName beside = OCFileName::GetNewTempFileName(target, "tmp", "Vxd");
    ASSERT_FALSE(beside.IsEmpty());
    EXPECT_EQ(beside.GetFolder(), target.parent_path());
    EXPECT_EQ(beside.GetExtension(), "Vxd");
    EXPECT_TRUE(beside.Exists());
    // Only the owner may read or write the file, whatever looser mode the umask would allow.
    EXPECT_EQ(ModeOf(beside.GetPath()), 0600u);
    // The first file is still there, so a second request for the same target must find another
    // name.
    OCFileName other = OCFileName::GetNewTempFileName(target, "tmp", "Vxd");
    EXPECT_NE(other.GetPath(), beside.GetPath());

    OCFileName unique = OCFileName::GetUnique("jpg");
    EXPECT_EQ(unique.GetExtension(), "jpg");
    EXPECT_TRUE(unique.Exists());
    EXPECT_TRUE(unique.DeleteFileW());
    EXPECT_TRUE(unique.DeleteFileW()); // already gone: no error
    EXPECT_FALSE(unique.Exists());

    // A missing folder is not created; the empty name reports the failure.
    EXPECT_TRUE(OCFileName::GetNewTempFileName(temp / "no/such/folder/x").IsEmpty());
}

TEST_F(UserFilesTest, NamePartsAndFileQueries)
{
    OCFileName name(temp / "docs/holiday.photo.png");
    EXPECT_EQ(name.GetFolder(), temp / "docs");
    // Only the last dot separates the extension, so holiday.photo stays whole as the name.
    EXPECT_EQ(name.GetName(), "holiday.photo");
    EXPECT_EQ(name.GetExtension(), "png");
    // The leading dot is optional: .jpg gives trip.jpg, not a doubled dot.
    name.SetExtension(".jpg");
    name.SetName("trip");
    EXPECT_EQ(name.GetPath(), temp / "docs/trip.jpg");
    EXPECT_FALSE(name.Exists());
    EXPECT_FALSE(name.IsWriteable()); // its folder does not exist
    std::filesystem::create_directories(temp / "docs");
    // The file itself is still missing, so the answer now depends on its folder, which exists and
    // can be written to.
    EXPECT_TRUE(name.IsWriteable());
    TempFolder::WriteFile(name.GetPath(), "x");
    std::filesystem::create_symlink(name.GetPath(), temp / "link.jpg");
    // The link has a different path but leads to the same file, so the comparison cannot go by the
    // path's text. A missing file matches nothing.
    EXPECT_TRUE(name.IsSameFileAs(OCFileName(temp / "link.jpg")));
    EXPECT_FALSE(name.IsSameFileAs(OCFileName(temp / "missing.jpg")));
    EXPECT_GT(name.GetDiskFreeBytes(), 0u);
}

TEST(OCVersionString, ExpandsKnownPlaceholdersAndKeepsOthers)
{
    OCVersionString::InstallVersionInfo({{"ProductName", "Lumivex"}, {"DocNameLower", "file"}});
    EXPECT_EQ(OCVersionString("Loading %=ProductName% ...").str(), "Loading Lumivex ...");
    // An unknown placeholder stays exactly as written, and the single percent sign after 100 does
    // not start one.
    EXPECT_EQ(OCVersionString("%=DocNameLower%/%=Unknown%/100%").str(), "file/%=Unknown%/100%");
    OCStringTable::Instance().Install({{90101, "Failed to save %=DocNameLower%"}});
    // A numeric argument is taken as a string table number, and the text found there is expanded
    // in the same way.
    EXPECT_EQ(OCVersionString(90101u).str(), "Failed to save file");
}

TEST(OCFormatString, HasNoLengthLimit)
{
    std::string path(5000, 'p');
    std::string text = OCFormatString("Failed:\n\n%s (%d)", path.c_str(), 42);
    // The result has 9 + 5000 + 5 = 5014 characters, and comparing the whole text would reveal any
    // cut at a fixed buffer size.
    EXPECT_EQ(text, "Failed:\n\n" + path + " (42)");
}
