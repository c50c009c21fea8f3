// The modify commands: their amounts, the dialogs they ask through, invert, grow and similar.
#include "src/commands/selection/commands/tests/SelectionTestDoc.h"

#include "src/commands/selection/commands/ModifySelectionCmds.h"
#include "src/commands/selection/commands/SelectionCommandHooks.h"
#include "src/document/layer/Layer.h"

#include <climits>
#include <functional>

namespace {

struct ModifyTest : SelectionTest {
    // The dialog hooks outlive a test, so they are put back to their defaults before the next one
    // runs.
    ~ModifyTest() override { GetSelectionCommandHooks() = SelectionCommandHooks(); }
    // A replayed step: no dialog.
    static CCmd* Quiet(CCmd* command)
    {
        command->SetInteractive(false);
        return command;
    }
};

} // namespace

TEST_F(ModifyTest, ContractingPastHalfTheWidthEmptiesTheSelectionAndIsDone)
{
    // The square is 20 wide. Contracting by 4 takes 4 from each side and leaves 14 to 26, which is
    // 12 wide; contracting that by 11 passes the half width of 6 and leaves nothing. Emptying the
    // selection is a Done step, but expanding the empty selection afterwards is NothingDone.
    Select(CRect(10, 10, 30, 30));
    EXPECT_EQ(Execute(Quiet(new CContractSelectionCmd(4))), CmdResult::Done);
    EXPECT_EQ(Bounds(), CRect(14, 14, 26, 26));
    EXPECT_EQ(Execute(Quiet(new CContractSelectionCmd(11))), CmdResult::Done);
    EXPECT_TRUE(doc.GetSelectionRegion()->IsEmpty());
    EXPECT_EQ(Execute(Quiet(new CExpandSelectionCmd(3))), CmdResult::NothingDone);
}

TEST_F(ModifyTest, TheDialogStartsAtItsOwnValueAndAReplayUsesTheStoredOne)
{
    Select(CRect(10, 10, 30, 30));
    NumPixelsRequest seen;
    GetSelectionCommandHooks().numPixelsDialog = [&](NumPixelsRequest& request) {
        // Keeps a copy of what the dialog was offered, then cancels.
        seen = request;
        return false;
    };
    // The dialog opens at 128 although the command was built with 127, and the contract dialog at
    // 5 although its command holds 1: a constructor's amount does not become the dialog's starting
    // value.
    EXPECT_EQ(Execute(new CThresholdSelectionCmd(127)), CmdResult::Cancelled);
    EXPECT_EQ(seen.value, 128);
    EXPECT_EQ(seen.maximum, 255);
    EXPECT_EQ(seen.title, "Threshold Selection");
    EXPECT_EQ(seen.valueLabel, "Threshold:");
    EXPECT_EQ(Execute(new CContractSelectionCmd(1)), CmdResult::Cancelled);
    EXPECT_EQ(seen.value, 5);

    GetSelectionCommandHooks().numPixelsDialog = [](NumPixelsRequest& request) {
        request.value = 2;
        return true;
    };
    // The dialog's 2 wins over the constructor's 1: 10 to 30 becomes 12 to 28, where 1 would have
    // given 11 to 29.
    EXPECT_EQ(Execute(new CContractSelectionCmd(1)), CmdResult::Done);
    EXPECT_EQ(Bounds(), CRect(12, 12, 28, 28));

    // A replayed threshold keeps its level: a soft edge at 100 of 255 goes below 127.
    doc.GetSelectionRegion()->FillValue(nullptr, 100);
    EXPECT_EQ(Execute(Quiet(new CThresholdSelectionCmd(127))), CmdResult::Done);
    EXPECT_TRUE(doc.GetSelectionRegion()->IsEmpty());
}

TEST_F(ModifyTest, ModifyWithNothingToDoStillTakesAStep)
{
    Select(CRect(10, 10, 30, 30));
    const int steps = Steps();
    // With all three amounts zero the mask stays the same, but the command reports Done and takes
    // an undo step.
    EXPECT_EQ(Execute(Quiet(new ModifySelectionCmd(0, 0, 0))), CmdResult::Done);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(Bounds(), CRect(10, 10, 30, 30));
    // The third amount alone expands: 2 pixels on each side turn 10 to 30 into 8 to 32.
    EXPECT_EQ(Execute(Quiet(new ModifySelectionCmd(0, 0, 2))), CmdResult::Done);
    EXPECT_EQ(Bounds(), CRect(8, 8, 32, 32));
}

