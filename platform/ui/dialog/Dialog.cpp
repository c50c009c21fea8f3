/*
 * Runs dialogs described by templates. DoModal and Create both go through Build, which makes the
 * controls, then OnInitDialog, which loads members through DoDataExchange, and then the colour
 * queries; DoModal goes on into the modal loop. Everything that looks up, replaces or colours a
 * control works on m_controls, kept in template order. Clicks, Enter and Escape all become
 * WM_COMMAND messages to the dialog, so they end up in the same handlers.
 */
#include "platform/ui/dialog/Dialog.h"

#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/SliderCtrl.h"
#include "platform/ui/dialog/SpinButtonCtrl.h"
#include "platform/ui/dialog/SysColors.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

// Set on a placeholder: whether the control that replaces it shows.
constexpr const char* kPlaceholderShown = "placeholderShown";

CDialog::RunHook& DialogRunHook()
{
    static CDialog::RunHook hook;
    return hook;
}

// A control of the template's kind.
CWnd* MakeDialogControl(const DlgItemTemplate& item, QWidget* parent)
{
    switch (item.kind) {
    case DlgItemKind::PushButton: return new CButton(parent, ButtonKind::Push);
    case DlgItemKind::DefPushButton: return new CButton(parent, ButtonKind::DefPush);
    case DlgItemKind::CheckBox: return new CButton(parent, ButtonKind::CheckBox);
    case DlgItemKind::RadioButton: return new CButton(parent, ButtonKind::RadioButton);
    case DlgItemKind::GroupBox: return new CButton(parent, ButtonKind::GroupBox);
    case DlgItemKind::Edit: return new CEdit(parent);
    case DlgItemKind::ComboBox: return new CComboBox(parent, true);
    case DlgItemKind::DropDownList: return new CComboBox(parent, false);
    case DlgItemKind::ListBox: return new CListBox(parent);
    case DlgItemKind::Slider: return new CSliderCtrl(parent);
    case DlgItemKind::Spin: return new CSpinButtonCtrl(parent);
    // A placeholder starts as a plain label that holds the position, id and text until
    // SubclassDlgItem puts the real control there.
    case DlgItemKind::Static:
    case DlgItemKind::Placeholder: break;
    }
    return new CStatic(parent);
}

// A label's text as shown without a mnemonic: "&&" is one "&", a single "&" goes.
QString WithoutMnemonic(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skips the marker and takes the character behind it as it is: "&Name" gives "Name",
        // "A&&B" gives "A&B". An "&" at the very end has nothing behind it and stays.
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}

// Each label takes the next control Tab reaches as the buddy its mnemonic ("&Name") focuses, as
// the window system does; the label itself when none follows, so that its marker still shows
// as an underline. A pane inside a window that is no dialog (a docked tab) takes no mnemonics:
// they would compete with the menu bar's. Its labels show their texts without the marker.
void LinkLabelBuddies(const QWidget& dialog, const std::vector<CWnd*>& controls)
{
    const bool mnemonics = qobject_cast<const QDialog*>(dialog.window()) != nullptr;
    for (auto label = controls.begin(); label != controls.end(); ++label) {
        auto* text = qobject_cast<QLabel*>((*label)->GetWidget());
        if (!text) continue;
        if (!mnemonics) {
            text->setText(WithoutMnemonic(text->text()));
            continue;
        }
        // Decided by focus policy alone, so a disabled or hidden control can become the buddy too.
        // Build must have set the policies of all controls before this runs.
        auto buddy = std::find_if(label + 1, controls.end(), [](CWnd* c) {
            const QWidget* widget = c->GetWidget();
            return !qobject_cast<const QLabel*>(widget) && (widget->focusPolicy() & Qt::TabFocus);
        });
        text->setBuddy(buddy == controls.end() ? text : (*buddy)->GetWidget());
    }
}

