// Lumvex: the image editor. The application object is the one global CTavrinApp; the
// framework runs its start-up, message loop and shut-down.
//
// With LUMVEX_CLOSE_AFTER_START set to a number of milliseconds, the main window is closed
// that long after start-up, as if the user closed it (used by the start-up smoke test): at the
// earliest once start-up has shown it, and after what start-up posted to it (its File New).
#include "platform/gdi/text/FontFace.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "src/app/shell/TavrinApp.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

CTavrinApp theApp;

// Start-up runs the event loop before it shows the main window (while the splash comes up).
constexpr int kShownPollMs = 10;

void CloseMainWindowLater(int delayMs)
{
    QTimer::singleShot(delayMs, [] {
        CWnd* main = AfxGetMainWnd();
        if (main && main->GetWidget()->isVisible())
            main->PostMessage(WM_CLOSE);
        else
            CloseMainWindowLater(kShownPollMs); // start-up has not shown it yet
    });
}

} // namespace

int main(int argc, char* argv[])
{
    OndixGDI::LoadFontConfigurationAside();
    QApplication app(argc, argv);
    bool ok = false;
    int closeAfterMs = qEnvironmentVariableIntValue("LUMVEX_CLOSE_AFTER_START", &ok);
    if (ok && closeAfterMs >= 0) CloseMainWindowLater(closeAfterMs);
    return AfxWinMain(app);
}
