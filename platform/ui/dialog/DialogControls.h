#pragma once
// The framework's standard controls over Qt widgets. Each tells its parent of the user's
// changes with WM_COMMAND: the control id in the low word of wParam, the notification code in
// the high word, the control in lParam.
#include "platform/ui/Wnd.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;
constexpr WORD EN_CHANGE = 0x0300;
constexpr WORD CBN_SELCHANGE = 1;
constexpr WORD CBN_EDITCHANGE = 5;
constexpr WORD LBN_SELCHANGE = 1;
constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;
constexpr int CB_ERR = -1;
constexpr int LB_ERR = -1;

// Sends the parent WM_COMMAND with a control's id and a notification code.
void NotifyParent(CWnd& control, WORD code);

class CEdit : public QLineEdit, public CWnd {
public:
    explicit CEdit(QWidget* parent = nullptr);
    void SetWindowText(const std::string& text) override;
    std::string GetWindowText() const override;
    void SetLimitText(UINT count) { setMaxLength(int(count)); }
    void SetSel(int start, int end);

protected:
    // The focus went to another window (null: none). Tells the parent EN_KILLFOCUS.
    virtual void OnKillFocus(CWnd* newFocus);
    // A key was released (a virtual-key code).
    virtual void OnKeyUp(UINT virtualKey);

    void focusOutEvent(QFocusEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

enum class ButtonKind { Push, DefPush, CheckBox, RadioButton, GroupBox };

// A button that paints itself in the kind the template gives it.
class CButton : public QAbstractButton, public CWnd {
public:
    explicit CButton(QWidget* parent = nullptr, ButtonKind kind = ButtonKind::Push);
    void SetWindowText(const std::string& text) override;
    std::string GetWindowText() const override;
    ButtonKind GetKind() const { return m_kind; }
    int GetCheck() const { return isChecked() ? BST_CHECKED : BST_UNCHECKED; }
    void SetCheck(int check) { setChecked(check == BST_CHECKED); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ButtonKind m_kind;
};

class CStatic : public QLabel, public CWnd {
public:
    explicit CStatic(QWidget* parent = nullptr);
    void SetWindowText(const std::string& text) override;
    std::string GetWindowText() const override;
};

class CComboBox : public QComboBox, public CWnd {
public:
    explicit CComboBox(QWidget* parent = nullptr, bool withEdit = false);
    void SetWindowText(const std::string& text) override;
    std::string GetWindowText() const override;
    int AddString(const std::string& text);
    int InsertString(int index, const std::string& text);
    void ResetContent() { clear(); }
    int GetCount() const { return count(); }
    int GetCurSel() const { return currentIndex(); }
    // CB_ERR for an index outside the list (which clears the selection).
    int SetCurSel(int index);
    std::string GetLBText(int index) const;
    void SetItemData(int index, std::uintptr_t data);
    std::uintptr_t GetItemData(int index) const;
    // The first entry from start + 1 on (wrapping) equal to the text, or beginning with it; CB_ERR when none.
    int FindStringExact(int start, const std::string& text) const;
    int SelectString(int start, const std::string& text);
};

class CListBox : public QListWidget, public CWnd {
public:
    explicit CListBox(QWidget* parent = nullptr);
    int AddString(const std::string& text);
    void ResetContent() { clear(); }
    int GetCount() const { return count(); }
    int GetCurSel() const { return currentRow(); }
    int SetCurSel(int index);
    std::string GetText(int index) const;
};
