/*
 * Keeps the category list and the template gallery on the same group, with the template manager
 * supplying the group names. A choice in the list goes straight to SelectGroup, while the gallery
 * answers with commands that OnCommand turns into an onApply call or a new list index. The
 * constructor registers the panel and its layout with the manager, and the destructor takes both
 * back.
 */
#include "src/dialogs/printstudio/PrintTemplatePanel.h"

#include "src/dialogs/galleries/PrintTemplateGalleryWnd.h"
#include "src/print/templates/PrintTemplateManager.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
constexpr int kGalleryId = 265;
} // namespace

CPrintTemplatePanel::CPrintTemplatePanel(CPrintLayoutDoc& layout, QWidget* parent)
    : QWidget(parent), CWnd(this), m_categories(new QComboBox), m_gallery(nullptr)
{
    CPrintTemplateManager& manager = GetPrintTemplateManager();
    manager.AddObserver(this);
    manager.SetCurrentLayout(&layout);
    m_gallery = new CPrintTemplateGalleryWnd(this);
    m_gallery->SetDlgCtrlID(kGalleryId);
    m_categories->setObjectName("templateCategory");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_categories);
    column->addWidget(m_gallery, 1);
    FillGroups();
    // The activated signal comes only from the user's choice, so setting the index in code does
    // not call SelectGroup again.
    connect(m_categories, &QComboBox::activated, this, [this](int index) { m_gallery->SelectGroup(index); });
}

CPrintTemplatePanel::~CPrintTemplatePanel()
{
    CPrintTemplateManager& manager = GetPrintTemplateManager();
    manager.RemoveObserver(this);
    manager.SetCurrentLayout(nullptr);
}

void CPrintTemplatePanel::FillGroups()
{
    const QSignalBlocker block(m_categories);
    m_categories->clear();
    const CGalleryManager& manager = GetPrintTemplateManager();
    for (int i = 0; i < manager.GetGroupCount(); ++i)
        m_categories->addItem(QString::fromStdString(manager.GetGroup(i)->GetName()));
    // The gallery is null until the constructor has made it; until then only the names are filled
    // in.
    if (m_gallery) m_categories->setCurrentIndex(m_gallery->GetShownGroup());
}

void CPrintTemplatePanel::OnGroupDeleted(CGalleryObserver*, int group)
{
    const QSignalBlocker block(m_categories);
    m_categories->removeItem(group);
}

bool CPrintTemplatePanel::OnCommand(WPARAM wParam, LPARAM)
{
    // The low word holds the control's id and the high word its notification; commands of other
    // controls are reported as not handled.
    if (LOWORD(DWORD(wParam)) != kGalleryId) return false;
    switch (HIWORD(DWORD(wParam))) {
    case CGalleryWnd::kItemChosen:
        if (CPrintTemplateItem* item = m_gallery->GetSelectedTemplate(); item && onApply) onApply(*item);
        return true;
    case CGalleryWnd::kGroupChanged: {
        const QSignalBlocker block(m_categories);
        m_categories->setCurrentIndex(m_gallery->GetShownGroup());
        return true;
    }
    default:
        return false;
    }
}
