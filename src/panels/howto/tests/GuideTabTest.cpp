// The How To tab over a scratch guide folder: its start page from the machine settings, the
// viewer's links, keys and menu.
#include "src/panels/howto/GuideKeyFilter.h"
#include "src/panels/howto/GuideTabDlg.h"

#include "platform/common/OCMessage.h"
#include "platform/common/OCRegistry.h"
#include "platform/testing/ScratchFolder.h"
#include "platform/ui/core/WinMessages.h"
#include "src/util/registry/RegistryAccess.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Gives each test a guide of two pages and one page beside it. What a viewer from Browser() hands
// over collects in scripts and opened.
struct GuideTabTest : ::testing::Test {
    // Stands first because members are initialised in order of declaration and the paths below are
    // built from it.
    ScratchFolder folder{"guide-tab"};
    std::filesystem::path guide = folder / "guide";
    std::filesystem::path home = guide / "index.html";
    std::filesystem::path outside = folder / "elsewhere" / "page.html";
    std::vector<std::string> scripts;
    std::vector<QUrl> opened;

    GuideTabTest()
    {
        // Both settings places are moved into the scratch folder before InitRegistryAccess runs.
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        OCRegistry::SetMachineFolder(folder / "machine");
        InitRegistryAccess("Lumivex", "16.0");
        // One link of each kind: a script, a guide page, a web address and a local file outside
        // the guide.
        const char* links = "<a href=\"doit:CREATELAYER%20Sky\">Do It For Me</a> <a href=\"second.html\">Next</a> "
                            "<a href=\"https://example.org/\">Web</a> <a href=\"../elsewhere/page.html\">Out</a>";
        Write(home, std::string("<html><body><h1>HOME PAGE</h1>") + links + "</body></html>");
        Write(guide / "second.html", "<html><body><h1>SECOND</h1></body></html>");
        Write(outside, std::string("<html><body>") + links + "</body></html>");
    }
    // The machine folder is shared by the whole process, so it must not go on naming a scratch
    // folder after the test.
    ~GuideTabTest() override { OCRegistry::SetMachineFolder({}); }
    static void Write(const std::filesystem::path& file, const std::string& text)
    {
        // An ofstream does not create missing folders.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    void SetGuidePath(const std::filesystem::path& page)
    {
        Write(folder / "machine" / "Ondix/Lumivex/16.0" / "settings.xml",
              "<registry><key name=\"Misc\"><value name=\"GuidePath\" type=\"string\">" + page.string() +
                  "</value></key></registry>");
        // The constructor's call ran before this file existed.
        InitRegistryAccess("Lumivex", "16.0");
    }
    CHelpBrowser Browser()
    {
        // The viewer is built directly in the caller's variable, as a widget cannot be copied. The
        // lambdas hold the fixture's pointer, so the viewer must not outlive the test.
        return CHelpBrowser(nullptr, [this](const std::string& s) { scripts.push_back(s); },
                            [this](const QUrl& url) { opened.push_back(url); });
    }
    static QUrl Page(const std::filesystem::path& file) { return QUrl::fromLocalFile(QString::fromStdString(file.string())); }
};

// Whether the widget draws any dark (text) pixel.
bool DrawsText(QWidget& widget)
{
    // A grey value below 80 of 255 counts as text, which presumes dark letters on a light page.
    const QImage image = widget.grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 80) return true;
    return false;
}

} // namespace

TEST(GuideKeyFilter, OnlyReloadOpenPrintNewWindowAndBackspaceAreSwallowed)
{
    // Shift+Backspace shows that modifiers do not matter for that key, plain O that they do for
    // the letters. Alt+Left has to pass because the viewer uses it to step back.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool swallowed;
    } cases[] = {
        {Qt::Key_F5, Qt::NoModifier, true},       {Qt::Key_O, Qt::ControlModifier, true},
        {Qt::Key_P, Qt::ControlModifier, true},   {Qt::Key_N, Qt::ControlModifier, true},
        {Qt::Key_Backspace, Qt::NoModifier, true}, {Qt::Key_Backspace, Qt::ShiftModifier, true},
        {Qt::Key_O, Qt::NoModifier, false},       {Qt::Key_C, Qt::ControlModifier, false},
        {Qt::Key_Left, Qt::AltModifier, false},   {Qt::Key_Down, Qt::NoModifier, false},
    };
    for (const auto& c : cases) EXPECT_EQ(GuideKeyFilter::Swallows(c.key, c.modifiers), c.swallowed) << c.key;
}

