/*
 * Checks how the main window loads, places itself, routes commands and shortcuts, and stores its
 * state on closing. The tests share the fixture's frame, application object, log and user
 * settings. Settings that affect the start are written before Load, and a test that starts twice
 * deletes the first frame in between. Test targets add a line to the log when a command or hint
 * reaches them, so the order of the expected strings is the order of the routing.
 */
#include "FrameFixture.h"

#include "platform/ui/core/Accelerators.h"
#include "platform/ui/core/VirtualKeys.h"
#include "platform/win/Debug.h"
#include "src/app/shell/AcceleratorContexts.h"
#include "src/commands/view/ViewCommandIds.h"
#include "src/tools/ToolCommandIds.h"
#include "platform/ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// Targets created in one order and listed in another.
CommandTargetRegistry Targets()
{
    CommandTargetRegistry targets;
    // Position 3 is added before position 2, so the order of creation and the order of the list
    // differ and a test can tell which one is followed.
    const std::pair<int, const char*> created[] = {{0, "view"}, {1, "image"}, {3, "styles"}, {2, "layer"}};
    // The lambda keeps only the pointer to the name. That is enough, since the names are string
    // literals and live as long as the program.
    for (const auto& [position, name] : created)
        targets.Add(position, [text = name](CXTPMDIFrameWnd&) { return std::make_unique<TestTarget>(text); });
    return targets;
}

// Builds the message by hand, with the modifier keys stored in it, so a test does not depend on
// the real keyboard. The 1 in lParam is a repeat count of one.
MSG KeyDown(CWnd* wnd, int virtualKey, BYTE modifiers = 0)
{
    MSG msg;
    msg.hwnd = wnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = WPARAM(virtualKey);
    msg.lParam = 1;
    msg.modifiers = modifiers;
    return msg;
}

// Takes the crop tool's command, whose key is C.
class CropTarget : public TestTarget {
public:
    CropTarget() : TestTarget("crop") {}

private:
    void OnCrop() { Log().push_back("crop"); }
    DECLARE_MESSAGE_MAP()
};

// Commands without an entry here go on to the map of TestTarget.
BEGIN_MESSAGE_MAP(CropTarget, TestTarget)
    ON_COMMAND(ID_TOOL_CROP, &CropTarget::OnCrop)
END_MESSAGE_MAP()

} // namespace

// The shared command is logged by the target and not by the application as well: once an observer
// has taken a command, it goes no further. The target is created after Load because it needs a
// main frame to attach to.
TEST_F(FrameTest, ObserversGetACommandBeforeTheFramework)
{
    Load();
    TestTarget target("target");
    Command(TestApp::kSharedCommand);
    Command(TestApp::kAppCommand);
    EXPECT_EQ(Log(), (std::vector<std::string>{"target 9401", "app 9400"}));

    // Update requests go the same way.
    CCmdUI state(TestApp::kSharedCommand);
    state.DoUpdate(frame, true);
    EXPECT_EQ(state.GetCheck(), 1);
}

TEST_F(FrameTest, ATargetWithoutAMainFrameReportsIt)
{
    std::string reported;
    // The sink writes into a local string, so it must be removed before the test ends. The orphan
    // has its own block, so its whole life falls within the time the sink is set.
    SetDebugOutputSink([&](std::string_view text) { reported += text; });
    { TestTarget orphan("orphan"); }
    SetDebugOutputSink(nullptr);
    EXPECT_NE(reported.find("Tavrin: Verify failed at TESTCT(1)"), std::string::npos);
}

TEST_F(FrameTest, HintsReachTheTargetsLastListedFirstAndTheSelectionToolIsSelected)
{
    Load();
    frame->CreateCommandTargets(Targets());
    frame->NotifyCommandTargets(nullptr, 9, nullptr);
    // Hints run from the highest position down: 3 is styles, 2 layer, 1 image and 0 view. By order
    // of creation, layer would have come first.
    EXPECT_EQ(Log(), (std::vector<std::string>{"styles hint 9", "layer hint 9", "image hint 9", "view hint 9"}));
    EXPECT_EQ(frame->GetCommandTargets().size(), 4u);
    EXPECT_EQ(CToolManager::Instance().GetCurrentToolId(), ID_TOOL_STANDARD_SELECTION);
}

