/*
 * Saves and loads a small settings object in a scratch folder, checking the files left behind and
 * the messages shown. BrushSettings has switches that make its hooks throw or write nothing, so
 * failures can be placed at a chosen point of a save or load. The fixture catches messages in a
 * list instead of showing them, and its folder listing reveals stray temporary files. Tests that
 * provoke several failures either clear the list between them or count the running total.
 */
#include "src/document/store/CompArchive.h"

#include "platform/afx/Exceptions.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCMessage.h"
#include "platform/common/OCVersionString.h"
#include "platform/common/ResString.h"
#include "src/document/store/StoreStrings.h"

#include "platform/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Settings kept in two forks, "document" and "Brush", optionally referring to an outside file.
class BrushSettings : public CompArchive {
public:
    std::string name = "Round";
    // Loads into an object left at this default are told apart from loads that took effect by the
    // other sizes the tests store.
    int size = 10;
    std::string tipFile;
    bool failAfterFirstFork = false;
    bool writeNothing = false;
    bool readDamagedPart = false;

protected:
    bool WriteProperties(OCClassPropertySession& session) override
    {
        // Reports success without opening a fork, so the failure has to come from the fork count
        // in SaveToArchive.
        if (writeNothing) return true;
        session.OpenFork("document")->SetValue("Name", CVariant(name));
        // Thrown between the two forks, when the session already holds "document" but not yet
        // "Brush".
        if (failAfterFirstFork) AfxThrowFileException(CFileException::diskFull, ENOSPC);
        session.OpenFork("Brush")->SetValue("Size", CVariant(size));
        // The reference goes to the cloakroom, not into a fork; whether the file exists matters
        // when the settings are loaded again.
        if (!tipFile.empty()) session.GetCloakroom()->AddReference(tipFile);
        return true;
    }
    bool ReadProperties(OCClassPropertySession& session) override
    {
        IClassProperty* document = session.OpenFork("document", false);
        IClassProperty* brush = session.OpenFork("Brush", false);
        // Comes before any value is copied out, so name and size keep what they had.
        if (readDamagedPart) AfxThrowArchiveException(CArchiveException::badSchema, "Brush");
        // The pointers are tested first, so a missing fork answers false instead of being
        // dereferenced.
        return document && brush && GetPropString(*document, "Name", name) && GetPropInt(*brush, "Size", size);
    }
};

struct CompArchiveTest : ::testing::Test {
    ScratchFolder scratch{"comparchive"};
    std::filesystem::path folder = scratch.Path();
    std::vector<std::pair<OCMessageKind, std::string>> messages;

    CompArchiveTest()
    {
        // Gives the placeholder in the message texts a value, so that they read "Failed to save
        // file" and "while loading this file" below.
        OCVersionString::InstallVersionInfo({{"DocNameLower", "file"}}); // as the program's start-up does
        OCSetMessageHandler([this](OCMessageKind kind, std::string_view text) { messages.emplace_back(kind, text); });
    }
    ~CompArchiveTest() override
    {
        // The handler captures this fixture, so it must be taken out before the message list is
        // destroyed.
        OCSetMessageHandler({});
        // One test makes a subfolder read-only, and entries cannot be deleted from such a folder.
        // The rights come back here, before the scratch member is destroyed; the top folder goes
        // first so that it can be walked.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
        for (auto& entry : std::filesystem::recursive_directory_iterator(folder))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all);
    }
    static std::string Read(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::vector<std::string> Listing() const
    {
        std::vector<std::string> names;
        // Names starting with a dot are listed too, which is how a forgotten temporary file would
        // be noticed. Subfolders are named but not entered.
        for (auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
        // Directory order is unspecified, so the names are sorted to be compared with a fixed
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }
};

} // namespace

TEST_F(CompArchiveTest, AnObjectWithTwoForksRoundTripsThroughAFile)
{
    BrushSettings out;
    out.name = "Calligraphy";
    out.size = 42;
    ASSERT_TRUE(out.SaveToFile(folder / "calligraphy.tbr"));
    // Exactly one name means that the temporary file was renamed and not copied.
    EXPECT_EQ(Listing(), std::vector<std::string>{"calligraphy.tbr"});

    BrushSettings in;
    ASSERT_TRUE(in.LoadFromFile(folder / "calligraphy.tbr"));
    EXPECT_EQ(in.name, "Calligraphy");
    EXPECT_EQ(in.size, 42);
    EXPECT_TRUE(messages.empty());
    // A successful load leaves the new cloakroom gripping.
    EXPECT_TRUE(in.GetCloakroom()->IsGripping());
}

