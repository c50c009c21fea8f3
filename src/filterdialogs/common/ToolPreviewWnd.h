#pragma once
// CToolPreviewWnd: the preview window of the filter dialogs with its dialog tools. A drag pans
// the picture (the default tool); with Alt held a click or a dragged rectangle zooms in and a
// right click zooms out (the zoom tool); the wheel steps the zoom in or out around the
// pointer. The parent is told after a pan (kVisibleAreaChanged) and after a zoom change
// (kZoomChanged), each with the window's control id.
#include "platform/ui/Wnd.h"
#include "src/filterdialogs/common/ImagePreviewWnd.h"
#include "src/filters/tools/PreviewTools.h"

class CToolPreviewWnd : public CImagePreviewWnd, public CWnd, public IPreviewToolView {
public:
    static constexpr UINT kZoomChanged = 32889;

    explicit CToolPreviewWnd(QWidget* parent = nullptr);

    // The zoom tool while Alt is held and no drag is under way, else the pan tool.
    CDlgTool& GetActiveTool(Qt::KeyboardModifiers modifiers);

    // IPreviewToolView
    CWnd& GetToolWindow() override { return *this; }
    void HideToolFeedback(int) override { ++m_hidden; }
    void ShowToolFeedback(int) override { --m_hidden; }
    int GetToolFeedbackHideCount() const override { return m_hidden; }
    int ScaleByZoom(int scale) const override;
    void SetZoom(int numerator, int denominator) override;
    void CenterOnDocPoint(CPoint docPoint) override;
    int ScaleForFit(const CRect& docRect, int scale) const override;
    void ZoomToRect(const CRect& docRect) override;
    bool ScrollBy(CSize offset) override;
    CPoint ViewToDoc(CPoint viewPoint) const override;
    void RedrawNow() override { repaint(); }
    void NotifyParent(UINT message) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    double Scale() const;
    // The nearest point of the shown image: the centre never leaves it.
    QPoint InsideImage(QPoint point) const;

    CIPWPanTool m_pan{this};
    CIPWZoomTool m_zoom{this};
    int m_hidden = 0;
};
