// The group files: names, the two forms and their readers, damaged files, and saving.
#include "src/galleries/testing/GalleryTestSupport.h"

#include "platform/common/OCCompressionFile.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Binary mode keeps the bytes as stored for exact comparison. A file that cannot be opened gives
// an empty string.
std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct GalleryFilesTest : ::testing::Test {
    GalleryFolders folders;

    // Saves a category with two items through a manager of that extension; the file.
    std::filesystem::path SaveTwoItems(const std::string& extension, const std::string& name)
    {
        CNumberManager manager(extension);
        manager.AddObserver(nullptr);
        folders.prompts.names = {name};
        manager.NewGroup(nullptr);
        // Index 0 is the new group only if its name sorts ahead of the categories of this
        // extension already in the folder.
        manager.BeginUseGroup(0);
        manager.AddItem(0, new CNumberItem(5, "five"));
        manager.AddItem(0, new CNumberItem(9, "nine"));
        manager.EndUseGroup(0);
        // Taken after the release, which writes the file, and copied before RemoveObserver frees
        // the group.
        const auto path = manager.GetGroup(0)->GetPath();
        manager.RemoveObserver(nullptr);
        return path;
    }
    // The items of every category a manager of that extension finds, as name:number.
    std::vector<std::string> Contents(const std::string& extension)
    {
        CNumberManager manager(extension);
        manager.AddObserver(nullptr);
        std::vector<std::string> found;
        for (int g = 0; g < manager.GetGroupCount(); ++g) {
            // The scan has read only the names; the items come with the use.
            manager.BeginUseGroup(g);
            const CGalleryGroup& group = *manager.GetGroup(g);
            // Gives "Macros: five=5 nine=9" for two items and "Old:" for a category without any.
            std::string text = group.GetName() + ":";
            for (int i = 0; i < group.GetItemCount(); ++i) {
                auto* item = static_cast<CNumberItem*>(group.GetItem(i));
                text += " " + item->GetName() + "=" + std::to_string(item->m_number);
            }
            found.push_back(text);
            manager.EndUseGroup(g);
        }
        manager.RemoveObserver(nullptr);
        return found;
    }
    // An archive-form file written by hand: header schema, name, extra values, then the items.
    void WriteArchiveForm(const std::filesystem::path& path, LONG schema, std::vector<LONG> extra, LONG count)
    {
        OCCompressionFile file(false, 524288);
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
        CArchive ar(&file, CArchive::store);
        ar << schema << std::string("Old") ;
        for (LONG value : extra) ar << value;
        ar << LONG(10) << count;
        CNumberItem item(3, "three");
        // Writes one item at most, whatever count claims, so a test can make a file that promises
        // more than it holds.
        for (LONG i = 0; i < count && i < 1; ++i) ar.WriteObject(&item);
        file.Close();
    }
};

} // namespace

TEST_F(GalleryFilesTest, FileNamesReplaceTheReservedCharactersAndCountUp)
{
    CGalleryGroup group;
    group.SetFolder(folders.scratch.Path());
    group.SetExtension("vgn");
    group.SetName("a.b:c");
    // The dot and the colon each become an underscore.
    EXPECT_EQ(group.MakeFileName().filename(), "a_b_c.vgn");
    // The name must be taken on disk before MakeFileName starts to number; each further file
    // raises the number by one.
    std::ofstream(folders.scratch / "a_b_c.vgn") << "taken";
    EXPECT_EQ(group.MakeFileName().filename(), "a_b_c 001.vgn");
    std::ofstream(folders.scratch / "a_b_c 001.vgn") << "taken";
    EXPECT_EQ(group.MakeFileName().filename(), "a_b_c 002.vgn");
    group.SetName("ABC/../x");
    // Slash, dot, dot and slash give four underscores, so the name cannot lead out of the folder.
    // Capitals become small letters.
    EXPECT_EQ(group.MakeFileName().filename(), "abc____x.vgn");
}

TEST_F(GalleryFilesTest, EachFormIsWrittenForItsExtensionsAndBothAreReadEverywhere)
{
    const auto archive = SaveTwoItems("hjz", "Macros");
    const auto property = SaveTwoItems("vgn", "Presets");
    // The manager's extension decides the form written: the archive form for hjz, the property
    // form, a ZIP container, for vgn.
    EXPECT_TRUE(IsGalleryArchiveFormFile(archive));
    EXPECT_FALSE(IsGalleryArchiveFormFile(property));
    EXPECT_EQ(ReadBytes(property).substr(0, 2), "PK");
    // Each file read by the other gallery.
    std::filesystem::copy_file(archive, folders.UserFolder() / "from macros.vgn");
    std::filesystem::copy_file(property, folders.UserFolder() / "from presets.hjz");
    // Each gallery finds its own file and the copy. Names and order come from inside the files,
    // not from names such as "from macros", and the form is recognised whatever the extension.
    EXPECT_EQ(Contents("vgn"), (std::vector<std::string>{"Macros: five=5 nine=9", "Presets: five=5 nine=9"}));
    EXPECT_EQ(Contents("hjz"), (std::vector<std::string>{"Macros: five=5 nine=9", "Presets: five=5 nine=9"}));
}

TEST_F(GalleryFilesTest, OlderAndNewerArchiveHeadersRead)
{
    // Schema 10 has one more value between the name and the item list; a reader that did not step
    // over it would take the wrong number for the count.
    WriteArchiveForm(folders.UserFolder() / "ten.vgn", 10, {1234}, 1);
    EXPECT_EQ(Contents("vgn"), std::vector<std::string>{"Old: three=3"});
    // Removed so that the next scan finds the schema 12 file alone.
    std::filesystem::remove(folders.UserFolder() / "ten.vgn");
    WriteArchiveForm(folders.UserFolder() / "twelve.vgn", 12, {}, 0);
    EXPECT_EQ(Contents("vgn"), std::vector<std::string>{"Old:"});
}

