/*
 * Turns presses on the widget's two halves into steps of a position. A left press records its half
 * in m_upHeld, steps once through StepArrow and starts the timer, whose ticks repeat that step
 * until the left button is released. SetPos is the one place that assigns the position, which
 * keeps it inside the range.
 */
#include "platform/ui/dialog/SpinButtonCtrl.h"

#include <QMouseEvent>
#include <QStyleOption>
#include <QStylePainter>
#include <QTimer>

#include <algorithm>

namespace {
constexpr int kSpinFirstRepeatMs = 400;
constexpr int kSpinRepeatMs = 80;
} // namespace

CSpinButtonCtrl::CSpinButtonCtrl(QWidget* parent) : QWidget(parent), CWnd(this), m_repeat(new QTimer(this))
{
    setFocusPolicy(Qt::NoFocus);
    QObject::connect(m_repeat, &QTimer::timeout, this, [this] {
        // The first tick comes after 400 ms; from then on the ticks are 80 ms apart.
        m_repeat->setInterval(kSpinRepeatMs);
        StepArrow(m_upHeld);
    });
}

void CSpinButtonCtrl::SetRange(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
    SetPos(m_pos);
}

// The range may run backwards, and std::clamp needs its lower bound first.
void CSpinButtonCtrl::SetPos(int position) { m_pos = std::clamp(position, std::min(m_lower, m_upper), std::max(m_lower, m_upper)); }

void CSpinButtonCtrl::StepArrow(bool up)
{
    NMUPDOWN change;
    change.hdr = {this, GetDlgCtrlID(), UDN_DELTAPOS};
    change.iPos = m_pos;
    // Up moves toward m_upper: +1 for a range of 0 to 10, -1 for 10 to 0.
    change.iDelta = (up == (m_upper >= m_lower)) ? 1 : -1;
    if (OnDeltaPos(change)) return;
    if (CWnd* parent = GetParent())
        if (parent->SendMessage(WM_NOTIFY, WPARAM(GetDlgCtrlID()), LPARAM(&change.hdr))) return;
    // A handler that changed iDelta without taking the step sets how far it moves.
    SetPos(m_pos + change.iDelta);
}

bool CSpinButtonCtrl::OnDeltaPos(NMUPDOWN&) { return false; }

void CSpinButtonCtrl::OnLButtonUp() {}

void CSpinButtonCtrl::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    const int half = height() / 2;
    option.rect = QRect(0, 0, width(), half);
    painter.drawPrimitive(QStyle::PE_PanelButtonBevel, option);
    painter.drawPrimitive(QStyle::PE_IndicatorArrowUp, option);
    option.rect = QRect(0, half, width(), height() - half);
    painter.drawPrimitive(QStyle::PE_PanelButtonBevel, option);
    painter.drawPrimitive(QStyle::PE_IndicatorArrowDown, option);
}

void CSpinButtonCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    m_upHeld = event->position().y() < height() / 2;
    StepArrow(m_upHeld);
    m_repeat->start(kSpinFirstRepeatMs);
}

void CSpinButtonCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    m_repeat->stop();
    OnLButtonUp();
}
