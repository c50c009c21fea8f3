#pragma once
// The fill tools' bars: CGradientFillCt (blend mode, opacity, gradient, fill type, reverse,
// transparency) and CFloodFillCt (blend mode, opacity, tolerance, anti-alias, contiguous, all
// layers, fill source) and CMagicEraserCt (tolerance, opacity, contiguous, all layers,
// anti-alias). Each handler finds its tool through the tool manager and does nothing
// without it.
#include "src/view/toolbase/BaseCt.h"

class CCmdUI;
namespace Kernel {
class CGradient;
}

class CGradientFillCt : public CBaseCt {
public:
    CGradientFillCt();

private:
    void OnBlend();
    void OnUpdateBlend(CCmdUI* pCmdUI);
    void OnOpacity();
    void OnUpdateOpacity(CCmdUI* pCmdUI);
    void OnGradient();
    void OnUpdateGradient(CCmdUI* pCmdUI);
    void OnType();
    void OnUpdateType(CCmdUI* pCmdUI);
    void OnToggle(UINT id);
    void OnUpdateToggle(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    // The tool's gradient the preview was last given or took; another one is shown anew.
    const Kernel::CGradient* m_shownGradient = nullptr;
};

class CFloodFillCt : public CBaseCt {
public:
    CFloodFillCt();

private:
    void OnBlend();
    void OnUpdateBlend(CCmdUI* pCmdUI);
    void OnEdit(UINT id);
    void OnUpdateEdit(CCmdUI* pCmdUI);
    void OnToggle(UINT id);
    void OnUpdateToggle(CCmdUI* pCmdUI);
    void OnSource();
    void OnUpdateSource(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

class CMagicEraserCt : public CBaseCt {
public:
    CMagicEraserCt();

private:
    void OnEdit(UINT id);
    void OnUpdateEdit(CCmdUI* pCmdUI);
    void OnToggle(UINT id);
    void OnUpdateToggle(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};
