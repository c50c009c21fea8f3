#pragma once
// CVectorFillCt: the vector fill tool's bar. It acts on the active document's active layer
// when that is a vector layer: the type box gives it a new fill of the chosen type, the fill
// well shows its fill and gives it the colour or gradient the user picks there, and the
// reverse and transparency boxes flip those flags of a gradient fill, each as one undo step.
#include "src/view/toolbase/BaseCt.h"

class CCmdUI;

class CVectorFillCt : public CBaseCt {
public:
    CVectorFillCt();

private:
    void OnType();
    void OnUpdateType(CCmdUI* pCmdUI);
    void OnWell();
    void OnUpdateWell(CCmdUI* pCmdUI);
    void OnToggle(UINT id);
    void OnUpdateToggle(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    // The layer fill the well was last given; another one is shown anew.
    const void* m_shownFill = nullptr;
};
