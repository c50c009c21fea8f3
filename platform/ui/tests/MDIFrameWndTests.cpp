/*
 * Checks how the MDI frame passes commands on and answers its window, status bar and exit
 * commands, then how the status bar's panes and the mouse wheel policy behave. In the routing test
 * the handlers of DocumentFrame, MdiFrame and App push a word to the shared g_log, so the order of
 * the words shows who took which command. The tests that build a frame construct an App first, so
 * it outlives the frame. The string table and the wheel policy are singletons, so what a test sets
 * there outlasts it.
 */
#include "QtTestApp.h"

#include "platform/common/ResString.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/MouseWheel.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/core/AfxCommandIds.h"
#include "platform/ui/core/CmdUI.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWheelEvent>

#include <vector>

namespace {

constexpr UINT kDocumentCommand = 9600, kFrameCommand = 9601, kAppCommand = 9602;

std::vector<std::string> g_log;

class DocumentFrame : public QWidget, public CWnd {
public:
    DocumentFrame() : CWnd(this) {}

private:
    void OnDocument() { g_log.push_back("document"); }
    DECLARE_MESSAGE_MAP()
};

// kFrameCommand is mapped here and in MdiFrame, so the log tells which of the two was asked first.
BEGIN_MESSAGE_MAP(DocumentFrame, CWnd)
    ON_COMMAND(kDocumentCommand, &DocumentFrame::OnDocument)
    ON_COMMAND(kFrameCommand, &DocumentFrame::OnDocument)
END_MESSAGE_MAP()

class MdiFrame : public CMDIFrameWnd {
    void OnFrame() { g_log.push_back("frame"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MdiFrame, CMDIFrameWnd)
    ON_COMMAND(kFrameCommand, &MdiFrame::OnFrame)
    ON_COMMAND(kAppCommand, &MdiFrame::OnFrame)
END_MESSAGE_MAP()

class App : public CWinApp {
public:
    App() : CWinApp("MDITest") {}
    bool allowClose = true;
    bool SaveAllModified() override { return allowClose; }

private:
    void OnApp() { g_log.push_back("app"); }
    DECLARE_MESSAGE_MAP()
};

// MdiFrame maps kAppCommand too, which leaves 9603 as the id that App alone handles.
BEGIN_MESSAGE_MAP(App, CWinApp)
    ON_COMMAND(kAppCommand, &App::OnApp)
    ON_COMMAND(9603, &App::OnApp)
END_MESSAGE_MAP()

void Command(CWnd* wnd, UINT id) { wnd->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), CMD_FROM_MENU), 0); }

} // namespace

TEST(CMDIFrameWnd, TheActiveDocumentFrameThenTheFrameThenTheApplication)
{
    g_log.clear();
    App app;
    MdiFrame frame;
    // No document frame is active yet, so the frame takes its own command and 9603 falls through
    // to the application: the log starts with frame, app.
    Command(&frame, kFrameCommand);
    Command(&frame, 9603);
    // The sub-window becomes the owner of the widget, so the test does not delete it.
    auto* document = new DocumentFrame;
    QMdiSubWindow* sub = frame.GetMDIClient()->addSubWindow(document);
    frame.show();
    sub->show();
    frame.GetMDIClient()->setActiveSubWindow(sub);
    ASSERT_EQ(frame.MDIGetActive(), document);
    Command(&frame, kFrameCommand);
    // DocumentFrame has no entry for kAppCommand, so the frame gets it before App does: the last
    // word is frame, not app.
    Command(&frame, kAppCommand);
    EXPECT_EQ(g_log, (std::vector<std::string>{"frame", "app", "document", "frame"}));

    // A sub-window without a window of the framework is no document frame.
    QMdiSubWindow* plain = frame.GetMDIClient()->addSubWindow(new QWidget);
    plain->show();
    frame.GetMDIClient()->setActiveSubWindow(plain);
    EXPECT_EQ(frame.MDIGetActive(), nullptr);
}

TEST(CMDIFrameWnd, WindowCommandsArrangeTheDocumentFrames)
{
    App app;
    MdiFrame frame;
    frame.resize(800, 600);
    frame.show();
    std::vector<QMdiSubWindow*> windows;
    for (int i = 0; i < 2; ++i) {
        windows.push_back(frame.GetMDIClient()->addSubWindow(new QWidget));
        windows.back()->show();
    }
    // The expected sizes come from the viewport, because the area to tile can be smaller than the
    // 800 by 600 frame. If it is 500 high, horizontal tiling gives two rows of full width with
    // tops at 0 and 250.
    QRect area = frame.GetMDIClient()->viewport()->rect();
    Command(&frame, ID_WINDOW_TILE_HORZ);
    EXPECT_EQ(windows[0]->geometry(), QRect(0, 0, area.width(), area.height() / 2));
    EXPECT_EQ(windows[1]->geometry().top(), area.height() / 2);
    Command(&frame, ID_WINDOW_TILE_VERT);
    EXPECT_EQ(windows[0]->geometry(), QRect(0, 0, area.width() / 2, area.height()));
    EXPECT_EQ(windows[1]->geometry().left(), area.width() / 2);
}

