// The pattern gallery: patterns added from images, icons, the two file forms with their lazy
// loading, the cache and the documents' index of it.
#include "src/galleries/testing/GalleryTestSupport.h"

#include "platform/common/OCCompressionFile.h"
#include "platform/kernel/ArchiveMaps.h"
#include "src/galleries/core/GalleryCanvas.h"
#include "src/galleries/patterns/PatternItem.h"
#include "src/galleries/patterns/PatternManager.h"
#include "src/util/bitmap/LockedLTB.h"
#include "src/util/progress/ProgressSink.h"

#include <gtest/gtest.h>

namespace {

// One colour fills the whole image, so reading a single pixel is enough to tell which image a
// bitmap was made from.
Kernel::CPtr<LockedBitmap> Image(int width, int height, DWORD colour = 0xFF2040C0)
{
    Kernel::CPtr<LockedBitmap> image = new LockedLTB;
    image->CreateBitmap(width, height, 32, 1, 0, true, colour);
    return image;
}

// Keeps only the destination of the last bitmap drawn, which lets a test check placement without
// drawing anything.
struct DrawnBitmap : IGalleryCanvas {
    CRect drawn;
    void FillRect(const CRect&, COLORREF) override {}
    void DrawBitmap(const Kernel::CBaseBitmap&, const CRect& dest) override { drawn = dest; }
    void DrawText(const CRect&, const std::string&) override {}
};

struct PatternGalleryTest : ::testing::Test {
    GalleryFolders folders;
    // The program-wide manager, not a new one for each test: cached bitmaps outlive a test, so the
    // tests that fill the cache by hand uncache their keys at the end.
    CPatternManager& manager = GetPatternManager();

    // A saved category holding patterns of the given sizes, made through "Add Item...".
    void AddCategory(const std::string& name, const std::vector<CSize>& sizes)
    {
        manager.AddObserver(nullptr);
        folders.prompts.names = {name};
        manager.NewGroup(nullptr);
        // The category just made is taken to be the last in the list.
        const int group = manager.GetGroupCount() - 1;
        manager.BeginUseGroup(group);
        for (CSize size : sizes) {
            // CreateItem takes its image from the prompt, so each size is put there just before
            // the call.
            folders.prompts.image = Image(size.cx, size.cy);
            manager.CreateItem(group, nullptr);
        }
        manager.EndUseGroup(group);
        manager.RemoveObserver(nullptr);
    }
    CPatternItem* Item(int group, int item) { return dynamic_cast<CPatternItem*>(manager.GetGroup(group)->GetItem(item)); }
};

} // namespace

TEST_F(PatternGalleryTest, ImagesFromFilesAreLimitedAndIconsNeverEnlarged)
{
    manager.AddObserver(nullptr);
    folders.prompts.names = {"Sizes"};
    manager.NewGroup(nullptr);
    manager.BeginUseGroup(0);
    folders.prompts.image = Image(2000, 500);
    manager.CreateItem(0, nullptr);
    folders.prompts.image = Image(30, 20);
    manager.CreateItem(0, nullptr);
    folders.prompts.image = nullptr; // cancelled
    manager.CreateItem(0, nullptr);
    // Three calls but two items: a null image from the prompt adds nothing.
    ASSERT_EQ(manager.GetGroup(0)->GetItemCount(), 2);
    // The longer side goes from 2000 to 1024, a factor of 0.512, and 500 x 0.512 gives 256.
    EXPECT_EQ(Item(0, 0)->GetBitmap()->GetSize(), CSize(1024, 256));
    // Both sides are divided by 16 to bring 1024 down to 64.
    EXPECT_EQ(Item(0, 0)->GetIcon()->GetSize(), CSize(64, 16));
    EXPECT_EQ(Item(0, 1)->GetIcon()->GetSize(), CSize(30, 20));
    DrawnBitmap canvas;
    Item(0, 1)->DrawItem(canvas, CRect(0, 0, 64, 64), CRect(0, 0, 64, 64));
    // Centred in the cell: (64 - 30) / 2 = 17 from the left and (64 - 20) / 2 = 22 from the top.
    EXPECT_EQ(canvas.drawn, CRect(17, 22, 47, 42));
    manager.EndUseGroup(0);
    manager.RemoveObserver(nullptr);
}

