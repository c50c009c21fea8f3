/*
 * Checks how a CmdSession wraps running a command in a stack transaction, an edit bracket on the
 * document and macro recording. The session opens both on construction and settles the transaction
 * when it is destroyed, by the result of Execute, so the tests put each session in a block and
 * look at the effects after it. A logging stack, a recorder that keeps pointers and a refresh
 * counter supply the evidence.
 */
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/DummyCmd.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/undo/core/MacroRecording.h"
#include "src/undo/core/UndoHistory.h"
#include "src/undo/core/tests/TestCommands.h"

#include "src/document/doc/TavrinDoc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Logs each transaction call with the document's edit depth at that moment.
class LoggingStack : public LumivexCmdStack {
public:
    LoggingStack(CTavrinDoc* document, std::vector<std::string>& log) : LumivexCmdStack(document, 25), m_log(log) {}
    void Open(std::string_view description) override
    {
        // Noted before the base class acts, so the depth is the one the caller had set up at the
        // time of the call.
        Note("Open");
        LumivexCmdStack::Open(description);
    }
    void Close() override
    {
        Note("Close");
        LumivexCmdStack::Close();
    }
    void Abandon() override
    {
        Note("Abandon");
        LumivexCmdStack::Abandon();
    }

private:
    // Joins the call and the depth, as in "Open@0" for a transaction opened outside any edit
    // bracket.
    void Note(const char* what) { m_log.push_back(what + std::string("@") + std::to_string(GetDocument()->GetEditDepth())); }
    std::vector<std::string>& m_log;
};

struct Macro : IMacroRecorder {
    // Plain pointers that own nothing: a test has to keep its commands alive for as long as it
    // compares them.
    std::vector<CCmd*> commands;
    void AppendCommand(CCmd& command) override { commands.push_back(&command); }
};

struct CmdSessionTest : ::testing::Test {
    CTavrinDoc doc;
    std::vector<std::string> log;
    LoggingStack* stack = nullptr;
    int refreshes = 0;
    Macro macro;

    CmdSessionTest()
    {
        auto owned = std::make_unique<LoggingStack>(&doc, log);
        // The document takes ownership on the next line; this pointer remains for the tests to
        // look at the stack.
        stack = owned.get();
        doc.SetCommandStack(std::move(owned));
        SetUndoHistoryRefresher([this] { ++refreshes; });
        SetMacroRecorder(&macro);
        StartMacroRecording();
    }
    ~CmdSessionTest() override
    {
        // The recorder and the refresher are program-wide and point into this fixture, so they are
        // removed here, before the members are destroyed. The document's stack refreshes the
        // history when it ends, which would otherwise reach the counter during destruction.
        StopMacroRecording();
        SetMacroRecorder(nullptr);
        SetUndoHistoryRefresher(nullptr);
    }
    Kernel::CPtr<TestCmd> Command(int result, bool recordable = true)
    {
        Kernel::CPtr<TestCmd> command(new TestCmd(result, recordable));
        command->SetDocument(&doc);
        return command;
    }
};

} // namespace

TEST_F(CmdSessionTest, TransactionOpensBeforeTheEditBracketAndEndsBeforeIt)
{
    {
        // The transaction is opened at edit depth 0 and the bracket then raises it to 1. The end
        // runs in reverse, so Close or Abandon still sees depth 1.
        CmdSession session(&doc);
        EXPECT_EQ(doc.GetEditDepth(), 1);
        EXPECT_EQ(stack->GetDepth(), 1);
        session.Execute(Command(CmdResult::Done));
    }
    {
        CmdSession session(&doc);
        session.Execute(Command(CmdResult::Cancelled));
    }
    EXPECT_EQ(log, (std::vector<std::string>{"Open@0", "Close@1", "Open@0", "Abandon@1"}));
    EXPECT_EQ(doc.GetEditDepth(), 0);
    EXPECT_EQ(stack->GetDepth(), 0);
}

