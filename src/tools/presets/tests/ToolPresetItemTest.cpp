// The tool-preset gallery item: its preset in both stored forms, its copy, and a stored preset
// of another class that leaves the item as it was.
#include "src/tools/presets/SelectionToolPresets.h"
#include "src/tools/presets/ToolPresetGallery.h"
#include "src/tools/presets/ZoomToolPreset.h"

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"

#include <gtest/gtest.h>

namespace {

// The switch is set against its default of false, so a preset that was lost and made anew with
// defaults would fail the tests.
Kernel::CPtr<CToolPresetItem> ZoomItem()
{
    auto preset = std::make_unique<CZoomToolPreset>();
    preset->m_resizeWindowToFit = true;
    Kernel::CPtr<CToolPresetItem> item = new CToolPresetItem;
    item->SetName("Fit");
    item->SetPreset(std::move(preset));
    return item;
}

// Null both for an item without a preset and for a preset of another class, so one check covers
// the two.
const CZoomToolPreset* ZoomOf(const CToolPresetItem& item) { return dynamic_cast<const CZoomToolPreset*>(item.GetPreset()); }

} // namespace

TEST(ToolPresetItemTest, BothFormsAndACopyKeepTheNameAndThePreset)
{
    Kernel::CPtr<CToolPresetItem> item = ZoomItem();
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(item.get());
    }
    file.Seek(0, CFile::begin);
    CArchive ar(&file, CArchive::load);
    // The item is asked for by its base class, so the class recorded in the archive decides what
    // is made; the dynamic_cast below confirms that it is a CToolPresetItem.
    Kernel::CPtr<CToolPresetItem> fromArchive(static_cast<CToolPresetItem*>(ar.ReadOwnedObject(RUNTIME_CLASS(CGalleryItem))));
    IClassProperty list;
    list.WriteObject(*item);
    Kernel::CPtr<CToolPresetItem> fromProperties(list.ReadObjectOf<CToolPresetItem>().release());
    Kernel::CPtr<CGalleryItem> copy = item->Clone();
    for (const CGalleryItem* read : {static_cast<CGalleryItem*>(fromArchive.get()), static_cast<CGalleryItem*>(fromProperties.get()), copy.get()}) {
        const auto& presetItem = dynamic_cast<const CToolPresetItem&>(*read);
        EXPECT_EQ(presetItem.GetName(), "Fit");
        ASSERT_NE(ZoomOf(presetItem), nullptr);
        EXPECT_TRUE(ZoomOf(presetItem)->m_resizeWindowToFit);
        // Each item must own a preset of its own, as two items with the same pointer would both
        // destroy it.
        EXPECT_NE(presetItem.GetPreset(), item->GetPreset());
    }
}

TEST(ToolPresetItemTest, AStoredObjectThatIsNoPresetKeepsThePresetHeld)
{
    Kernel::CPtr<CToolPresetItem> item = ZoomItem();
    IClassProperty list;
    list.SetValue("Name", CVariant(std::string("Renamed")));
    CToolPresetItem notAPreset;
    // A gallery item is stored where a preset belongs. Reading it as a CToolPreset gives null, so
    // SetProperties keeps the old preset, although it has already taken the new name.
    list.AddChild("ToolPreset")->WriteObject(notAPreset);
    EXPECT_TRUE(item->SetProperties(list));
    EXPECT_EQ(item->GetName(), "Renamed");
    ASSERT_NE(ZoomOf(*item), nullptr);
}
