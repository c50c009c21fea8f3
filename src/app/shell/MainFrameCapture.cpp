// The main frame's screen capture: File > Screen Capture's Start and Options, and the captured
// picture opened as a new document.
#include "src/app/shell/MainFrame.h"
#include "src/app/shell/ScreenCapture.h"
#include "src/dialogs/screencapture/SnapgrabOptionsDlg.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/params/DocParams.h"
#include "src/importexport/clipboard/ClipboardBitmap.h"
#include "src/importexport/clipboard/ClipboardHooks.h"
#include "src/util/bitmap/LockedBitmap.h"

void CMainFrame::ArmCaptureHook()
{
    if (!m_screenCapture)
        m_screenCapture = new CScreenCapture(GetWidget(), [this](const QImage& picture) { OpenScreenCapture(picture); });
    m_screenCapture->Arm();
}

bool CMainFrame::IsCaptureArmed() const { return m_screenCapture && m_screenCapture->IsArmed(); }

void CMainFrame::OnScreenCaptureOptions()
{
    if (RunScreenCaptureOptions(GetWidget())) ArmCaptureHook();
}

void CMainFrame::OpenScreenCapture(const QImage& picture)
{
    const Kernel::CPtr<LockedBitmap> bitmap = OpaqueBitmapFromImage(picture);
    if (!bitmap) return;
    QWidget* frame = GetWidget();
    if (frame->isMinimized()) {
        frame->showNormal();
    } else {
        frame->raise();
        frame->activateWindow();
    }
    const bool grey = bitmap->GetBitsPerPixel() == 8;
    const CDocParams params(1, bitmap->Width(), bitmap->Height(), CTavrinDoc::kDefaultResolution,
                            grey ? ColourMode::Greyscale : ColourMode::RGB, 8, 1, 0);
    OpenImageDocument(params, *bitmap, false);
}