TEST_F(CmdSessionTest, ResultsDecideAbandonStepsAndMacroRecording)
{
    // A result decides two things separately. Done and MacroPause both leave a step, but only Done
    // is recorded, and then only if the command is recordable; the other results listed abandon
    // the transaction and record nothing.
    struct Case {
        int result;
        bool recordable;
        const char* end;
        bool recorded;
    } cases[] = {
        {CmdResult::Done, true, "Close@1", true},
        {CmdResult::Done, false, "Close@1", false},
        {CmdResult::NothingDone, true, "Abandon@1", false},
        {CmdResult::Cancelled, true, "Abandon@1", false},
        {CmdResult::MacroPause, true, "Close@1", false},
        {CmdResult::NothingNeeded, true, "Abandon@1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        log.clear();
        macro.commands.clear();
        refreshes = 0;
        stack->Clear();
        Kernel::CPtr<TestCmd> command = Command(c.result, c.recordable);
        // Set so that the check below can show recording turning it off, on the same object that
        // was executed.
        command->SetInteractive(true);
        {
            // The block ends the session; until then the transaction is open and there is no step
            // to count.
            CmdSession session(&doc);
            EXPECT_EQ(session.Execute(command), c.result);
        }
        EXPECT_EQ(log.back(), c.end);
        // Cancelled, and nothing done without a record, leave no step.
        const bool abandoned = std::string_view(c.end) == "Abandon@1";
        EXPECT_EQ(stack->UndoSize(), abandoned ? 0 : 1);
        // An abandoned transaction was never shown in the history.
        EXPECT_EQ(refreshes, abandoned ? 0 : 1);
        ASSERT_EQ(macro.commands.size(), c.recorded ? 1u : 0u);
        if (c.recorded) {
            EXPECT_EQ(macro.commands[0], command.get()); // the very object the history holds
            EXPECT_FALSE(command->IsInteractive());
        }
    }
}

TEST_F(CmdSessionTest, NestedSessionsJoinTheOuterStepAndOnlyTheOuterResultCounts)
{
    struct Case {
        int outer;
        int inner;
        const char* end;
        size_t recorded;
    } cases[] = {
        {CmdResult::Done, CmdResult::Cancelled, "Close@1", 1},
        {CmdResult::Cancelled, CmdResult::Done, "Abandon@1", 0},
    };
    for (const Case& c : cases) {
        log.clear();
        macro.commands.clear();
        stack->Clear();
        Kernel::CPtr<TestCmd> outer = Command(c.outer);
        outer->m_nested = Command(c.inner);
        {
            CmdSession session(&doc);
            session.Execute(outer);
        }
        // The outer session opens at depth 0 and the inner one at 1, which makes the depth 2 when
        // the inner closes. An inner session closes even when its command is cancelled; the outer
        // result alone picks Close or Abandon for the whole step.
        EXPECT_EQ(log, (std::vector<std::string>{"Open@0", "Open@1", "Close@2", c.end}));
        // One entry at most: the nested command is not recorded by itself, since playing back the
        // outer one runs it again.
        ASSERT_EQ(macro.commands.size(), c.recorded);
        if (c.recorded) {
            EXPECT_EQ(macro.commands[0], outer.get());
        }
    }
    // The step of the first case holds both commands.
    stack->Clear();
    Kernel::CPtr<TestCmd> outer = Command(CmdResult::Done);
    outer->m_nested = Command(CmdResult::Done);
    {
        CmdSession session(&doc);
        session.Execute(outer);
    }
    ASSERT_EQ(stack->UndoSize(), 1);
    EXPECT_EQ(stack->GetUndo(0)->GetDescription(0), "Test 0");
}

TEST_F(CmdSessionTest, SessionsWithoutTransactionOnlyRunAndRecord)
{
    Kernel::CPtr<TestCmd> detached = Command(CmdResult::Done);
    Kernel::CPtr<TestCmd> unopened = Command(CmdResult::Done);
    {
        // Without a document there is no stack to open and no bracket to enter, yet the command
        // still runs and is recorded.
        CmdSession session(nullptr);
        EXPECT_EQ(session.Execute(detached), CmdResult::Done);
    }
    {
        // The last argument turns the transaction off, so the document's edit depth stays at 0
        // although a document is given.
        CmdSession session(&doc, {}, false);
        EXPECT_EQ(doc.GetEditDepth(), 0);
        session.Execute(unopened);
    }
    EXPECT_EQ(detached->m_runs, 1);
    EXPECT_EQ(unopened->m_runs, 1);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(stack->IsEmpty());
    EXPECT_EQ(macro.commands.size(), 2u);
}

TEST_F(CmdSessionTest, ACarrierCommandMakesAChangeAlreadyMadeANamedStepThatUndoes)
{
    UndoLog().clear();
    // The change is taken as already made, so the command brings along the record that reverses it
    // and a name for the history.
    Kernel::CPtr<CCmd> carrier(new DummyCmd(new TestRecord(&doc, 7), "Brush Stroke"));
    carrier->SetDocument(&doc);
    {
        CmdSession session(&doc);
        EXPECT_EQ(session.Execute(carrier), CmdResult::Done);
    }
    ASSERT_EQ(stack->UndoSize(), 1);
    EXPECT_EQ(stack->GetUndo(0)->GetDescription(0), "Brush Stroke");
    EXPECT_TRUE(macro.commands.empty());
    // Executing the carrier must not run its record; value 7 appears in the log only once the
    // stack undoes the step.
    EXPECT_TRUE(UndoLog().empty());
    stack->Undo();
    EXPECT_EQ(UndoLog(), (std::vector<int>{7}));

    // A clone keeps the name but no record.
    Kernel::CPtr<CCmd> clone = carrier->Clone();
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetDescription(0), "Brush Stroke");
    EXPECT_EQ(clone->GetUndoEventCount(), 0);
}
