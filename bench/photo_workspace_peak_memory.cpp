// Peak memory of the photo workspace on a large picture in the running program, offscreen: the
// program opens the PNG given, Quenvel opens on its layer, the first two faders of five panels of
// its default stack (Lighting, Curves, HSL, Black and White, Unsharp Mask) are moved to their
// ends one at a time, each followed by three seconds for its renders, and OK applies the result.
// Prints the layer's bytes, the resident memory before Quenvel opened, the peak (VmHWM) after
// OK, and the peak's growth over the layer's bytes.
#include "bench/ResidentMemory.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/core/AfxCommandIds.h"
#include "platform/ui/dialog/Dialog.h"
#include "platform/ui/dialog/SliderCtrl.h"
#include "src/app/shell/TavrinApp.h"
#include "src/commands/image/EffectCommandIds.h"
#include "src/corvane/engine/CvnPlugin.h"
#include "src/corvane/panels/CvnPluginHost.h"
#include "src/corvane/panels/CvnPluginWnd.h"
#include "src/corvane/workspace/CorvaneDlg.h"
#include "src/corvane/workspace/CvnControlDialog.h"
#include "src/corvane/workspace/LoadingProgressDlg.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/view/childframe/DocumentWindows.h"

#include <QApplication>
#include <QKeyEvent>

#include <cstdio>
#include <set>
#include <string>

namespace {

using ResidentMemory::ResetPeak;
using ResidentMemory::StatusBytes;
using ResidentMemory::WaitFor;

// The panels of the default stack whose faders move, and how many of each panel's.
const std::set<std::string> kMovedPanels{"PluginAdjustLighting", "PluginCurvesParametric", "PluginHSL", "PluginBWFilm",
                                         "PluginUnsharpMask"};
constexpr int kSlidersPerPanel = 2;

void Pump(int ms)
{
    WaitFor([] { return false; }, ms);
}

// Presses End on the control, as a keyboard user moves a slider to its end.
void PressEnd(QWidget* control)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(control, &press);
    QApplication::sendEvent(control, &release);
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
    app.m_arguments = {"Lumvex", "-Regression", argv[1]};
    if (!app.InitInstance()) return 1;
    CTavrinDoc* doc = app.GetDocumentWindows()->GetActiveDocument();
    if (!doc) return 1;
    const CSize size = doc->GetActiveLayer()->GetBitmap()->GetSize();
    const double layerBytes = double(size.cx) * size.cy * 4;
    Pump(500);
    const int stepsBefore = GetCommandStack(doc)->UndoSize();

    ResetPeak();
    const double before = StatusBytes("VmRSS");
    int moved = 0;
    CDialog::SetRunHook([&](CDialog& dialog) {
        if (dynamic_cast<OndixCorvane::LoadingProgressDlg*>(&dialog)) return;
        auto* window = dynamic_cast<OndixCorvane::CCorvaneDlg*>(&dialog);
        if (!window) return;
        window->resize(1200, 800);
        Pump(2000);
        for (const auto& host : window->GetControlDialog()->GetHosts()) {
            if (!kMovedPanels.count(host->GetPlugin()->GetClassName())) continue;
            if (host->IsMinimized()) host->OnExpand();
            Pump(200);
            int sliders = 0;
            for (QWidget* control : host->GetPluginWindow()->findChildren<QWidget*>()) {
                if (!dynamic_cast<CSliderCtrl*>(control) || sliders++ >= kSlidersPerPanel) continue;
                PressEnd(control);
                ++moved;
                Pump(3000);
            }
        }
        window->SendMessage(WM_COMMAND, WPARAM(IDOK), 0);
    });
    app.m_pMainWnd->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(ID_FIX_PHOTO), CMD_FROM_MENU), 0);
    CDialog::SetRunHook({});
    Pump(500);
    const double peak = StatusBytes("VmHWM");
    const bool applied = moved > 0 && GetCommandStack(doc)->UndoSize() == stepsBefore + 1;

    std::printf("layer %ld x %ld: %.1f MB\n", long(size.cx), long(size.cy), layerBytes / 1e6);
    std::printf("resident before Quenvel: %.1f MB\n", before / 1e6);
    std::printf("peak after OK: %.1f MB\n", peak / 1e6);
    std::printf("growth: %.1f MB = %.2f x the layer (goal <= 4)\n", (peak - before) / 1e6, (peak - before) / layerBytes);
    if (!applied) std::fprintf(stderr, "no fader moved or OK applied no undo step\n");
    delete app.m_pMainWnd;
    app.ExitInstance();
    return applied ? 0 : 1;
}
