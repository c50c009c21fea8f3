/*
 * Tests the path of a key from Qt to a command: the Qt event becomes a Windows-style key message,
 * passes the installed keyboard hooks, is offered to the frame's PreTranslateMessage, and ends in
 * a command handler when an accelerator matches. The fixture sets up one context, with Ctrl+C for
 * copying and B for the brush, and the frame records the messages and commands that reach it. The
 * accelerators are set through free functions and outlast a single test, so the tests that install
 * them also clear them.
 */
#include "QtTestApp.h"

#include "platform/ui/AcceleratorKeys.h"
#include "platform/ui/KeyMessages.h"
#include "platform/ui/KeyboardHook.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/core/VirtualKeys.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

using namespace OndixACC;

namespace {

constexpr int kCopy = 57634, kBrush = 11824, kPageDown = 12924;

class Frame : public QWidget, public CWnd {
public:
    Frame() : CWnd(this) {}
    std::vector<UINT> seen;    // key messages offered to this window
    std::vector<int> commands; // commands that reached it
    std::vector<ACCEL> table;  // the window's own accelerator table

    bool PreTranslateMessage(MSG* pMsg) override
    {
        // Recorded before translation, so the list also holds messages that an accelerator then
        // consumes.
        seen.push_back(pMsg->message);
        return TranslateAccelerator(*pMsg, table);
    }

private:
    void OnCopy() { commands.push_back(kCopy); }
    void OnBrush() { commands.push_back(kBrush); }
    void OnPageDown() { commands.push_back(kPageDown); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Frame, CWnd)
    ON_COMMAND(kCopy, &Frame::OnCopy)
    ON_COMMAND(kBrush, &Frame::OnBrush)
    ON_COMMAND(kPageDown, &Frame::OnPageDown)
END_MESSAGE_MAP()

class Dialog : public QDialog, public CWnd {
public:
    explicit Dialog(QWidget* parent) : QDialog(parent), CWnd(this) {}
};

struct KeyTranslation : ::testing::Test {
    Frame frame;
    QLineEdit* edit = new QLineEdit(&frame);
    QWidget* canvas = new QWidget(&frame);
    ContextList contexts;

