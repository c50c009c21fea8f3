// The picture brushes: categories from the shared and the user's folder, item files written
// safely inside their category, the options' ranges and a repeatable stroke sample.
#include "platform/testing/ScratchFolder.h"
#include "src/drawingengine/viruv/VirUVPictureBrushTip.h"
#include "src/galleries/picturebrushes/ImageListManager.h"
#include "src/galleries/picturebrushes/ImageListOptions.h"
#include "src/galleries/picturebrushes/PictureBrushNameFiles.h"
#include "src/galleries/picturebrushes/PictureBrushSample.h"
#include "src/util/bitmap/LockedLTB.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace {

// Builds the tip from a 30 by 20 opaque bitmap; the default 2 rows and 3 columns give cells of 10
// by 10 pixels. The ramp tops out at 29 * 8 = 232, so it does not wrap around a byte and the cells
// of a row differ.
Kernel::CPtr<VirUVPictureBrushTip> PictureTip(const std::string& name, int rows = 2, int columns = 3)
{
    Kernel::CPtr<LockedBitmap> picture = new LockedLTB;
    picture->CreateBitmap(30, 20, 32, 1, 0, true, 0xFF000000);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) picture->GetRow(y)[x * 4 + 2] = BYTE(x * 8); // a red ramp
    Kernel::CPtr<VirUVPictureBrushTip> tip = new VirUVPictureBrushTip;
    tip->SetPicture(picture.get(), rows, columns);
    tip->m_Name = name;
    return tip;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test gets fresh folders and its own scanned manager, with no category loaded yet. The
// manager is declared after the scratch folder, so it is destroyed first.
struct PictureBrushesTest : ::testing::Test {
    ScratchFolder scratch{"picturebrushes"};
    ImageListManager manager;

    std::filesystem::path Shared() const { return scratch / "shared"; }
    std::filesystem::path User() const { return scratch / "user"; }
    void SetUp() override
    {
        // Nature is made before Art, so the sorted order the tests expect cannot come from the
        // order of creation.
        for (const char* folder : {"shared/Nature", "shared/Art", "user/Mine"})
            std::filesystem::create_directories(scratch / folder);
        manager.SetRoots(Shared(), User());
        manager.ScanFolders();
    }
    int Find(const std::string& name) const
    {
        for (int i = 0; i < manager.GetCategoryCount(); ++i)
            if (manager.GetCategoryName(i) == name) return i;
        return -1;
    }
};

} // namespace

TEST_F(PictureBrushesTest, SharedCategoriesComeFirstAndOnlyTheUsersCanBeDeleted)
{
    ASSERT_EQ(manager.GetCategoryCount(), 3);
    EXPECT_EQ(manager.GetCategoryName(0), "Art");
    EXPECT_EQ(manager.GetCategoryName(1), "Nature");
    EXPECT_EQ(manager.GetCategoryName(2), "Mine");
    EXPECT_FALSE(manager.GetCategory(1).user);
    EXPECT_TRUE(manager.GetCategory(2).user);

    manager.LoadCategory(1);
    manager.DeleteCurrentCategory();
    EXPECT_EQ(manager.GetCategoryCount(), 3) << "a shared category stays";
    EXPECT_TRUE(std::filesystem::exists(Shared() / "Nature"));

    // An item is added first, so the deletion has to remove a folder that has a file in it.
    manager.LoadCategory(2);
    ASSERT_TRUE(manager.AddItem(*PictureTip("one")));
    manager.DeleteCurrentCategory();
    EXPECT_EQ(manager.GetCategoryCount(), 2);
    EXPECT_FALSE(std::filesystem::exists(User() / "Mine"));
    EXPECT_EQ(manager.GetCurrent(), 0) << "the first category is loaded next";
}

