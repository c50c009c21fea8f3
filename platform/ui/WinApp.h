#pragma once
// CWinApp: the framework's application object. The program derives one class from it and
// creates one global instance; AfxWinMain then runs InitInstance, the message loop (Run,
// with OnIdle whenever the loop runs out of work) and ExitInstance, whose result is the
// process's exit code. When InitInstance fails, ExitInstance runs at once.
#include "platform/ui/core/CmdTarget.h"
#include "platform/ui/core/CommandLineInfo.h"
#include "platform/ui/core/RecentFileList.h"

#include <memory>
#include <string>
#include <vector>

class CWnd;
class QApplication;

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(const char* appName);
    ~CWinApp() override;

    virtual bool InitInstance() { return true; }
    // Runs the event loop until the application quits, then ExitInstance.
    virtual int Run();
    // Called with 0, 1, 2, ... while the loop has nothing else to do, until it answers false;
    // the count starts again at 0 after the next input or window message. The framework's
    // own step asks the main window to update its commands' states (count 0).
    virtual bool OnIdle(LONG lCount);
    // Answers the exit code of the event loop (0 when it never ran).
    virtual int ExitInstance() { return m_nExitCode; }
    // Asked before the main window closes: saves or discards modified documents; false when
    // the user cancelled, and the window stays open.
    virtual bool SaveAllModified() { return true; }

    // The framework's help request: a command (1 context, 3 index, 11 finder) and its data
    // (the topic for context help). The base has no help.
    virtual void WinHelp(DWORD_PTR /*data*/, UINT /*command*/) {}

    // Every message box of the application goes through here: shows the prompt with the
    // type's buttons and icon over the main window and answers the button pressed (IDOK...).
    virtual int DoMessageBox(const std::string& prompt, UINT type, UINT helpId);

    // The framework records each file opened or saved in the recent-file list, when there is one.
    virtual void AddToRecentFileList(const std::string& path)
    {
        if (m_pRecentFileList) m_pRecentFileList->Add(path);
    }

    void ParseCommandLine(CCommandLineInfo& info) const { info.ParseCommandLine(m_arguments); }
    // Framework profile settings live under Software\<key>\<profile name>.
    void SetRegistryKey(const char* key) { m_pszRegistryKey = key; }

    std::string m_pszAppName;
    std::string m_pszRegistryKey;
    std::string m_pszProfileName;
    std::string m_pszHelpFilePath;
    std::vector<std::string> m_arguments; // the command line, program name first
    CWnd* m_pMainWnd = nullptr;           // cleared when that window is destroyed
    std::unique_ptr<CRecentFileList> m_pRecentFileList; // null until the program loads its list
    int m_nCmdShow = SW_SHOWNORMAL;

protected:
    int m_nExitCode = 0;

private:
    // ID_APP_EXIT: asks the main window to close.
    void OnAppExit();

    DECLARE_MESSAGE_MAP()
};

// The application object, null when none exists.
CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

// Shows a message box through the application's DoMessageBox (directly without an
// application object) and answers the button pressed.
int AfxMessageBox(const std::string& prompt, UINT type = 0, UINT helpId = 0);
// The box as the framework shows it, whoever asks.
int ShowFrameworkMessageBox(const std::string& prompt, UINT type);

// Runs the application object over an existing Qt application: records the command line,
// runs InitInstance and then Run, or ExitInstance when InitInstance fails, and destroys a
// main window that is still there before returning the exit code.
int AfxWinMain(QApplication& qtApp);

// Sends key presses through PreTranslateMessage of the windows they reach (see CWnd) and
// keeps the idle count (see CWinApp::OnIdle). AfxWinMain installs it; safe to call again.
void AfxInstallMessagePump();

// The message-map message that asks a window to update its command states when idle.
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;

// Window messages and timers start idle processing again (see CWinApp::OnIdle).
void AfxWakeIdle();