TEST_F(CompArchiveTest, SavingOverAFileReplacesItAtomically)
{
    std::filesystem::path target = folder / "brush.tbr";
    BrushSettings first;
    ASSERT_TRUE(first.SaveToFile(target));
    // Gives the target a mode of its own, so the later check can tell a kept mode from one given
    // to a new file.
    chmod(target.c_str(), 0640);
    std::string before = Read(target);
    // An open descriptor stays with the old file after a rename puts another in its place, while a
    // rewrite of the same file would show through it.
    int reader = open(target.c_str(), O_RDONLY); // someone still reading the old file

    BrushSettings second;
    second.size = 99;
    ASSERT_TRUE(second.SaveToFile(target));

    // The old file was never truncated or rewritten: the reader still sees all of it.
    std::string seen(before.size() + 10, '\0');
    ssize_t got = pread(reader, seen.data(), seen.size(), 0);
    close(reader);
    EXPECT_EQ(seen.substr(0, size_t(got)), before);
    struct stat st {};
    stat(target.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u); // the target keeps its permissions
    EXPECT_EQ(Listing(), std::vector<std::string>{"brush.tbr"});
    BrushSettings back;
    ASSERT_TRUE(back.LoadFromFile(target));
    EXPECT_EQ(back.size, 99);

    // Through a symbolic link, the link's destination is replaced and the link kept.
    std::filesystem::create_symlink(target, folder / "link.tbr");
    // A third size tells this save from the one before. It is read back through the real path,
    // which shows that the destination was replaced.
    second.size = 7;
    ASSERT_TRUE(second.SaveToFile(folder / "link.tbr"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.tbr"));
    ASSERT_TRUE(back.LoadFromFile(target));
    EXPECT_EQ(back.size, 7);
}

TEST_F(CompArchiveTest, ASaveRemovesOnlyWhatKilledSavesOfItsTargetLeftAndKeepsADanglingLink)
{
    BrushSettings settings;
    ASSERT_TRUE(settings.SaveToFile(folder / "brush.tbr"));
    // Taken from a real save, so these bytes begin as an archive does; the cleanup is expected to
    // look at content as well as names.
    const std::string partial = Read(folder / "brush.tbr").substr(0, 10); // a save killed part-way

    // What killed saves of brush.tbr leave: the temporary file, written part-way or not yet at
    // all, and the archive writer's own temporary file of it.
    const std::vector<std::pair<std::string, std::string>> leftovers = {
        {".brush.tbr.lumvex-partial-a1B2c3", partial},
        {".brush.tbr.lumvex-partial-Zz9Yy8", ""},
        {".brush.tbr.lumvex-partial-Zz9Yy8.Qq7Ww6", partial}};
    // Files of the user and of other programs, some named like temporary files.
    const std::vector<std::pair<std::string, std::string>> others = {
        {".brush.tbr.backup", partial},
        {".brush.tbr.a1B2c3", partial},
        {".brush.tbr.lumvex-partial-notes1", "the user's own notes"},
        {".brush.tbr.lumvex-partial-a1B2c3.x", partial},
        {".brush.tbr.lumvex-partial-a1B2c", partial},
        {".other.tbr.lumvex-partial-a1B2c3", partial},
        {"brush.tbr.lumvex-partial-a1B2c3", partial}};
    // The names are a dot, the target's name, a marker and six letters or digits; the last has a
    // second group of six after another dot.
    for (const auto& [name, content] : leftovers) std::ofstream(folder / name) << content;
    // Near misses that must survive: no marker, a suffix of five characters, a second group of
    // one, another target's name, or no leading dot. The one ending in notes1 fits the pattern
    // with its six characters and is spared for its content alone.
    for (const auto& [name, content] : others) std::ofstream(folder / name) << content;
    // The link's own name fits the pattern, but a link is not a leftover: both it and the file it
    // points to must stay.
    std::filesystem::create_symlink(folder / "brush.tbr.lumvex-partial-a1B2c3", folder / ".brush.tbr.lumvex-partial-LnK123");

    settings.size = 3;
    ASSERT_TRUE(settings.SaveToFile(folder / "brush.tbr"));
    // Beside the target only the link and the near misses remain, so all three leftovers must be
    // gone.
    std::vector<std::string> expected = {".brush.tbr.lumvex-partial-LnK123", "brush.tbr"};
    for (const auto& [name, content] : others) expected.push_back(name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Listing(), expected);
    for (const auto& [name, content] : others) EXPECT_EQ(Read(folder / name), content) << name;

    // A link whose destination does not exist yet stays a link, and the destination is made.
    std::filesystem::create_symlink("made.tbr", folder / "dangling.tbr");
    settings.size = 5;
    ASSERT_TRUE(settings.SaveToFile(folder / "dangling.tbr"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "dangling.tbr"));
    BrushSettings back;
    ASSERT_TRUE(back.LoadFromFile(folder / "made.tbr"));
    EXPECT_EQ(back.size, 5);
}

TEST_F(CompArchiveTest, AFileWithTheLongestNameIsSavedAndLeavesNothingBeside)
{
    // The four characters of the extension bring the name to exactly NAME_MAX. With a limit of 255
    // that is 251 letters plus ".tbr", so a temporary name made by adding to the full name would
    // be too long to create.
    const std::string name = std::string(NAME_MAX - 4, 'n') + ".tbr";
    BrushSettings settings;
    ASSERT_TRUE(settings.SaveToFile(folder / name));
    EXPECT_EQ(Listing(), std::vector<std::string>{name});
}

TEST_F(CompArchiveTest, ASaveThatCannotBeWrittenReportsItAndLeavesNothing)
{
    std::vector<std::filesystem::path> targets;
    // A folder without write permission (which root ignores) ...
    std::filesystem::create_directory(folder / "locked");
    chmod((folder / "locked").c_str(), 0555);
    // Asks whether the permission really binds this user; when it does not, the save would succeed
    // and the case is left out.
    if (access((folder / "locked").c_str(), W_OK) != 0) targets.push_back(folder / "locked/brush.tbr");
    // ... and a "folder" that is a file, which fails for everyone.
    std::ofstream(folder / "plain") << "x";
    // The path runs through a regular file, so no temporary file can be made beside the target.
    targets.push_back(folder / "plain/brush.tbr");

    for (const auto& target : targets) {
        messages.clear();
        BrushSettings settings;
        EXPECT_FALSE(settings.SaveToFile(target));
        // One message for each failed save, although the error passes through several layers.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].first, OCMessageKind::Error);
        // Position 0 means the message starts with this text; the trailing blank line shows that a
        // reason follows the path.
        EXPECT_EQ(messages[0].second.find("Failed to save file:\n\n" + target.string() + "\n\n"), 0u);
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder / "locked"));
    EXPECT_EQ(Listing(), (std::vector<std::string>{"locked", "plain"}));
}

TEST_F(CompArchiveTest, ASaveThatFailsPartWayLeavesTheOldFileAsItWas)
{
    std::filesystem::path target = folder / "brush.tbr";
    BrushSettings settings;
    ASSERT_TRUE(settings.SaveToFile(target));
    // The bytes of the good save are compared after both failures below.
    std::string before = Read(target);

    settings.size = 77;
    settings.failAfterFirstFork = true;
    EXPECT_FALSE(settings.SaveToFile(target));
    ASSERT_EQ(messages.size(), 1u);
    // The system's text for a full disk shows that the cause survives the way from exception to
    // result code to message.
    EXPECT_NE(messages[0].second.find(std::strerror(ENOSPC)), std::string::npos);

    settings.failAfterFirstFork = false;
    settings.writeNothing = true; // no fork to write is a failure too
    EXPECT_FALSE(settings.SaveToFile(target));
    // The list was not cleared, so this counts one message from each failed save.
    EXPECT_EQ(messages.size(), 2u);

    EXPECT_EQ(Read(target), before);
    EXPECT_EQ(Listing(), std::vector<std::string>{"brush.tbr"});
}

TEST_F(CompArchiveTest, MissingReferredFilesStillLoadWithOneWarning)
{
    std::filesystem::path tip = folder / "tip.png";
    std::ofstream(tip) << "png";
    BrushSettings out;
    out.tipFile = tip.string();
    out.size = 31;
    ASSERT_TRUE(out.SaveToFile(folder / "brush.tbr"));

    BrushSettings in;
    // The same object is loaded twice: first with the tip in place, then without it, so the file's
    // absence is the only difference.
    ASSERT_TRUE(in.LoadFromFile(folder / "brush.tbr"));
    EXPECT_TRUE(messages.empty()); // everything referred to is there

    std::filesystem::remove(tip);
    ASSERT_TRUE(in.LoadFromFile(folder / "brush.tbr"));
    // The stored size arrives although a resource is missing, as a warning does not stop the load.
    EXPECT_EQ(in.size, 31);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, OCMessageKind::Error);
    EXPECT_NE(messages[0].second.find(OCResString(CompArchive::IDS_RESOURCES_MISSING, StoreStrings::Module()).str()), std::string::npos);
    // The missing-resource text is looked for anywhere, but the heading has to open the message.
    EXPECT_EQ(messages[0].second.find("Warning: the following problems occurred while loading this file:"), 0u);
}

