// The adjustment, document-size and swatch galleries: the kind table, the stored forms of
// their items and the shared cell size.
#include "src/galleries/testing/GalleryTestSupport.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "src/galleries/presets/AdjustmentGallery.h"
#include "src/galleries/presets/DocumentSizeGallery.h"
#include "src/galleries/presets/SwatchGallery.h"
#include "src/settings/Preferences.h"

#include <gtest/gtest.h>

namespace {

// Names put into folders.prompts.names answer the name dialogs in turn; with none left the dialog
// counts as cancelled.
struct PresetGalleriesTest : ::testing::Test {
    GalleryFolders folders;

    // Saves one category holding the item through the manager, then reads it back.
    template <class Item>
    Kernel::CPtr<Item> RoundTrip(CGalleryManager& manager, Kernel::CPtr<Item> item)
    {
        manager.AddObserver(nullptr);
        folders.prompts.names = {"Round"};
        manager.NewGroup(nullptr);
        manager.BeginUseGroup(0);
        manager.AddItem(0, item.get());
        manager.EndUseGroup(0);
        // Removing the observer and adding it again separates the writing half from the reading
        // half. Items are touched between BeginUseGroup and EndUseGroup in both.
        manager.RemoveObserver(nullptr);
        manager.AddObserver(nullptr);
        manager.BeginUseGroup(0);
        // The pointer takes its own hold on the item before the group is let go, and is null if an
        // item of another class came back.
        Kernel::CPtr<Item> read(dynamic_cast<Item*>(manager.GetGroup(0)->GetItem(0)));
        manager.EndUseGroup(0);
        manager.RemoveObserver(nullptr);
        return read;
    }
};

} // namespace

TEST_F(PresetGalleriesTest, AdjustmentCategoriesAreFoundByKindWithCase)
{
    CAdjustmentManager& manager = GetAdjustmentManager();
    manager.AddObserver(nullptr);
    // One name is spelled as in the kind table and one differs in case, so just the first can be
    // found by its kind.
    for (const char* name : {"Colourize", "levels"}) {
        folders.prompts.names = {name};
        manager.NewGroup(nullptr);
    }
    EXPECT_EQ(manager.GetGroup(manager.FindGroupByType(103))->GetName(), "Colourize");
    EXPECT_EQ(manager.FindGroupByType(1), -1);
    EXPECT_EQ(manager.FindGroupByType(16), -1); // "levels" is not "Levels"
    // The category "levels" does exist, but its name matches no kind, hence 0. An index of -1
    // below gives 0 too, as there is no group to ask.
    EXPECT_EQ(manager.GetGroupType(manager.FindGroupByName("levels")), 0);
    EXPECT_EQ(manager.GetGroupType(manager.FindGroupByName("Colourize")), 103);
    EXPECT_EQ(manager.GetGroupType(-1), 0);
    manager.RemoveObserver(nullptr);
}

TEST_F(PresetGalleriesTest, AdjustmentPresetsKeepTheirParameters)
{
    auto params = std::make_unique<CPosterizeParams>();
    params->m_levels = 7;
    Kernel::CPtr<CAdjustmentItem> read = RoundTrip(GetAdjustmentManager(), Kernel::CPtr<CAdjustmentItem>(new CAdjustmentItem(std::move(params))));
    ASSERT_TRUE(read && read->GetParams());
    // The type is asserted before the static_cast below, which is valid for posterize parameters
    // alone.
    ASSERT_EQ(read->GetParams()->GetType(), 19);
    EXPECT_EQ(static_cast<const CPosterizeParams*>(read->GetParams())->m_levels, 7);
    Kernel::CPtr<CGalleryItem> copy = read->Clone();
    // Different addresses show that the clone has parameters of its own and does not share the
    // original's.
    EXPECT_NE(static_cast<CAdjustmentItem&>(*copy).GetParams(), read->GetParams());
}

