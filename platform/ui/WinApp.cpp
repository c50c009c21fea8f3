/*
 * Starts, runs and ends the application around the one CWinApp object that its constructor records
 * in g_app. AfxWinMain passes it the command line, installs the message pump and calls
 * InitInstance and Run. The exit command and the idle step both work by sending messages to the
 * main window. Message boxes go through the application's virtual DoMessageBox, so a derived class
 * can replace them, and by default end in ShowFrameworkMessageBox.
 */
#include "platform/ui/WinApp.h"

#include "platform/ui/Wnd.h"
#include "platform/ui/core/AfxCommandIds.h"
#include "platform/ui/core/MessageBoxTypes.h"

#include <QApplication>
#include <QMessageBox>

namespace {

CWinApp* g_app = nullptr;

} // namespace

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
END_MESSAGE_MAP()

CWinApp::CWinApp(const char* appName) : m_pszAppName(appName ? appName : "") { g_app = this; }

CWinApp::~CWinApp()
{
    // An object constructed later has taken over g_app, and destroying the earlier one must not
    // clear it.
    if (g_app == this) g_app = nullptr;
}

int CWinApp::Run()
{
    m_nExitCode = QApplication::exec();
    return ExitInstance();
}

bool CWinApp::OnIdle(LONG lCount)
{
    if (lCount <= 0 && m_pMainWnd) m_pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, 1, 0);
    // Asks for one more round after count 0 and stops at count 1.
    return lCount < 1;
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd) m_pMainWnd->SendMessage(WM_CLOSE);
}

int CWinApp::DoMessageBox(const std::string& prompt, UINT type, UINT) { return ShowFrameworkMessageBox(prompt, type); }

int ShowFrameworkMessageBox(const std::string& prompt, UINT type)
{
    static constexpr std::pair<int, QMessageBox::StandardButton> kButtons[] = {
        {IDOK, QMessageBox::Ok},       {IDCANCEL, QMessageBox::Cancel}, {IDABORT, QMessageBox::Abort},
        {IDRETRY, QMessageBox::Retry}, {IDIGNORE, QMessageBox::Ignore}, {IDYES, QMessageBox::Yes},
        {IDNO, QMessageBox::No}};
    // Maps an answer id to its Qt button; an id outside the table gives Ok.
    auto buttonOf = [](int answer) {
        for (const auto& [id, button] : kButtons)
            if (id == answer) return button;
        return QMessageBox::Ok;
    };
    // The icon is one value within the mask, not a set of flags: the warning value 0x30 contains
    // the bits of error (0x10) and question (0x20), so whole values are compared.
    const UINT icon = type & MB_ICONMASK;
    const QMessageBox::Icon boxIcon = icon == MB_ICONERROR      ? QMessageBox::Critical
                                      : icon == MB_ICONQUESTION ? QMessageBox::Question
                                      : icon == MB_ICONWARNING  ? QMessageBox::Warning
                                      : icon == MB_ICONINFORMATION ? QMessageBox::Information
                                                                   : QMessageBox::NoIcon;
    CWnd* main = AfxGetMainWnd();
    QMessageBox box(boxIcon, QApplication::applicationDisplayName(), QString::fromStdString(prompt), QMessageBox::NoButton,
                    main ? main->GetWidget() : QApplication::activeWindow());
    for (int answer : MessageBoxButtons(type)) box.addButton(buttonOf(answer));
    box.setDefaultButton(buttonOf(MessageBoxDefaultAnswer(type)));
    const auto pressed = QMessageBox::StandardButton(box.exec());
    for (const auto& [id, button] : kButtons)
        if (button == pressed) return id;
    // Closed without a button: the escape answer.
    const std::vector<int> buttons = MessageBoxButtons(type);
    return buttons.size() > 1 ? buttons.back() : IDOK;
}

int AfxMessageBox(const std::string& prompt, UINT type, UINT helpId)
{
    return g_app ? g_app->DoMessageBox(prompt, type, helpId) : ShowFrameworkMessageBox(prompt, type);
}

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

// Returns -1 without an application object. CWnd's destructor clears m_pMainWnd, so the delete at
// the end does nothing when the main window was destroyed during the run.
int AfxWinMain(QApplication& qtApp)
{
    CWinApp* app = AfxGetApp();
    if (!app) return -1;
    app->m_arguments.clear();
    for (const QString& argument : qtApp.arguments()) app->m_arguments.push_back(argument.toStdString());
    if (!app->m_pszAppName.empty()) QCoreApplication::setApplicationName(QString::fromStdString(app->m_pszAppName));
    // Installed before InitInstance so that dialogs opened during start-up already get their keys
    // through PreTranslateMessage.
    AfxInstallMessagePump();

    // The base Run calls ExitInstance itself, so it is called directly only when InitInstance
    // fails.
    int exitCode = app->InitInstance() ? app->Run() : app->ExitInstance();
    // Widgets must go before the Qt application does.
    delete app->m_pMainWnd;
    return exitCode;
}
