// Lumvex: the image editor. The application object is the one global CTavrinApp; the
// framework runs its start-up, message loop and shut-down.
//
// With LUMVEX_CLOSE_AFTER_START set to a number of milliseconds, the main window is closed
// that long after start-up, as if the user closed it (used by the start-up smoke test).
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "src/app/shell/TavrinApp.h"

#include <QApplication>
#include <QTimer>

namespace {

CTavrinApp theApp;

void CloseMainWindowLater(int delayMs)
{
    QTimer::singleShot(delayMs, [delayMs] {
        if (CWnd* main = AfxGetMainWnd())
            main->SendMessage(WM_CLOSE);
        else
            CloseMainWindowLater(delayMs); // start-up has not finished yet
    });
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    bool ok = false;
    int closeAfterMs = qEnvironmentVariableIntValue("LUMVEX_CLOSE_AFTER_START", &ok);
    if (ok && closeAfterMs >= 0) CloseMainWindowLater(closeAfterMs);
    return AfxWinMain(app);
}
