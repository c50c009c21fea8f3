/*
 * Places two panes along one axis with a gap between them, and lets the gap be dragged when
 * unlocked. Every change of panes, size or widget extent goes through Layout, and the gap is
 * simply the background left uncovered.
 */
#include "src/corvane/workspace/SplitterWnd.h"

#include "platform/ui/dialog/SysColors.h"
#include "src/corvane/workspace/Theme.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace OndixCorvane {

SplitterWnd::SplitterWnd(QWidget* parent) : QWidget(parent), CWnd(this) { setAttribute(Qt::WA_OpaquePaintEvent); }

void SplitterWnd::SetPanes(QWidget* first, QWidget* second, bool sideBySide)
{
    m_first = first;
    m_second = second;
    m_sideBySide = sideBySide;
    for (QWidget* pane : {first, second})
        if (pane) pane->setParent(this);
    Layout();
}

void SplitterWnd::SetPaneSize(int size)
{
    m_paneSize = std::max(0, size);
    Layout();
}

void SplitterWnd::Layout()
{
    const int extent = m_sideBySide ? width() : height();
    // The wanted size is limited here without changing m_paneSize, so it returns when the widget
    // grows. With extent 300, size 100 leaves 199 for the second pane, and size 400 gives 299 and
    // 0.
    const int first = std::min(m_paneSize, std::max(0, extent - kGap));
    const int second = std::max(0, extent - first - kGap);
    if (m_first) m_first->setGeometry(m_sideBySide ? QRect(0, 0, first, height()) : QRect(0, 0, width(), first));
    if (m_second)
        m_second->setGeometry(m_sideBySide ? QRect(first + kGap, 0, second, height())
                                           : QRect(0, first + kGap, width(), second));
    update();
}

void SplitterWnd::resizeEvent(QResizeEvent*) { Layout(); }

void SplitterWnd::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColorFromRef(CurrentThemeColour(0)));
}

void SplitterWnd::mousePressEvent(QMouseEvent* event)
{
    if (m_locked || event->button() != Qt::LeftButton) return;
    const int at = Along(event->position().toPoint());
    // With a gap of 1 and a pane size of 100, only position 100 starts a drag.
    m_tracking = at >= m_paneSize && at < m_paneSize + kGap;
}

void SplitterWnd::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_locked && m_tracking) SetPaneSize(Along(event->position().toPoint()));
}

void SplitterWnd::mouseReleaseEvent(QMouseEvent*) { m_tracking = false; }

} // namespace OndixCorvane