TEST_F(PictureBrushesTest, EveryEntryOfACategoryIsAnItemAndUnreadableOnesStayEmpty)
{
    manager.LoadCategory(Find("Mine"));
    ASSERT_TRUE(manager.AddItem(*PictureTip("b")));
    ASSERT_TRUE(manager.AddItem(*PictureTip("a", 1, 1)));
    std::filesystem::create_directory(User() / "Mine" / "sub");
    std::ofstream(User() / "Mine" / "damaged.iml") << "not a tip";

    // A second manager starts from the folders alone, so what it reports was read from disk and
    // not kept in memory.
    ImageListManager again;
    again.SetRoots(Shared(), User());
    again.ScanFolders();
    again.LoadCategory(Find("Mine"));
    // Sorted by name the entries are a.iml, b.iml, damaged.iml and sub; the last two have an index
    // but a null item.
    ASSERT_EQ(again.GetFileCount(), 4);
    EXPECT_EQ(again.GetFileName(0), "a.iml");
    EXPECT_EQ(again.GetFileName(1), "b.iml");
    ASSERT_NE(again.GetPictureBrushTip(0), nullptr);
    EXPECT_EQ(again.GetPictureBrushTip(0)->m_Rows, 1);
    EXPECT_EQ(again.GetPictureBrushTip(1)->m_Columns, 3);
    EXPECT_EQ(again.GetItem(2), nullptr) << "damaged.iml";
    EXPECT_EQ(again.GetItem(3), nullptr) << "sub";

    EXPECT_EQ(again.DeleteItem(1), 0);
    EXPECT_EQ(again.GetFileCount(), 3);
    EXPECT_FALSE(std::filesystem::exists(User() / "Mine" / "b.iml"));
    EXPECT_EQ(again.DeleteItem(7), -1);
}

TEST_F(PictureBrushesTest, TipNamesBecomeFileNamesInsideTheCategoryAndReplaceTheirEntry)
{
    manager.LoadCategory(Find("Mine"));
    // Both dots and the slash become underscores. Taken as a path, the name would have reached
    // user/x.iml, one level above the category.
    ASSERT_TRUE(manager.AddItem(*PictureTip("../x")));
    EXPECT_TRUE(std::filesystem::exists(User() / "Mine" / "___x.iml"));
    EXPECT_FALSE(std::filesystem::exists(User() / "x.iml"));

    // The two names differ in case alone and count as one entry. With ___x.iml at index 0 the
    // replaced tip sits at index 1, now with 1 row instead of 2.
    ASSERT_TRUE(manager.AddItem(*PictureTip("Leaf", 2, 3)));
    ASSERT_TRUE(manager.AddItem(*PictureTip("leaf", 1, 1)));
    ASSERT_EQ(manager.GetFileCount(), 2) << "the second leaf replaced the first";
    EXPECT_EQ(manager.GetPictureBrushTip(1)->m_Rows, 1);

    EXPECT_FALSE(manager.AddItem(*PictureTip(""))) << "no name, no file";
    EXPECT_EQ(manager.GetFileCount(), 2);
}

TEST_F(PictureBrushesTest, SavingOverAnItemReplacesItsFileWhole)
{
    manager.LoadCategory(Find("Mine"));
    ASSERT_TRUE(manager.AddItem(*PictureTip("keep")));
    const std::filesystem::path file = User() / "Mine" / "keep.iml";
    const std::string before = FileBytes(file);
    // The change is made on the loaded tip in memory and reaches the file through SaveItem. Index
    // 1 is refused because the category has one item.
    manager.GetPictureBrushTip(0)->m_Spacing = 40;
    ASSERT_TRUE(manager.SaveItem(0));
    EXPECT_NE(FileBytes(file), before);
    EXPECT_FALSE(manager.SaveItem(1));

    ImageListManager again;
    again.SetRoots(Shared(), User());
    again.ScanFolders();
    again.LoadCategory(Find("Mine"));
    EXPECT_EQ(again.GetPictureBrushTip(0)->m_Spacing, 40);
}