TEST_F(GuideTabTest, HomeShowsTheGuidePageAndBackAtTheFirstPageStaysThere)
{
    // Built before SetGuidePath, so GoHome takes its empty branch.
    CGuideTabDlg empty([](const QUrl&) {});
    empty.resize(300, 300);
    EXPECT_TRUE(empty.GetBrowser().source().isEmpty()) << "no GuidePath: an empty page";
    EXPECT_FALSE(DrawsText(empty.GetBrowser()));

    SetGuidePath(home);
    CGuideTabDlg tab([](const QUrl&) {});
    tab.resize(300, 300);
    tab.show();
    EXPECT_EQ(tab.GetBrowser().source(), Page(home));
    EXPECT_TRUE(DrawsText(tab.GetBrowser()));
    // The button band takes 28 of the 300, which leaves 272.
    EXPECT_EQ(tab.GetBrowser().geometry(), QRect(0, 28, 300, 272));

    // One page has been shown so far, so there is nothing to step back to.
    tab.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(CGuideTabDlg::kBackId), 0), 0);
    EXPECT_EQ(tab.GetBrowser().source(), Page(home));
    tab.GetBrowser().FollowLink(QUrl("second.html"));
    EXPECT_EQ(tab.GetBrowser().source(), Page(guide / "second.html"));
    tab.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(CGuideTabDlg::kHomeId), 0), 0);
    EXPECT_EQ(tab.GetBrowser().source(), Page(home));
    // Home adds a step to the history instead of clearing it: after index, second, index, Back
    // leads to second.
    tab.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(CGuideTabDlg::kBackId), 0), 0);
    EXPECT_EQ(tab.GetBrowser().source(), Page(guide / "second.html"));
}

TEST_F(GuideTabTest, ScriptsRunOnlyFromGuidePagesAndOtherPlacesOpenOutside)
{
    CHelpBrowser browser = Browser();
    browser.SetGuideFolder(guide);
    browser.setSource(Page(home));
    browser.FollowLink(QUrl("doit:CREATELAYER%20Sky"));
    // The bytes FF and FE never occur in UTF-8, so DecodeScript returns nothing and the list keeps
    // its single entry.
    browser.FollowLink(QUrl("doit:SAVE%FF%FE"));
    EXPECT_EQ(scripts, std::vector<std::string>{"CREATELAYER Sky"}) << "a script that does not decode to text runs nothing";

    browser.FollowLink(QUrl("https://example.org/"));
    // Resolved against guide/index.html this becomes elsewhere/page.html, whose path does not
    // begin with the guide folder.
    browser.FollowLink(QUrl("../elsewhere/page.html"));
    EXPECT_EQ(opened, (std::vector<QUrl>{QUrl("https://example.org/"), Page(outside)}));
    EXPECT_EQ(browser.source(), Page(home)) << "nothing outside the guide folder opens in the tab";

    // Calling setSource directly passes by the check in FollowLink and puts an outside page in the
    // viewer; its script link must leave the count at 1.
    browser.setSource(Page(outside));
    browser.FollowLink(QUrl("doit:CREATELAYER%20Sky"));
    EXPECT_EQ(scripts.size(), 1u);
}

TEST_F(GuideTabTest, TheViewerHasNoMenuAndSwallowsTheFilteredKeysOnly)
{
    CHelpBrowser browser = Browser();
    browser.SetGuideFolder(guide);
    browser.resize(300, 200);
    browser.show();
    browser.setSource(Page(home));
    // Puts a second page in the history; without it a Backspace that did step back would go
    // unnoticed.
    browser.FollowLink(QUrl("second.html"));
    ASSERT_EQ(browser.source(), Page(guide / "second.html"));

    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(10, 10), browser.viewport()->mapToGlobal(QPoint(10, 10)));
    // Sent to the viewport because that is the widget under the mouse in a scrolling view.
    QApplication::sendEvent(browser.viewport(), &menu);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    QTest::keyClick(&browser, Qt::Key_Backspace);
    EXPECT_EQ(browser.source(), Page(guide / "second.html")) << "Backspace steps nowhere";
    // The same step back that Backspace was denied, which proves that there was a page to return
    // to.
    QTest::keyClick(&browser, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(browser.source(), Page(home)) << "other keys reach the viewer";
}

TEST_F(GuideTabTest, ALinkOnTheTabRunsItsScriptThroughTheProgram)
{
    SetGuidePath(home);
    std::vector<std::string> messages;
    // With no document open, the script is answered by a message, and that text shows that the
    // link reached RunDoItScript.
    OCSetMessageHandler([&](OCMessageKind, std::string_view text) { messages.emplace_back(text); });
    CGuideTabDlg tab([](const QUrl&) {});
    tab.GetBrowser().FollowLink(QUrl("doit:CREATELAYER%20Sky"));
    // The handler refers to the local vector, so it is taken off before the test ends.
    OCSetMessageHandler({});
    EXPECT_EQ(messages, std::vector<std::string>{"Please open a document before using 'Do It For Me' links."});
}
