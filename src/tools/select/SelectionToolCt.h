#pragma once
// The option bars of the selection tools. CSelectionToolCt is their base: it owns the
// handlers of the combine-mode buttons, which set the stored combine mode of the current
// tool when it is a selection tool and show checked the button of the mode in effect (held
// Shift and Alt included). Each bar names its four buttons; 1660, 1549 and 1661 reach every bar.
#include "src/view/toolbase/BaseCt.h"

#include <span>

class CCmdUI;

class CSelectionToolCt : public CBaseCt {
protected:
    // The bar's buttons for New, Add, Subtract and Intersect.
    explicit CSelectionToolCt(std::span<const UINT> combineButtons) : m_combineButtons(combineButtons) {}

    void OnCombine(UINT id);
    void OnUpdateCombine(CCmdUI* pCmdUI);

private:
    int CombineValueOf(UINT id) const;

    std::span<const UINT> m_combineButtons;
    DECLARE_MESSAGE_MAP()
};

// The lasso family's and the standard selection tool's bar: feather, anti-alias, style, size.
class CLassoCt : public CSelectionToolCt {
public:
    CLassoCt();

private:
    void OnFeather();
    void OnUpdateFeather(CCmdUI* pCmdUI);
    void OnAntialias();
    void OnUpdateAntialias(CCmdUI* pCmdUI);
    void OnStyle();
    void OnUpdateStyle(CCmdUI* pCmdUI);
    void OnSize(UINT id);
    void OnUpdateSize(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

// The magnetic lasso's bar: its combine buttons, frequency and contrast (feather and
// anti-alias are the lasso bar's).
class CMagneticLassoCt : public CSelectionToolCt {
public:
    CMagneticLassoCt();

private:
    void OnEdit(UINT id);
    void OnUpdateEdit(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

// The QuickShape selection tool's bar: feather, anti-alias, the shape list, and the 25 shape
// commands of the Tools bar's nested fly-out.
class CSelShapeCt : public CSelectionToolCt {
public:
    CSelShapeCt();

private:
    void OnFeather();
    void OnUpdateFeather(CCmdUI* pCmdUI);
    void OnAntialias();
    void OnUpdateAntialias(CCmdUI* pCmdUI);
    void OnShapeList();
    void OnShape(UINT id);
    void OnUpdateShape(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

// The magic wand's bar: tolerance, anti-alias, contiguous and "Use all layers".
class CMagicWandCt : public CSelectionToolCt {
public:
    CMagicWandCt();

private:
    void OnTolerance();
    void OnUpdateTolerance(CCmdUI* pCmdUI);
    void OnFlag(UINT id);
    void OnUpdateFlag(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};
