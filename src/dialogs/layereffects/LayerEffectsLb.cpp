/*
 * Keeps a list box whose rows are mirrored in m_items, in the same order, so a row number indexes
 * both. Painting and mouse hits go through one delegate that shifts the row's rectangle; greying
 * is worked out from m_items at paint time. A click in a box arrives through itemChanged, which
 * updates m_items, repaints and then notifies the parent. m_setting mutes that path while AddItem
 * and SetCheck change boxes themselves.
 */
#include "src/dialogs/layereffects/LayerEffectsLb.h"

#include "platform/ui/core/WinMessages.h"

#include <QStyledItemDelegate>

namespace {
// Draws each row moved in by its indent, greyed under an unchecked ancestor, and takes clicks
// in the moved box.
class CIndentDelegate : public QStyledItemDelegate {
public:
    // The list is the delegate's QObject parent: setItemDelegate takes no ownership, so this is
    // what deletes it.
    CIndentDelegate(CLayerEffectsLb& list) : QStyledItemDelegate(&list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem moved = Moved(option, index);
        if (m_list.IsAncestorUnchecked(index.row())) moved.state &= ~QStyle::State_Enabled;
        QStyledItemDelegate::paint(painter, moved, index);
    }
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        // The hit test needs the same shift as paint, or the box would react beside where it is
        // drawn. The enabled state is left alone here, so a greyed box still toggles.
        return QStyledItemDelegate::editorEvent(event, model, Moved(option, index), index);
    }

private:
    QStyleOptionViewItem Moved(const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        QStyleOptionViewItem moved(option);
        // A row of indent 2 starts 2 * 15 + 4 = 34 pixels in.
        moved.rect.setLeft(option.rect.left() + m_list.GetIndent(index.row()) * CLayerEffectsLb::kIndentStep +
                           CLayerEffectsLb::kIndentMargin);
        return moved;
    }

    CLayerEffectsLb& m_list;
};
} // namespace

CLayerEffectsLb::CLayerEffectsLb(QWidget* parent) : CListBox(parent)
{
    setItemDelegate(new CIndentDelegate(*this));
    QObject::connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* entry) {
        const int index = row(entry);
        if (m_setting || index < 0 || index >= int(m_items.size()) || !m_items[size_t(index)].hasCheck) return;
        m_items[size_t(index)].checked = entry->checkState() == Qt::Checked;
        viewport()->update(); // the rows below grey or clear
        CLayerEffectsLbNotify notice;
        notice.hdr = {this, GetDlgCtrlID(), kCheckChanged};
        notice.item = index;
        notice.checked = m_items[size_t(index)].checked;
        if (CWnd* parent = GetParent()) parent->SendMessage(WM_NOTIFY, GetDlgCtrlID(), LPARAM(&notice.hdr));
    });
}

// Relies on AddString appending, so that the new row and the new m_items entry share one index.
int CLayerEffectsLb::AddItem(const CEffectListItem& added)
{
    m_setting = true;
    const int index = AddString(added.text);
    m_items.push_back(added);
    QListWidgetItem* entry = item(index);
    if (added.hasCheck) {
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setCheckState(added.checked ? Qt::Checked : Qt::Unchecked);
    } else {
        entry->setFlags(entry->flags() & ~Qt::ItemIsUserCheckable);
    }
    m_setting = false;
    return index;
}

bool CLayerEffectsLb::IsChecked(int index) const
{
    return index >= 0 && index < int(m_items.size()) && m_items[size_t(index)].checked;
}

int CLayerEffectsLb::GetIndent(int index) const
{
    return index >= 0 && index < int(m_items.size()) ? m_items[size_t(index)].indent : 0;
}

void CLayerEffectsLb::SetCheck(int index, bool checked)
{
    if (index < 0 || index >= int(m_items.size()) || !m_items[size_t(index)].hasCheck || IsChecked(index) == checked) return;
    m_items[size_t(index)].checked = checked;
    m_setting = true;
    // The itemChanged handler returns early here, so m_items was set by hand above.
    item(index)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    m_setting = false;
    viewport()->update();
}
