/*
 * Tests the switching of tools, the update of fly-out buttons and two context-toolbar helpers. The
 * fixture makes Host the application's main window and empties the tool manager around each test,
 * so option requests and target registrations arrive at Host. Tool and Host append to one shared
 * log, whose order shows how deactivation, activation and the option request follow each other.
 * The last two tests need no main window and work on bar controls directly.
 */
#include "src/view/toolbase/BaseMt.h"
#include "src/view/toolbase/ToolHostFrame.h"
#include "src/view/toolbase/ToolManager.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/bars/XTPControlWidgets.h"
#include "platform/ui/bars/XTPToolBar.h"

#include <QApplication>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

std::vector<std::string> g_log;

class Tool : public CBaseMt {
public:
    using CBaseMt::CBaseMt;
    void OnActivate() override { g_log.push_back("activate " + std::to_string(GetCommandId())); }
    void OnDeactivate() override { g_log.push_back("deactivate " + std::to_string(GetCommandId())); }
};

// A main window that hosts the tools: it records the context-toolbar refreshes.
class Host : public QWidget, public CWnd, public OUIBroadcast, public IToolHostFrame {
public:
    Host() : CWnd(this) {}
    CXTPToolBar* GetContextToolbar() const override { return nullptr; }
    CXTPControl* FindContextToolbarControl(int) const override { return nullptr; }
    void UpdateContextToolbar(CBaseMt* tool, bool) override
    {
        // A null tool is logged as 0, so a request made without a current tool would still show up
        // in the log.
        g_log.push_back("options " + std::to_string(tool ? tool->GetCommandId() : 0));
    }
};

// A target with the update handler of a fly-out member.
class MemberTarget : public CBaseCt {
public:
    // Registration reaches the main window, so a target may be built only after SetUp has put Host
    // in m_pMainWnd.
    MemberTarget() { registered = RegisterWithMainFrame("MEMBERCT", 7); }
    bool registered;

private:
    void OnUpdateMember(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    DECLARE_MESSAGE_MAP()
};

// Only the member's id 12503 has an entry. The fly-out's own id 12629 has none, so an update for
// it succeeds only when it is redirected to the member.
BEGIN_MESSAGE_MAP(MemberTarget, CBaseCt)
    ON_UPDATE_COMMAND_UI(12503, &MemberTarget::OnUpdateMember)
END_MESSAGE_MAP()

struct WithHost : ::testing::Test {
    CWinApp app{"ToolTests"};
    Host host;
    void SetUp() override
    {
        g_log.clear();
        app.m_pMainWnd = &host;
        // The manager is one per process; a tool left over from another test would keep its id and
        // make AddTool refuse the new one.
        CToolManager::Instance().RemoveAllTools();
    }
    void TearDown() override
    {
        CToolManager::Instance().RemoveAllTools();
        app.m_pMainWnd = nullptr;
    }
};

} // namespace

TEST_F(WithHost, SelectingAToolSwitchesAndShowsItsOptions)
{
    CToolManager& manager = CToolManager::Instance();
    // The manager owns the tool after AddTool; this pointer serves only for the comparison below
    // and is dead after TearDown.
    auto* paint = new Tool(11824);
    EXPECT_TRUE(manager.AddTool(paint));
    EXPECT_TRUE(manager.AddTool(new Tool(11823)));
    EXPECT_FALSE(manager.AddTool(new Tool(11824))); // the first tool of an id stays
    EXPECT_EQ(manager.GetTool(11824), paint);
    EXPECT_EQ(manager.GetTool(1), nullptr);

    manager.SelectTool(11824);
    manager.SelectTool(11823);
    manager.SelectTool(11823); // the same tool: only the options are asked for
    manager.SelectTool(0);     // nothing
    // The ruler id differs from the current one, so 11823 is deactivated and recorded as previous.
    // No tool is registered under 225, so nothing activates, and the ruler is exempt from the
    // option request: the log gains a single entry.
    manager.SelectTool(CToolManager::kRulerTool);
    EXPECT_EQ(g_log, (std::vector<std::string>{"activate 11824", "options 11824", "deactivate 11824",
                                               "activate 11823", "options 11823", "options 11823",
                                               "deactivate 11823"}));
    EXPECT_EQ(manager.GetCurrentToolId(), CToolManager::kRulerTool);
    EXPECT_EQ(manager.GetCurrentTool(), nullptr); // not registered
    EXPECT_EQ(manager.GetPreviousToolId(), 11823);
}

