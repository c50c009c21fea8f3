#include "src/dialogs/layereffects/LayerEffectsLb.h"

#include "platform/ui/core/WinMessages.h"

CLayerEffectsLb::CLayerEffectsLb(QWidget* parent) : CListBox(parent)
{
    QObject::connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* entry) {
        if (m_setting) return;
        CLayerEffectsLbNotify notice;
        notice.hdr = {this, GetDlgCtrlID(), kCheckChanged};
        notice.item = row(entry);
        notice.checked = entry->checkState() == Qt::Checked;
        if (CWnd* parent = GetParent()) parent->SendMessage(WM_NOTIFY, GetDlgCtrlID(), LPARAM(&notice.hdr));
    });
}

int CLayerEffectsLb::AddItem(const std::string& text, bool checked)
{
    const int index = AddString(text);
    QListWidgetItem* entry = item(index);
    m_setting = true;
    entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
    entry->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    m_setting = false;
    return index;
}

bool CLayerEffectsLb::IsChecked(int index) const
{
    const QListWidgetItem* entry = item(index);
    return entry && entry->checkState() == Qt::Checked;
}

void CLayerEffectsLb::SetCheck(int index, bool checked)
{
    QListWidgetItem* entry = item(index);
    if (!entry || IsChecked(index) == checked) return;
    m_setting = true;
    entry->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    m_setting = false;
}
