#pragma once
// CScrollLayout: the arithmetic of a zoomable, scrollable view without the window: the
// document extent, the zoom as exact fractions within a range, an optional physical
// resolution, where the zoomed document lies in the view (the placement) and the two
// transforms between document and view pixels. The scroll view feeds it the sizes of its
// window and applies what it answers.
#include "platform/common/OCFraction.h"
#include "platform/geom2d/O2DTransform.h"
#include "platform/win/Geometry.h"

// One scroll bar on the 0 to 16384 scale.
struct ScrollBarState {
    int maximum = 0;
    int page = 1;
    int position = 0;
    bool shown = false;
};

class CScrollLayout {
public:
    static constexpr int kScrollScale = 16384;
    // Scroll-bar modes.
    static constexpr int kAlwaysShown = 0;
    static constexpr int kNeverShown = 1;
    static constexpr int kShownWhenNeeded = 2;

    // --- Zoom ---
    const OCFraction& GetZoomX() const { return m_zoomX; }
    const OCFraction& GetZoomY() const { return m_zoomY; }
    const OCFraction& GetMinZoom() const { return m_minZoom; }
    const OCFraction& GetMaxZoom() const { return m_maxZoom; }
    void SetZoomRange(LONG minNum, LONG maxNum, LONG den);
    // The range, with the maximum lowered so that the document of the size stays within
    // 2147483647 view pixels on both axes; then the zooms are clamped again. True when that
    // changed them.
    bool SetZoomRangeForSize(LONG minNum, LONG maxNum, LONG den, CSize size);
    // Clamps both fractions into the range and stores them; true when either stored pair
    // changed (2/4 replacing 1/2 counts), which also ends fitting to the window.
    bool SetZoomFractions(const OCFraction& x, const OCFraction& y);
    // Stores one zoom for both axes as it is.
    void SetZoomUnchecked(const OCFraction& zoom) { m_zoomX = m_zoomY = zoom; }
    OCFraction Clamp(const OCFraction& zoom) const;
    // The smaller of value × zoom x and value × zoom y, rounded.
    LONG ScaleByZoom(LONG value) const;
    // The zoom at which the document rectangle fills the available size (the size left
    // without scroll bars, less the insets): the smaller axis, clamped. The current zoom x
    // when the size is empty.
    OCFraction FitZoom(const CRect& rect, CSize available) const;

    // --- Physical resolution: above 0, 100 % means print size ---
    int GetPhysicalResolution() const { return m_resolution; }
    void SetPhysicalResolution(int dotsPerInch) { m_resolution = dotsPerInch; }
    void SetScreenUpi(int x, int y);

    // --- Extent, modes, fitting ---
    const CRect& GetDocumentRect() const { return m_extent; }
    void SetDocumentRect(const CRect& extent) { m_extent = extent; }
    int GetHorizontalMode() const { return m_horizontalMode; }
    int GetVerticalMode() const { return m_verticalMode; }
    void SetModes(int horizontal, int vertical);
    bool IsFitToWindow() const { return m_fitToWindow; }
    void SetFitToWindow(bool fit) { m_fitToWindow = fit; }

    // --- Placement and transforms ---
    const CRect& GetPlacement() const { return m_placement; }
    const CRect& GetVisibleDocumentRect() const { return m_visible; }
    const O2DLtGeneral& GetDocToView() const { return m_docToView; }
    const O2DLtGeneral& GetViewToDoc() const { return m_viewToDoc; }
    const CRect& GetAppliedInsets() const { return m_appliedInsets; }
    // The document extent scaled to view pixels.
    CSize ZoomedSize() const;

    // Lays the zoomed document out in the space the view has without scroll bars (less the
    // insets), keeping the document point under the anchor where it is; with clamp the
    // document is centred where it is smaller than the view and kept against the view's
    // edges otherwise. barSizes holds the vertical bar's width and the horizontal bar's height.
    // False when there is nothing to lay out (no extent, or no room beside the bars).
    bool Layout(CPoint anchor, bool clamp, CSize available, const CRect& insets, CSize barSizes);
    // The placement's top-left after scrolling by the offset inside the view area, kept within
    // the limits (centred on an axis where the document is smaller than the view).
    CPoint ScrolledTopLeft(CSize offset, const CRect& viewArea) const;
    // Moves the placement and rebuilds the transforms and the visible rectangle.
    void MoveTo(CPoint topLeft, const CRect& viewArea);
    // Where a scroll-bar request moves the placement's top-left: the horizontal code in the
    // low byte and the vertical code in the high byte, 0xFF (or a code above 7) leaving that
    // axis alone; pos is the thumb position on the 0 to 16384 scale.
    CPoint ScrollRequestTopLeft(UINT codes, int pos, const CRect& viewArea, CSize page, CSize line) const;
    // The two scroll bars for the size the view has without bars (less the insets).
    void GetScrollBars(CSize available, const CRect& insets, CSize barSizes, ScrollBarState& horizontal,
                       ScrollBarState& vertical) const;

private:
    // A document length on one axis in view pixels.
    LONG ScaleLength(LONG length, const OCFraction& zoom, int upi) const;
    double ScaleCoordinate(double length, const OCFraction& zoom, int upi) const;
    void RebuildTransforms(const CRect& viewArea);
    ScrollBarState BarFor(int length, int placementLength, int offset, int mode) const;

    int m_resolution = 0;
    int m_screenUpiX = 96;
    int m_screenUpiY = 96;
    OCFraction m_zoomX;
    OCFraction m_zoomY;
    OCFraction m_minZoom{5, 100};
    OCFraction m_maxZoom{1000, 100};
    bool m_fitToWindow = false;
    int m_horizontalMode = kShownWhenNeeded;
    int m_verticalMode = kShownWhenNeeded;
    CRect m_extent;
    CRect m_placement;
    CRect m_visible;
    O2DLtGeneral m_docToView;
    O2DLtGeneral m_viewToDoc;
    CRect m_appliedInsets;
};
