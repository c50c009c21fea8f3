#pragma once
// The base of the user-only galleries whose cells are squares of the preference
// "DocumentsTabItemHeight" at the time of asking (adjustments, document sizes, swatches).
#include "src/galleries/core/GalleryManager.h"

class CPreferenceSizedGallery : public CGalleryManager {
public:
    using CGalleryManager::CGalleryManager;
    CSize GetItemSize() override;
    bool IsUserOnly() const override { return true; }
};
