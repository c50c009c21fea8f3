/*
 * Tests the command stack by itself: the size limit, undo and redo order, merging, open
 * transactions and failing undos. StepCmd writes its calls to a shared log, and RunStep puts a
 * list of commands into one transaction, so each RunStep makes at most one step. The last test
 * follows the history refresh.
 */
#include "src/undo/core/LumivexCmdStack.h"

#include "platform/afx/Exceptions.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/undo/core/UndoHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Shared by all tests here, so a test that compares the whole log clears it first.
std::vector<std::string> g_calls;

// Logs its undo and redo; merges into an earlier command of the same merge key.
class StepCmd : public OCCmd {
public:
    explicit StepCmd(std::string name, bool edit = true, int mergeKey = -1)
        : m_name(std::move(name)), m_edit(edit), m_mergeKey(mergeKey)
    {
    }
    std::string GetDescription(int) const override { return m_name; }
    bool IsEdit() const override { return m_edit; }
    bool CanUndo() const override { return true; }
    bool CanMerge(const OCCmd& later) const override
    {
        const auto* other = dynamic_cast<const StepCmd*>(&later);
        // The default key of -1 never merges, not even with another -1; both commands need the
        // same key of 0 or more.
        return m_mergeKey >= 0 && other && other->m_mergeKey == m_mergeKey;
    }
    void Merge(OCCmd&) override { ++m_merged; }
    void Undo() override
    {
        // Thrown before the call is logged, as a record does when its data cannot be fetched.
        if (m_name == "fails") throw CFileException(CFileException::fileNotFound);
        g_calls.push_back("undo " + m_name);
    }
    void Redo() override { g_calls.push_back("redo " + m_name); }

    std::string m_name;
    bool m_edit;
    int m_mergeKey;
    int m_merged = 0;
};

Kernel::CPtr<OCCmd> Step(std::string name, bool edit = true, int mergeKey = -1)
{
    return Kernel::CPtr<OCCmd>(new StepCmd(std::move(name), edit, mergeKey));
}

void RunStep(OCCmdStack& stack, std::vector<Kernel::CPtr<OCCmd>> commands, std::string_view description = {})
{
    stack.Open(description);
    for (auto& command : commands) stack.Add(command);
    stack.Close();
}

} // namespace

TEST(CmdStackTest, SizeLimitIsTheUndoStepsGiven)
{
    struct Case {
        // A negative number of steps is taken as 0, so -4 gives a stack with limit 0.
        int steps;
        int limit;
    } cases[] = {{25, 25}, {3, 3}, {-4, 0}};
    for (const Case& c : cases) {
        CTavrinDoc doc;
        InstallCommandStack(doc, c.steps);
        ASSERT_NE(GetCommandStack(&doc), nullptr);
        EXPECT_EQ(GetCommandStack(&doc)->GetSizeLimit(), c.limit) << c.steps;
        EXPECT_EQ(GetCommandStack(&doc)->GetDocument(), &doc);
    }
}

TEST(CmdStackTest, StepsUndoAndRedoInOrderAndTheOldestFallOffTheLimit)
{
    g_calls.clear();
    OCCmdStack stack(2);
    RunStep(stack, {Step("a")});
    // Two commands in one transaction count as a single step named "Fill", so the limit of 2 is
    // passed only when "d" arrives.
    RunStep(stack, {Step("b"), Step("c")}, "Fill");
    RunStep(stack, {Step("d")});
    ASSERT_EQ(stack.UndoSize(), 2); // "a" fell off
    EXPECT_EQ(stack.GetUndo(0)->GetDescription(0), "d");
    EXPECT_EQ(stack.GetUndo(1)->GetDescription(0), "Fill");
    EXPECT_EQ(stack.GetUndo(2), nullptr);

    stack.Undo();
    stack.Undo();
    stack.Undo(); // nothing left
    // Steps are undone from the newest, and inside "Fill" the commands also run backwards, c
    // before b. The third Undo call adds nothing.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"undo d", "undo c", "undo b"}));
    EXPECT_EQ(stack.RedoSize(), 2);
    EXPECT_EQ(stack.GetRedo(0)->GetDescription(0), "Fill");
    stack.Redo();
    // Redo runs the group forwards, b and then c, so c is the last call logged.
    EXPECT_EQ(g_calls.back(), "redo c");

    // A new step forgets the redo steps.
    RunStep(stack, {Step("e")});
    EXPECT_EQ(stack.RedoSize(), 0);
    EXPECT_EQ(stack.UndoSize(), 2);
}

TEST(CmdStackTest, OnlyUndoableEditsMakeStepsAndMergeableOnesFold)
{
    OCCmdStack stack(25);
    // The command is not an edit, so closing its transaction leaves the stack empty.
    RunStep(stack, {Step("select", false)});
    EXPECT_TRUE(stack.IsEmpty());

    Kernel::CPtr<OCCmd> first = Step("opacity", true, 7);
    RunStep(stack, {first});
    RunStep(stack, {Step("opacity again", true, 7)});
    EXPECT_EQ(stack.UndoSize(), 1);
    // The earlier command takes in the later one and stays as the step, so the number of steps
    // does not grow.
    EXPECT_EQ(static_cast<StepCmd*>(first.get())->m_merged, 1);
    // Key 8 differs from 7, so this command becomes a step of its own.
    RunStep(stack, {Step("other", true, 8)});
    EXPECT_EQ(stack.UndoSize(), 2);

    // Undo waits while a transaction is open; abandoning leaves no step.
    stack.Open();
    stack.Add(Step("pending"));
    stack.Undo();
    EXPECT_EQ(stack.UndoSize(), 2);
    stack.Abandon();
    EXPECT_EQ(stack.UndoSize(), 2);
    EXPECT_EQ(stack.GetDepth(), 0);

    // Shrinking the limit drops the oldest step at once, without waiting for the next one to be
    // added.
    stack.SetStackSize(1);
    EXPECT_EQ(stack.UndoSize(), 1);
    EXPECT_EQ(stack.GetUndo(0)->GetDescription(0), "other");

    // A step whose undo fails stays where it was.
    RunStep(stack, {Step("fails")});
    // With the limit now 1, "fails" has pushed out "other" and is the only step. The exception
    // reaches the caller, and the step is not moved to the redo side.
    EXPECT_THROW(stack.Undo(), CFileException);
    EXPECT_EQ(stack.UndoSize(), 1);
    EXPECT_EQ(stack.RedoSize(), 0);
}

TEST(CmdStackTest, TheHistoryRefreshesWhenADocumentsStackEnds)
{
    int refreshes = 0;
    // The callback refers to a local counter, so it is removed at the end of the test.
    SetUndoHistoryRefresher([&] { ++refreshes; });
    {
        CTavrinDoc doc;
        doc.SetCommandStack(std::make_unique<LumivexCmdStack>(&doc, 25));
        RunStep(*GetCommandStack(&doc), {Step("a")});
        EXPECT_EQ(refreshes, 1);
    }
    // The second refresh comes from the stack being destroyed with its document, so the tab does
    // not go on showing steps that no longer exist.
    EXPECT_EQ(refreshes, 2);
    SetUndoHistoryRefresher(nullptr);
}