TEST_F(WithHost, AFlyoutButtonIsUpdatedByTheMemberItShows)
{
    MemberTarget target;
    ASSERT_TRUE(target.registered);
    // The observer list holds exactly the target just built, which shows that registration went to
    // this host.
    EXPECT_EQ(host.GetObservers().size(), 1u);

    CXTPControlButton flyout;
    flyout.SetID(12629);
    CXTPControlCmdUI state(&flyout);
    // No execute id is set yet, so the request goes out as 12629 and finds no handler.
    EXPECT_FALSE(host.ReflectOnCmdMsg(12629, CN_UPDATE_COMMAND_UI, &state, nullptr, &host));
    flyout.SetExecuteID(12503);
    // The request still names 12629, but the button now carries 12503, so the member's handler
    // runs and checks the button.
    EXPECT_TRUE(host.ReflectOnCmdMsg(12629, CN_UPDATE_COMMAND_UI, &state, nullptr, &host));
    EXPECT_EQ(flyout.GetChecked(), 1);
    flyout.SetExecuteID(0); // 0 or less: the request keeps its own id
    // Clears the check left by the successful update; otherwise the 0 expected below could not
    // show that the handler stayed out.
    flyout.SetChecked(0);
    EXPECT_FALSE(host.ReflectOnCmdMsg(12629, CN_UPDATE_COMMAND_UI, &state, nullptr, &host));
    EXPECT_EQ(flyout.GetChecked(), 0);

    // A request that comes from no bar control keeps its own id.
    CCmdUI menu(12629);
    EXPECT_FALSE(host.ReflectOnCmdMsg(12629, CN_UPDATE_COMMAND_UI, &menu, nullptr, &host));
}

TEST(CBaseMt, CaptionLabelsLoseTheirTooltips)
{
    Tool tool(11824);
    // Of the two ids only 1438 loses its tooltip; 1946 is the counterexample that keeps "tip".
    for (int id : {1438, 1946}) {
        CXTPControlLabel label;
        label.SetTooltip("tip");
        label.SetDescription("description");
        XTPCreateControlRequest request;
        request.nID = id;
        request.pControl = &label;
        tool.InitContextControl(&request);
        EXPECT_EQ(label.GetTooltip(), id == 1438 ? "" : "tip") << id;
    }
    EXPECT_FALSE(tool.CreateContextControl(nullptr));
    EXPECT_EQ(tool.GetAlternateTool(), nullptr);
    EXPECT_FALSE(tool.GetAutoScroll());
}

TEST(SizeComboToContents, WidensOnlyANarrowerCombo)
{
    CXTPControlComboBox combo;
    combo.AddString("Default Workspace");
    combo.AddString("Photo");
    // The expected width is the longest entry in the application font plus 40, computed rather
    // than fixed because fonts differ between machines.
    int needed = QFontMetrics(QApplication::font()).horizontalAdvance("Default Workspace") + 40;
    combo.SetWidth(60);
    SizeComboToContents(&combo);
    EXPECT_EQ(combo.GetWidth(), needed);
    // A combo 100 wider than needed keeps its width, so the helper never shrinks one.
    combo.SetWidth(needed + 100);
    SizeComboToContents(&combo);
    EXPECT_EQ(combo.GetWidth(), needed + 100);
    // A null combo must be accepted; returning without a crash is the whole check.
    SizeComboToContents(nullptr);
}
