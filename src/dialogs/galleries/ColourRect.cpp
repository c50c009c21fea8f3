/*
 * Paints one colour and lets the user change it through a modal Colour Selector. While the
 * selector is open its pushes arrive in OnColourPushed, and both they and the final result go
 * through SetColour, which drops repeats and tells the parent.
 */
#include "src/dialogs/galleries/ColourRect.h"

#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/SunkenEdge.h"
#include "platform/ui/dialog/SysColors.h"
#include "src/dialogs/galleries/ColourSelectorDlg.h"

#include <QMouseEvent>
#include <QPainter>

BEGIN_MESSAGE_MAP(CColourRect, CWnd)
    ON_MESSAGE(WM_COLOUR_SELECTOR_PUSH, &CColourRect::OnColourPushed)
END_MESSAGE_MAP()

CColourRect::CColourRect(QWidget* parent) : QWidget(parent), CWnd(this) { setCursor(Qt::PointingHandCursor); }

void CColourRect::SetColour(COLORREF colour, bool notify)
{
    // Stops a second notification when OK returns the colour that tracking has already set.
    if (colour == m_colour) return;
    m_colour = colour;
    repaint();
    if (notify) NotifyParent(*this, kSwatchChanged);
}

void CColourRect::SetSelected(bool selected)
{
    if (selected == m_selected) return;
    m_selected = selected;
    update();
}

void CColourRect::SetGreyed(bool greyed)
{
    m_greyed = greyed;
    update();
}

LRESULT CColourRect::OnColourPushed(WPARAM wParam, LPARAM)
{
    if (m_tracking) SetColour(COLORREF(wParam), true);
    return 0;
}

void CColourRect::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    // The first click on an unselected well of a pair stops here; the next one opens the selector.
    if (m_selectable && !m_selected) {
        SetSelected(true);
        repaint();
        NotifyParent(*this, BN_CLICKED);
        return;
    }
    OpenSelector();
}

void CColourRect::OpenSelector()
{
    // Pushed colours overwrite m_colour while the selector is open, so Cancel needs this copy.
    const COLORREF old = m_colour;
    ColourSelectorDlg selector(m_colour);
    selector.m_trackingWnd = this;
    if (selector.DoModal() == IDOK) SetColour(selector.GetNewColour(), true);
    else if (m_tracking) SetColour(old, true);
}

void CColourRect::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    if (!isEnabled() || m_greyed) {
        painter.fillRect(r, QColorFromRef(GetSysColor(COLOR_BTNFACE)));
        return;
    }
    painter.fillRect(r, QColorFromRef(m_colour));
    painter.setPen(m_selectable ? Qt::white : Qt::black);
    // A one pixel pen draws the right and bottom lines just outside the given size, hence the
    // rectangle is one smaller.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    if (m_selectable && !m_selected) DrawSunkenEdge(painter, r);
}
