/*
 * Edits keyboard shortcuts directly in the caller's contexts, which the editor holds by reference
 * and which must outlive it. A change of context refills the command tree, a change of command
 * refills the key list, and both end in FillKeys, which also enables the buttons. Assign, Remove
 * and Reset All alter the context itself, then call Changed to show the new keys and tell the
 * owner.
 */
#include "platform/ui/dialog/ShortcutEditor.h"

#include "platform/common/ResString.h"
#include "platform/ui/KeyMessages.h"
#include "platform/ui/core/Accelerators.h"
#include "platform/ui/core/ShortcutEditing.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

namespace {

enum EditorText : UINT {
    // The later ids count up from this one, so their order must match the string table: kTextMoved
    // is 17970, and an entry inserted before it would shift it.
    kTextAssign = 17964,
    kTextRemove,
    kTextResetAll,
    kTextNewKey,
    kTextCurrentKeys,
    kTextExcluded,
    kTextMoved,
    kTextCommands,
    kTextContext,
};

QString EditorString(UINT id) { return QString::fromStdString(OCResString(id).str()); }

// Keeps only Shift, Ctrl and Alt; other Qt modifiers, such as Meta or the keypad flag, are dropped
// from the binding.
int EditorModifiers(Qt::KeyboardModifiers modifiers)
{
    int bits = 0;
    if (modifiers & Qt::ShiftModifier) bits |= OndixACC::MOD_SHIFT;
    if (modifiers & Qt::ControlModifier) bits |= OndixACC::MOD_CONTROL;
    if (modifiers & Qt::AltModifier) bits |= OndixACC::MOD_ALT;
    return bits;
}

QString KeyText(const OndixACC::KeyBinding& key) { return QString::fromStdString(OndixACC::ShortcutText(key.virtualKey, key.modifiers)); }

} // namespace

// Read-only stops typed characters from entering the text, while keyPressEvent still receives the
// keys.
OUIKeyCaptureEdit::OUIKeyCaptureEdit(QWidget* parent) : QLineEdit(parent) { setReadOnly(true); }

void OUIKeyCaptureEdit::SetKey(OndixACC::KeyBinding key)
{
    m_key = key;
    setText(key.virtualKey ? KeyText(key) : QString());
}

void OUIKeyCaptureEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta: return; // a modifier alone is no key yet
    default: break;
    }
    const int virtualKey = VirtualKeyFromQt(event->key(), event->modifiers());
    // A key with no virtual-key code leaves the last captured key in place.
    if (virtualKey) SetKey({virtualKey, EditorModifiers(event->modifiers())});
}

