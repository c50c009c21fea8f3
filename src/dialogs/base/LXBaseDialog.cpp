/*
 * Gives dialogs themed colours, a remembered position and view keys that reach the main window.
 * The colours are read at construction and handed out whenever a control asks for its colours. A
 * position goes through the user registry, and only when the derived class asks for it and names a
 * section. View keys work only after LoadViewAccelerators has filled the table that
 * PreTranslateMessage consults.
 */
#include "src/dialogs/base/LXBaseDialog.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/ui/AcceleratorKeys.h"
#include "platform/ui/WinApp.h"
#include "src/commands/view/ViewCommandIds.h"
#include "src/dialogs/base/DialogsBaseStrings.h"
#include "src/view/scroll/ScrollKeyIds.h"

namespace {

constexpr UINT kMainAcceleratorTable = 128; // the main window's table (the shell's IDR_MAINFRAME)

// The view commands whose keys a dialog passes on, in this order.
constexpr UINT kViewAcceleratorCommands[] = {ID_ZOOM_IN,
                                             ID_ZOOM_OUT,
                                             ID_ZOOM_TO_FIT,
                                             ID_VIEW_NORMAL,
                                             ID_KEY_PAGE_UP,
                                             ID_KEY_PAGE_DOWN,
                                             ID_KEY_CTRL_PAGE_DOWN,
                                             ID_KEY_CTRL_PAGE_UP,
                                             ID_KEY_SHIFT_PAGE_UP,
                                             ID_KEY_SHIFT_PAGE_DOWN,
                                             ID_KEY_CTRL_SHIFT_PAGE_DOWN,
                                             ID_KEY_CTRL_SHIFT_PAGE_UP,
                                             ID_VIEW_GRID};

// Null while no application registry exists; loading and saving a position then do nothing.
OCRegistry* PositionRegistry() { return OCAppRegistry::Instance() ? OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUser) : nullptr; }

} // namespace

BEGIN_MESSAGE_MAP(CLXBaseDialog, CDialog)
    ON_MESSAGE(WM_CTLCOLOR, &CLXBaseDialog::OnCtlColor)
END_MESSAGE_MAP()

CLXBaseDialog::CLXBaseDialog() { UpdateThemeColours(); }

CLXBaseDialog::CLXBaseDialog(UINT templateId, QWidget* parent) : CDialog(templateId, parent) { UpdateThemeColours(); }

CLXBaseDialog::~CLXBaseDialog() = default;

void CLXBaseDialog::UpdateThemeColours() { m_colours = ThemeColours::Read(kXtpDialogBackground); }

LRESULT CLXBaseDialog::OnCtlColor(WPARAM wParam, LPARAM lParam)
{
    // The message carries pointers: wParam the colour record to fill in, lParam the control that
    // asks.
    return m_colours.CtlColor(*reinterpret_cast<CCtlColor*>(wParam), reinterpret_cast<const CWnd*>(lParam));
}

BOOL CLXBaseDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    CPoint point;
    // Runs after the base has set the dialog up, so the stored point has the last word. Only the
    // top left corner is restored; the size stays the template's.
    if (RemembersPosition() && LoadWindowPosition(point)) move(point.x, point.y);
    return 1;
}

void CLXBaseDialog::OnOK()
{
    // The position is read before the base class ends the dialog.
    if (RemembersPosition()) SaveWindowPosition();
    CDialog::OnOK();
}

void CLXBaseDialog::OnCancel()
{
    if (RemembersPosition()) SaveWindowPosition();
    CDialog::OnCancel();
}

bool CLXBaseDialog::LoadWindowPosition(CPoint& point) const
{
    const UINT section = GetPositionSectionId();
    // The id -1 means no section, and the registry is then not even looked up.
    OCRegistry* registry = section == UINT(-1) ? nullptr : PositionRegistry();
    if (!registry) return false;
    return registry->Get(OCResString(section).str(), OCResString(IDS_WINDOW_POSITION, DialogsBaseStrings::Module()).str(), point);
}

void CLXBaseDialog::SaveWindowPosition() const
{
    const UINT section = GetPositionSectionId();
    OCRegistry* registry = section == UINT(-1) ? nullptr : PositionRegistry();
    if (!registry) return;
    CRect window;
    GetWindowRect(&window);
    registry->Set(OCResString(section).str(), OCResString(IDS_WINDOW_POSITION, DialogsBaseStrings::Module()).str(),
                  window.TopLeft());
}

void CLXBaseDialog::LoadViewAccelerators()
{
    // The result is ordered by the command list, not by the main table, and a command with two
    // keys keeps both. The new table replaces the old one, so a second call does not double the
    // entries.
    const std::span<const ACCEL> main = LoadAcceleratorResource(kMainAcceleratorTable);
    std::vector<ACCEL> collected;
    for (UINT command : kViewAcceleratorCommands)
        for (const ACCEL& entry : main)
            if (entry.cmd == command) collected.push_back(entry);
    m_accelerators = std::move(collected);
}

bool CLXBaseDialog::PreTranslateMessage(MSG* pMsg)
{
    // Ctrl with Alt reads as a system key here; the window system calls it a key-down.
    const bool keyDown =
        pMsg->message == WM_KEYDOWN || (pMsg->message == WM_SYSKEYDOWN && (pMsg->modifiers & MK_KEY_CONTROL));
    // The main window gets the first try, so a view key works even while an edit field has the
    // focus. Without a main window, or when no entry matches, the key goes on to the usual dialog
    // handling.
    CWnd* mainWindow = AfxGetMainWnd();
    if (keyDown && mainWindow && !m_accelerators.empty() &&
        OndixACC::TranslateAcceleratorTo(*mainWindow, *pMsg, m_accelerators))
        return true;
    return CDialog::PreTranslateMessage(pMsg);
}