TEST_F(GalleryFilesTest, DamagedFilesAreSkippedAndTheRestLoad)
{
    SaveTwoItems("vgn", "Good");
    // The first file matches neither form; the second begins like a ZIP file and then breaks off.
    std::ofstream(folders.UserFolder() / "text.vgn") << "not a gallery";
    std::ofstream(folders.UserFolder() / "zip.vgn") << "PK\3\4 broken";
    // A count far beyond what the file holds.
    WriteArchiveForm(folders.UserFolder() / "count.vgn", 11, {}, 0x7FFFFFFF);
    CNumberManager manager("vgn");
    manager.AddObserver(nullptr);
    std::vector<std::string> names;
    for (int g = 0; g < manager.GetGroupCount(); ++g) names.push_back(manager.GetGroup(g)->GetName());
    // The damaged count is only found when the items are read.
    EXPECT_EQ(names, (std::vector<std::string>{"Good", "Old"}));
    // Index 1 is "Old", which sorts behind "Good". The one item its file does hold is not kept
    // either, as the count shows.
    manager.BeginUseGroup(1);
    EXPECT_EQ(manager.GetGroup(1)->GetItemCount(), 0);
    manager.EndUseGroup(1);
    manager.RemoveObserver(nullptr);
    // Neither the skipped files nor the failed reading of items brings up a message.
    EXPECT_TRUE(folders.messages.empty());
}

TEST_F(GalleryFilesTest, AScannedOrUnchangedGroupIsNeverRewritten)
{
    const auto path = SaveTwoItems("hjz", "Kept");
    const auto before = std::filesystem::last_write_time(path);
    const std::string bytes = ReadBytes(path);
    // Set back an hour so that a rewrite would show in the time stamp even where the file system's
    // clock is coarse.
    std::filesystem::last_write_time(path, before - std::chrono::hours(1));
    // Read back rather than computed, since the file system may round the time it was given.
    const auto older = std::filesystem::last_write_time(path);
    CNumberManager manager("hjz");
    manager.AddObserver(nullptr);
    ASSERT_EQ(manager.GetGroupCount(), 1);
    EXPECT_TRUE(manager.GetGroup(0)->IsModified()); // the header reader leaves the mark
    // The first round only scans the group; the second also uses and releases it without a change.
    // Neither may touch the file.
    manager.RemoveObserver(nullptr);
    manager.AddObserver(nullptr);
    manager.BeginUseGroup(0);
    manager.EndUseGroup(0);
    manager.RemoveObserver(nullptr);
    EXPECT_EQ(std::filesystem::last_write_time(path), older);
    EXPECT_EQ(ReadBytes(path), bytes);
}

TEST_F(GalleryFilesTest, AFailedSaveLeavesTheOldFileAndKeepsTheItems)
{
    // Both stored forms have to pass, as each is written by its own code.
    for (const char* extension : {"hjz", "vgn"}) {
        SCOPED_TRACE(extension);
        const auto path = SaveTwoItems(extension, std::string("Safe ") + extension);
        const std::string bytes = ReadBytes(path);
        CNumberManager manager(extension);
        manager.AddObserver(nullptr);
        manager.BeginUseGroup(0);
        manager.AddItem(0, new CNumberItem(1, "one"));
        CNumberItem::s_failWriting = true;
        manager.EndUseGroup(0);
        // The flag is shared by all items, so it must be reset before the release that is meant to
        // succeed.
        CNumberItem::s_failWriting = false;
        EXPECT_EQ(ReadBytes(path), bytes);
        // The mark stays set, which makes the next release try again. The two saved items and the
        // new one remain loaded, three in all.
        EXPECT_TRUE(manager.GetGroup(0)->IsModified());
        EXPECT_EQ(manager.GetGroup(0)->GetItemCount(), 3);
        // The next release writes them.
        manager.BeginUseGroup(0);
        manager.EndUseGroup(0);
        manager.RemoveObserver(nullptr);
        EXPECT_NE(ReadBytes(path), bytes);
        // Leaves the folder without this pass's file before the other extension has its turn.
        std::filesystem::remove(path);
    }
}

TEST_F(GalleryFilesTest, SharedGroupsAreReadOnlyAndNeverWritten)
{
    const auto shared = folders.SharedFolder();
    const auto path = SaveTwoItems("vgn", "Shared");
    // Moved out of the user folder, so the shared folder is the only place where the manager can
    // find it.
    std::filesystem::rename(path, shared / "shared.vgn");
    CNumberManager manager("vgn", false);
    manager.AddObserver(nullptr);
    ASSERT_EQ(manager.GetGroupCount(), 1);
    EXPECT_FALSE(manager.GetGroup(0)->IsWritable());
    const std::string bytes = ReadBytes(shared / "shared.vgn");
    manager.BeginUseGroup(0);
    // Adding works in memory even for a read-only group; the release must then leave the file
    // alone.
    manager.AddItem(0, new CNumberItem(1));
    manager.EndUseGroup(0);
    manager.DeleteGroup(0, nullptr);
    // An answer is ready, so the rename would go through if the manager got as far as asking.
    folders.prompts.names = {"Mine now"};
    manager.RenameGroup(0, nullptr);
    EXPECT_EQ(manager.GetGroupCount(), 1);
    EXPECT_EQ(manager.GetGroup(0)->GetName(), "Shared");
    manager.RemoveObserver(nullptr);
    EXPECT_EQ(ReadBytes(shared / "shared.vgn"), bytes);
}