UINT CtlColorKind(const CWnd* control)
{
    // The Qt base class decides, so a program's own control class put in by SubclassDlgItem is
    // sorted the same way. Combo boxes match none of the tests and count as static.
    const QWidget* widget = control->GetWidget();
    if (qobject_cast<const QLineEdit*>(widget)) return CTLCOLOR_EDIT;
    if (qobject_cast<const QListWidget*>(widget)) return CTLCOLOR_LISTBOX;
    if (qobject_cast<const QAbstractButton*>(widget)) return CTLCOLOR_BTN;
    return CTLCOLOR_STATIC;
}

void ApplyColours(QWidget* widget, const CCtlColor& colours, QPalette::ColorRole background)
{
    QPalette palette = widget->palette();
    if (colours.text) {
        // Widgets take their text colour from different palette roles, so all three are set.
        const QColor text = QColorFromRef(*colours.text);
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::ButtonText, text);
        palette.setColor(QPalette::Text, text);
    }
    if (colours.brush) {
        palette.setColor(background, QColorFromRef(*colours.brush));
        // Without this a child widget such as a label would not paint the new background.
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
}

} // namespace

CWnd* CDataExchange::PrepareCtrl(UINT id)
{
    // An id without a control ends the exchange in either direction, and UpdateData answers false.
    m_lastControl = m_pDlgWnd->GetDlgItem(id);
    if (!m_lastControl) throw CUserException{};
    return m_lastControl;
}

void CDataExchange::Fail()
{
    if (m_lastControl) {
        m_lastControl->SetFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(m_lastControl->GetWidget())) edit->selectAll();
    }
    // Skips the exchanges still to come; members saved before this point keep their new values.
    throw CUserException{};
}

// The entries lead to small forwarders that call the virtual OnOK and OnCancel, so a derived
// dialog can override those without map entries of its own.
BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOKCommand)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancelCommand)
END_MESSAGE_MAP()

CDialog::CDialog() : QDialog(nullptr), CWnd(this) {}

// Only notes the template; no control exists until DoModal or Create builds it, so GetDlgItem
// answers null before that.
CDialog::CDialog(UINT templateId, QWidget* parent, const OCResourceModule* module)
    : QDialog(parent), CWnd(this), m_nIDTemplate(templateId), m_module(module)
{
}

CDialog::~CDialog() = default;

void CDialog::SetRunHook(RunHook hook) { DialogRunHook() = std::move(hook); }

bool CDialog::Build(UINT templateId)
{
    // Controls are built once. A second DoModal reuses them, with any replaced ones, and a
    // different template id is ignored by then.
    if (m_built) return true;
    const DlgTemplate* dialog = FindDialogTemplate(templateId, m_module);
    if (!dialog) return false;
    m_nIDTemplate = templateId;
    m_built = true;
    setWindowTitle(QString::fromStdString(dialog->caption));
    // Template measures are converted with the font the dialog has now, so a font set after Build
    // does not resize anything.
    const CRect size = MapDialogRect(CRect(CPoint(0, 0), dialog->size), font());
    setFixedSize(size.Width(), size.Height());
    for (const DlgItemTemplate& item : dialog->items) {
        CWnd* control = MakeDialogControl(item, this);
        control->SetDlgCtrlID(item.id);
        const CRect rect = MapDialogRect(item.rect, font());
        QWidget* widget = control->GetWidget();
        widget->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
        // Setting an edit's text can already send EN_CHANGE to the dialog, before this control is
        // in m_controls and before OnInitDialog has run.
        control->SetWindowText(item.text);
        widget->setEnabled(!(item.style & WS_DISABLED));
        const bool visible = item.style & WS_VISIBLE;
        // A placeholder stays hidden; the control that takes its place shows as it says.
        if (item.kind == DlgItemKind::Placeholder) widget->setProperty(kPlaceholderShown, visible);
        widget->setVisible(item.kind != DlgItemKind::Placeholder && visible);
        // Tab passes over such a control, and so does the search for label buddies, but a mouse
        // click can still focus it.
        if (!(item.style & WS_TABSTOP)) widget->setFocusPolicy(Qt::ClickFocus);
        m_controls.push_back(control);
    }
    LinkLabelBuddies(*this, m_controls);
    return true;
}