OUIShortcutEditor::OUIShortcutEditor(const OndixACC::ContextList& contexts, QWidget* parent)
    : QWidget(parent), m_contexts(contexts), m_contextBox(new QComboBox(this)), m_commands(new QTreeWidget(this)),
      m_keys(new QListWidget(this)), m_keyEdit(new OUIKeyCaptureEdit(this)),
      m_assign(new QPushButton(EditorString(kTextAssign), this)), m_remove(new QPushButton(EditorString(kTextRemove), this)),
      m_resetAll(new QPushButton(EditorString(kTextResetAll), this)), m_status(new QLabel(this))
{
    // The context id travels as item data, and CurrentContext reads it back, so the box's order
    // and names don't matter to the lookup.
    for (const auto& context : contexts) m_contextBox->addItem(QString::fromStdString(context->m_name), context->m_contextId);
    m_commands->setHeaderHidden(true);
    // Each caption's marked letter ("&Commands:") focuses the control it names.
    const auto caption = [this](UINT text, QWidget* named) {
        auto* label = new QLabel(EditorString(text), this);
        label->setBuddy(named);
        return label;
    };
    auto* layout = new QGridLayout(this);
    layout->addWidget(caption(kTextContext, m_contextBox), 0, 0);
    layout->addWidget(m_contextBox, 0, 1, 1, 2);
    layout->addWidget(caption(kTextCommands, m_commands), 1, 0, 1, 3);
    layout->addWidget(m_commands, 2, 0, 5, 2);
    layout->addWidget(caption(kTextCurrentKeys, m_keys), 2, 2);
    layout->addWidget(m_keys, 3, 2);
    layout->addWidget(m_remove, 4, 2);
    layout->addWidget(caption(kTextNewKey, m_keyEdit), 5, 2);
    layout->addWidget(m_keyEdit, 6, 2);
    layout->addWidget(m_assign, 7, 2);
    layout->addWidget(m_resetAll, 7, 0);
    layout->addWidget(m_status, 8, 0, 1, 3);
    m_status->setWordWrap(true);
    // The first fill runs before the signals are connected, because adding the first item to the
    // combo box already changes its index and would trigger a fill of its own.
    FillCommands();

    connect(m_contextBox, &QComboBox::currentIndexChanged, this, [this] { FillCommands(); });
    connect(m_commands, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // Group rows carry no command id, so selecting one gives 0, which means no command and
        // disables Assign and Remove.
        m_command = item ? item->data(0, Qt::UserRole).toInt() : 0;
        FillKeys();
    });
    connect(m_assign, &QPushButton::clicked, this, [this] { OnAssign(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { OnRemove(); });
    connect(m_resetAll, &QPushButton::clicked, this, [this] { OnResetAll(); });
}

// Looks the context up anew on each call instead of keeping a pointer; the callers test the result
// for null.
OndixACC::ContextDef* OUIShortcutEditor::CurrentContext() const
{
    return m_contexts.Find(m_contextBox->currentData().toInt());
}

void OUIShortcutEditor::FillCommands()
{
    m_commands->clear();
    // Forgets the old selection so that FillKeys doesn't look up a command of the previous context
    // in the new one.
    m_command = 0;
    if (OndixACC::ContextDef* context = CurrentContext())
        for (const OndixACC::SubContextDef& sub : context->m_subContexts) {
            auto* group = new QTreeWidgetItem(m_commands, {QString::fromStdString(sub.m_name)});
            for (const OndixACC::AcceleratorDef& row : sub.m_rows) {
                // A command without a display text is listed under its plain name.
                auto* item = new QTreeWidgetItem(group, {QString::fromStdString(row.m_displayText.empty() ? row.m_name : row.m_displayText)});
                item->setData(0, Qt::UserRole, row.m_commandId);
            }
        }
    FillKeys();
}

// Lists the keys in the order of GetKeys, which OnRemove relies on when it uses the list row as an
// index into them.
void OUIShortcutEditor::FillKeys()
{
    m_keys->clear();
    OndixACC::ContextDef* context = CurrentContext();
    const OndixACC::AcceleratorDef* row = context && m_command ? context->FindAcceleratorByCommand(m_command) : nullptr;
    if (row)
        for (const OndixACC::KeyBinding& key : row->GetKeys()) m_keys->addItem(KeyText(key));
    m_assign->setEnabled(row != nullptr);
    m_remove->setEnabled(row != nullptr);
}

// Works through the widgets' signals: changing the box refills the tree before setCurrentIndex
// returns, and setting the current item updates m_command and the keys. If the context exists but
// the command doesn't, the answer is false and the box stays on that context.
bool OUIShortcutEditor::SelectCommand(int contextId, int commandId)
{
    const int contextIndex = m_contextBox->findData(contextId);
    if (contextIndex < 0) return false;
    m_contextBox->setCurrentIndex(contextIndex);
    for (int g = 0; g < m_commands->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = m_commands->topLevelItem(g);
        for (int i = 0; i < group->childCount(); ++i)
            if (group->child(i)->data(0, Qt::UserRole).toInt() == commandId) {
                m_commands->setCurrentItem(group->child(i));
                return true;
            }
    }
    return false;
}

void OUIShortcutEditor::OnAssign()
{
    OndixACC::ContextDef* context = CurrentContext();
    // Needs a context, a command and a captured key; a virtual key of 0 means nothing has been
    // pressed yet.
    if (!context || !m_command || !m_keyEdit->GetKey().virtualKey) return;
    int movedFrom = 0;
    const OndixACC::AssignResult result = OndixACC::AssignKey(*context, m_command, m_keyEdit->GetKey(), &movedFrom);
    if (result == OndixACC::AssignResult::Excluded) {
        m_status->setText(EditorString(kTextExcluded));
        return;
    }
    // A nonzero movedFrom means another command held the key, so the user is told that it moved;
    // otherwise the former status is cleared.
    m_status->setText(movedFrom ? EditorString(kTextMoved) : QString());
    // Other results skip the refresh and the callback, so onChanged runs only for a real
    // assignment.
    if (result == OndixACC::AssignResult::Assigned) Changed();
}

void OUIShortcutEditor::OnRemove()
{
    OndixACC::ContextDef* context = CurrentContext();
    const OndixACC::AcceleratorDef* row = context && m_command ? context->FindAcceleratorByCommand(m_command) : nullptr;
    const int index = m_keys->currentRow();
    // The current row is -1 when no key is selected, and the upper bound keeps a row beyond the
    // command's keys from being used as an index.
    if (!row || index < 0 || index >= int(row->GetKeys().size())) return;
    if (OndixACC::RemoveKey(*context, m_command, row->GetKeys()[std::size_t(index)])) Changed();
}

void OUIShortcutEditor::OnResetAll()
{
    if (OndixACC::ContextDef* context = CurrentContext()) {
        // Only the context shown in the box is reset; the others keep their keys.
        OndixACC::ResetKeys(*context);
        Changed();
    }
}

// Refreshes the list before the callback, so the owner's handler already finds the new keys in it.
// The tree, the selected command and the captured key stay as they were.
void OUIShortcutEditor::Changed()
{
    FillKeys();
    if (onChanged) onChanged();
}
