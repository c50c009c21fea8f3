/*
 * Gives Qt widgets the interface of classic window controls: texts as std::string, index-based
 * lists, and changes reported to the parent as WM_COMMAND through NotifyParent. Qt signals are
 * connected in the constructors and sent on at once, so a parent's handler runs while the widget
 * is still in the middle of its change. The edit also holds back program texts that would disturb
 * typing.
 */
#include "platform/ui/dialog/DialogControls.h"

#include "platform/ui/KeyMessages.h"
#include "platform/ui/dialog/TypedText.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

void NotifyParent(CWnd& control, WORD code)
{
    // The id travels in the low word, the code in the high word. The control's address in lParam
    // is what lets CDialog::OnCommand tell this from a command without a control. Without a parent
    // the notice is dropped.
    if (CWnd* parent = control.GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(control.GetDlgCtrlID()), code), LPARAM(&control));
}

namespace {

// Set while the edit shows the text the user typed, from the user's change until the program
// shows a text of its own or the edit loses the focus. A number the program sets meanwhile that
// only formats the typed value again waits under kWaitingText (WaitsForTypedText), so that
// typing is never rewritten under the caret; it shows when the edit loses the focus or on Enter.
constexpr const char* kUserText = "editUserText";
constexpr const char* kWaitingText = "editWaitingText";

void ShowWaitingText(QLineEdit& edit)
{
    // An invalid variant means that nothing waits, whereas an empty string is a real text and is
    // shown. Both properties are cleared before setText, because that can send EN_CHANGE and the
    // handler may set a text again.
    const QVariant waiting = edit.property(kWaitingText);
    edit.setProperty(kWaitingText, QVariant());
    edit.setProperty(kUserText, false);
    if (waiting.isValid()) edit.setText(waiting.toString());
}

} // namespace

CEdit::CEdit(QWidget* parent) : QLineEdit(parent), CWnd(this)
{
    // textEdited comes from the user's changes alone. A text still waiting belonged to the value
    // typed before, so it is dropped.
    QObject::connect(this, &QLineEdit::textEdited, this, [this] {
        setProperty(kWaitingText, QVariant());
        setProperty(kUserText, true);
    });
    // textChanged also follows texts set by the program, so SetWindowText sends EN_CHANGE whenever
    // the text differs.
    QObject::connect(this, &QLineEdit::textChanged, this, [this] { NotifyParent(*this, EN_CHANGE); });
    QObject::connect(this, &QLineEdit::returnPressed, this, [this] { ShowWaitingText(*this); });
}

void CEdit::SetSel(int start, int end)
{
    // A negative end means the end of the text: SetSel(0, -1) selects everything, SetSel(2, 5) the
    // three characters from position 2.
    if (end < 0) end = int(text().size());
    setSelection(start, end - start);
}

void CEdit::SetWindowText(const std::string& text)
{
    // Both conditions are needed: without typing by the user, or with a text that is more than
    // another format of the typed value, the new text shows at once.
    if (property(kUserText).toBool() && WaitsForTypedText(QLineEdit::text().toStdString(), text)) {
        setProperty(kWaitingText, QString::fromStdString(text));
        return;
    }
    setProperty(kWaitingText, QVariant());
    setProperty(kUserText, false);
    setText(QString::fromStdString(text));
}

// While a text waits, this still answers what the user typed.
std::string CEdit::GetWindowText() const { return text().toStdString(); }

void CEdit::OnKillFocus(CWnd*) { NotifyParent(*this, EN_KILLFOCUS); }

void CEdit::OnKeyUp(UINT) {}

void CEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Shown before the parent is told, so that an EN_KILLFOCUS handler reads the final text.
    ShowWaitingText(*this);
    OnKillFocus(CWnd::FromWidget(QApplication::focusWidget()));
}

void CEdit::keyReleaseEvent(QKeyEvent* event)
{
    QLineEdit::keyReleaseEvent(event);
    // Keys without a virtual key code give 0 and are not passed on.
    if (int key = VirtualKeyFromQt(event->key(), event->modifiers())) OnKeyUp(UINT(key));
}

CButton::CButton(QWidget* parent, ButtonKind kind) : QAbstractButton(parent), CWnd(this), m_kind(kind)
{
    setCheckable(kind == ButtonKind::CheckBox || kind == ButtonKind::RadioButton);
    // Qt makes radio buttons exclusive among those with the same parent, so all radio buttons of
    // one dialog form a single group.
    setAutoExclusive(kind == ButtonKind::RadioButton);
    if (kind == ButtonKind::GroupBox) setFocusPolicy(Qt::NoFocus);
    QObject::connect(this, &QAbstractButton::clicked, this, [this] { NotifyParent(*this, 0); });
}

void CButton::SetWindowText(const std::string& text) { setText(QString::fromStdString(text)); }

std::string CButton::GetWindowText() const { return text().toStdString(); }

void CButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    if (m_kind == ButtonKind::GroupBox) {
        painter.setPen(palette().color(QPalette::Mid));
        // The frame's upper line runs through the middle of the caption: with a font height of 16
        // it lies at 8. The filled rectangle then breaks the line behind the text.
        const int top = fontMetrics().height() / 2;
        painter.drawRect(rect().adjusted(0, top, -1, -1));
        // The caption's "&" marks its mnemonic, as on the other buttons.
        const QRect label(8, 0, fontMetrics().size(Qt::TextShowMnemonic, text()).width() + 4, fontMetrics().height());
        painter.fillRect(label, palette().color(QPalette::Window));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(label, Qt::AlignCenter | Qt::TextShowMnemonic, text());
        return;
    }
    QStyleOptionButton option;
    option.initFrom(this);
    option.text = text();
    option.icon = icon();
    option.iconSize = iconSize();
    // initFrom knows only general widget states, so pressed and checked have to be added by hand.
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    if (isCheckable()) option.state |= isChecked() ? QStyle::State_On : QStyle::State_Off;
    switch (m_kind) {
    case ButtonKind::CheckBox: painter.drawControl(QStyle::CE_CheckBox, option); break;
    case ButtonKind::RadioButton: painter.drawControl(QStyle::CE_RadioButton, option); break;
    default:
        if (m_kind == ButtonKind::DefPush) option.features |= QStyleOptionButton::DefaultButton;
        painter.drawControl(QStyle::CE_PushButton, option);
        break;
    }
}

CStatic::CStatic(QWidget* parent) : QLabel(parent), CWnd(this) {}

void CStatic::SetWindowText(const std::string& text) { setText(QString::fromStdString(text)); }

std::string CStatic::GetWindowText() const { return text().toStdString(); }

CComboBox::CComboBox(QWidget* parent, bool withEdit) : QComboBox(parent), CWnd(this)
{
    setEditable(withEdit);
    // activated follows a choice by the user only, so SetCurSel sends no CBN_SELCHANGE.
    QObject::connect(this, &QComboBox::activated, this, [this] { NotifyParent(*this, CBN_SELCHANGE); });
    // The line edit exists only after setEditable(true), hence the order.
    if (withEdit)
        QObject::connect(lineEdit(), &QLineEdit::textEdited, this, [this] { NotifyParent(*this, CBN_EDITCHANGE); });
}

void CComboBox::SetWindowText(const std::string& text)
{
    // A drop-down list ignores the text; its selection changes through SetCurSel or SelectString.
    if (isEditable()) setEditText(QString::fromStdString(text));
}

std::string CComboBox::GetWindowText() const { return currentText().toStdString(); }

int CComboBox::AddString(const std::string& text) { return InsertString(-1, text); }

int CComboBox::InsertString(int index, const std::string& text)
{
    // An index out of range appends: with 3 entries, -1 and 7 both become 3.
    if (index < 0 || index > count()) index = count();
    // A new entry selects nothing: the list keeps no selection until one is made.
    const bool unselected = currentIndex() < 0;
    insertItem(index, QString::fromStdString(text));
    if (unselected) setCurrentIndex(-1);
    return index;
}

int CComboBox::SetCurSel(int index)
{
    // An invalid index clears the selection, and the CB_ERR answer is the same whether or not that
    // was intended.
    if (index < 0 || index >= count()) {
        setCurrentIndex(-1);
        return CB_ERR;
    }
    setCurrentIndex(index);
    return index;
}

std::string CComboBox::GetLBText(int index) const { return itemText(index).toStdString(); }

void CComboBox::SetItemData(int index, std::uintptr_t data) { setItemData(index, QVariant::fromValue<qulonglong>(data)); }

// An entry without data answers 0.
std::uintptr_t CComboBox::GetItemData(int index) const { return std::uintptr_t(itemData(index).toULongLong()); }

int CComboBox::FindStringExact(int start, const std::string& text) const
{
    const QString wanted = QString::fromStdString(text);
    for (int i = 0; i < count(); ++i) {
        // The search begins behind start and wraps, looking at start last: with 4 entries and
        // start 2 the order is 3, 0, 1, 2. Start -1 begins at the top. An empty list never reaches
        // the modulo.
        const int index = (start + 1 + i) % count();
        if (itemText(index).compare(wanted, Qt::CaseInsensitive) == 0) return index;
    }
    return CB_ERR;
}

int CComboBox::SelectString(int start, const std::string& text)
{
    const QString prefix = QString::fromStdString(text);
    for (int i = 0; i < count(); ++i) {
        const int index = (start + 1 + i) % count();
        // Matches a beginning, not the whole text, so an empty text selects the first entry looked
        // at. Without a match the selection stays as it was.
        if (itemText(index).startsWith(prefix, Qt::CaseInsensitive)) return SetCurSel(index);
    }
    return CB_ERR;
}

CListBox::CListBox(QWidget* parent) : QListWidget(parent), CWnd(this)
{
    // Unlike the combo box's signal, this one also follows changes by the program, so SetCurSel
    // sends LBN_SELCHANGE when the row changes.
    QObject::connect(this, &QListWidget::currentRowChanged, this, [this] { NotifyParent(*this, LBN_SELCHANGE); });
}

int CListBox::AddString(const std::string& text)
{
    addItem(QString::fromStdString(text));
    return count() - 1;
}

int CListBox::SetCurSel(int index)
{
    if (index < 0 || index >= count()) {
        setCurrentRow(-1);
        return LB_ERR;
    }
    setCurrentRow(index);
    return index;
}

std::string CListBox::GetText(int index) const
{
    const QListWidgetItem* entry = item(index);
    // An index out of range has no item and gives an empty string.
    return entry ? entry->text().toStdString() : std::string();
}