TEST_F(FrameTest, AShortcutForbiddenInTheCurrentContextDoesNothing)
{
    Load();
    InitAcceleratorContexts();
    CropTarget target;
    // The virtual key code of a letter is its capital character, so 'C' can be passed directly.
    MSG msg = KeyDown(frame, 'C');
    EXPECT_TRUE(frame->PreTranslateMessage(&msg));
    EXPECT_EQ(Log(), std::vector<std::string>{"crop"});

    // While text is edited, keys without Ctrl or Alt are typing.
    OndixACC::GetCurrentContext()->m_textEditing = true;
    // False means the key was not used as a shortcut and is left for the text. The log still holds
    // a single "crop" at the end.
    EXPECT_FALSE(frame->PreTranslateMessage(&msg));
    MSG space = KeyDown(frame, VK_SPACE, MK_KEY_CONTROL);
    // Editing is switched off before Space is tried, so it is not the editing state that refuses
    // the key.
    OndixACC::GetCurrentContext()->m_textEditing = false;
    EXPECT_FALSE(frame->PreTranslateMessage(&space)); // Space is never a shortcut
    EXPECT_EQ(Log(), std::vector<std::string>{"crop"});
    // The accelerator state is reached through OndixACC and not through the frame, so it is reset
    // here and does not carry over into other tests.
    OndixACC::InitAccelerators(nullptr, nullptr);
}

TEST_F(FrameTest, TheSavedPlacementIsReadOnlyWhenItHas44Bytes)
{
    WINDOWPLACEMENT saved;
    saved.showCmd = SW_SHOWMAXIMIZED;
    // CRect takes edges and QRect takes a size: 840 - 40 and 630 - 30 give the 800 by 600 expected
    // below.
    saved.rcNormalPosition = CRect(40, 30, 840, 630);
    std::vector<BYTE> bytes = PackWindowPlacement(saved);
    ASSERT_EQ(bytes.size(), kWindowPlacementSize);
    User()->Set("", "MainWindow", bytes);
    Load();
    EXPECT_EQ(frame->geometry(), QRect(40, 30, 800, 600));
    EXPECT_EQ(app.m_nCmdShow, SW_SHOWMAXIMIZED);
    delete frame.data();

    // One byte more and the value is not a placement: the work area is used.
    bytes.push_back(0);
    // Stored after the first frame is deleted, so nothing that frame does on its way out can
    // replace the value.
    User()->Set("", "MainWindow", bytes);
    // The first start left this maximised. Set back to normal, it shows whether the maximised
    // state in the overlong value was read.
    app.m_nCmdShow = SW_SHOWNORMAL;
    Load();
    QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(frame->geometry(), QRect(0, 0, work.width(), work.height()));
    EXPECT_EQ(app.m_nCmdShow, SW_SHOWNORMAL);
}

// Start-up shows its splash over the frame's place before the long part of the loading.
TEST_F(FrameTest, TheFrameIsPlacedBeforeItsBarsAndPanesAreBuilt)
{
    WINDOWPLACEMENT saved;
    saved.showCmd = SW_SHOWNORMAL;
    saved.rcNormalPosition = CRect(40, 30, 840, 630);
    User()->Set("", "MainWindow", PackWindowPlacement(saved));
    frame = new CMainFrame;
    QRect placedAt;
    // Starts as true, so the test also fails if LoadFrame never calls back.
    bool builtThen = true;
    ASSERT_TRUE(frame->LoadFrame(128, [&] {
        placedAt = frame->geometry();
        builtThen = frame->GetCommandBars() || frame->GetStudioTabs();
    }));
    // This test loads the frame itself to pass the callback, so it also has to register it as the
    // main window.
    app.m_pMainWnd = frame;
    EXPECT_EQ(placedAt, QRect(40, 30, 800, 600));
    EXPECT_FALSE(builtThen);
    EXPECT_NE(frame->GetCommandBars(), nullptr);
    EXPECT_NE(frame->GetStudioTabs(), nullptr);
}

TEST_F(FrameTest, AnUnusablePlacementIsPlacedAsOnAFirstStart)
{
    QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        UINT showCmd;
        CRect rect;
    };
    // Each case must fall back to the work area. In the last, the width is 2000000000 + 2000000000
    // = 4000000000, above the 32-bit signed limit of 2147483647, so a plain int subtraction would
    // overflow.
    const Case cases[] = {
        {SW_SHOWNORMAL, CRect(0, 0, 2000000000, 2000000000)}, // would need a huge window
        {SW_SHOWNORMAL, CRect(-90000, -90000, -89000, -89000)}, // off every screen
        {SW_SHOWNORMAL, CRect(100, 100, 50, 50)},               // inside out
        {SW_SHOWNORMAL, CRect(-2000000000, 0, 2000000000, 100)}, // wider than 32 bits can say
    };
    for (const Case& c : cases) {
        WINDOWPLACEMENT saved;
        saved.showCmd = c.showCmd;
        saved.rcNormalPosition = c.rect;
        User()->Set("", "MainWindow", PackWindowPlacement(saved));
        Load();
        // The left edge differs in each case, so printing it tells which one failed.
        EXPECT_EQ(frame->geometry(), QRect(0, 0, work.width(), work.height())) << c.rect.left;
        delete frame.data();
    }

    // A stored hide command does not start the program hidden.
    WINDOWPLACEMENT hidden;
    hidden.showCmd = SW_HIDE;
    hidden.rcNormalPosition = CRect(10, 10, 400, 300);
    User()->Set("", "MainWindow", PackWindowPlacement(hidden));
    // Set to another value first, so that the normal state found afterwards must come from
    // loading. The stored rectangle is still used: 400 - 10 by 300 - 10.
    app.m_nCmdShow = SW_SHOWMAXIMIZED;
    Load();
    EXPECT_EQ(app.m_nCmdShow, SW_SHOWNORMAL);
    EXPECT_EQ(frame->geometry(), QRect(10, 10, 390, 290));
}

