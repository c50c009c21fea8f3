#pragma once
// The depth-of-field tool: while the Depth of Field panel is open, the focus shape (held by
// the panel in fractions of the picture's size) is drawn over the view, hovering finds its
// handles and lines, and dragging moves, turns and resizes it by the rules of its type
// (FocusRules), Ctrl, Shift and Alt changing how an ellipse follows. The shape changes at
// every step; the panel is asked for a preview when a drag ends. The panel binds the tool and
// unbinds it when it goes; an unbound tool draws and changes nothing.
#include "src/filters/tools/FocusGeometry.h"
#include "src/view/toolbase/BaseMt.h"

class IFilterToolPanel;

class CDepthOfFieldMt : public CBaseMt {
public:
    enum Mode {
        kModeCentre = 15, kModeA = 16, kModeB = 17, kModeMirrorA = 18, kModeMirrorB = 19,
        kModeInnerA = 20, kModeInnerB = 21, kModeInnerMirrorA = 22, kModeInnerMirrorB = 23,
        kModeLine = 24, kModeMirrorLine = 25, kModeInnerLine = 26, kModeInnerMirrorLine = 27, kModeRing = 28
    };
    // Handles are hit within a box this big, lines and the ring within this distance.
    static constexpr int kHandleBox = 10, kLineTolerance = 4;

    explicit CDepthOfFieldMt(int commandId);

    void Bind(IFilterToolPanel* panel, CFocusShape* shape);
    void Unbind();
    bool IsBound() const { return m_panel && m_shape; }
    // Whether the panel is the one the tool is bound to (a panel unbinds only its own binding).
    bool IsBoundTo(const IFilterToolPanel* panel) const { return panel && m_panel == panel; }

    // The shape in document pixels and back, for a picture of the size.
    static CFocusShape ToPixels(const CFocusShape& fractions, CSize picture);
    static CFocusShape ToFractions(const CFocusShape& pixels, CSize picture);
    // What lies under the view point: one of the modes, or 0.
    static int HitTest(const CFocusShape& pixels, CPoint viewPoint, const O2DLtBase& docToView);
    // One drag step from the shape at the drag's start (document pixels); the press and
    // current points in document pixels.
    static void DragStep(CFocusShape& shape, const CFocusShape& start, int mode, CPoint press, CPoint current,
                         FocusKeys keys);

    bool GetCursor(Qt::CursorShape& cursor) override;
    bool GetStatusText(std::string& text) override;
    void RenderOverlay(CLayer& tile, const O2DLtBase& docToView) override;
    void FillContextToolbar() override;
    void OnDeactivate() override;

protected:
    void OnHover(UINT flags, CPoint point) override;
    void BeginTracking(UINT flags, CPoint point) override;
    void OnBeginTrack() override;
    void Track(UINT flags) override;
    void EndTrack(UINT flags) override;

private:

    IFilterToolPanel* m_panel = nullptr;
    CFocusShape* m_shape = nullptr;
    CFocusShape m_start; // document pixels, at the drag's start
};
