// File > Screen Capture of the whole desktop (mode 2) in the program started offscreen against
// the X server DISPLAY names: each run grabs the root window into a bitmap and opens it as a new
// document, whose window is then closed. Prints the median wall-clock seconds of a capture
// (compare_screen_capture.sh runs ImageMagick's import beside it).
//
//   screen_capture [runs]     (default 7)
#include "platform/snapgrab/XcbSnapgrabSource.h"
#include "src/app/shell/MainFrame.h"
#include "src/app/shell/TavrinApp.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/settings/Preferences.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
// The one application object, as the program has it.
CTavrinApp theApp;
} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const char* display = std::getenv("DISPLAY");
    auto desktop = std::make_shared<XcbSnapgrabSource>(display ? display : "");
    if (!desktop->IsConnected()) {
        std::fprintf(stderr, "no X server at DISPLAY\n");
        return 1;
    }
    QApplication qt(argc, argv);
    SnapgrabSetSource(desktop);
    CTavrinApp& app = theApp;
    app.m_arguments = {"Lumvex", "-Regression"};
    if (!app.InitInstance()) return 1;
    auto& frame = *static_cast<CMainFrame*>(app.m_pMainWnd);
    GetPreferences().SetCaptureMode(2);
    CTavrinDocTemplate& documents = *app.GetDocTemplate();
    std::vector<double> seconds;
    for (int run = 0; run < runs; ++run) {
        const int before = documents.GetDocumentCount();
        QElapsedTimer timer;
        timer.start();
        frame.CaptureNow();
        seconds.push_back(double(timer.nsecsElapsed()) * 1e-9);
        if (documents.GetDocumentCount() != before + 1) {
            std::fprintf(stderr, "the capture opened no document\n");
            return 1;
        }
        CTavrinDoc* captured = documents.GetDocument(documents.GetDocumentCount() - 1);
        std::printf("captured %d x %d\n", captured->GetWidth(), captured->GetHeight());
        captured->SetModifiedFlag(false);
        documents.CloseDocument(captured);
    }
    std::sort(seconds.begin(), seconds.end());
    std::printf("capture_seconds=%.4f\n", seconds[seconds.size() / 2]);
    delete app.m_pMainWnd;
    app.ExitInstance();
    return 0;
}
