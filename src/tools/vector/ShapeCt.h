#pragma once
// CShapeCt: the commands of the shape tools' option bar. The shape buttons give the QuickShape
// tool its kind and make it current (disabled while the active document plays its
// animation); the mode and combine buttons set the current shape
// tool's drawing mode (showing that mode's controls) and path combination; the blend mode,
// opacity (0 to 100) and anti-alias controls set how the current tool paints pixels.
#include "src/view/toolbase/BaseCt.h"

class CCmdUI;

// The quick-shape kind of a shape button (0, a rectangle, for any other id) and the button
// of a kind (the rectangle's for a kind without one).
int ShapeKindOfCommand(UINT id);
UINT ShapeCommandOfKind(int kind);

class CShapeCt : public CBaseCt {
public:
    // The place of the shape bar in the frame's list of command targets.
    static constexpr int kFramePosition = 41;
    // The pixel painting options of the bar.
    static constexpr UINT kBlendMode = 4233;
    static constexpr UINT kOpacity = 4197;
    static constexpr UINT kAntialias = 4234;

    CShapeCt();

private:
    void OnShape(UINT id);
    void OnUpdateShape(CCmdUI* pCmdUI);
    void OnMode(UINT id);
    void OnUpdateMode(CCmdUI* pCmdUI);
    void OnCombine(UINT id);
    void OnUpdateCombine(CCmdUI* pCmdUI);
    void OnBlendMode();
    void OnUpdateBlendMode(CCmdUI* pCmdUI);
    void OnOpacity();
    void OnUpdateOpacity(CCmdUI* pCmdUI);
    void OnAntialias();
    void OnUpdateAntialias(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};
