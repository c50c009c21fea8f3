/*
 * Creates and edits gallery styles through two hooks, either of which may be empty. Creating and
 * editing both work on a local item that is handed to the dialog, and its values reach the gallery
 * only when the dialog returns true. With no source of effects, the add command is greyed and
 * creating returns null before the dialog opens.
 */
#include "src/galleries/styles/StyleManager.h"

#include "src/galleries/styles/StyleItem.h"
#include "src/settings/Preferences.h"

StyleGalleryHooks& GetStyleGalleryHooks()
{
    static StyleGalleryHooks hooks;
    return hooks;
}

CStyleManager& GetStyleManager()
{
    static CStyleManager manager;
    return manager;
}

namespace {

const CLayerEffects* ActiveStyleSource()
{
    const StyleGalleryHooks& hooks = GetStyleGalleryHooks();
    return hooks.activeLayerEffects ? hooks.activeLayerEffects() : nullptr;
}

bool RunStyleDialog(CStyleItem& item)
{
    const StyleGalleryHooks& hooks = GetStyleGalleryHooks();
    return hooks.styleDialog && hooks.styleDialog(item);
}

} // namespace

bool CStyleManager::GetAddItemText(UINT& menuFlags, std::string& text)
{
    CGalleryManager::GetAddItemText(menuFlags, text);
    if (!ActiveStyleSource()) menuFlags |= kMenuGrayed;
    return true;
}

CSize CStyleManager::GetItemSize()
{
    const int side = GetPreferences().GetStylesTabItemHeight();
    return CSize(side, side);
}

Kernel::CPtr<CGalleryItem> CStyleManager::DoCreateItem(CGalleryGroup& group, CGalleryObserver*)
{
    const CLayerEffects* effects = ActiveStyleSource();
    if (!effects) return nullptr;
    CStyleItem edited;
    edited.SetFromLayerEffects(*effects);
    edited.SetName(group.MakeItemName());
    if (!RunStyleDialog(edited)) return nullptr;
    return edited.Clone();
}

bool CStyleManager::DoEditItem(CGalleryGroup&, CGalleryItem* item, CGalleryObserver*)
{
    auto* style = dynamic_cast<CStyleItem*>(item);
    if (!style) return false;
    CStyleItem edited;
    edited.AssignStyle(*style);
    if (!RunStyleDialog(edited)) return false;
    // Assigning into the existing object keeps its identity, so a pointer to the style taken
    // before the edit sees the new values afterwards.
    style->AssignStyle(edited);
    return true;
}
