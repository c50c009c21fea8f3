/*
 * Passes the docking framework's calls on to the hosted dialog, which SetDialog supplies after
 * construction. Until then the overrides here do without one: the menu is empty and the best size
 * stays as it was.
 */
#include "src/app/shell/LXDockPane.h"

#include "src/app/shell/ContextHelp.h"

#include <QVBoxLayout>

namespace {
constexpr int kDialogMargin = 5;

// A menu resource's commands and separators in order; a popup's items take its place.
void DockPaneAppendMenuItems(const std::vector<MenuItemDef>& items, std::vector<OUI::Dock::PaneMenuItem>& out)
{
    // Nested popups are flattened depth first and their captions dropped: A, popup {B, C}, D gives
    // A, B, C, D.
    for (const MenuItemDef& item : items) {
        switch (item.kind) {
        case MenuItemDef::Kind::Command: out.push_back({item.id, item.text}); break;
        // A default-constructed entry stands for a separator.
        case MenuItemDef::Kind::Separator: out.push_back({}); break;
        case MenuItemDef::Kind::Popup: DockPaneAppendMenuItems(item.items, out); break;
        }
    }
}
} // namespace

LXDockPane::LXDockPane(int id, int reserved, CSize minimum, CSize ideal, CSize maximum, const std::string& title,
                       int templateId)
    : OUI::Dock::Pane(id, reserved, minimum, ideal, maximum), m_nTemplateId(templateId), m_title(title)
{
    setWindowTitle(QString::fromStdString(title));
    // Context help finds a studio pane by its id.
    setProperty(ContextHelp::kPaneIdProperty, id);
}

void LXDockPane::SetDialog(LXDockDialogBase* dialog)
{
    m_dialog = dialog;
    auto* holder = new QWidget(this);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
    // The layout makes the holder the dialog's Qt parent.
    layout->addWidget(dialog);
    setWidget(holder);
    // Qt hides a widget when its parent changes, so it is shown explicitly.
    dialog->show();
}

std::vector<OUI::Dock::PaneMenuItem> LXDockPane::GetOwnMenu() const
{
    std::vector<OUI::Dock::PaneMenuItem> items;
    // A null menu, like a missing dialog, gives an empty list.
    if (const std::vector<MenuItemDef>* menu = m_dialog ? m_dialog->GetPaneMenu() : nullptr)
        DockPaneAppendMenuItems(*menu, items);
    return items;
}

void LXDockPane::OnThemeChanged()
{
    if (m_dialog) m_dialog->UpdateThemeColours();
}

void LXDockPane::QueryBestSize()
{
    CSize size = GetBestSize();
    // The current best size goes in as the starting value.
    if (m_dialog) m_dialog->AdjustBestSize(size);
    SetBestSize(size);
}
