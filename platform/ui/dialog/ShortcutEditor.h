#pragma once
// OUIShortcutEditor: the UI library's shortcut editor over the keyboard contexts: a context,
// its commands by group, the keys of the selected command, a field that takes the next key
// pressed, and Assign, Remove and Reset All. A key the context excludes is refused; a key of
// another command moves to the selected one. Texts are the program's string-table entries
// 17964 to 17972.
#include "platform/ui/core/AcceleratorDefs.h"

#include <QLineEdit>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;

// A field that shows and keeps the last key pressed in it (with its modifiers).
class OUIKeyCaptureEdit : public QLineEdit {
public:
    explicit OUIKeyCaptureEdit(QWidget* parent = nullptr);
    const OndixACC::KeyBinding& GetKey() const { return m_key; }
    void SetKey(OndixACC::KeyBinding key);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    OndixACC::KeyBinding m_key;
};

class OUIShortcutEditor : public QWidget {
public:
    explicit OUIShortcutEditor(const OndixACC::ContextList& contexts, QWidget* parent = nullptr);

    // Shows a context and selects one of its commands; false when there is no such command.
    bool SelectCommand(int contextId, int commandId);
    int GetSelectedCommand() const { return m_command; }
    OUIKeyCaptureEdit* GetKeyEdit() const { return m_keyEdit; }
    QListWidget* GetKeyList() const { return m_keys; }
    QPushButton* GetAssign() const { return m_assign; }
    QPushButton* GetRemove() const { return m_remove; }
    QPushButton* GetResetAll() const { return m_resetAll; }
    QLabel* GetStatus() const { return m_status; }

    // Called after every change of keys.
    std::function<void()> onChanged;

private:
    OndixACC::ContextDef* CurrentContext() const;
    void FillCommands();
    void FillKeys();
    void OnAssign();
    void OnRemove();
    void OnResetAll();
    void Changed();

    const OndixACC::ContextList& m_contexts;
    int m_command = 0;
    QComboBox* m_contextBox;
    QTreeWidget* m_commands;
    QListWidget* m_keys;
    OUIKeyCaptureEdit* m_keyEdit;
    QPushButton* m_assign;
    QPushButton* m_remove;
    QPushButton* m_resetAll;
    QLabel* m_status;
};
