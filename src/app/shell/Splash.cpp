#include "src/app/shell/Splash.h"

#include "platform/common/OCVersionString.h"
#include "platform/ui/WinApp.h"

#include <QFont>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr UINT IDS_LOADING = 16434; // "Loading %=ProductName% ..."
constexpr UINT_PTR kCloseTimer = 1;
constexpr UINT kShowMs = 750;

bool g_enabled = false;
CSplashWnd* g_current = nullptr;

} // namespace

void EnableSplash(bool enable) { g_enabled = enable; }

void ShowSplash(CWnd* parent)
{
    if (!g_enabled || g_current) return;
    auto* splash = new CSplashWnd(parent ? parent->GetWidget() : nullptr);
    splash->show();
    splash->CenterWindow();
    splash->UpdateWindow();
}

BEGIN_MESSAGE_MAP(CSplashWnd, CWnd)
    ON_WM_TIMER(&CSplashWnd::OnTimer)
END_MESSAGE_MAP()

CSplashWnd::CSplashWnd(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), CWnd(this)
{
    g_current = this;
    // The window's name only: a splash has no caption to show it in.
    SetWindowText(OCVersionString(IDS_LOADING));
    auto* name = new QLabel(QString::fromStdString(OCVersionString("%=ProductName%").str()), this);
    QFont font = name->font();
    font.setPointSize(font.pointSize() * 3);
    font.setBold(true);
    name->setFont(font);
    name->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(48, 32, 48, 32);
    layout->addWidget(name);
    SetTimer(kCloseTimer, kShowMs);
}

CSplashWnd::~CSplashWnd()
{
    if (g_current == this) g_current = nullptr;
}

CSplashWnd* CSplashWnd::Current() { return g_current; }

void CSplashWnd::OnTimer(UINT_PTR)
{
    KillTimer(kCloseTimer);
    DestroyWindow();
    // Repaint what the splash covered at once.
    if (CWnd* main = AfxGetMainWnd()) main->UpdateWindow();
}
