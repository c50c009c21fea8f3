/*
 * Gives access to the selected tool preset and adds or deletes presets in the shown category,
 * passing the changes on to the gallery's manager.
 */
#include "src/dialogs/galleries/ToolPresetGalleryWnd.h"

#include "src/tools/presets/ToolPresetGallery.h"

CToolPresetGalleryWnd::CToolPresetGalleryWnd(QWidget* parent) : CGalleryWnd(GetToolPresetManager(), true, parent) {}

const CToolPreset* CToolPresetGalleryWnd::GetSelectedPreset() const
{
    const auto* item = dynamic_cast<const CToolPresetItem*>(GetSelectedItem());
    return item ? item->GetPreset() : nullptr;
}

bool CToolPresetGalleryWnd::AddItem(std::unique_ptr<CToolPreset> preset)
{
    if (!HasShownCategory()) return false;
    Kernel::CPtr<CToolPresetItem> item = CToolPresetManager::MakeNamedItem(std::move(preset), this);
    // Without an item nothing is added, and false tells the caller so.
    if (!item) return false;
    GetManager().AddItem(GetShownGroup(), item.get());
    return true;
}

void CToolPresetGalleryWnd::DeleteItem(int index) { GetManager().DeleteItem(GetShownGroup(), index, this); }
