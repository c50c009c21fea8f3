#include "src/app/shell/MainFrame.h"

#include "platform/common/ResString.h"
#include "platform/ui/AcceleratorKeys.h"

#include <QGuiApplication>
#include <QScreen>

CMainFrame::CMainFrame() : CWnd(this) { setAttribute(Qt::WA_DeleteOnClose); }

void CMainFrame::LoadFrame(UINT resourceId)
{
    std::string caption = OCResString(resourceId).str();
    SetWindowText(caption.substr(0, caption.find('\n')));
    if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
    m_ipcWindow = new IpcWindow({});
}

bool CMainFrame::PreTranslateMessage(MSG* pMsg) { return OndixACC::TranslateAccelerator(*pMsg); }
