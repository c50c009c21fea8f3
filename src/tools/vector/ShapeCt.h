#pragma once
// CShapeCt: the commands of the shape tools' option bar. The shape buttons give the QuickShape
// tool its kind and make it current; the mode and combine buttons set the current shape
// tool's drawing mode and path combination.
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

    CShapeCt();

private:
    void OnShape(UINT id);
    void OnUpdateShape(CCmdUI* pCmdUI);
    void OnMode(UINT id);
    void OnUpdateMode(CCmdUI* pCmdUI);
    void OnCombine(UINT id);
    void OnUpdateCombine(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};