TEST(CMDIFrameWnd, TheStatusBarCommandShowsAndChecksTheBar)
{
    App app;
    MdiFrame frame;
    // With no status bar there is nothing to show or hide, so the update leaves the command
    // disabled.
    CCmdUI none(ID_VIEW_STATUS_BAR);
    none.DoUpdate(&frame, true);
    EXPECT_FALSE(none.IsEnabled());

    auto* bar = new CStatusBar(&frame, ID_VIEW_STATUS_BAR);
    frame.setStatusBar(bar);
    Command(&frame, ID_VIEW_STATUS_BAR);
    // The frame is not shown in this test, so isVisible() would be false either way; isHidden()
    // tells whether the bar itself was hidden.
    EXPECT_TRUE(bar->isHidden());
    CCmdUI state(ID_VIEW_STATUS_BAR);
    state.DoUpdate(&frame, true);
    EXPECT_EQ(state.GetCheck(), 0);
    Command(&frame, ID_VIEW_STATUS_BAR);
    state.DoUpdate(&frame, true);
    EXPECT_EQ(state.GetCheck(), 1);
}

TEST(CMDIFrameWnd, ExitClosesTheMainWindowUnlessTheUserCancels)
{
    App app;
    MdiFrame frame;
    app.m_pMainWnd = &frame;
    frame.show();
    // A false answer from SaveAllModified() must stop the exit and leave the window open.
    app.allowClose = false;
    Command(&frame, ID_APP_EXIT);
    EXPECT_TRUE(frame.isVisible());
    app.allowClose = true;
    Command(&frame, ID_APP_EXIT);
    EXPECT_FALSE(frame.isVisible());
    // The frame is declared after the application and so destroyed before it; clearing the pointer
    // keeps the application from holding a dead window.
    app.m_pMainWnd = nullptr;
}

TEST(CStatusBar, PanesByIdAndPromptsWithoutMarks)
{
    OCStringTable::Instance().Install({{AFX_IDS_IDLEMESSAGE, "Ready"}, {9701, "00000"}});
    QWidget parent;
    CStatusBar bar(&parent, ID_VIEW_STATUS_BAR);
    // Having 9701 twice makes the whole call fail; with distinct ids, an id leads to one index.
    const UINT repeated[] = {ID_SEPARATOR, 9701, 9701};
    EXPECT_FALSE(bar.SetIndicators(repeated));
    const UINT ids[] = {ID_SEPARATOR, 9701, 9702};
    ASSERT_TRUE(bar.SetIndicators(ids));
    EXPECT_EQ(bar.GetCount(), 3);
    EXPECT_EQ(bar.CommandToIndex(9702), 2);
    EXPECT_EQ(bar.CommandToIndex(1), -1);
    EXPECT_EQ(bar.GetPaneText(1), ""); // sized by its text, empty until set
    EXPECT_TRUE(bar.SetPaneText(1, "12, 34"));
    EXPECT_EQ(bar.GetPaneText(1), "12, 34");
    // Three panes have the indices 0 to 2, so 3 is refused.
    EXPECT_FALSE(bar.SetPaneText(3, "x"));

    EXPECT_EQ(bar.GetPaneText(0), "Ready");
    // The message takes the place of the idle string in pane 0, without its bars, until it is
    // cleared.
    bar.showMessage("|Click| to zoom in");
    EXPECT_EQ(bar.GetPaneText(0), "Click to zoom in");
    bar.clearMessage();
    EXPECT_EQ(bar.GetPaneText(0), "Ready");
}

TEST(OUIMouseWheel, TheFocusPolicySendsTheWheelToTheFocusWindow)
{
    QWidget window;
    auto* focused = new QLineEdit(&window);
    auto* other = new QWidget(&window);
    window.show();
    window.activateWindow();
    focused->setFocus();
    // Activation and focus can arrive through the event loop, so the test waits before it relies
    // on them.
    ProcessEventsUntil([&] { return focused->hasFocus(); });
    ASSERT_TRUE(focused->hasFocus());

    struct Counter : QObject {
        int wheels = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Wheel) ++wheels;
            // Answering false lets the event go on to the line edit; the filter just counts.
            return false;
        }
    } counter;
    focused->installEventFilter(&counter);
    auto wheel = [&] {
        QWheelEvent event(QPointF(1, 1), other->mapToGlobal(QPointF(1, 1)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // The event is addressed to the other widget, so a count on the focused one proves that it
        // was redirected.
        QApplication::sendEvent(other, &event);
    };
    OUIMouseWheel::Instance().SetPolicy(OUIMouseWheel::kFocusPolicy);
    wheel();
    EXPECT_EQ(counter.wheels, 1);
    OUIMouseWheel::Instance().SetPolicy(OUIMouseWheel::kPointerPolicy);
    wheel();
    EXPECT_EQ(counter.wheels, 1);
    OUIMouseWheel::Instance().SetPolicy(7); // unknown: ignored
    EXPECT_EQ(OUIMouseWheel::Instance().GetPolicy(), OUIMouseWheel::kPointerPolicy);
}