TEST_F(PatternGalleryTest, PropertyFormPatternsLoadOnFirstUseFromTheirStream)
{
    AddCategory("Stored", {{40, 30}, {8, 8}});
    manager.AddObserver(nullptr);
    manager.BeginUseGroup(0);
    CPatternItem* item = Item(0, 0);
    // Loading the group brings in the icon but not the bitmap, which waits for the first GetBitmap
    // call below.
    EXPECT_FALSE(item->HasBitmapInMemory());
    ASSERT_TRUE(item->GetIcon());
    Kernel::CPtr<LockedBitmap> first = item->GetBitmap();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetSize(), CSize(40, 30));
    // Compared with a pixel of a fresh image rather than with the colour number, so the test does
    // not depend on how GetPixelColour orders the channels.
    EXPECT_EQ(first->GetPixelColour(CPoint(5, 5)), Image(1, 1)->GetPixelColour(CPoint(0, 0)));
    manager.EndUseGroup(0);
    // A fresh load of a property-form group reads the file again.
    manager.BeginUseGroup(0);
    // The earlier bitmap is still held by first, so a new one cannot get the same address and
    // different pointers prove a second read.
    EXPECT_NE(Item(0, 0)->GetBitmap().get(), first.get());
    manager.EndUseGroup(0);
    manager.RemoveObserver(nullptr);
}

TEST_F(PatternGalleryTest, SavingPatternsShowsOneStepPerPattern)
{
    struct RecordingSink : IProgressSink {
        std::vector<std::string> reports;
        void SetProgressText(const std::string& caption) override { reports.push_back(caption); }
        void SendProgress(long long position, long long range) override
        {
            reports.push_back(std::to_string(position) + "/" + std::to_string(range));
        }
        void EndProgress() override { reports.push_back("end"); }
    } sink;
    SetProgressSink(&sink);
    AddCategory("Progress", {{4, 4}, {5, 5}});
    // The sink is a local of this test, so it is unregistered before it goes out of scope.
    SetProgressSink(nullptr);
    // The list is exact: the caption, one position out of 2 for each pattern, then the end. Making
    // the still empty category adds no report of its own.
    EXPECT_EQ(sink.reports, (std::vector<std::string>{"Saving patterns...", "1/2", "2/2", "end"}));
}

TEST_F(PatternGalleryTest, NewPositionsSkipKeysInUse)
{
    const std::string file = (folders.scratch / "keys.pat").string();
    EXPECT_EQ(manager.NewPosition(file), 1u);
    for (DWORD key : {1u, 2u, 4u}) manager.CacheBitmap(file, key, Image(1, 1));
    // Three entries start the search at 3 + 1 = 4, which is taken, so the answer is 5; the gap at
    // 3 is not filled.
    EXPECT_EQ(manager.NewPosition(file), 5u);
    for (DWORD key : {1u, 2u, 4u}) manager.UncacheBitmap(file, key);
    EXPECT_EQ(manager.NewPosition(file), 1u);
}

TEST_F(PatternGalleryTest, TheDocumentIndexRestoresEntriesButNeverReplacesTheGallerys)
{
    const std::string file = (folders.scratch / "index.pat").string();
    Kernel::CPtr<LockedBitmap> own = Image(4, 4, 0xFF0000FF), other = Image(4, 4, 0xFF00FF00);
    manager.CacheBitmap(file, 1, own);
    manager.CacheBitmap(file, 2, other);
    IClassProperty root;
    // Both bitmaps go into the property index, while the archive below gets only the second.
    manager.SaveIndexProperties(*root.AddChild("PatternMgr"), {own.get(), other.get()});
    CMemFile memory;
    {
        // The inner block ends the archive's life, which flushes its buffer into memory before
        // anything is read back.
        CArchive ar(&memory, CArchive::store);
        manager.WriteIndexArchive(ar, {other.get()});
    }
    // Only key 2 is freed, so the load meets one taken key and one free one.
    manager.UncacheBitmap(file, 2);
    manager.LoadIndexProperties(*root.GetChild("PatternMgr"));
    EXPECT_EQ(manager.FindCachedBitmap(file, 1).get(), own.get()); // the gallery's stays
    ASSERT_TRUE(manager.FindCachedBitmap(file, 2));
    EXPECT_EQ(manager.FindCachedBitmap(file, 2)->GetPixelColour(CPoint(1, 1)), other->GetPixelColour(CPoint(1, 1)));

    manager.UncacheBitmap(file, 2);
    memory.Seek(0, CFile::begin);
    {
        CArchive ar(&memory, CArchive::load);
        manager.ReadIndexArchive(ar);
    }
    EXPECT_TRUE(manager.FindCachedBitmap(file, 2));
    manager.UncacheBitmap(file, 1);
    manager.UncacheBitmap(file, 2);
}