TEST_F(PresetGalleriesTest, DocumentSizesWriteUnitsAndModesOnlyWhenSet)
{
    // Units and colour mode are 0 here and this list does not ask for defaults, so both are left
    // out, while the width is written whatever its value.
    CDocumentSizeItem item;
    item.m_width = 640;
    IClassProperty plain;
    item.GetProperties(plain);
    EXPECT_FALSE(plain.HasValue("Units"));
    EXPECT_FALSE(plain.HasValue("ColourMode"));
    EXPECT_TRUE(plain.HasValue("Width"));

    Kernel::CPtr<CDocumentSizeItem> sized = new CDocumentSizeItem;
    sized->SetName("Poster");
    sized->m_width = 3000;
    sized->m_height = 2000;
    sized->m_units = 1;
    sized->m_resolution = 300;
    // Mode 3 travels through the properties as the name "Greyscale" and must come back as the same
    // number, as unit 1 must through its name.
    sized->m_colourMode = 3;
    sized->m_bitsPerChannel = 16;
    Kernel::CPtr<CDocumentSizeItem> read = RoundTrip(GetDocumentSizeManager(), sized);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetName(), "Poster");
    EXPECT_EQ(read->m_units, 1);
    EXPECT_EQ(read->m_colourMode, 3);
    EXPECT_EQ(read->m_bitsPerChannel, 16);
    EXPECT_EQ(read->m_resolution, 300);
}

TEST_F(PresetGalleriesTest, ASchemaTenDocumentSizeIsRgbAtEightBits)
{
    CMemFile memory;
    {
        // The inner scope ends the storing archive before the memory is rewound and read.
        CArchive ar(&memory, CArchive::store);
        // The first 10 is the document size's schema; the second 10 and the name are the base
        // item's part. Then come 800 by 600, both units, the resolution, background and animation,
        // with no colour mode or bits after them.
        ar << LONG(10) << LONG(10) << std::string("Old") << LONG(800) << LONG(600) << DWORD(0) << DWORD(0) << 72.0
           << LONG(1) << false;
    }
    memory.Seek(0, CFile::begin);
    CArchive ar(&memory, CArchive::load);
    CDocumentSizeItem item;
    // Set to values other than the expected ones, so the checks fail if loading leaves these
    // fields untouched.
    item.m_colourMode = 2;
    item.m_bitsPerChannel = 16;
    item.Serialize(ar);
    EXPECT_EQ(item.GetName(), "Old");
    EXPECT_EQ(item.m_height, 600);
    EXPECT_EQ(item.m_colourMode, 0);
    EXPECT_EQ(item.m_bitsPerChannel, 8);
}

TEST_F(PresetGalleriesTest, SwatchesTakeTheForegroundColourAndKeepTheirNameOnCancel)
{
    GetPreferences().SetForeColour(0x00336699, -1);
    CSwatchesManager& manager = GetSwatchesManager();
    CRecordingObserver observer;
    manager.AddObserver(&observer);
    folders.prompts.names = {"Mine"};
    manager.NewGroup(nullptr);
    manager.BeginUseGroup(0);
    manager.CreateItem(0, nullptr);
    auto* swatch = dynamic_cast<CSwatchItem*>(manager.GetGroup(0)->GetItem(0));
    ASSERT_NE(swatch, nullptr);
    EXPECT_EQ(swatch->GetColour(), 0x00336699u);
    // Dropping the events of the creation leaves those of the edits to be checked.
    observer.events.clear();
    manager.EditItem(0, 0, nullptr); // no answer: Cancel
    EXPECT_TRUE(observer.events.empty());
    EXPECT_EQ(swatch->GetName(), "");
    folders.prompts.names = {"Sky"};
    manager.EditItem(0, 0, nullptr);
    EXPECT_EQ(swatch->GetName(), "Sky");
    manager.EndUseGroup(0);
    manager.RemoveObserver(&observer);
}

TEST_F(PresetGalleriesTest, TheCellSizePreferenceSizesAllThreeGalleries)
{
    // The managers are not reloaded after this, so the new size shows that they ask the preference
    // at each call.
    GetPreferences().SetDocumentsTabItemHeight(32);
    EXPECT_EQ(GetAdjustmentManager().GetItemSize(), CSize(32, 32));
    EXPECT_EQ(GetDocumentSizeManager().GetItemSize(), CSize(32, 32));
    EXPECT_EQ(GetSwatchesManager().GetItemSize(), CSize(32, 32));
    // The preferences outlive the test, so the height must not stay at 32 for the tests that
    // follow.
    GetPreferences().SetDocumentsTabItemHeight(96);
}
