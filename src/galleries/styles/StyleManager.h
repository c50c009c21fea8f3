#pragma once
// CStyleManager: the styles gallery, read from the user's and the shared "Styles" folders.
// New styles take the active layer's effects and go through the add dialog, which edits
// styles too; both reach the program through StyleGalleryHooks, which the program fills.
#include "src/galleries/core/GalleryManager.h"

#include <functional>

class CLayerEffects;
class CStyleItem;

struct StyleGalleryHooks {
    // The active document's active layer's effects, or null when there is none.
    std::function<const CLayerEffects*()> activeLayerEffects;
    // Runs the add dialog on the item; true on OK.
    std::function<bool(CStyleItem&)> styleDialog;
};
StyleGalleryHooks& GetStyleGalleryHooks();

class CStyleManager : public CGalleryManager {
public:
    CStyleManager() : CGalleryManager("wdq") {}
    std::string GetFolderKey() const override { return "Styles"; }
    // Greyed unless there is an active layer to take the effects from.
    bool GetAddItemText(UINT& menuFlags, std::string& text) override;
    // A square of the preference "StylesTabItemHeight".
    CSize GetItemSize() override;
    // A style of the active layer's effects, named and confirmed in the add dialog.
    Kernel::CPtr<CGalleryItem> DoCreateItem(CGalleryGroup& group, CGalleryObserver* sender) override;
    bool DoEditItem(CGalleryGroup& group, CGalleryItem* item, CGalleryObserver* sender) override;
};

CStyleManager& GetStyleManager();
