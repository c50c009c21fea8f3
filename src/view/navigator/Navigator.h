#pragma once
// CNavigator: the Navigator tab's thumbnail window. It shows the whole document fitted into
// its client area, marks in red the part its bound view shows, centres the view on a click
// outside that frame and moves the view along with a drag.
#include "platform/geom2d/O2DTransform.h"
#include "platform/ui/Wnd.h"

#include <QImage>
#include <QWidget>

#include <optional>

class CBaseScrollView;
class CTavrinDoc;

class CNavigator : public QWidget, public CWnd {
public:
    static constexpr int kIdle = 0;
    static constexpr int kDragging = 1;
    static constexpr QRgb kBackground = 0x9F9F9F;

    explicit CNavigator(QWidget* parent = nullptr);

    // Binds the document (or none) and the view, then places the frame and repaints: hint
    // codes 16 and 17 only rebind, 9 (the view scrolled or zoomed) keeps the thumbnail.
    void Update(CTavrinDoc* document, CBaseScrollView* view, int hint);

    const CRect& GetThumbnailRect() const { return m_thumbnailRect; }
    const CRect& GetViewFrame() const { return m_viewFrame; }
    int GetDragState() const { return m_dragState; }
    // How many times the document was rendered into the thumbnail.
    int GetRenderCount() const { return m_renderCount; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void RenderThumbnail();
    void UpdateCursor();

    int m_dragState = kIdle;
    CTavrinDoc* m_document = nullptr;
    CBaseScrollView* m_view = nullptr;
    O2DLtGeneral m_docToThumbnail;
    CRect m_viewFrame;
    CPoint m_lastDragPoint;
    std::optional<QImage> m_thumbnail;
    CRect m_thumbnailRect;
    int m_renderCount = 0;
};