TEST_F(FrameTest, ClosingWhileMinimisedOpensMaximisedNextTime)
{
    Load();
    frame->showMinimized();
    ASSERT_TRUE(frame->isMinimized());
    frame->close();
    std::optional<WINDOWPLACEMENT> stored = ReadMainWindowPlacement(User());
    ASSERT_TRUE(stored.has_value());
    // The minimised state is not stored as it is, so the next start does not open minimised.
    EXPECT_EQ(stored->showCmd, UINT(SW_SHOWMAXIMIZED));
}

TEST_F(FrameTest, ACancelledCloseSavesNothing)
{
    Load();
    frame->show();
    app.allowClose = false; // the user cancels saving a document
    frame->SendMessage(WM_CLOSE);
    EXPECT_TRUE(frame->isVisible());
    std::vector<BYTE> value;
    EXPECT_FALSE(User()->Get("", "MainWindow", value));
    EXPECT_TRUE(User()->GetKeyList("").empty()); // no bar layout either

    // The same message now closes the window and stores both values, so it was the refusal that
    // kept them from being saved before.
    app.allowClose = true;
    frame->SendMessage(WM_CLOSE);
    EXPECT_TRUE(User()->Get("", "MainWindow", value));
    EXPECT_EQ(value.size(), kWindowPlacementSize);
    EXPECT_FALSE(User()->GetKeyList("").empty());
}

TEST_F(FrameTest, TheWorkspaceIndexIsKeptAcrossStarts)
{
    Load();
    EXPECT_EQ(frame->GetWorkspaceIndex(), -1); // nothing stored, no profile listed
    delete frame.data();
    // Deleting the frame writes the index. The default of 7 differs from -1, so reading -1 proves
    // that a value was stored.
    EXPECT_EQ(User()->GetInt("Settings", "DockStudioID", 7), -1);
    User()->Set("Settings", "DockStudioID", DWORD(2));
    Load();
    EXPECT_EQ(frame->GetWorkspaceIndex(), 2);
}

TEST_F(FrameTest, FullScreenHidesTheCaptionAndMenuAndComesBack)
{
    Load();
    // Maximised first, so that leaving full screen has a state to return to other than the normal
    // one.
    frame->showMaximized();
    Command(ID_FULL_SCREEN);
    EXPECT_TRUE(frame->IsFullScreen());
    EXPECT_TRUE(frame->isFullScreen());
    EXPECT_TRUE(frame->menuWidget()->isHidden());
    Command(ID_FULL_SCREEN);
    EXPECT_FALSE(frame->IsFullScreen());
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_FALSE(frame->menuWidget()->isHidden());
}

TEST_F(FrameTest, TheSessionEndsOnlyWithoutAModalDialog)
{
    // Counts the message instead of showing it, so the test does not wait for an answer.
    struct QuietFrame : CMainFrame {
        int messages = 0;
        void ShowSessionBlockedMessage() override { ++messages; }
    };
    auto* quiet = new QuietFrame;
    frame = quiet;
    ASSERT_TRUE(quiet->LoadFrame(128));
    EXPECT_TRUE(quiet->OnQueryEndSession());

    QWidget dialog;
    // Qt applies the modality when a window is shown, so it has to be set before show. Only the
    // refused call adds a message; the allowed one before it adds none.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    EXPECT_FALSE(quiet->OnQueryEndSession());
    EXPECT_FALSE(quiet->IsSessionEndAllowed());
    EXPECT_EQ(quiet->messages, 1);
}

TEST_F(FrameTest, CommandsThatDoNothingKeepTheirStates)
{
    Load();
    CCmdUI keep(ID_KEEP_ENABLED), disabled(ID_ALWAYS_DISABLED);
    // As in MFC, true asks for a command without a handler to be disabled, so the first command
    // stays enabled only because something handles it.
    keep.DoUpdate(frame, true);
    disabled.DoUpdate(frame, true);
    EXPECT_TRUE(keep.IsEnabled());
    EXPECT_FALSE(disabled.IsEnabled());
}
