#include "QtTestApp.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/core/MessageBoxTypes.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace {

class MainWnd : public QWidget, public CWnd {
public:
    MainWnd() : CWnd(this) { setAttribute(Qt::WA_DeleteOnClose); }
};

class TestApp : public CWinApp {
public:
    explicit TestApp(bool start) : CWinApp("TestApp"), start(start) {}
    bool start;
    bool exited = false;
    std::vector<LONG> idleCounts;
    QPointer<QWidget> window;

    bool InitInstance() override
    {
        if (!start) return false;
        auto* wnd = new MainWnd;
        window = wnd;
        m_pMainWnd = wnd;
        wnd->ShowWindow(m_nCmdShow);
        // The user closes the window a moment after the loop has started.
        QTimer::singleShot(50, wnd, [wnd] { wnd->SendMessage(WM_CLOSE); });
        return true;
    }
    bool OnIdle(LONG count) override
    {
        idleCounts.push_back(count);
        return CWinApp::OnIdle(count);
    }
    int ExitInstance() override
    {
        exited = true;
        return CWinApp::ExitInstance();
    }
};

} // namespace

TEST(CWinApp, ClosingTheMainWindowEndsTheLoopWithCodeZero)
{
    TestApp app(true);
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(AfxWinMain(*qApp), 0);
    EXPECT_TRUE(app.exited);
    EXPECT_TRUE(app.window.isNull());
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(QCoreApplication::applicationName(), "TestApp");
    // While the loop waited, idle rounds ran with rising counts until one answered false.
    EXPECT_EQ(app.idleCounts, (std::vector<LONG>{0, 1}));
}

// A window's timer ticking runs idle rounds (what animates runs there) but not the command-state
// update, which only input, a posted message or a change needs.
TEST(CWinApp, TimerTicksRunIdleRoundsWithoutTheCommandUpdateThatAPostedMessageRuns)
{
    struct App : TestApp {
        App() : TestApp(true) {}
        struct Counts {
            int updates = -1, rounds = -1;
        } settled, beforePost;
        Counts Now() const { return {int(std::count(idleCounts.begin(), idleCounts.end(), 0)), int(idleCounts.size())}; }
        bool InitInstance() override
        {
            auto* wnd = new MainWnd;
            window = wnd;
            m_pMainWnd = wnd;
            wnd->ShowWindow(m_nCmdShow);
            wnd->SetTimer(1, 5);
            QTimer::singleShot(50, wnd, [this] { settled = Now(); });
            QTimer::singleShot(150, wnd, [this, wnd] {
                beforePost = Now();
                wnd->PostMessage(WM_USER + 1, 0, 0);
            });
            QTimer::singleShot(250, wnd, [wnd] { wnd->SendMessage(WM_CLOSE); });
            return true;
        }
    } app;
    EXPECT_EQ(AfxWinMain(*qApp), 0);
    EXPECT_GT(app.beforePost.rounds, app.settled.rounds + 4) << "the ticks run idle rounds";
    EXPECT_EQ(app.beforePost.updates, app.settled.updates) << "the ticks update no command states";
    EXPECT_GT(app.Now().updates, app.beforePost.updates) << "the posted message updates them";
}

TEST(CWinApp, AFailedStartRunsExitInstanceAtOnce)
{
    TestApp app(false);
    EXPECT_EQ(AfxWinMain(*qApp), 0);
    EXPECT_TRUE(app.exited);
    EXPECT_TRUE(app.idleCounts.empty());
}

// The main window closes (as the close-after-start hook closes it) while start-up shows a modal
// dialog over it, which lives on start-up's stack: the dialog ends first, answered as
// cancelled, and the window goes after it without freeing it.
TEST(CWinApp, ClosingTheMainWindowUnderAModalDialogEndsTheDialogFirst)
{
    struct App : CWinApp {
        explicit App(std::function<int(QWidget&)> showModal) : CWinApp("TestApp"), showModal(std::move(showModal)) {}
        std::function<int(QWidget&)> showModal;
        int answer = -1;
        QPointer<QWidget> window;
        bool InitInstance() override
        {
            auto* wnd = new MainWnd;
            window = wnd;
            m_pMainWnd = wnd;
            wnd->ShowWindow(m_nCmdShow);
            QTimer::singleShot(50, wnd, [wnd] { wnd->SendMessage(WM_CLOSE); });
            answer = showModal(*wnd);
            return true;
        }
    };
    const std::vector<std::pair<const char*, std::function<int(QWidget&)>>> cases = {
        {"message box", [](QWidget&) { return AfxMessageBox("The file could not be opened.", MB_OKCANCEL | MB_ICONERROR); }},
        {"dialog", [](QWidget& parent) {
             QDialog dialog(&parent);
             return dialog.exec() == QDialog::Rejected ? IDCANCEL : IDOK;
         }}};
    for (const auto& [name, showModal] : cases) {
        SCOPED_TRACE(name);
        App app(showModal);
        EXPECT_EQ(AfxWinMain(*qApp), 0);
        EXPECT_EQ(app.answer, IDCANCEL);
        EXPECT_TRUE(app.window.isNull());
    }
}
