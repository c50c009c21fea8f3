#pragma once
// SplitterWnd: the session frame's splitter. Its two panes (the tools-and-views bar and the
// image view) stand side by side or one above the other, 1 pixel apart, with everything
// around and between them in theme colour 0. While locked, as the frame keeps it, presses
// and mouse moves do nothing and the pane sizes come only from SetPaneSize; unlocked, the gap
// can be dragged.
#include "platform/ui/Wnd.h"

#include <QImage>
#include <QWidget>

namespace OndixCorvane {

class SplitterWnd : public QWidget, public CWnd {
public:
    explicit SplitterWnd(QWidget* parent = nullptr);

    // The two panes (reparented to the splitter), side by side or one above the other.
    void SetPanes(QWidget* first, QWidget* second, bool sideBySide);
    // The first pane's width (side by side) or height.
    void SetPaneSize(int size);
    int GetPaneSize() const { return m_paneSize; }
    void SetLocked(bool locked) { m_locked = locked; }
    bool IsLocked() const { return m_locked; }

    static constexpr int kGap = 1;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Layout();
    int Along(const QPoint& point) const { return m_sideBySide ? point.x() : point.y(); }

    QWidget* m_first = nullptr;
    QWidget* m_second = nullptr;
    bool m_sideBySide = false;
    int m_paneSize = 0;
    bool m_locked = false;
    bool m_tracking = false;
};

} // namespace OndixCorvane