TEST_F(CompArchiveTest, LoadsThatCannotReadTheFileAnswerFalse)
{
    BrushSettings settings;
    // An empty path is turned down before an archive is opened, so nothing is shown.
    EXPECT_FALSE(settings.LoadFromFile(""));
    EXPECT_TRUE(messages.empty());

    BrushSettings out;
    // Differs from the default 10, so a damaged file that was partly read into the settings would
    // be noticed.
    out.size = 5;
    ASSERT_TRUE(out.SaveToFile(folder / "good.tbr"));
    std::string good = Read(folder / "good.tbr");
    struct {
        const char* name;
        std::string bytes;
    } damaged[] = {
        {"truncated.tbr", good.substr(0, good.size() / 2)},
        {"tail.tbr", good.substr(0, good.size() - 4)},
        {"text.tbr", "this is not an archive"},
        {"empty.tbr", ""},
    };
    // The four kinds are a file cut in half, one short of its last four bytes, plain text and no
    // bytes at all. The list is cleared for each, so one message is expected per file.
    for (const auto& d : damaged) {
        std::ofstream(folder / d.name, std::ios::binary) << d.bytes;
        messages.clear();
        EXPECT_FALSE(settings.LoadFromFile(folder / d.name)) << d.name;
        ASSERT_EQ(messages.size(), 1u) << d.name;
        EXPECT_EQ(messages[0].second, settings.GetLoadError()) << d.name; // the reason, for callers too
        EXPECT_EQ(settings.size, 10) << d.name; // untouched
    }
    messages.clear();
    EXPECT_FALSE(settings.LoadFromFile(folder / "missing.tbr"));
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(CompArchiveTest, AReadStoppedByAnExceptionKeepsItsMessageForTheUser)
{
    ASSERT_TRUE(BrushSettings().SaveToFile(folder / "brush.tbr"));
    // Built with the same cause and name as the exception thrown by ReadProperties, so the texts
    // can be compared without spelling one out.
    const std::string why = CArchiveException(CArchiveException::badSchema, "Brush").GetErrorMessage();

    BrushSettings settings;
    // The file itself is good: it opens and its forks load, and the exception comes only when the
    // object reads its properties.
    settings.readDamagedPart = true;
    EXPECT_FALSE(settings.LoadFromFile(folder / "brush.tbr"));
    EXPECT_EQ(settings.GetLoadError(), why);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], std::make_pair(OCMessageKind::Error, why));

    // Read from an open archive, the load answers false with the same reason and shows nothing.
    messages.clear();
    OCCompressionArchive archive;
    ASSERT_TRUE(archive.OpenArchive(folder / "brush.tbr"));
    EXPECT_FALSE(settings.LoadFromArchive(archive));
    EXPECT_EQ(settings.GetLoadError(), why);
    EXPECT_TRUE(messages.empty());

    settings.readDamagedPart = false;
    EXPECT_TRUE(settings.LoadFromArchive(archive));
    EXPECT_EQ(settings.GetLoadError(), "");
}
