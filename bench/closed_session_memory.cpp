// Resident memory of the running program, offscreen, before, during and after a session on a
// large picture: the program starts without a document, the PNG given is opened, Image >
// Adjust > Negative is chosen twice, Quenvel opens on the layer, renders for a while and is
// accepted, then File > Close All discards every change. Prints the resident memory at start,
// the peak (VmHWM), the peak's growth while Quenvel ran over the layer's bytes, the resident
// memory once the last document closed, and once more after the allocator gave back what it
// keeps free (LUMVEX_MALLOC_INFO names a file for the allocator's own account before that).
#include "bench/ResidentMemory.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/core/AfxCommandIds.h"
#include "platform/ui/dialog/Dialog.h"
#include "src/app/shell/CloseAllDocumentsDlg.h"
#include "src/app/shell/MainFrame.h"
#include "src/app/shell/StudioTabCommands.h"
#include "src/app/shell/TavrinApp.h"
#include "src/commands/file/FileCommandIds.h"
#include "src/commands/image/EffectCommandIds.h"
#include "src/commands/image/ImageCommandIds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/view/childframe/DocumentWindows.h"

#include <QApplication>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

using ResidentMemory::ResetPeak;
using ResidentMemory::StatusBytes;
using ResidentMemory::WaitFor;

// Serves events for ms milliseconds.
void Pump(int ms)
{
    WaitFor([] { return false; }, ms);
}

struct DiscardAll : ICloseAllQuestion {
    int Ask(const std::vector<CTavrinDoc*>&) override { return kNo; }
};

void Command(CTavrinApp& app, UINT id)
{
    app.m_pMainWnd->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), CMD_FROM_MENU), 0);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s picture.png\n", argv[0]);
        return 2;
    }
    QApplication qt(argc, argv);
    CTavrinApp app;
    app.m_arguments = {"Lumvex", "-Regression"};
    if (!app.InitInstance()) return 1;
    DiscardAll discard;
    auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    if (!frame) return 1;
    frame->GetStudioTabs()->SetCloseAllQuestion(&discard);
    Pump(1000);
    const double start = StatusBytes("VmRSS");

    if (!app.GetDocumentWindows()->OpenDocumentFile(argv[1])) return 1;
    Pump(500);
    const double opened = StatusBytes("VmRSS");
    Command(app, ID_IMAGE_ADJUST_NEGATIVE);
    Command(app, ID_IMAGE_ADJUST_NEGATIVE);
    Pump(500);
    const double peakBefore = StatusBytes("VmHWM");
    ResetPeak();
    const double beforeWorkspace = StatusBytes("VmRSS");
    bool accepted = false;
    double workspaceResident = 0;
    CDialog::SetRunHook([&](CDialog& dialog) {
        dialog.resize(1200, 800);
        for (int i = 0; i < 8; ++i) {
            Pump(500);
            workspaceResident = std::max(workspaceResident, StatusBytes("VmRSS"));
        }
        accepted = true;
        dialog.SendMessage(WM_COMMAND, WPARAM(IDOK), 0);
    });
    Command(app, ID_FIX_PHOTO);
    CDialog::SetRunHook({});
    Pump(500);
    const double workspacePeak = StatusBytes("VmHWM");
    const double peak = std::max(peakBefore, workspacePeak);
    const double layerBytes = 6000.0 * 4000 * 4;

    Command(app, ID_FILE_CLOSE_ALL);
    const bool closed = app.GetDocTemplate()->GetDocumentCount() == 0;
    Pump(2000);
    const double after = StatusBytes("VmRSS");
    std::FILE* arenas = std::getenv("LUMVEX_MALLOC_INFO") ? std::fopen(std::getenv("LUMVEX_MALLOC_INFO"), "w") : nullptr;
    if (arenas) {
        malloc_info(0, arenas);
        std::fclose(arenas);
    }
    malloc_trim(0);
    const double trimmed = StatusBytes("VmRSS");

    std::printf("resident at start: %.1f MB\n", start / 1e6);
    std::printf("resident with the picture open: %.1f MB; while Quenvel ran: %.1f MB at most\n", opened / 1e6,
                workspaceResident / 1e6);
    std::printf("peak: %.1f MB\n", peak / 1e6);
    std::printf("Quenvel's peak growth: %.1f MB = %.2f x the 6000 x 4000 layer (goal <= 4)\n",
                (workspacePeak - beforeWorkspace) / 1e6, (workspacePeak - beforeWorkspace) / layerBytes);
    std::printf("resident after the last document closed: %.1f MB (%+.1f MB over the start, goal <= 30)\n",
                after / 1e6, (after - start) / 1e6);
    std::printf("resident after the allocator's trim: %.1f MB\n", trimmed / 1e6);
    if (!accepted || !closed) std::fprintf(stderr, "the workspace did not run or a document stayed open\n");
    delete app.m_pMainWnd;
    app.ExitInstance();
    return accepted && closed ? 0 : 1;
}
