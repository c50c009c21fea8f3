#include "platform/ui/WinApp.h"

#include "platform/ui/Wnd.h"
#include "platform/ui/core/AfxCommandIds.h"

#include <QApplication>

namespace {

CWinApp* g_app = nullptr;

} // namespace

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
END_MESSAGE_MAP()

CWinApp::CWinApp(const char* appName) : m_pszAppName(appName ? appName : "") { g_app = this; }

CWinApp::~CWinApp()
{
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
    return lCount < 1;
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd) m_pMainWnd->SendMessage(WM_CLOSE);
}

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

int AfxWinMain(QApplication& qtApp)
{
    CWinApp* app = AfxGetApp();
    if (!app) return -1;
    app->m_arguments.clear();
    for (const QString& argument : qtApp.arguments()) app->m_arguments.push_back(argument.toStdString());
    if (!app->m_pszAppName.empty()) QCoreApplication::setApplicationName(QString::fromStdString(app->m_pszAppName));
    AfxInstallMessagePump();

    int exitCode = app->InitInstance() ? app->Run() : app->ExitInstance();
    // Widgets must go before the Qt application does.
    delete app->m_pMainWnd;
    return exitCode;
}
