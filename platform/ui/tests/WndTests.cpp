/*
 * Checks that a CWnd over a QWidget delivers sent and posted messages, timers and commands through
 * its message map, and how it handles parents and mouse capture. TestWnd's handlers write to its
 * log, and the tests compare that log with the results SendMessage returns. Posted messages and
 * timers arrive only while the test runs the event loop.
 */
#include "QtTestApp.h"

#include "platform/ui/Wnd.h"
#include "platform/ui/core/CmdUI.h"
#include "platform/ui/core/RegisteredNames.h"

#include <QLineEdit>
#include <QWidget>

#include <vector>

namespace {

constexpr UINT kPing = WM_USER + 1, kSave = 100, kLocked = 101;
// The number is handed out at run time, so it cannot be constexpr like kPing and has a map entry
// of its own kind.
const UINT g_registered = RegisterWindowMessage("Test Window Registered");

class TestWnd : public QWidget, public CWnd {
public:
    TestWnd() : CWnd(this) {}
    std::vector<std::string> log;
    bool locked = true;

private:
    LRESULT OnPing(WPARAM w, LPARAM l)
    {
        log.push_back("ping " + std::to_string(w) + " " + std::to_string(l));
        return LRESULT(w + l);
    }
    LRESULT OnRegistered(WPARAM, LPARAM)
    {
        log.push_back("registered");
        return 7;
    }
    void OnTimer(UINT_PTR id) { log.push_back("timer " + std::to_string(id)); }
    void OnSave() { log.push_back("save"); }
    void OnLocked() { log.push_back("locked ran"); }
    // With locked true this disables kLocked, which keeps OnLocked from running.
    void OnUpdateLocked(CCmdUI* pCmdUI) { pCmdUI->Enable(!locked); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestWnd, CWnd)
    ON_MESSAGE(kPing, &TestWnd::OnPing)
    ON_REGISTERED_MESSAGE(g_registered, &TestWnd::OnRegistered)
    ON_WM_TIMER(&TestWnd::OnTimer)
    ON_COMMAND(kSave, &TestWnd::OnSave)
    ON_COMMAND(kLocked, &TestWnd::OnLocked)
    ON_UPDATE_COMMAND_UI(kLocked, &TestWnd::OnUpdateLocked)
END_MESSAGE_MAP()

} // namespace

TEST(CWnd, SendIsImmediatePostWaitsForTheLoop)
{
    TestWnd wnd;
    EXPECT_EQ(wnd.SendMessage(kPing, 2, 3), 5);
    EXPECT_EQ(wnd.SendMessage(g_registered), 7);
    EXPECT_EQ(wnd.SendMessage(WM_USER + 99), 0); // no handler: the default answer
    wnd.PostMessage(kPing, 4, 5);
    // The two handled sends have logged; the message without a handler and the posted one have
    // not.
    EXPECT_EQ(wnd.log.size(), 2u);
    ProcessEventsUntil([&] { return wnd.log.size() == 3; });
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"ping 2 3", "registered", "ping 4 5"}));
}

TEST(CWnd, MessagesPostedToADestroyedWindowAreDropped)
{
    auto* wnd = new TestWnd;
    wnd->PostMessage(kPing, 1, 1);
    delete wnd;
    QCoreApplication::processEvents(); // must not reach the deleted window
    SUCCEED();
}

TEST(CWnd, TimersArriveByIdAndStopWhenKilled)
{
    TestWnd wnd;
    // Id 0 is refused with the answer 0, while an accepted timer answers its own id.
    EXPECT_EQ(wnd.SetTimer(0, 1), 0u);
    EXPECT_EQ(wnd.SetTimer(7, 1), 7u);
    ProcessEventsUntil([&] { return !wnd.log.empty(); });
    ASSERT_FALSE(wnd.log.empty());
    EXPECT_EQ(wnd.log.front(), "timer 7");
    EXPECT_TRUE(wnd.KillTimer(7));
    EXPECT_FALSE(wnd.KillTimer(7));
    // A 1 ms timer may have ticked several times by now, so the log is emptied before checking
    // that no tick follows.
    wnd.log.clear();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 30);
    EXPECT_TRUE(wnd.log.empty());
}

TEST(CWnd, CommandsRunOnlyWhenEnabled)
{
    TestWnd wnd;
    EXPECT_EQ(wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kSave, CMD_FROM_MENU)), 1);
    // The answer 1 means that the command was taken, whether or not its handler ran, so the log
    // must show the difference. An id without an entry, like 999 below, answers 0.
    EXPECT_EQ(wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kLocked, CMD_FROM_ACCELERATOR)), 1); // taken, not run
    wnd.locked = false;
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kLocked, CMD_FROM_MENU));
    EXPECT_EQ(wnd.SendMessage(WM_COMMAND, MAKEWPARAM(999, 0)), 0);
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"save", "locked ran"}));
}

TEST(CWnd, ChildWidgetsBelongToTheirWindowAndCaptureFollowsTheWindow)
{
    TestWnd outer;
    auto* inner = new TestWnd;
    inner->setParent(&outer);
    auto* edit = new QLineEdit(inner);
    // The edit is no CWnd itself, so the search climbs to the nearest one, which is inner and not
    // outer.
    EXPECT_EQ(CWnd::FromWidget(edit), inner);
    EXPECT_EQ(inner->GetParent(), &outer);
    EXPECT_EQ(outer.GetParent(), nullptr);

    outer.resize(120, 80);
    CRect client;
    outer.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 120, 80));

    EXPECT_EQ(outer.SetCapture(), nullptr);
    // SetCapture() answers the previous holder: null at first, then outer.
    EXPECT_EQ(inner->SetCapture(), &outer);
    EXPECT_EQ(CWnd::GetCapture(), inner);
    // Deleting the holder must clear the capture, or GetCapture() would answer a dead window. Qt
    // also takes inner off its parent's children, so outer does not delete it again.
    delete inner;
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}
