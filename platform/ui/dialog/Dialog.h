#pragma once
// CDialog: the framework's dialog. It builds its controls from its template (DialogTemplate.h),
// runs modally (DoModal) or as a child pane (Create), moves values between members and
// controls through DoDataExchange (UpdateData), routes control notifications to its message
// map (ON_CONTROL) and asks its message map for the colours of its controls (WM_CTLCOLOR).
// Enter clicks the default button, Escape and closing the window are Cancel; the buttons IDOK
// and IDCANCEL reach OnOK and OnCancel.
#include "platform/ui/Wnd.h"
#include "platform/ui/dialog/DialogTemplate.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class CDialog;

// Notification code of a button click.
constexpr WORD BN_CLICKED = 0;

// WM_CTLCOLOR: wParam a CCtlColor to fill, lParam the control (the dialog itself for
// CTLCOLOR_DLG); a handler sets the colours it wants and answers non-zero.
constexpr UINT WM_CTLCOLOR = 0x0019;
constexpr UINT CTLCOLOR_MSGBOX = 0;
constexpr UINT CTLCOLOR_EDIT = 1;
constexpr UINT CTLCOLOR_LISTBOX = 2;
constexpr UINT CTLCOLOR_BTN = 3;
constexpr UINT CTLCOLOR_DLG = 4;
constexpr UINT CTLCOLOR_SCROLLBAR = 5;
constexpr UINT CTLCOLOR_STATIC = 6;

// The colours a control is drawn in; unset ones keep the system's.
struct CCtlColor {
    UINT nCtlColor = CTLCOLOR_STATIC;
    std::optional<COLORREF> text;
    std::optional<COLORREF> textBackground;
    std::optional<COLORREF> brush; // the control's background
    void SetTextColor(COLORREF colour) { text = colour; }
    void SetBkColor(COLORREF colour) { textBackground = colour; }
};

// Thrown by CDataExchange::Fail; UpdateData catches it and answers false.
struct CUserException {};

class CDataExchange {
public:
    CDataExchange(CDialog* dialog, bool saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    // The control with this id (remembered for Fail); raises CUserException when there is none.
    CWnd* PrepareCtrl(UINT id);
    // Puts the focus back on the last prepared control (its text selected) and ends the exchange.
    [[noreturn]] void Fail();

    const bool m_bSaveAndValidate;
    CDialog* const m_pDlgWnd;

private:
    CWnd* m_lastControl = nullptr;
};

class CDialog : public QDialog, public CWnd {
public:
    CDialog();
    explicit CDialog(UINT templateId, QWidget* parent = nullptr, const OCResourceModule* module = nullptr);
    ~CDialog() override;

    // Builds the dialog, runs OnInitDialog and its modal loop; answers the EndDialog code, or
    // -1 when the template does not exist.
    virtual int DoModal();
    // Builds the dialog as a child window of a parent and runs OnInitDialog; false without a template.
    bool Create(UINT templateId, QWidget* parent);
    void EndDialog(int result);

    // Runs the data exchange: save (controls to members, validating) or load; false when a
    // value failed.
    bool UpdateData(bool saveAndValidate = true);

    // The control with an id, or null.
    CWnd* GetDlgItem(UINT id) const;
    // The control after this one in window order, or null.
    CWnd* GetNextDlgItem(const CWnd* control) const;
    // Replaces the template's control by an object of the program's own control class, which
    // takes over its rectangle, id, text, place in window order, state and visibility (for a
    // placeholder, as its template says) and goes. False when there is no such control.
    bool SubclassDlgItem(UINT id, CWnd& control);
    void SetDlgItemText(UINT id, const std::string& text);
    std::string GetDlgItemText(UINT id) const;
    // Asks WM_CTLCOLOR again for the dialog and each control and applies the answers.
    void UpdateControlColours();

    // For tests: called with each dialog that runs modally (DoModal, or a loop of its own that
    // calls OfferToRunHook first), from inside its modal loop.
    using RunHook = std::function<void(CDialog&)>;
    static void SetRunHook(RunHook hook);

protected:
    // Loads the members into the controls (UpdateData(false)); answers TRUE to let the
    // framework place the focus.
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange*) {}
    // Runs the modal loop of a built dialog and answers the EndDialog code; a dialog that must
    // change its modality while it runs replaces QDialog's loop.
    virtual int RunModalLoop() { return exec(); }
    // Hands the dialog to the run hook once its modal loop is running; for a dialog that is not
    // shown through DoModal.
    void OfferToRunHook();

    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

    UINT m_nIDTemplate = 0;
    const OCResourceModule* m_module = nullptr;

private:
    bool Build(UINT templateId);
    void OnOKCommand() { OnOK(); }
    void OnCancelCommand() { OnCancel(); }

    std::vector<CWnd*> m_controls; // in window order
    bool m_built = false;
    DECLARE_MESSAGE_MAP()
};

// A control notification (a code other than BN_CLICKED, or a click) of one control to a
// dialog's handler.
namespace AfxMsgMap {
template <auto Fn>
AFX_MSGMAP_ENTRY Control(WORD code, UINT id)
{
    static_assert(kHas<Fn, void>, "a control notification handler is void ()");
    return {WM_COMMAND, int(code), id, id, nullptr, CommandHandler(&Invoke<Fn, void>)};
}
} // namespace AfxMsgMap
#define ON_CONTROL(code, id, memberFxn) AfxMsgMap::Control<memberFxn>(code, id),

// Data exchange of the standard controls.
void DDX_Text(CDataExchange* pDX, UINT id, std::string& value);
void DDX_Check(CDataExchange* pDX, UINT id, int& value);
// Subclasses the control on the first exchange.
void DDX_Control(CDataExchange* pDX, UINT id, CWnd& control);