int CDialog::DoModal()
{
    if (!Build(m_nIDTemplate)) return -1;
    // Has to come before the colours: the first exchange may replace controls through DDX_Control,
    // and the replacements are the ones to be coloured.
    OnInitDialog();
    UpdateControlColours();
    OfferToRunHook();
    return RunModalLoop();
}

void CDialog::OfferToRunHook()
{
    if (!DialogRunHook()) return;
    QPointer<CDialog> self(this);
    // A zero timer fires only once an event loop runs, so the hook is called from inside the modal
    // loop that starts afterwards. The hook is tested again then, as it may have been removed
    // meanwhile.
    QTimer::singleShot(0, this, [self] {
        if (self && DialogRunHook()) DialogRunHook()(*self);
    });
}

bool CDialog::Create(UINT templateId, QWidget* parent)
{
    // Comes before Build, because LinkLabelBuddies looks at the window the pane sits in. The
    // Qt::Widget flag makes the dialog an embedded child instead of a window.
    setParent(parent, Qt::Widget);
    if (!Build(templateId)) return false;
    OnInitDialog();
    UpdateControlColours();
    return true;
}

void CDialog::EndDialog(int result) { done(result); }

BOOL CDialog::OnInitDialog()
{
    UpdateData(false);
    return 1;
}

void CDialog::OnOK()
{
    // When a value fails, the dialog stays open, with the focus where Fail put it.
    if (UpdateData(true)) EndDialog(IDOK);
}

// Closes without an exchange, so the members keep the values they had.
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

bool CDialog::UpdateData(bool saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        // Only CUserException counts as a failed value; other exceptions pass through to the
        // caller.
        return false;
    }
    return true;
}

CWnd* CDialog::GetDlgItem(UINT id) const
{
    // If several controls share an id, the first in template order is found and the others cannot
    // be reached this way.
    auto it = std::find_if(m_controls.begin(), m_controls.end(), [id](CWnd* c) { return c->GetDlgCtrlID() == id; });
    return it == m_controls.end() ? nullptr : *it;
}

CWnd* CDialog::GetNextDlgItem(const CWnd* control) const
{
    auto it = std::find(m_controls.begin(), m_controls.end(), control);
    return it == m_controls.end() || it + 1 == m_controls.end() ? nullptr : *(it + 1);
}

bool CDialog::SubclassDlgItem(UINT id, CWnd& control)
{
    auto it = std::find_if(m_controls.begin(), m_controls.end(), [id](CWnd* c) { return c->GetDlgCtrlID() == id; });
    if (it == m_controls.end()) return false;
    if (*it == &control) return true;
    QWidget* old = (*it)->GetWidget();
    QWidget* widget = control.GetWidget();
    // Everything the new control takes over is read from the old one, which must therefore live
    // until the end. Pointers that GetDlgItem gave out earlier for this id are dead after the
    // call.
    widget->setParent(this);
    widget->setGeometry(old->geometry());
    widget->setEnabled(old->isEnabled());
    widget->setFocusPolicy(old->focusPolicy());
    // A placeholder is hidden; the control in its place shows as the template says.
    const QVariant placeholderShown = old->property(kPlaceholderShown);
    control.SetDlgCtrlID(id);
    control.SetWindowText((*it)->GetWindowText());
    // Puts the new widget directly behind the old one in the Tab order, so it holds that place
    // once the old one is deleted.
    QWidget::setTabOrder(old, widget);
    // isHidden and not isVisible: before the dialog is shown, isVisible is false for every child,
    // and the new control would stay hidden.
    widget->setVisible(placeholderShown.isValid() ? placeholderShown.toBool() : !old->isHidden());
    *it = &control;
    // Labels that pointed at the old control are moved to the new one; otherwise their mnemonics
    // would lose their target on the delete.
    for (CWnd* label : m_controls)
        if (auto* text = qobject_cast<QLabel*>(label->GetWidget()); text && text->buddy() == old) text->setBuddy(widget);
    delete old;
    return true;
}

void CDialog::SetDlgItemText(UINT id, const std::string& text)
{
    if (CWnd* control = GetDlgItem(id)) control->SetWindowText(text);
}

