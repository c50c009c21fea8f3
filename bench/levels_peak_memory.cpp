// Peak memory of Levels on a large picture in the running program, offscreen: the program
// opens the PNG given, Image > Adjust > Levels is chosen as from the menu, an input black of 50
// is typed, the preview is waited for and drawn, and OK applies it as one undo step. Prints the
// layer's bytes, the resident memory before Levels opened, the peak (VmHWM) after OK, and the
// peak's growth over the layer's bytes.
#include "bench/ResidentMemory.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/core/AfxCommandIds.h"
#include "platform/ui/dialog/Dialog.h"
#include "platform/raster/filters/LevelsParams.h"
#include "src/app/shell/TavrinApp.h"
#include "src/commands/image/ImageCommandIds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/AdjustmentLayer.h"
#include "src/document/layer/Layer.h"
#include "src/filterdialogs/levels/LevelsDialog.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/view/childframe/ChildFrame.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/TavrinView.h"

#include <QApplication>

#include <cstdio>

namespace {

using ResidentMemory::ResetPeak;
using ResidentMemory::StatusBytes;
using ResidentMemory::WaitFor;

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
    CTavrinView* view = app.GetDocumentWindows()->GetActiveFrame()->GetView();
    if (!doc || !view) return 1;
    const CSize size = doc->GetActiveLayer()->GetBitmap()->GetSize();
    const double layerBytes = double(size.cx) * size.cy * 4;
    view->grab();
    WaitFor([] { return false; }, 500);
    const int stepsBefore = GetCommandStack(doc)->UndoSize();
    const DWORD pixelBefore = doc->GetActiveLayer()->GetPixelAt(CPoint(0, 0));

    ResetPeak();
    const double before = StatusBytes("VmRSS");
    bool previewed = false;
    CDialog::SetRunHook([&](CDialog& dialog) {
        dialog.SetDlgItemText(CLevelsDialog::IDC_INPUT_BLACK, "50");
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CLevelsDialog::IDC_INPUT_BLACK, EN_VALUECHANGED),
                           LPARAM(dialog.GetDlgItem(CLevelsDialog::IDC_INPUT_BLACK)));
        previewed = WaitFor(
            [&] {
                const auto* preview = dynamic_cast<CAdjustmentLayer*>(doc->GetTempLayer());
                const auto* params = preview ? dynamic_cast<const CLevelsParams*>(preview->GetParams()) : nullptr;
                return params && !params->IsMuted() && params->m_inputBlack[0] == 50;
            },
            60000);
        view->grab();
        dialog.SendMessage(WM_COMMAND, WPARAM(IDOK), 0);
    });
    app.m_pMainWnd->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(ID_IMAGE_ADJUST_LEVELS), CMD_FROM_MENU), 0);
    CDialog::SetRunHook({});
    view->grab();
    const double peak = StatusBytes("VmHWM");
    const bool applied = GetCommandStack(doc)->UndoSize() == stepsBefore + 1 &&
                         doc->GetActiveLayer()->GetPixelAt(CPoint(0, 0)) != pixelBefore;

    std::printf("layer %ld x %ld: %.1f MB\n", long(size.cx), long(size.cy), layerBytes / 1e6);
    std::printf("resident before Levels: %.1f MB\n", before / 1e6);
    std::printf("peak after OK: %.1f MB\n", peak / 1e6);
    std::printf("growth: %.1f MB = %.2f x the layer (goal <= 4)\n", (peak - before) / 1e6, (peak - before) / layerBytes);
    if (!previewed || !applied) std::fprintf(stderr, "the preview or the applied undo step did not happen\n");
    delete app.m_pMainWnd;
    app.ExitInstance();
    return previewed && applied ? 0 : 1;
}
