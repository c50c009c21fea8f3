#pragma once
// The path tools' smaller option bars: CLineCt adds the line tool's width to the shape bar,
// CFreehandToolCt the freehand line tool's smoothness, CNodeToolCt runs the curve node
// tool's node commands, and CPathTransformCt sets how the active path item combines with the
// rest of its path.
#include "src/tools/vector/ShapeCt.h"

class CLineCt : public CShapeCt {
public:
    static constexpr int kFramePosition = 24;
    static constexpr UINT kLineWidth = 1163;

private:
    void OnWidth();
    void OnUpdateWidth(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

class CFreehandToolCt : public CShapeCt {
public:
    static constexpr int kFramePosition = 26;
    static constexpr UINT kSmoothness = 2004;

private:
    void OnSmoothness();
    void OnUpdateSmoothness(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

class CNodeToolCt : public CBaseCt {
public:
    static constexpr int kFramePosition = 25;

    CNodeToolCt();

private:
    // Delete Node, Straighten Line and the three corner kinds, on the current tool when it is
    // the curve node tool; the buttons are always enabled.
    void OnNodeCommand(UINT id);
    void OnUpdateNodeCommand(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

class CPathTransformCt : public CBaseCt {
public:
    static constexpr int kFramePosition = 42;
    // Add, subtract, intersect, exclude: combine modes 0 to 3.
    static constexpr UINT kFirstCombine = 1924;
    static constexpr UINT kLastCombine = 1927;

    CPathTransformCt();

private:
    void OnCombine(UINT id);
    void OnUpdateCombine(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};