    void SetUp() override
    {
        AfxInstallMessagePump();
        std::vector<AcceleratorDef> rows{{kCopy, "EDIT_COPY", kCopy}, {kBrush, "TOOL_PAINTBRUSH", kBrush}};
        rows[0].AddDefaultKey('C', MOD_CONTROL);
        rows[1].AddDefaultKey('B', 0);
        std::vector<SubContextDef> subs;
        subs.emplace_back(1, std::move(rows));
        contexts.push_back(std::make_unique<ContextDef>(1, 0, -1, std::move(subs), std::vector<ShortcutExclusion>{}));
        // The contexts and the frame are handed over by address. Both are members of the fixture,
        // so TearDown clears them while they still exist.
        InitAccelerators(&contexts, &frame);
        SetContext(0);
        canvas->setFocusPolicy(Qt::StrongFocus);
        edit->move(0, 40);
        frame.show();
        frame.activateWindow();
        // Qt gives a widget keyboard focus only while its window is active, so Press relies on
        // this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    }
    void TearDown() override { InitAccelerators(nullptr, nullptr); }

    void Press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        target->setFocus();
        // Sends a press and a release, and with a modifier also that key's own pair: B makes two
        // key events, Ctrl+C four.
        QTest::keyClick(target, key, modifiers);
    }
};

} // namespace

TEST(KeyMessages, QtKeysBecomeVirtualKeys)
{
    EXPECT_EQ(VirtualKeyFromQt(Qt::Key_C, Qt::ControlModifier), 'C');
    // The same Qt key gives different virtual keys: the keypad modifier decides between the
    // keypad's plus and the one on the main block.
    EXPECT_EQ(VirtualKeyFromQt(Qt::Key_Plus, Qt::KeypadModifier), VK_ADD);
    EXPECT_EQ(VirtualKeyFromQt(Qt::Key_Plus, Qt::ShiftModifier), VK_OEM_PLUS);
    // The brace is the shifted character of the bracket key, and a virtual key names the key, not
    // the character.
    EXPECT_EQ(VirtualKeyFromQt(Qt::Key_BraceLeft, Qt::ShiftModifier), VK_OEM_4);
    EXPECT_EQ(VirtualKeyFromQt(Qt::Key_PageUp, Qt::NoModifier), VK_PRIOR);
    EXPECT_EQ(VirtualKeyFromQt(Qt::Key_F6, Qt::NoModifier), VK_F1 + 5);
    EXPECT_EQ(VirtualKeyFromQt(Qt::Key_unknown, Qt::NoModifier), 0);

    QKeyEvent altBack(QEvent::KeyPress, Qt::Key_Backspace, Qt::AltModifier);
    MSG msg;
    ASSERT_TRUE(MakeKeyMessage(altBack, nullptr, msg));
    // Alt held without Ctrl makes a system key message, as on Windows.
    EXPECT_EQ(msg.message, WM_SYSKEYDOWN);
    EXPECT_EQ(msg.wParam, WPARAM(VK_BACK));
    EXPECT_EQ(msg.modifiers, MK_KEY_ALT);
    QKeyEvent del(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    ASSERT_TRUE(MakeKeyMessage(del, nullptr, msg));
    EXPECT_EQ(msg.message, WM_KEYUP);
    EXPECT_NE(msg.lParam & (1 << 24), 0); // extended key
}

TEST_F(KeyTranslation, ShortcutsInTheWindowBecomeCommands)
{
    Press(canvas, Qt::Key_C, Qt::ControlModifier);
    Press(canvas, Qt::Key_B);
    Press(canvas, Qt::Key_X);
    EXPECT_EQ(frame.commands, (std::vector<int>{kCopy, kBrush}));
    // Every press and release was offered to the frame, Ctrl's own included.
    EXPECT_EQ(frame.seen.size(), 8u);
}

TEST_F(KeyTranslation, TheWindowsOwnTableRunsOnlyCommandsTheContextHasNoRowFor)
{
    // Page Down has no row: the table runs it. B's row and Ctrl+C's row keep their keys: the
    // table's other keys for those commands do nothing.
    frame.table = {{FVIRTKEY, VK_NEXT, WORD(kPageDown)}, {FVIRTKEY, 'Z', WORD(kBrush)}, {FVIRTKEY | FCONTROL, 'C', WORD(kCopy)}};
    Press(canvas, Qt::Key_PageDown);
    // The table's entry for Page Down does not ask for Shift, so this press must not match it.
    Press(canvas, Qt::Key_PageDown, Qt::ShiftModifier);
    Press(canvas, Qt::Key_Z);
    Press(canvas, Qt::Key_C, Qt::ControlModifier);
    // Page Down ran once. Z did nothing, since the brush has a row of its own, and Ctrl+C ran once
    // through its row, not a second time through the table.
    EXPECT_EQ(frame.commands, (std::vector<int>{kPageDown, kCopy}));
}

TEST_F(KeyTranslation, TextFieldsKeepPlainKeys)
{
    Press(edit, Qt::Key_B);
    Press(edit, Qt::Key_C, Qt::ControlModifier);
    // The unmodified B is typed, in lower case without Shift, instead of choosing the brush.
    // Ctrl+C still becomes the command.
    EXPECT_EQ(edit->text(), "b");
    EXPECT_EQ(frame.commands, std::vector<int>{kCopy});
}

TEST(KeyTranslationTarget, ADestroyedWindowNoLongerReceivesCommands)
{
    auto* frame = new Frame;
    ContextList none;
    InitAccelerators(&none, frame);
    delete frame;
    EXPECT_EQ(GetAcceleratorWindow(), nullptr);
    EXPECT_FALSE(TranslateAccelerator(MSG{nullptr, WM_KEYDOWN, 'C', 0, MK_KEY_CONTROL}));
    // The context list is a local variable, so its address is withdrawn before it goes out of
    // scope.
    InitAccelerators(nullptr, nullptr);
}

TEST_F(KeyTranslation, DialogsKeepTheirKeysAndExemptPartsAreSkipped)
{
    Dialog dialog(&frame);
    auto* field = new QWidget(&dialog);
    field->setFocusPolicy(Qt::StrongFocus);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // Drops what the frame saw earlier, so the check below covers the key pressed in the dialog
    // alone.
    frame.seen.clear();
    Press(field, Qt::Key_B);
    EXPECT_TRUE(frame.seen.empty());

    auto* panel = new Dialog(&frame); // a child dialog inside the window, such as an option bar
    // As a plain widget the panel is embedded in the frame and not a window of its own, so its
    // keys belong to the frame's window. The flag is set before show because changing it hides a
    // widget.
    panel->setWindowFlags(Qt::Widget);
    auto* control = new QWidget(panel);
    control->setFocusPolicy(Qt::StrongFocus);
    dialog.close();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    panel->show();
    ExemptDialog(panel);
    Press(control, Qt::Key_B);
    UnexemptDialog(panel);
    Press(control, Qt::Key_C, Qt::ControlModifier);
    // B was pressed while the panel was exempt and Ctrl+C afterwards. Using different keys lets
    // one list show that the first was skipped and the second translated.
    EXPECT_EQ(frame.commands, std::vector<int>{kCopy});
}

TEST_F(KeyTranslation, ADialogThatIsNoProgramWindowKeepsEveryKeyForItsFields)
{
    // A modal one, as a file dialog or a message box is, and a modeless one.
    for (Qt::WindowModality modality : {Qt::ApplicationModal, Qt::NonModal}) {
        SCOPED_TRACE(modality);
        // A bare QDialog, unlike the Dialog class above, has no CWnd part.
        QDialog dialog(&frame);
        dialog.setWindowModality(modality);
        auto* name = new QLineEdit("picture", &dialog);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QApplication::setActiveWindow(&dialog);
        name->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), name);
        frame.seen.clear();
        Press(name, Qt::Key_A, Qt::ControlModifier);
        Press(name, Qt::Key_C, Qt::ControlModifier);
        Press(name, Qt::Key_Delete);
        // Ctrl+A selected the text and Delete removed it, so the field received both. Without the
        // selection, Delete at the end of the text would have changed nothing.
        EXPECT_EQ(name->text(), "");
        EXPECT_TRUE(frame.seen.empty());
        EXPECT_TRUE(frame.commands.empty());
    }
}

