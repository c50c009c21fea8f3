#include "src/app/shell/Splash.h"

#include "platform/common/OCVersionString.h"
#include "platform/ui/WinApp.h"

#include <QEventLoop>
#include <QFont>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {

constexpr UINT IDS_LOADING = 16434; // "Loading %=ProductName% ..."
constexpr UINT_PTR kCloseTimer = 1;
constexpr UINT kShowMs = 750;
// How long start-up waits at most for the window manager to show the splash.
constexpr int kExposeWaitMs = 200;

bool g_enabled = false;
CSplashWnd* g_current = nullptr;

// Ends a loop once its window is exposed; the loop returns after the widget has painted.
class ExposeWatch : public QObject {
public:
    ExposeWatch(QWindow& window, QEventLoop& loop) : m_window(window), m_loop(loop) { window.installEventFilter(this); }

private:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && m_window.isExposed()) m_loop.quit();
        return false;
    }
    QWindow& m_window;
    QEventLoop& m_loop;
};

void WaitUntilExposed(QWidget& splash)
{
    QWindow* window = splash.windowHandle();
    if (!window || window->isExposed()) return;
    QEventLoop loop;
    ExposeWatch watch(*window, loop);
    QTimer::singleShot(kExposeWaitMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

void EnableSplash(bool enable) { g_enabled = enable; }

void ShowSplash(CWnd* parent)
{
    if (!g_enabled || g_current) return;
    auto* splash = new CSplashWnd(parent ? parent->GetWidget() : nullptr);
    splash->show();
    splash->CenterWindow();
    WaitUntilExposed(*splash);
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
