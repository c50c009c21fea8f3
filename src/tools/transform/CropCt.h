#pragma once
// CCropCt: the crop tool's bar: fixed print sizes, width, height and unit, shading and its
// opacity, destructive crop, the thirds grid, apply and cancel. Every handler finds the crop
// tool (11888) through the tool manager and does nothing without it.
#include "src/view/toolbase/BaseCt.h"

class CCmdUI;
struct CropSize;

class CCropCt : public CBaseCt {
public:
    // Item data of the size box's first item and of "Custom".
    static constexpr int kUnconstrainedItem = -1;
    static constexpr int kCustomItem = -2;

    CCropCt();

    // The item data the size box selects for the size: a preset's index, "Unconstrained" for
    // (0, 0), else "Custom".
    static int SizeBoxItem(const CropSize& size);

private:
    void OnSizeBox();
    void OnUpdateSizeBox(CCmdUI* pCmdUI);
    void OnSizeEdit(UINT id);
    void OnUpdateSizeEdit(CCmdUI* pCmdUI);
    void OnUnit();
    void OnUpdateUnit(CCmdUI* pCmdUI);
    void OnToggle(UINT id);
    void OnUpdateToggle(CCmdUI* pCmdUI);
    void OnOpacity();
    void OnUpdateOpacity(CCmdUI* pCmdUI);
    void OnApply();
    void OnCancel();
    void OnUpdateApply(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};