namespace {

// What the two test hooks saw: (hook, virtual key, key released, Ctrl held).
struct HookCall {
    int hook;
    int key;
    bool released;
    bool ctrl;
    bool operator==(const HookCall&) const = default;
};
std::vector<HookCall> g_hookCalls;
// Global because a hook is a plain function without data of its own, yet needs its handle to pass
// a key on.
HHOOK g_first = nullptr, g_second = nullptr;

HookCall Record(int hook, WPARAM key, LPARAM flags)
{
    // The release flag is tested in the high word of the flags, and a negative key state means the
    // key is down.
    return {hook, int(key), (HIWORD(DWORD(flags)) & KF_UP) != 0, GetKeyState(VK_CONTROL) < 0};
}

// Passes every key on.
LRESULT FirstHook(int code, WPARAM key, LPARAM flags)
{
    g_hookCalls.push_back(Record(1, key, flags));
    return CallNextHookEx(g_first, code, key, flags);
}

// Swallows B; passes the rest on.
LRESULT SecondHook(int code, WPARAM key, LPARAM flags)
{
    g_hookCalls.push_back(Record(2, key, flags));
    // A result other than zero swallows the key. Since this hook does not call the next one for B,
    // the first hook never sees it while this one is installed.
    return key == 'B' ? 1 : CallNextHookEx(g_second, code, key, flags);
}

} // namespace

TEST_F(KeyTranslation, KeyboardHooksSeeKeysFirstAndCanSwallowThem)
{
    EXPECT_EQ(SetWindowsHookEx(3, FirstHook), nullptr); // only the keyboard hook exists
    g_first = SetWindowsHookEx(WH_KEYBOARD, FirstHook);
    // Installed last, so called first.
    g_second = SetWindowsHookEx(WH_KEYBOARD, SecondHook);
    g_hookCalls.clear();

    Press(canvas, Qt::Key_B);
    Press(canvas, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(UnhookWindowsHookEx(g_second));
    // The handle was already removed, so a second removal fails.
    EXPECT_FALSE(UnhookWindowsHookEx(g_second));
    Press(canvas, Qt::Key_X);
    EXPECT_TRUE(UnhookWindowsHookEx(g_first));

    // B's press and release stop at the newest hook and never reach the window; Ctrl+C is
    // seen by both hooks (Ctrl itself too), then translated as usual.
    const std::vector<HookCall> expected{
        {2, 'B', false, false}, {2, 'B', true, false},
        {2, VK_CONTROL, false, true}, {1, VK_CONTROL, false, true},
        {2, 'C', false, true}, {1, 'C', false, true},
        {2, 'C', true, true}, {1, 'C', true, true},
        {2, VK_CONTROL, true, false}, {1, VK_CONTROL, true, false},
        {1, 'X', false, false}, {1, 'X', true, false}};
    // Twelve calls: two for B, eight for Ctrl+C and two for X, which comes after the second hook
    // is gone. Ctrl counts as held during its own press and as free during its own release, so the
    // key state has to be updated before the hooks run.
    EXPECT_EQ(g_hookCalls, expected);
    EXPECT_EQ(frame.commands, std::vector<int>{kCopy});
}
