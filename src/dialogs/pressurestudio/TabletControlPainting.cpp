// The controls' drawing and their drop-down lists of functions.
#include "src/dialogs/pressurestudio/TabletControlDisplay.h"

#include "platform/common/ResString.h"
#include "src/tablet/TabletFunctionTables.h"
#include "src/tablet/TabletStrings.h"

#include <QPainter>

namespace {

// Draws the key, ring and strip controls with QPainter and builds the combo boxes that lie over
// their rows. Drawing reads only what the controls already hold, such as the rows' active flags
// and m_touching, and changes nothing in them. The lists take their entries from a function table
// in table order, so the row that the table's Find gives for a command is also the entry to
// select.
QRect ToQRect(const CRect& r)
{
    return QRect(int(r.left), int(r.top), int(r.Width()), int(r.Height()));
}

// The names of a function table's rows, in table order; a row without a name gets none.
template <class Table>
std::vector<std::string> FunctionNames(const Table& table)
{
    std::vector<std::string> names;
    for (size_t row = 0; row < table.size(); ++row) {
        const UINT nameId = table[row].nameId;
        // A nameless row still adds an empty string. Leaving it out would shift the later names,
        // and Find's rows would select the wrong entries.
        names.push_back(nameId == UINT(-1) ? std::string() : OCResString(nameId, TabletStrings::Module()).str());
    }
    return names;
}

// A list over the rectangle: the row's left edge moved right by indent, the whole moved 1 down.
std::unique_ptr<CComboBox> MakeList(UINT id, QWidget* parent, const CRect& row, int indent)
{
    auto list = std::make_unique<CComboBox>(parent);
    list->SetDlgCtrlID(id);
    // The width shrinks by indent so that the right edge stays in place: a row at x 5, 195 wide,
    // with indent 64 gives a list at 69, 131 wide.
    list->setGeometry(int(row.left) + indent, int(row.top) + 1, int(row.Width()) - indent, int(row.Height()));
    list->setMaxVisibleItems(12);
    list->show();
    return list;
}

QPen PointerPen()
{
    // The flat cap ends the line at its end points; Qt's default square cap would run past them.
    return QPen(QColor(CTabletControl::kPointerColour), 3, Qt::SolidLine, Qt::FlatCap);
}

} // namespace

void CTabletControl::DrawCaption(QPainter& painter, const CTabletFunction& row, const CRect& box) const
{
    painter.save();
    painter.setPen(QColor(kTextColour));
    painter.drawText(ToQRect(box), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QString::fromStdString(row.GetCaption()));
    painter.restore();
}

void CTabletControl::FillList(CComboBox& list, const std::vector<std::string>& names, int selected)
{
    for (size_t row = 0; row < names.size(); ++row) {
        const int entry = list.AddString(names[row]);
        // The table row goes along as the entry's data, so a choice can be traced back to the
        // table.
        list.SetItemData(entry, row);
    }
    // A negative row, as passed for a mode without a command, selects the first entry.
    list.SetCurSel(selected < 0 ? 0 : selected);
}

void CTabletControlExpKey::Draw(QPainter& painter) const
{
    if (m_rows.empty()) return;
    const CTabletFunction& row = m_rows.front();
    const CRect& box = row.GetRow();
    const QImage& picture = row.IsActive() ? m_active : m_normal;
    // Both pictures are drawn at the active one's size, so the caption beside them stays put when
    // the key lights.
    painter.drawImage(QRect(int(box.left), int(box.top), m_active.width(), m_active.height()), picture);
    CRect caption = box;
    caption.left += m_active.width() + 2;
    caption.OffsetRect(0, 2);
    DrawCaption(painter, row, caption);
}

void CTabletControlExpKey::CreateFunctionCombo(UINT id, QWidget* parent, int command)
{
    const TabletControlExpressKeyMap table;
    m_combo = MakeList(id, parent, m_bounds, 64);
    FillList(*m_combo, FunctionNames(table), table.Find(command));
}

void CTabletControlTouchBase::CreateModeCombos(UINT firstId, QWidget* parent, const std::vector<int>& commands)
{
    m_combos.clear();
    const TabletControlTouchMap table;
    const std::vector<std::string> names = FunctionNames(table);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        // Row i gets the id firstId + i, so the ids follow the order of the rows.
        m_combos.push_back(MakeList(firstId + UINT(i), parent, m_rows[i].GetRow(), 46));
        FillList(*m_combos.back(), names, i < commands.size() ? table.Find(commands[i]) : -1);
    }
}

void CTabletControlTouchBase::DrawRows(QPainter& painter) const
{
    for (const CTabletFunction& row : m_rows) DrawCaption(painter, row, row.GetRow());
}

void CTabletControlTouchRing::Draw(QPainter& painter) const
{
    // Without a picture or a layout the captions are left out too.
    if (m_active.isNull() || m_bounds.IsRectEmpty()) return;
    painter.drawImage(ToQRect(PictureRect()), m_touching ? m_active : m_normal);
    CPoint from, to;
    // GetPointer can refuse even during a touch, for instance when the range is empty; the ring is
    // then drawn without a pointer.
    if (m_touching && GetPointer(from, to)) {
        painter.save();
        painter.setPen(PointerPen());
        painter.drawLine(QPoint(int(from.x), int(from.y)), QPoint(int(to.x), int(to.y)));
        painter.restore();
    }
    DrawRows(painter);
}

void CTabletControlTouchStrip::Draw(QPainter& painter) const
{
    if (m_active.isNull() || m_bounds.IsRectEmpty()) return;
    const CRect picture = PictureRect();
    painter.drawImage(ToQRect(picture), m_touching ? m_active : m_normal);
    int y = 0;
    if (m_touching && GetMarkerY(y)) {
        painter.save();
        painter.setPen(PointerPen());
        // The marker crosses the picture's full width at the height GetMarkerY gives.
        painter.drawLine(QPoint(int(picture.left), y), QPoint(int(picture.right), y));
        painter.restore();
    }
    DrawRows(painter);
}
