// Which tool the manager hands each input to, and the pressure it smooths.
#include "src/view/toolbase/BaseMt.h"
#include "src/view/toolbase/ToolManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_routed;

// Logs every press, move, release and right press with its command id.
class RoutedTool : public CBaseMt {
public:
    // The handlers below log instead of calling the base, so input sent to these tools starts no
    // drag and tracking does not disturb the routing.
    explicit RoutedTool(int id, bool selection = false) : CBaseMt(id), m_selection(selection) {}
    bool IsSelectionTool() const override { return m_selection; }
    void OnLButtonDown(UINT, CPoint) override { Log("down"); }
    void OnMouseMove(UINT, CPoint) override { Log("move"); }
    void OnLButtonUp(UINT, CPoint) override { Log("up"); }
    void OnRButtonDown(UINT, CPoint) override { Log("right"); }
    void OnDeactivate() override { Log("deactivate"); }
    using CBaseMt::SetMode;

private:
    void Log(const char* what) { g_routed.push_back(std::string(what) + " " + std::to_string(GetCommandId())); }
    bool m_selection;
};

constexpr int kBrush = 11824, kPan = 11822, kText = 11821, kPickup = 11826, kMove = 11837, kLasso = 12620,
              kEraser = 11836;

struct Routing : ::testing::Test {
    CToolManager& manager = CToolManager::Instance();
    // Created anew for each test and handed to the manager in SetUp, which then owns it; the
    // pointer is dead once TearDown has removed the tools.
    RoutedTool* lasso = new RoutedTool(kLasso, true);
    void SetUp() override
    {
        manager.RemoveAllTools();
        for (int id : {kBrush, kPan, kText, kPickup, kMove, kEraser}) manager.AddTool(new RoutedTool(id));
        manager.AddTool(lasso);
        // Only the brush gets an alternate, so the table below can show Alt both with one and
        // without one.
        manager.GetTool(kBrush)->SetAlternateTool(manager.GetTool(kPickup));
        manager.SetEraserTool(manager.GetTool(kEraser));
        g_routed.clear();
    }
    void TearDown() override { manager.RemoveAllTools(); }
    int PressGoesTo()
    {
        // Asks for the tool without sending it any input, so the log and the tools stay untouched.
        CBaseMt* tool = manager.GetInputTool();
        return tool ? tool->GetCommandId() : 0;
    }
};

} // namespace

TEST_F(Routing, SpaceAltAndTheEraserEndChooseTheTool)
{
    struct Case {
        int current;
        bool space;
        bool spacePans;
        UINT keys;
        int pointer;
        int expected;
    };
    const Case cases[] = {
        {kBrush, false, true, 0, CToolManager::kPenTip, kBrush},
        {kBrush, true, true, 0, CToolManager::kPenTip, kPan},
        {kText, true, true, 0, CToolManager::kPenTip, kText},     // Space types over the text tool
        {kBrush, true, false, 0, CToolManager::kPenTip, kBrush},  // a filter dialog keeps Space
        {kBrush, false, true, CToolManager::kAlt, CToolManager::kPenTip, kPickup},
        {kLasso, false, true, CToolManager::kAlt, CToolManager::kPenTip, kLasso}, // no alternate
        {kLasso, false, true, 0, CToolManager::kEraserEnd, kEraser},
    };
    for (const Case& c : cases) {
        // Each row sets all five inputs, so nothing carries over from the row before.
        // SetPointerKind has to come after SelectTool, because a tool switch puts the pen tip
        // back.
        manager.SelectTool(c.current);
        manager.SetSpaceDown(c.space);
        manager.SetSpacePans(c.spacePans);
        manager.SetKeyState(c.keys);
        manager.SetPointerKind(c.pointer);
        EXPECT_EQ(PressGoesTo(), c.expected) << c.current << " space " << c.space << " keys " << c.keys;
    }
    // A tool switch puts the pen tip back.
    manager.SelectTool(kBrush);
    // The last row left the lasso current with the eraser end, so choosing the brush is a real
    // switch and resets the pointer kind.
    EXPECT_EQ(manager.GetPointerKind(), CToolManager::kPenTip);
}

