/*
 * Lets the editor change the live keyboard contexts directly, and keeps a text of each context's
 * user keys, taken at construction, from which Cancel restores them.
 */
#include "src/app/shell/ShortcutsPreferencesPage.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/ui/core/ShortcutEditing.h"
#include "platform/ui/dialog/ShortcutEditor.h"
#include "src/app/shell/AcceleratorContexts.h"
#include "src/app/shell/UserShortcuts.h"

#include <QVBoxLayout>

CShortcutsPreferencesPage::CShortcutsPreferencesPage(QWidget* parent)
    : CPreferencesPage(IDD, parent), m_editor(new OUIShortcutEditor(GetAcceleratorContexts(), this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_editor);
    for (const auto& context : GetAcceleratorContexts()) m_foundKeys.push_back(OndixACC::UserKeysText(*context));
}

void CShortcutsPreferencesPage::OnOK() { SaveUserShortcuts(GetAcceleratorContexts(), OCAppRegistry::UserRegistry()); }

void CShortcutsPreferencesPage::OnCancel()
{
    // Texts are matched to contexts by position, so the context list must keep its order and
    // length while the page exists.
    std::size_t index = 0;
    for (const auto& context : GetAcceleratorContexts()) {
        OndixACC::ResetKeys(*context);
        OndixACC::ApplyUserKeysText(*context, m_foundKeys[index++]);
    }
}
