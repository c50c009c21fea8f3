/*
 * Drives progress through a single bar, through parent and child bars and out to the taskbar,
 * reading back the positions. A child is attached with BeginSubProgress for a number of the
 * parent's steps; its reports then move the parent by a share of that span until EndSubProgress or
 * the child's destruction. The taskbar check swaps in a recording object through a shared
 * instance, which has to be in place before the progress that reports to it.
 */
#include "platform/common/OCProgress.h"
#include "platform/common/OCTaskbarList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A taskbar that takes every state and records the values.
class AcceptingTaskbar : public OCTaskbarList {
public:
    AcceptingTaskbar() { SetInstance(this); }
    // Clearing the instance keeps later progress from calling a destroyed object.
    ~AcceptingTaskbar() override { SetInstance(nullptr); }
    bool SetProgressState(State state) override
    {
        states.push_back(state);
        return true;
    }
    void SetProgressValue(std::int64_t completed, std::int64_t total) override { values.push_back({completed, total}); }
    std::vector<State> states;
    std::vector<std::pair<std::int64_t, std::int64_t>> values;
};

} // namespace

TEST(OCProgress, StepsAdvanceByTheStepAndStopAtTheMaximum)
{
    OCProgress progress;
    progress.SetRange(0, 10, 4, false);
    progress.Step();
    progress.Step();
    EXPECT_EQ(progress.GetPos(), 8);
    // 8 + 4 would be 12, so the position is held at the maximum of 10.
    progress.Step();
    EXPECT_EQ(progress.GetPos(), 10);
    progress.StepBy(100);
    EXPECT_EQ(progress.GetPos(), 10);
    progress.SetPos(50);
    EXPECT_EQ(progress.GetPos(), 10);
}

TEST(OCProgress, RangesBeyondSixteenBitsStayWhole)
{
    OCProgress progress;
    progress.SetRange(0, 100000, 1, false);
    progress.SetPos(70000);
    EXPECT_EQ(progress.GetPos(), 70000);
}

TEST(OCProgress, AChildCountsAsItsSpanOfTheParentsSteps)
{
    OCProgress parent;
    parent.SetRange(0, 100, 2, false);
    parent.SetPos(4);
    OCProgress child;
    // The child gets 5 steps of size 2, which is 10 units of the parent, from position 4 up to 14.
    EXPECT_EQ(parent.BeginSubProgress(&child, 5), &parent);
    // Reports now reach the child through the parent.
    parent.SetRange(0, 100, 1, false);
    parent.SetPos(50);
    EXPECT_EQ(child.GetPos(), 50);
    // Half of the child's range gives 50 * 5 * 2 / 100 = 5, so the parent stands at 9. The old
    // step of 2 still counts, since the new step of 1 went to the child.
    EXPECT_EQ(parent.GetPos(), 4 + 50 * 5 * 2 / 100);
    parent.EndSubProgress(true);
    EXPECT_EQ(parent.GetPos(), 4 + 5 * 2);
}

TEST(OCProgress, AChildRangeOfZeroOrOneDividesByOne)
{
    for (int maximum : {0, 1}) {
        OCProgress parent;
        parent.SetRange(0, 100, 1, false);
        OCProgress child;
        parent.BeginSubProgress(&child, 3);
        child.SetRange(0, maximum, 1, false);
        child.SetPos(maximum);
        // For maximum 0 the division is by 1, giving 0 * 3 / 1 = 0; for maximum 1 it gives 1 * 3 /
        // 1 = 3.
        EXPECT_EQ(parent.GetPos(), maximum * 3) << "maximum " << maximum;
        parent.EndSubProgress(false);
    }
}

TEST(OCProgress, ADestroyedChildCompletesItsSpanInTheParent)
{
    OCProgress parent;
    parent.SetRange(0, 100, 3, false);
    {
        OCProgress child;
        parent.BeginSubProgress(&child, 4);
        child.SetRange(0, 10, 1, false);
        child.SetPos(5);
    }
    // The child stopped at 5 of 10, yet its end fills the whole span: 4 steps of 3 make 12.
    EXPECT_EQ(parent.GetPos(), 12);
    parent.Step(); // reports reach the parent again
    EXPECT_EQ(parent.GetPos(), 15);
}

TEST(OCProgress, PauseAndResumeNestByCounting)
{
    OCProgress progress;
    progress.SetRange(0, 10, 1, false);
    EXPECT_FALSE(progress.Pause(false));
    EXPECT_FALSE(progress.Pause(false));
    // One of the two pauses is still open, so this answers false and the step below is ignored.
    EXPECT_FALSE(progress.Resume(false));
    progress.Step();
    EXPECT_EQ(progress.GetPos(), 0) << "still disabled";
    EXPECT_EQ(progress.GetCurrent(false), nullptr);
    EXPECT_EQ(progress.GetCurrent(true), &progress);
    EXPECT_TRUE(progress.Resume(true));
    progress.Step();
    EXPECT_EQ(progress.GetPos(), 1);
}

TEST(OCProgress, TheTaskbarFollowsOnlyWhenItTakesTheState)
{
    {
        OCProgress refused; // the program's own taskbar service refuses
        refused.SetRange(0, 10, 1, true);
        refused.Step();
    }
    AcceptingTaskbar taskbar;
    {
        OCProgress progress;
        progress.SetRange(0, 200000, 1, true);
        progress.SetPos(150000);
        progress.Finish();
    }
    EXPECT_EQ(taskbar.states, (std::vector{OCTaskbarList::kNormal, OCTaskbarList::kNoProgress}));
    using Value = std::pair<std::int64_t, std::int64_t>;
    // SetRange reports the start, SetPos the new position and Finish the maximum, each with the
    // full 200000 as total.
    EXPECT_EQ(taskbar.values, (std::vector<Value>{{0, 200000}, {150000, 200000}, {200000, 200000}}));
}
