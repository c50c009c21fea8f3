// The gallery manager: naming, sorting, users and observers, and what happens when the files
// of categories cannot be deleted or renamed.
#include "src/galleries/testing/GalleryTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>


namespace {

// The manager is declared after the folders, so it is built after them and destroyed before them.
struct GalleryFrameworkTest : ::testing::Test {
    GalleryFolders folders;
    CNumberManager manager;

    // Builds a group without adding it. The name is set before the caller hands the group to
    // AddGroup, because the sorted place depends on it.
    std::unique_ptr<CGalleryGroup> Named(const std::string& name)
    {
        auto group = manager.CreateGroup();
        group->SetName(name);
        return group;
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < manager.GetGroupCount(); ++i) names.push_back(manager.GetGroup(i)->GetName());
        return names;
    }
    // A saved category with one item.
    void SaveGroup(const std::string& name)
    {
        folders.prompts.names = {name};
        manager.NewGroup(nullptr);
        // Takes the last group as the new one, which holds only while the new name sorts after
        // those present. The tests here call this with an empty list.
        const int index = manager.GetGroupCount() - 1;
        manager.BeginUseGroup(index);
        manager.CreateItem(index, nullptr);
        manager.EndUseGroup(index);
    }
};

} // namespace

TEST_F(GalleryFrameworkTest, NewNamesFillTheFirstGapAndGroupsSortWithoutCase)
{
    manager.AddObserver(nullptr);
    manager.AddGroup(Named("Category 1"));
    manager.AddGroup(Named("Category 3"));
    // 1 and 3 are taken, so the first free number is 2, not 4.
    EXPECT_EQ(manager.MakeGroupName(), "Category 2");

    CNumberManager sorted;
    sorted.AddObserver(nullptr);
    for (const char* name : {"b", "A", "a"}) sorted.AddGroup([&] { auto g = sorted.CreateGroup(); g->SetName(name); return g; }());
    std::vector<std::string> names;
    for (int i = 0; i < sorted.GetGroupCount(); ++i) names.push_back(sorted.GetGroup(i)->GetName());
    // "b" went in first and ends last. "A" and "a" differ only in case and stand in the order they
    // were added.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "a", "b"}));
    sorted.RemoveObserver(nullptr);
    manager.RemoveObserver(nullptr);
}

TEST_F(GalleryFrameworkTest, OnlyTheFirstUserScansAndTheLastOneDropsTheGroups)
{
    CRecordingObserver first, second;
    manager.AddObserver(&first);
    SaveGroup("Reds");
    manager.AddObserver(&second);
    // A file arriving while the gallery is in use is not seen by a second user.
    std::filesystem::copy_file(manager.GetGroup(0)->GetPath(), folders.UserFolder() / "other.vgn");
    EXPECT_EQ(manager.GetGroupCount(), 1);

    manager.RemoveObserver(&first);
    manager.RemoveObserver(&first); // not registered any more: counts nobody out
    // Two users less the first leaves 1. The repeated removal must not bring the count to 0, or
    // the groups would be dropped while the second user still needs them.
    EXPECT_EQ(manager.GetUseCount(), 1);
    EXPECT_EQ(manager.GetGroupCount(), 1);
    manager.RemoveObserver(&second);
    // Only the loaded groups go; their files stay in the folder for the next scan.
    EXPECT_EQ(manager.GetGroupCount(), 0);

    manager.AddObserver(&first);
    // With no users left, this AddObserver scans again and finds both files. The copy is called
    // other.vgn yet shows as "Reds", so the name comes from the file's content.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Reds", "Reds"}));
    manager.RemoveObserver(&first);
}

TEST_F(GalleryFrameworkTest, ChangesReachEveryObserverInOrderOfRegistration)
{
    CRecordingObserver observer;
    manager.AddObserver(&observer);
    // The prompts hand out these answers in order, one for each NewGroup.
    folders.prompts.names = {"m", "a"};
    manager.NewGroup(&observer);
    // "a" sorts before "m", so it too is added at 0 and pushes "m" to 1. The calls on index 0
    // below therefore work on "a".
    manager.NewGroup(&observer);
    manager.BeginUseGroup(0);
    manager.CreateItem(0, &observer);
    manager.AddItem(0, new CNumberItem(7));
    manager.DeleteItem(0, 0, &observer);
    folders.prompts.names = {"z"};
    // "a" becomes "z" and now belongs after "m": the observer hears of the move from 0 to 1 first,
    // then of the renaming at the new index.
    manager.RenameGroup(0, &observer);
    // The group taken into use at index 0 now stands at 1, so it is released there.
    manager.EndUseGroup(1);
    // The observer is also the sender of several of these calls and is still told of them. AddItem
    // has no sender and is reported as well.
    EXPECT_EQ(observer.events, (std::vector<std::string>{"added 0", "added 0", "item added 0 0", "item added 0 1",
                                                         "item deleted 0 0", "moved 0 1", "renamed 1"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"m", "z"}));
    manager.RemoveObserver(&observer);
}