std::string CDialog::GetDlgItemText(UINT id) const
{
    const CWnd* control = GetDlgItem(id);
    // A missing control and an empty text give the same answer.
    return control ? control->GetWindowText() : std::string();
}

void CDialog::UpdateControlColours()
{
    CCtlColor dialog;
    dialog.nCtlColor = CTLCOLOR_DLG;
    if (SendMessage(WM_CTLCOLOR, WPARAM(&dialog), LPARAM(static_cast<CWnd*>(this)))) {
        dialog.text.reset(); // the dialog's own colour must not reach its controls' texts
        ApplyColours(this, dialog, QPalette::Window);
    }
    for (CWnd* control : m_controls) {
        CCtlColor colours;
        colours.nCtlColor = CtlColorKind(control);
        // An answer of zero leaves the control's palette as it is, even if the handler filled in
        // colours.
        if (!SendMessage(WM_CTLCOLOR, WPARAM(&colours), LPARAM(control))) continue;
        // Edits and lists paint their content area with the Base role, other controls their
        // background with Window.
        const bool edit = colours.nCtlColor == CTLCOLOR_EDIT || colours.nCtlColor == CTLCOLOR_LISTBOX;
        ApplyColours(control->GetWidget(), colours, edit ? QPalette::Base : QPalette::Window);
    }
}

bool CDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    const WORD code = HIWORD(DWORD(wParam));
    // A non-zero lParam marks a message from a control. Codes such as EN_CHANGE go to the
    // ON_CONTROL entries; a click goes on as a plain command with code 0, the form ON_COMMAND
    // entries handle.
    if (lParam != 0 && code != BN_CLICKED) return OnCmdMsg(id, code, nullptr, nullptr);
    return CWnd::OnCommand(MAKEWPARAM(WORD(id), 0), lParam);
}

void CDialog::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->modifiers()) {
        CWnd* button = nullptr;
        // The loop does not stop at a match, so with several default buttons the last one counts.
        for (CWnd* control : m_controls) {
            auto* candidate = dynamic_cast<CButton*>(control);
            if (candidate && candidate->GetKind() == ButtonKind::DefPush) button = control;
        }
        if (!button) button = GetDlgItem(IDOK);
        if (button && button->GetWidget()->isEnabled())
            SendMessage(WM_COMMAND, MAKEWPARAM(WORD(button->GetDlgCtrlID()), BN_CLICKED), LPARAM(button));
        // Enter is used up even when the button is disabled or missing, so QDialog does not act on
        // it as well.
        return;
    }
    QDialog::keyPressEvent(event);
}

void CDialog::reject()
{
    CWnd* cancel = GetDlgItem(IDCANCEL);
    if (cancel && !cancel->GetWidget()->isEnabled()) return;
    // QDialog's own reject is not called: the dialog closes only if the command handler ends it.
    // EndDialog uses done, so this method is not entered again.
    SendMessage(WM_COMMAND, MAKEWPARAM(WORD(IDCANCEL), BN_CLICKED), LPARAM(cancel));
}

void DDX_Text(CDataExchange* pDX, UINT id, std::string& value)
{
    CWnd* control = pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate)
        value = control->GetWindowText();
    else
        control->SetWindowText(value);
}

void DDX_Check(CDataExchange* pDX, UINT id, int& value)
{
    auto* button = dynamic_cast<CButton*>(pDX->PrepareCtrl(id));
    // Fail does not return, so the button is not null below; an id that belongs to another kind of
    // control ends the exchange.
    if (!button) pDX->Fail();
    if (pDX->m_bSaveAndValidate)
        value = button->GetCheck();
    else
        button->SetCheck(value);
}

void DDX_Control(CDataExchange* pDX, UINT id, CWnd& control)
{
    // Runs on each exchange but replaces just once. The replacement takes over the text but no
    // check mark or list entries, so this belongs ahead of the exchange that fills the same
    // control.
    if (pDX->m_pDlgWnd->GetDlgItem(id) == &control) return;
    if (!pDX->m_pDlgWnd->SubclassDlgItem(id, control)) throw CUserException{};
}
