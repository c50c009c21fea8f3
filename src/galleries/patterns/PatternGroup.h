#pragma once
// CPatternGroup: a category of the pattern gallery. Writing its patterns, which can take a
// while, shows "Saving patterns..." with one step per pattern in the main window's status bar.
#include "src/galleries/core/GalleryGroup.h"

class CPatternGroup : public CGalleryGroup {
    DECLARE_DYNCREATE(CPatternGroup)
public:
    static constexpr UINT IDS_SAVING_PATTERNS = 827;

    bool GetProperties(IClassProperty& list) override;

protected:
    void OnItemSaved(int index) override;
};