TEST_F(GalleryFrameworkTest, DeletingAskOnlyForGroupsWithItems)
{
    manager.AddObserver(nullptr);
    folders.prompts.names = {"Empty"};
    manager.NewGroup(nullptr);
    manager.DeleteGroup(0, nullptr);
    EXPECT_EQ(manager.GetGroupCount(), 0);
    EXPECT_TRUE(folders.prompts.asked.size() == 1); // only the name was asked

    SaveGroup("Full");
    // "Full" has an item, so its deletion needs a yes: the refusal leaves the group in place, and
    // the second try removes both the group and its file.
    folders.prompts.confirm = false;
    manager.DeleteGroup(0, nullptr);
    EXPECT_EQ(manager.GetGroupCount(), 1);
    folders.prompts.confirm = true;
    // The path is taken now because the group is gone after the deletion.
    const auto file = manager.GetGroup(0)->GetPath();
    manager.DeleteGroup(0, nullptr);
    EXPECT_EQ(manager.GetGroupCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(file));
    manager.RemoveObserver(nullptr);
}

TEST_F(GalleryFrameworkTest, FilesThatCannotBeDeletedOrMovedKeepTheirCategory)
{
    manager.AddObserver(nullptr);
    SaveGroup("Kept");
    const auto file = manager.GetGroup(0)->GetPath();
    // A file the program cannot delete: a folder with something in it stands in its place.
    std::filesystem::remove(file);
    std::filesystem::create_directories(file / "inside");
    manager.DeleteGroup(0, nullptr);
    // The failed deletion leaves the group in the list and shows one message.
    EXPECT_EQ(Names(), std::vector<std::string>{"Kept"});
    ASSERT_EQ(folders.messages.size(), 1u);

    // A file gone from under the gallery cannot be renamed: the category keeps its name.
    std::filesystem::remove_all(file);
    folders.prompts.names = {"Renamed"};
    manager.RenameGroup(0, nullptr);
    EXPECT_EQ(Names(), std::vector<std::string>{"Kept"});
    EXPECT_EQ(manager.GetGroup(0)->GetPath(), file);
    // One message came from the deletion and one from the renaming, as the list is not cleared in
    // between.
    EXPECT_EQ(folders.messages.size(), 2u);
    manager.RemoveObserver(nullptr);
}

TEST_F(GalleryFrameworkTest, RenamingOnlyTheCaseMovesTheFileToANumberedName)
{
    manager.AddObserver(nullptr);
    SaveGroup("Blues");
    folders.prompts.names = {"BLUES"};
    manager.RenameGroup(0, nullptr);
    // File names are in lower case, so "Blues" and "BLUES" both lead to blues.vgn. The group's own
    // file still holds that name, and the next free one is numbered.
    EXPECT_EQ(manager.GetGroup(0)->GetPath().filename(), "blues 001.vgn");
    EXPECT_TRUE(std::filesystem::exists(manager.GetGroup(0)->GetPath()));
    EXPECT_FALSE(std::filesystem::exists(folders.UserFolder() / "blues.vgn"));
    manager.RemoveObserver(nullptr);
}

TEST_F(GalleryFrameworkTest, GroupsStillInUseAreSavedWhenTheLastUserLeaves)
{
    manager.AddObserver(nullptr);
    folders.prompts.names = {"Open"};
    manager.NewGroup(nullptr);
    manager.BeginUseGroup(0);
    manager.CreateItem(0, nullptr);
    manager.RemoveObserver(nullptr); // the group was never released
    manager.AddObserver(nullptr);
    ASSERT_EQ(manager.GetGroupCount(), 1);
    manager.BeginUseGroup(0);
    // The groups were dropped and scanned again, so this item can only come from the saved file.
    EXPECT_EQ(manager.GetGroup(0)->GetItemCount(), 1);
    manager.EndUseGroup(0);
    manager.RemoveObserver(nullptr);
}
