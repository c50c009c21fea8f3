/*
 * Raises the main window, then maps the request's verb to one of the supplied commands.
 */
#include "src/app/shell/IpcWindow.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

IpcWindow::IpcWindow(Commands commands, OCSingleInstance& guard) : OUIOPMsgWnd(guard), m_commands(std::move(commands))
{
}

bool IpcWindow::OnRequest(const GUID& verb, const std::vector<std::string>& paths)
{
    // This comes before the verb is examined, so an unknown verb raises the window too.
    if (CWnd* main = AfxGetMainWnd()) {
        main->BringWindowToTop();
        main->SetForegroundWindow();
    }
    if (verb == Print) {
        if (m_commands.printFiles) m_commands.printFiles(paths);
        return true;
    }
    if (verb == Add) {
        for (const std::string& path : paths) {
            if (m_commands.openFile) m_commands.openFile(path);
        }
        // True even if openFile is empty or there were no paths.
        return true;
    }
    return false;
}