TEST_F(PictureBrushesTest, ACategoryNameIsOnePlainFolderName)
{
    // As a path, "../x" would land beside the user folder as scratch/x, which the check after the
    // loop rules out. A refused name gives -1, as does a name that exists.
    for (const char* name : {"", ".", "..", "../x", "a/b", "a\\b"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(manager.CreateUserCategory(name), -1);
    }
    EXPECT_FALSE(std::filesystem::exists(scratch / "x"));
    EXPECT_EQ(manager.CreateUserCategory("Mine"), -1) << "exists";
    const int made = manager.CreateUserCategory("New");
    ASSERT_EQ(made, 3);
    EXPECT_TRUE(std::filesystem::is_directory(User() / "New"));
    EXPECT_EQ(manager.GetCurrent(), -1) << "made, not loaded";
}

TEST(ImageListOptions, RangesOfTheOptions)
{
    struct Case {
        int rows, columns, spacing;
        bool valid;
    };
    // Each rejected case breaks one limit: 0 or 101 rows, 0 columns, a spacing of 0 or 10001. A
    // spacing of 10000 is still allowed.
    for (const Case c : {Case{1, 1, 1, true}, Case{0, 5, 1, false}, Case{101, 5, 1, false}, Case{5, 0, 1, false},
                         Case{5, 5, 10000, true}, Case{5, 5, 10001, false}, Case{5, 5, 0, false}}) {
        CImageListOptions options;
        options.rows = c.rows;
        options.columns = c.columns;
        options.spacing = c.spacing;
        EXPECT_EQ(options.IsValid(), c.valid) << c.rows << " " << c.columns << " " << c.spacing;
    }
}

TEST(PictureBrushSample, TheSampleRepeatsAndTheTipKeepsItsSize)
{
    const Kernel::CPtr<VirUVPictureBrushTip> tip = PictureTip("random");
    tip->m_SelectionMode = VirUVPictureBrushTip::AtRandom;
    const int size = tip->GetDiameter();
    // The picture's cells are 10 pixels high but the bitmap has 8 rows, so the tip has to be drawn
    // smaller; the diameter check shows that it gets its size back.
    const Kernel::CPtr<LockedBitmap> first = RenderPictureBrushSample(*tip, 60, 8);
    const Kernel::CPtr<LockedBitmap> second = RenderPictureBrushSample(*tip, 60, 8);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(tip->GetDiameter(), size);
    bool painted = false;
    for (int y = 0; y < 8; ++y) {
        EXPECT_EQ(std::memcmp(first->GetRow(y), second->GetRow(y), 60 * 4), 0) << "row " << y;
        // Byte 1 of a pixel is green: 0xFF on the white ground and 0 in the tip's red ramp, so
        // another value than 0xFF means paint.
        for (int x = 0; x < 60; ++x) painted = painted || first->GetRow(y)[x * 4 + 1] != 0xFF;
    }
    EXPECT_TRUE(painted);
}

TEST_F(PictureBrushesTest, TipNamesOfEveryCategoryGoOutOnceAndComeBackTranslatedIntoTheirFiles)
{
    // Star is in both categories, so the export has to drop the duplicate and the import has to
    // rename two files' tips.
    for (auto [category, names] : {std::pair{"Art", std::vector<std::string>{"Dot", "Star"}},
                                   std::pair{"Mine", std::vector<std::string>{"Leaf", "Star"}}}) {
        manager.LoadCategory(Find(category));
        for (const std::string& name : names) ASSERT_TRUE(manager.AddItem(*PictureTip(name)));
    }
    manager.LoadCategory(Find("Nature"));

    GalleryNameMap map;
    const auto file = scratch / "lmq picture brushes.txt";
    ASSERT_TRUE(ExportPictureBrushNames(map, file, manager));
    // The file starts with the UTF-8 byte order mark. The literal is split after \xBF because the
    // D of Dot is a hex digit and would be taken into the escape.
    EXPECT_EQ(FileBytes(file), "\xEF\xBB\xBF" "Dot^\nStar^\nLeaf^\n");
    EXPECT_EQ(manager.GetCurrent(), Find("Nature")) << "the current category is loaded again";

    // Star gets a translation, Leaf an empty one and Dot no line at all; the last two keep their
    // names. This file has no byte order mark and is accepted too.
    std::ofstream(file, std::ios::binary) << "Star^Stern\nLeaf^\n";
    ASSERT_TRUE(ImportPictureBrushNames(map, file, manager));
    EXPECT_EQ(manager.GetCurrent(), Find("Nature"));
    std::vector<std::string> names;
    for (const char* category : {"Art", "Mine"}) {
        manager.LoadCategory(Find(category)); // read from the files again
        for (int i = 0; i < manager.GetFileCount(); ++i) names.push_back(manager.GetPictureBrushTip(i)->m_Name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Dot", "Stern", "Leaf", "Stern"}));
    EXPECT_FALSE(ImportPictureBrushNames(map, scratch / "missing.txt", manager));
}
