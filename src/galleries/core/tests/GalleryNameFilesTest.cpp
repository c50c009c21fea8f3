// Translation files of gallery names: the line rules, the export that lists each name once,
// and the import that renames and saves.
#include "src/galleries/core/GalleryNameFiles.h"
#include "src/galleries/testing/GalleryTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

// Reads in binary, so that the byte order mark and line ends are compared exactly as stored. A
// file that cannot be opened gives an empty string.
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The path in `file` is built from `folders`, so `folders` must stay declared before it.
struct GalleryNameFilesTest : ::testing::Test {
    GalleryFolders folders;
    CNumberManager manager;
    GalleryNameMap map;
    std::filesystem::path file = folders.scratch / "lmq tool presets.txt";

    // Is a user only for the length of the call, so the groups are dropped at the end and later
    // steps read them from their files. The name must not sort before a group already there, since
    // the last index is taken as the new one.
    void MakeGroup(const std::string& name, std::vector<std::string> items)
    {
        manager.AddObserver(nullptr);
        folders.prompts.names = {name};
        manager.NewGroup(nullptr);
        const int index = manager.GetGroupCount() - 1;
        manager.BeginUseGroup(index);
        for (const std::string& item : items) manager.AddItem(index, new CNumberItem(0, item));
        manager.EndUseGroup(index);
        manager.RemoveObserver(nullptr);
    }
    // Lists each group's name followed by its items' names with a leading space, for example
    // "Verts", " Feuille". Items are read only while their group is in use.
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        manager.AddObserver(nullptr);
        for (int g = 0; g < manager.GetGroupCount(); ++g) {
            manager.BeginUseGroup(g);
            names.push_back(manager.GetGroup(g)->GetName());
            for (int i = 0; i < manager.GetGroup(g)->GetItemCount(); ++i)
                names.push_back(" " + manager.GetGroup(g)->GetItem(i)->GetName());
            manager.EndUseGroup(g);
        }
        manager.RemoveObserver(nullptr);
        return names;
    }
};

} // namespace

TEST(GalleryNameLinesTest, EachLineFollowsTheRules)
{
    std::string accented;
    for (int i = 0; i < 150; ++i) accented += "\xC3\xA9"; // 150 times U+00E9: 300 bytes
    // An empty right side maps a name to itself, and names differ by case. Lines without a caret
    // or without a name are skipped. The first caret splits, so "a^b^c" gives "b^c". The carriage
    // return and the byte order mark are not part of a name, the later of two equal names wins,
    // and the last line needs no line end.
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, std::string>> map;
    } cases[] = {
        {"n^\n", {{"n", "n"}}},
        {"n^X\n", {{"n", "X"}}},
        {"N^X\nn^Y", {{"N", "X"}, {"n", "Y"}}},
        {"^skipped\nno caret here\n", {}},
        {"a^b^c\r\n", {{"a", "b^c"}}},
        {"a^1\na^2\n", {{"a", "2"}}},
        {"\xEF\xBB\xBFm^M\n", {{"m", "M"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The stale entry must be gone afterwards, which shows that reading replaces the map
        // rather than adding to it.
        GalleryNameMap map{{"stale", "x"}};
        ReadTranslationText(c.text, map);
        EXPECT_EQ(map, GalleryNameMap(c.map.begin(), c.map.end()));
    }
    GalleryNameMap map;
    ReadTranslationText(accented + "^" + accented + "\n", map);
    EXPECT_EQ(map[accented], accented);
}

TEST_F(GalleryNameFilesTest, ExportListsEveryNameOnceAndReplacesTheFile)
{
    MakeGroup("Brushes", {"Round", "Soft"});
    MakeGroup("Brushes", {"Round"});
    // The second run uses the same map and file, so leftovers or appended text would show up as
    // repeated lines.
    for (int run = 0; run < 2; ++run) ASSERT_TRUE(ExportManagerNames(map, file, manager, true));
    // The literal is split because B is a hex digit and would otherwise be read as part of the
    // last \x escape.
    EXPECT_EQ(ReadText(file), "\xEF\xBB\xBF" "Brushes^\nRound^\nSoft^\n");
    ASSERT_TRUE(ExportManagerNames(map, file, manager, false));
    EXPECT_EQ(ReadText(file), "\xEF\xBB\xBF" "Brushes^\n");
}

TEST_F(GalleryNameFilesTest, ItemTextsFollowTheirItemOnceAndAreTranslatedLikeNames)
{
    // Each item carries two texts: "<name> tip" and the shared "Hint".
    std::map<CGalleryItem*, std::vector<std::string>> texts;
    const GalleryItemTexts itemTexts = [&](CGalleryItem& item, const std::function<void(std::string&)>& visit) {
        // The texts are made at an item's first visit only. Later visits get the same strings, so
        // a translation written through the reference is kept.
        auto& own = texts.try_emplace(&item, std::vector<std::string>{item.GetName() + " tip", "Hint"}).first->second;
        for (std::string& text : own) visit(text);
    };
    MakeGroup("Greens", {"Leaf", "Moss"});
    ASSERT_TRUE(ExportManagerNames(map, file, manager, true, itemTexts));
    // "Hint" is listed after "Leaf tip", where it is first met, and not again for Moss.
    EXPECT_EQ(ReadText(file), "\xEF\xBB\xBF" "Greens^\nLeaf^\nLeaf tip^\nHint^\nMoss^\nMoss tip^\n");

    // Drops the texts of the exported items, so that only items visited by the import are
    // compared.
    texts.clear();
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // import opens it.
    std::ofstream(file, std::ios::binary) << "Leaf tip^Feuille\nHint^Aide\n";
    ASSERT_TRUE(ImportManagerNames(map, file, manager, true, itemTexts));
    std::vector<std::string> translated;
    for (const auto& [item, own] : texts) translated.insert(translated.end(), own.begin(), own.end());
    // The map is ordered by item address, which can differ from run to run.
    std::sort(translated.begin(), translated.end());
    // Both items carry their own "Hint", hence two "Aide". "Moss tip" has no line in the file and
    // stays.
    EXPECT_EQ(translated, (std::vector<std::string>{"Aide", "Aide", "Feuille", "Moss tip"}));
}

TEST_F(GalleryNameFilesTest, ImportRenamesThroughTheFileAndSavesOnlyWhenItHasOne)
{
    MakeGroup("Greens", {"Leaf", "leaf"});
    std::ofstream(file, std::ios::binary) << "Greens^Verts\nLeaf^Feuille\nSky^\n";
    ASSERT_TRUE(ImportManagerNames(map, file, manager, true));
    // Names() loads the groups again, so this checks what was saved. "leaf" stays because only
    // "Leaf" has a translation.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Verts", " Feuille", " leaf"}));

    const auto saved = folders.UserFolder() / "greens.vgn";
    const std::string before = ReadText(saved);
    EXPECT_FALSE(ImportManagerNames(map, folders.scratch / "missing.txt", manager, true));
    EXPECT_EQ(ReadText(saved), before);
}