TEST_F(Routing, CtrlOverTheSelectionHandsAClickToTheMoveToolButNotARightClick)
{
    manager.SelectTool(kLasso);
    manager.SetKeyState(CToolManager::kCtrl);
    // Ctrl alone is not enough: the lasso is not in its over-selection mode yet, so this press
    // logs "down 12620".
    manager.OnLButtonDown(0, {1, 1});
    // With mode 3 and Ctrl together the same press goes to 11837, and so do the move and the
    // release. The move tool is then deactivated, since it was only borrowed.
    lasso->SetMode(CToolManager::kOverSelectionMode);
    manager.OnLButtonDown(0, {1, 1});
    manager.OnMouseMove(0, {2, 2});
    manager.OnLButtonUp(0, {3, 3});
    // Ctrl and the mode still hold, yet the right press stays with the lasso.
    manager.OnRButtonDown(0, {3, 3});
    EXPECT_EQ(g_routed, (std::vector<std::string>{"down 12620", "down 11837", "move 11837", "up 11837",
                                                  "deactivate 11837", "right 12620"}));
    // Borrowing the move tool is no switch: the lasso has remained the current tool.
    EXPECT_EQ(manager.GetCurrentToolId(), kLasso);
}

TEST_F(Routing, PressureIsTheMeanOfTheLastTenSamples)
{
    manager.SetMaxPressure(1023);
    std::vector<int> smoothed;
    for (int sample : {0, 500, 600, 0, 700}) {
        manager.AddPressureSample(sample);
        smoothed.push_back(manager.GetSmoothedPressure());
    }
    // The first 0 leaves the record empty. 500 then starts a stroke and fills all ten places, so
    // the mean is 500 at once and not 50. 600 pushes out one of them: (9 * 500 + 600) / 10 = 510.
    // The next 0 clears the record, and 700 fills it again.
    EXPECT_EQ(smoothed, (std::vector<int>{0, 500, 510, 0, 700}));
}

TEST_F(Routing, FeedbackHidesAndShowsInCountedPairs)
{
    EXPECT_EQ(manager.GetFeedbackHideCount(), 1); // nothing current yet
    manager.SelectTool(11838);                    // an id without a tool shows nothing
    EXPECT_EQ(manager.GetFeedbackHideCount(), 1);
    manager.SelectTool(kBrush);
    EXPECT_EQ(manager.GetFeedbackHideCount(), 0) << "the first real tool shows its feedback";
    // From here the count runs 0, 1, 1, 2, 2, 1, 0: a mode 1 hide acts only at 0 and a mode 1 show
    // only at 1, while mode 0 moves the count in each call here.
    manager.HideFeedback(1);
    manager.HideFeedback(1); // already hidden: mode 1 does nothing
    EXPECT_EQ(manager.GetFeedbackHideCount(), 1);
    manager.HideFeedback(0);
    manager.ShowFeedback(1); // hidden twice: mode 1 does nothing
    EXPECT_EQ(manager.GetFeedbackHideCount(), 2);
    manager.ShowFeedback(0);
    manager.ShowFeedback(0);
    EXPECT_FALSE(manager.IsFeedbackHidden());
}

TEST_F(Routing, FlyoutsStartWithTheirDefaultMembersAndRecordTheChoice)
{
    EXPECT_EQ(manager.GetFlyoutMember(12629), 11824);
    EXPECT_EQ(manager.GetFlyoutMember(12614), 12616);
    EXPECT_EQ(manager.GetFlyoutMember(1), 0);
    manager.SetFlyoutMember(12629, 12503);
    EXPECT_EQ(manager.GetFlyoutMember(12629), 12503);
    // Removing the tools puts the default members back rather than leaving the groups empty, so
    // 12629 answers 11824 again and not 0.
    manager.RemoveAllTools();
    EXPECT_EQ(manager.GetFlyoutMember(12629), 11824);
}

TEST_F(Routing, ReleasingSpaceEndsThePanDragItStarted)
{
    manager.SelectTool(kBrush);
    manager.SetSpaceDown(true);
    CBaseMt* pan = manager.GetInputTool();
    ASSERT_EQ(pan, manager.GetTool(kPan));
    // The qualified call bypasses the logging override, which would start no drag and leave
    // nothing to end.
    pan->CBaseMt::OnLButtonDown(0, {5, 5}); // the base's drag
    ASSERT_TRUE(pan->IsTracking());
    // The release itself must end the drag. Input returns to the brush at this point, so the pan
    // tool would otherwise stay in tracking with no mouse release to finish it.
    manager.SetSpaceDown(false);
    EXPECT_FALSE(pan->IsTracking());
    EXPECT_EQ(manager.GetInputTool(), manager.GetTool(kBrush));
}
