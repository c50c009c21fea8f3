/*
 * Checks command routing through message maps and the state that update handlers give to a user
 * interface item. DerivedTarget's table chains to BaseTarget's, and each command handler appends
 * to one list of calls, so the list shows which table served a command. OnCmdMsg runs a handler or
 * only names its target, while DoUpdate sends an update request and falls back to whether a
 * command handler exists.
 */
#include "platform/ui/core/CmdUI.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The cases around the range: 205 lies inside it, 210 is the first id past it, and kHidden has no
// entry in either table.
constexpr UINT kSave = 100, kPrint = 101, kZoomFirst = 200, kZoomLast = 209, kHidden = 300;

class BaseTarget : public CCmdTarget {
public:
    std::vector<std::string> calls;

protected:
    void OnSave() { calls.push_back("base save"); }
    void OnPrint() { calls.push_back("base print"); }
    // Leaves a check mark that the derived handler never sets, so a test can tell whether this
    // handler ran.
    void OnUpdatePrint(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseTarget, CCmdTarget)
    ON_COMMAND(kSave, &BaseTarget::OnSave)
    ON_COMMAND(kPrint, &BaseTarget::OnPrint)
    ON_UPDATE_COMMAND_UI(kPrint, &BaseTarget::OnUpdatePrint)
END_MESSAGE_MAP()

class DerivedTarget : public BaseTarget {
public:
    bool printEnabled = false;
    // Makes the derived update handler decline the request instead of answering it.
    bool passUpdates = false;

private:
    // Not virtual: it replaces the base handler only because the derived table has its own entry
    // for kSave.
    void OnSave() { calls.push_back("derived save"); }
    void OnZoom(UINT id) { calls.push_back("zoom " + std::to_string(id)); }
    void OnUpdatePrint(CCmdUI* pCmdUI)
    {
        if (passUpdates) {
            pCmdUI->ContinueRouting();
            return;
        }
        pCmdUI->Enable(printEnabled);
        pCmdUI->SetText("Print Now");
    }

    DECLARE_MESSAGE_MAP()
};

// Naming BaseTarget here links the tables. kPrint has no ON_COMMAND entry in this one, so the
// command is served by BaseTarget::OnPrint.
BEGIN_MESSAGE_MAP(DerivedTarget, BaseTarget)
    ON_COMMAND(kSave, &DerivedTarget::OnSave)
    ON_COMMAND_RANGE(kZoomFirst, kZoomLast, &DerivedTarget::OnZoom)
    ON_UPDATE_COMMAND_UI(kPrint, &DerivedTarget::OnUpdatePrint)
END_MESSAGE_MAP()

} // namespace

TEST(CCmdTarget, DerivedTableComesFirstAndBaseTablesStillServe)
{
    DerivedTarget target;
    EXPECT_TRUE(target.OnCmdMsg(kSave, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(target.OnCmdMsg(kPrint, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(target.OnCmdMsg(205, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(target.OnCmdMsg(kZoomLast + 1, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(target.OnCmdMsg(kHidden, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(target.calls, (std::vector<std::string>{"derived save", "base print", "zoom 205"}));
}

TEST(CCmdTarget, HandlerInfoNamesTheTargetWithoutCalling)
{
    DerivedTarget target;
    AFX_CMDHANDLERINFO info;
    // With a handler info passed in, OnCmdMsg fills in the target and leaves the handler uncalled,
    // which makes it usable as a question.
    EXPECT_TRUE(target.OnCmdMsg(kSave, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &target);
    EXPECT_TRUE(target.calls.empty());
}

TEST(CCmdUI, UpdateHandlersSetStateAndUnhandledCommandsAreDisabled)
{
    DerivedTarget target;
    CCmdUI print(kPrint);
    // True means that an update handler answered; the item is disabled because printEnabled starts
    // as false.
    EXPECT_TRUE(print.DoUpdate(&target, true));
    EXPECT_FALSE(print.IsEnabled());
    EXPECT_EQ(print.GetText(), "Print Now");

    // A command with a handler but no update handler is enabled; one without either is not.
    CCmdUI save(kSave), hidden(kHidden);
    // DoUpdate answers false for both items, as neither has an update handler. The second argument
    // asks for items without a command handler to be disabled, and with false they keep their
    // state.
    EXPECT_FALSE(save.DoUpdate(&target, true));
    EXPECT_TRUE(save.IsEnabled());
    EXPECT_FALSE(hidden.DoUpdate(&target, true));
    EXPECT_FALSE(hidden.IsEnabled());
    CCmdUI kept(kHidden);
    kept.DoUpdate(&target, false);
    EXPECT_TRUE(kept.IsEnabled());
}

TEST(CCmdUI, ContinueRoutingPassesTheRequestOn)
{
    DerivedTarget target;
    target.passUpdates = true;
    CCmdUI print(kPrint);
    EXPECT_FALSE(target.OnCmdMsg(kPrint, CN_UPDATE_COMMAND_UI, &print, nullptr));
    // BaseTarget::OnUpdatePrint would have set the check to 1, so 0 shows that it was not tried
    // after the derived handler passed.
    EXPECT_EQ(print.GetCheck(), 0); // the derived handler passed, the search stopped there
}
