#pragma once
// CNodeMt: the Node Edit Tool without a selected item, and the base of the node tools. A press
// makes the item of the active path under the mouse (or none) the active item and asks the
// main window for the node tool that fits it.
#include "src/view/toolbase/BaseMt.h"

class CNodeMt : public CBaseMt {
public:
    static constexpr int kModeOverItem = 3;
    static constexpr int kNoOptionsLabel = 1138;

    explicit CNodeMt(int commandId);

    bool CanMakePreset() const override { return false; }
    void FillContextToolbar() override;
    // The index of the active path's item under the view point, or -1.
    int HitTestItems(CPoint point) const;
    // The item under the view point (or none) becomes the active path item, as one modified
    // update; the fitting node tool follows. Nothing when the active path has no items.
    void SelectItemAt(CPoint point);

protected:
    void OnHover(UINT flags, CPoint point) override;
    void BeginTracking(UINT flags, CPoint point) override;
};
