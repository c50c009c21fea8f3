#pragma once
// CBaseScrollView: the zoomable, scrollable view that every image-showing view derives from.
// It keeps the document extent, the zoom as exact fractions within a range, the placement of
// the zoomed document in the view and the transforms between document and view pixels
// (CScrollLayout), and drives its two scroll bars on a 0 to 16384 scale. The bars sit at the
// right and bottom edges, outside the client area. Derived views reserve margins inside the
// client area (GetViewInsets) and hear of every scroll and zoom (OnScrolled, OnZoomChanged).
#include "platform/ui/view/View.h"
#include "src/view/scroll/ScrollLayout.h"

class QMdiSubWindow;
class QScrollBar;

class CBaseScrollView : public CView {
public:
    explicit CBaseScrollView(QWidget* parent = nullptr);
    ~CBaseScrollView() override;

    // --- Zoom ---
    void SetZoomRange(LONG minNum, LONG maxNum, LONG den) { m_layout.SetZoomRange(minNum, maxNum, den); }
    void SetZoomRangeForSize(LONG minNum, LONG maxNum, LONG den, CSize size);
    // Clamps and stores both zooms; true when either stored pair changed.
    bool SetZoomFractions(const OCFraction& x, const OCFraction& y) { return m_layout.SetZoomFractions(x, y); }
    // Zooms about the centre of the view area; OnZoomChanged follows in every case.
    void SetZoom(LONG num, LONG den);
    // Zooms keeping the document point under the view point where it is.
    void SetZoomAtPoint(LONG num, LONG den, CPoint point);
    LONG ScaleByZoom(LONG value) const { return m_layout.ScaleByZoom(value); }
    // Fits the document rectangle into the view and centres it.
    void ZoomToRect(const CRect& rect, bool fit);
    // The zoom ZoomToRect would choose, on the scale of the value.
    LONG ScaleForFit(const CRect& rect, bool fit, LONG value) const;
    const OCFraction& GetZoomX() const { return m_layout.GetZoomX(); }
    const OCFraction& GetZoomY() const { return m_layout.GetZoomY(); }
    // While set, a zoom change also resizes the document frame around the zoomed document.
    bool m_resizeFrameOnZoom = false;

    // --- Extent, resolution, modes ---
    const CRect& GetDocumentRect() const { return m_layout.GetDocumentRect(); }
    void SetDocumentRect(const CRect& rect);
    void SetPhysicalResolution(int dotsPerInch);
    virtual void SetScrollBarModes(int horizontal, int vertical);
    void SetScrollWindow(bool on) { m_scrollWindow = on; }

    // --- Coordinates ---
    // The client area (without the scroll bars), in client coordinates.
    void GetClientRect(CRect* rect) const override;
    // The client area less the insets.
    CRect GetViewRect() const;
    virtual void GetViewInsets(CRect& insets) const { insets.SetRectEmpty(); }
    virtual void GetScrollSizes(CSize& page, CSize& line) const;
    const CRect& GetDocumentPlacement() const { return m_layout.GetPlacement(); }
    const CRect& GetVisibleDocumentRect() const { return m_layout.GetVisibleDocumentRect(); }
    const O2DLtGeneral& GetDocToViewTransform() const { return m_layout.GetDocToView(); }
    const O2DLtGeneral& GetViewToDocTransform() const { return m_layout.GetViewToDoc(); }

    // --- Scrolling ---
    // Moves the placement by the offset within limits; true when it would move (apply
    // false) or moved.
    virtual bool ScrollBy(CSize offset, bool apply);
    virtual bool ScrollToDocPoint(CPoint point, bool apply);
    void CenterOnDocPoint(CPoint point);
    // A scroll-bar request: horizontal code in the low byte, vertical in the high byte.
    bool OnScroll(UINT codes, int pos, bool apply);
    bool OnScrollBy(CSize offset, bool apply) { return ScrollBy(offset, apply); }

    QScrollBar* GetHorizontalBar() const { return m_horizontalBar; }
    QScrollBar* GetVerticalBar() const { return m_verticalBar; }

protected:
    virtual void OnScrolled(CSize) {}
    virtual void OnZoomChanged() {}
    // The size-change handling of the base: fit again, or lay out again at the top-left.
    virtual void OnSize();
    // Lays the document out keeping the document point under the anchor in place.
    void UpdateLayout(CPoint anchor, bool clamp);
    // Resizes the document frame around the view so that the zoomed document (at least
    // 50 x 50) shows whole, kept inside the document area; at the area's origin when asked.
    // Nothing while the frame is maximised or without one.
    void ResizeParentToFit(bool moveToOrigin);
    // What a document frame adds around its view: borders and caption.
    CSize FrameExtra() const;

    void resizeEvent(QResizeEvent* event) override;

private:
    LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);
    LRESULT OnVScroll(WPARAM wParam, LPARAM lParam);
    void OnScrollCommand(UINT id);
    void OnBarAction(bool horizontal, int action);
    OCFraction FitZoomFor(const CRect& rect) const;
    // After a change of extent, resolution or modes: fit again, or lay out at the top-left.
    void Refit();
    void UpdateScrollBars();
    void PlaceScrollBars();
    // The size the view has without scroll bars, less the insets.
    CSize TrueClientSize() const;
    CSize BarSizes() const;
    CRect CurrentInsets() const;
    QMdiSubWindow* ParentFrame() const;

    CScrollLayout m_layout;
    bool m_updatingScrollBars = false;
    bool m_scrollWindow = true;
    QScrollBar* m_horizontalBar;
    QScrollBar* m_verticalBar;
    QWidget* m_corner; // fills the square between two shown bars

    DECLARE_MESSAGE_MAP()
};
