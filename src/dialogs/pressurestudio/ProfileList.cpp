/*
 * Paints the profiles of a table it does not own in rows of fixed height and turns mouse positions
 * back into indices by the same height. Fill sets the table and must run again after profiles are
 * added or removed, as it also drops the old selection. The mouse handlers set the selection first
 * and notify the parent afterwards, so the parent can read GetCurSel in its handler.
 */
#include "src/dialogs/pressurestudio/ProfileList.h"

#include "platform/ui/core/WinMessages.h"
#include "platform/ui/dialog/Dialog.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/tablet/PressureProfiles.h"
#include "src/tablet/PressureResponse.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

CPressureProfileList::CPressureProfileList() : CWnd(this) { setAttribute(Qt::WA_OpaquePaintEvent); }

bool CPressureProfileList::CreateFromPlaceholder(CDialog& dialog, UINT id)
{
    if (!dialog.SubclassDlgItem(id, *this)) return false;
    show();
    return true;
}

void CPressureProfileList::Fill(const PressureProfileTable& table)
{
    // Only the address is kept, so the table has to stay alive as long as the list may paint or
    // count it.
    m_table = &table;
    m_selection = -1;
    update();
}

int CPressureProfileList::GetCount() const { return m_table ? m_table->GetProfileCount() : 0; }

void CPressureProfileList::SetCurSel(int index)
{
    // An index outside the table clears the selection. The parent is not told; the mouse handlers
    // do that themselves.
    m_selection = index >= 0 && index < GetCount() ? index : -1;
    update();
}

int CPressureProfileList::IndexAt(int y) const
{
    // With two entries, y = 70 gives 1, while y = 130 gives 2, which is past the end and becomes
    // -1.
    const int index = y / kItemHeight;
    return index < GetCount() ? index : -1;
}

void CPressureProfileList::Notify(WORD code)
{
    // The control id goes in the low word and the code in the high word. The last parameter is
    // this CWnd's address, not a window handle.
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID()), code), LPARAM(static_cast<CWnd*>(this)));
}

void CPressureProfileList::mousePressEvent(QMouseEvent* event)
{
    const int index = IndexAt(int(event->position().y()));
    if (index < 0) return;
    SetCurSel(index);
    Notify(LBN_SELCHANGE);
}

// Qt sends the second press of a double click here instead of to mousePressEvent, so the parent
// hears LBN_SELCHANGE from the first press and then kDoubleClicked.
void CPressureProfileList::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The entry under the pointer is the one picked.
    const int index = IndexAt(int(event->position().y()));
    if (index < 0) return;
    SetCurSel(index);
    Notify(kDoubleClicked);
}

void CPressureProfileList::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    for (int index = 0; index < GetCount(); ++index) {
        const CPressureProfile* profile = m_table->GetProfile(index);
        const QRect item(0, index * kItemHeight, width(), kItemHeight);
        // A skipped profile still takes up its row, which keeps the rows in step with IndexAt.
        if (!profile || !profile->GetCurve() || item.top() > height()) continue;
        const bool selected = index == m_selection;
        if (selected) painter.fillRect(item.adjusted(1, 1, -1, -1), palette().color(QPalette::Highlight).lighter(170));
        // The label takes 65% of the inner width, up to 175 pixels: a width of 202 gives 130, a
        // width of 302 gives 195 and is cut to 175. The curve gets the rest.
        const int labelWidth = std::min(175, int(std::floor(0.65 * (item.width() - 2) + 0.5)));
        const QRect label(item.right() - 1 - labelWidth, item.top() + 2, labelWidth, item.height() - 4);
        const QRect curve(QPoint(item.left() + 3, item.top() + 4), QPoint(label.left() - 4, item.bottom() - 4));
        const auto at = [&](double x, double y) { return QPointF(curve.left() + x * curve.width(), curve.bottom() - y * curve.height()); };
        QPainterPath outline;
        // About one sample per pixel; the minimum of 2 keeps the division below valid when the
        // list is too narrow for a curve.
        const int steps = std::max(2, curve.width());
        for (int i = 0; i <= steps; ++i) {
            const double x = double(i) / steps;
            const QPointF point = at(x, EvaluateResponseCurve(*profile->GetCurve(), x));
            if (i == 0) outline.moveTo(point);
            else outline.lineTo(point);
        }
        QPainterPath under = outline;
        under.lineTo(at(1, 0));
        under.lineTo(at(0, 0));
        under.closeSubpath();
        painter.fillPath(under, selected ? QColor(0xE9, 0xF6, 0xB4) : QColor(0xF0, 0xF0, 0xF0));
        painter.setPen(QPen(selected ? QColor(0x20, 0x20, 0x20) : QColor(0x50, 0x50, 0x50), 1));
        painter.drawPath(outline);
        painter.setPen(QPen(QColor(0xFF, 0x96, 0x00), 0.5));
        painter.drawLine(at(0, 0), at(1, 1));
        painter.setPen(palette().color(QPalette::Text));
        // The text wraps in its box, so it is shortened to three label widths instead of one.
        const QString text = painter.fontMetrics().elidedText(QString::fromStdString(profile->GetLabel()), Qt::ElideRight,
                                                              label.width() * 3);
        painter.drawText(label, Qt::AlignCenter | Qt::TextWordWrap, text);
    }
}
