#pragma once
// Selecting many layers at once: CSelectAllLayersCmd selects every layer but the background;
// CSelectLinkedLayersCmd adds the layers linked to the selected ones. Neither is an undo step.
#include "src/undo/core/Cmd.h"

class CSelectAllLayersCmd : public CCmd {
    DECLARE_SERIAL(CSelectAllLayersCmd)
public:
    // "Select All Layers".
    std::string GetDescription(int) const override;
    bool CanUndo() const override { return false; }
    bool IsEdit() const override { return false; }
    // NothingDone without a document; NothingNeeded when no layer but the background exists.
    int Do() override;
};

class CSelectLinkedLayersCmd : public CCmd {
    DECLARE_SERIAL(CSelectLinkedLayersCmd)
public:
    // "Select Linked Layers".
    std::string GetDescription(int) const override;
    bool CanUndo() const override { return false; }
    bool IsEdit() const override { return false; }
    // NothingDone without a document; NothingNeeded without a linked selected layer or an
    // unselected layer linked to one. The current layer stays.
    int Do() override;
};