TEST_F(PatternGalleryTest, IndexListsOfDifferentLengthsAddNothing)
{
    const std::string file = (folders.scratch / "uneven.pat").string();
    IClassProperty node;
    // One file name against no positions and no bitmaps: no entry can be put together, so loading
    // must leave the cache alone.
    node.AddChild("Files")->AddChild(IClassProperty::ITEM_TAG)->SetValue(IClassProperty::VALUE_TAG, CVariant(file));
    node.AddChild("Positions");
    node.AddChild("Bitmaps");
    manager.LoadIndexProperties(node);
    EXPECT_FALSE(manager.FindCachedBitmap(file, 1));

    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        Kernel::CPtr<LockedBitmap> bitmap = Image(2, 2);
        // A count comes before each list: one file, one position, but two bitmaps.
        ar << LONG(1) << file << LONG(1) << DWORD(1) << LONG(2);
        ar.WriteObject(bitmap.get());
        // The reader must take this surplus bitmap out of the archive too, or the number after the
        // index would be read from the wrong place.
        ar.WriteObject(bitmap.get());
        ar << LONG(77); // what follows the index
    }
    memory.Seek(0, CFile::begin);
    CArchive ar(&memory, CArchive::load);
    manager.ReadIndexArchive(ar);
    LONG after = 0;
    ar >> after;
    EXPECT_EQ(after, 77);
    EXPECT_FALSE(manager.FindCachedBitmap(file, 1));
}

TEST_F(PatternGalleryTest, ArchiveFormPatternsAreSharedThroughTheCacheAndFalseBlocksRefused)
{
    // An older archive-form group: a good pattern, then one whose block length lies.
    const auto path = folders.UserFolder().parent_path() / "Patterns" / "old.pat";
    std::filesystem::create_directories(path.parent_path());
    Kernel::CPtr<LockedBitmap> pixels = Image(3, 2, 0xFF112233);
    {
        OCCompressionFile file(false, 524288);
        ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
        CArchive ar(&file, CArchive::store);
        ar << LONG(11) << std::string("Old") << LONG(10) << LONG(2);
        Persist::CArchiveMapsScope maps(ar);
        CPatternItem good;
        good.SetBitmap(pixels);
        ar.WriteObject(&good);
        // The second: a true block of 3 x 2 pixels announced as one row longer.
        CPatternItem lying;
        // Written piece by piece, because WriteObject would have the item write its own true
        // length. The class record, the object index and the fields must follow in the order the
        // reader expects.
        ar.WriteClass(RUNTIME_CLASS(CPatternItem));
        ar.MapObject(&lying); // the object index the reader gives it
        ar << LONG(11);
        good.CGalleryItem::Serialize(ar);
        ar.WriteObject(good.GetIcon().get());
        const DWORD rows = DWORD(pixels->GetBytesPerScanline() * 2);
        // With rows of 12 bytes, 24 bytes of pixels and 16 for the four numbers make 40, but the
        // numbers describe 3 rows, which would need 36 bytes of pixels.
        ar << DWORD(rows + 16) << LONG(10) << LONG(3) << LONG(3) << LONG(32);
        ar.Write(pixels->GetBits(), rows);
        file.Close();
    }
    manager.AddObserver(nullptr);
    ASSERT_EQ(manager.GetGroupCount(), 1);
    manager.BeginUseGroup(0);
    ASSERT_EQ(manager.GetGroup(0)->GetItemCount(), 2);
    Kernel::CPtr<LockedBitmap> first = Item(0, 0)->GetBitmap();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetPixelColour(CPoint(2, 1)), pixels->GetPixelColour(CPoint(2, 1)));
    // The item itself loads and is counted; only its bitmap is refused.
    EXPECT_FALSE(Item(0, 1)->GetBitmap());
    // Cleared before use ends so that the group does not count as changed and the next use loads
    // the same archive-form file.
    manager.GetGroup(0)->SetModified(false);
    manager.EndUseGroup(0);
    manager.BeginUseGroup(0);
    // The same object comes back through the cache, whereas the property-form test above gets a
    // new bitmap after a reload.
    EXPECT_EQ(Item(0, 0)->GetBitmap().get(), first.get());
    manager.GetGroup(0)->SetModified(false);
    manager.EndUseGroup(0);
    manager.RemoveObserver(nullptr);
}