TEST_F(ModifyTest, InvertNeedsASelectionAndBorderFramesTheEdge)
{
    // The fixture starts with a region that exists but is empty, and this counts as having no
    // selection to invert.
    EXPECT_EQ(Execute(new CInvertSelectionCmd), CmdResult::NothingDone);
    Select(CRect(10, 10, 30, 30));
    EXPECT_EQ(Execute(new CInvertSelectionCmd), CmdResult::Done);
    EXPECT_EQ(At(20, 20), 0);
    EXPECT_EQ(At(5, 5), 255);
    stack->Undo();
    EXPECT_EQ(Bounds(), CRect(10, 10, 30, 30));

    // The centre (20, 20) lies 10 pixels from the nearest edge, out of reach of a border of 3, so
    // it is cleared. The edge pixel (10, 20) need only be above 0, as the test does not fix how
    // strongly the border covers it.
    EXPECT_EQ(Execute(Quiet(new CBorderSelectionCmd(3))), CmdResult::Done);
    EXPECT_EQ(At(20, 20), 0);
    EXPECT_GT(At(10, 20), 0);
    EXPECT_EQ(At(0, 0), 0);
    stack->Undo();
    EXPECT_EQ(At(20, 20), 255);
}

TEST_F(ModifyTest, GrowAndSimilarReachPixelsOfTheSelectedColour)
{
    // A red square on white: a selection inside it grows to the whole square.
    CLayer* layer = doc.GetActiveLayer();
    // Serves as the mask of the fill, so the layer turns red inside the square alone.
    CRegion square(8);
    ASSERT_TRUE(square.Create(CRect(20, 20, 40, 40), 255, 8));
    layer->FillColour(0x0000FF, 100, &square, 7);
    Select(CRect(25, 25, 30, 30));
    EXPECT_EQ(Execute(new CGrowSelectionCmd(10, false)), CmdResult::Done);
    EXPECT_EQ(Bounds(), CRect(20, 20, 40, 40));

    // A second red square that does not touch the first. Similar must reach it by colour across
    // the white between them, while the white pixel at (50, 50) stays unselected.
    CRegion other(8);
    ASSERT_TRUE(other.Create(CRect(60, 60, 70, 70), 255, 8));
    layer->FillColour(0x0000FF, 100, &other, 7);
    Select(CRect(25, 25, 30, 30));
    EXPECT_EQ(Execute(new CSelectSimilarCmd(10, false)), CmdResult::Done);
    EXPECT_EQ(At(65, 65), 255);
    EXPECT_EQ(At(50, 50), 0);
}

// A macro file or a script may carry any amount; each is held to what its dialog offers.
TEST_F(ModifyTest, AnAmountPastTheDialogsRangeActsAsItsEnd)
{
    using Make = std::function<CCmd*(int)>;
    // Pairs a maker for each command with the largest amount it should act on.
    const std::pair<Make, int> kinds[] = {
        {[](int a) { return new CExpandSelectionCmd(a); }, 100},
        {[](int a) { return new CContractSelectionCmd(a); }, 100},
        {[](int a) { return new CBorderSelectionCmd(a); }, 100},
        {[](int a) { return new CFeatherSelectionCmd(a); }, 250},
        {[](int a) { return new CSmoothSelectionCmd(a); }, 100},
    };
    // Selects the same rectangle anew before every run, so the runs do not build on each other. It
    // then samples the mask at every third pixel, 34 by 34 points over the 100 by 100 canvas, for
    // comparison as a plain list.
    const auto valuesAfter = [this](CCmd* command) {
        Select(CRect(10, 10, 60, 40));
        Execute(Quiet(command));
        std::vector<int> values;
        for (int y = 0; y < 100; y += 3)
            for (int x = 0; x < 100; x += 3) values.push_back(At(x, y));
        return values;
    };
    for (const auto& [make, maximum] : kinds) {
        // Amounts are compared by their effect: INT_MAX must give the same mask as the maximum,
        // and -7 the same as 0.
        EXPECT_EQ(valuesAfter(make(INT_MAX)), valuesAfter(make(maximum))) << maximum;
        EXPECT_EQ(valuesAfter(make(-7)), valuesAfter(make(0))) << maximum;
    }
}
