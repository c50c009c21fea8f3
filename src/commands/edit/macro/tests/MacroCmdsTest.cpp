/*
 * Tests macro playback on a real document, using its resolution as a counter: each counting or
 * recorded step adds one, so the value tells how many steps took effect and whether undo took them
 * back. The fixture installs a command stack, sets the resolution to zero and logs through the
 * showStep hook which steps were shown. Play runs the play command through a session, so results,
 * undo stack and shown steps can be checked together. The last test also records a step on a
 * second document and closes that document before playing.
 */
#include "src/commands/edit/macro/MacroCmds.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/settings/PreferenceSettings.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/undo/core/MacroRecording.h"
#include "src/undo/core/UndoEvent.h"
#include "src/util/progress/EscapeRequest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// A step that adds one to the document's resolution, or presses Esc while it runs.
class CountingStep : public CCmd {
    DECLARE_SERIAL(CountingStep)
public:
    bool pressEsc = false;
    int Do() override
    {
        GetDocument()->SetResolution(GetDocument()->GetResolution() + 1);
        // Raised after the change, so the playback finds the request when this step returns and
        // has a real change to undo.
        if (pressEsc) RequestEscape();
        return CmdResult::Done;
    }
    void Undo() override { GetDocument()->SetResolution(GetDocument()->GetResolution() - 1); }
    // Playback executes clones, so the flag has to be copied along or the copy that runs would
    // never press Esc.
    void CopyFrom(const CCmd& other) override
    {
        CCmd::CopyFrom(other);
        pressEsc = static_cast<const CountingStep&>(other).pressEsc;
    }
};
IMPLEMENT_SERIAL(CountingStep, CCmd, 1)

// Puts the document's resolution back to what it was; its undo gives the inverse.
class ResolutionRecord : public CUndoEvent {
    DECLARE_SERIAL(ResolutionRecord)
public:
    ResolutionRecord() = default;
    ResolutionRecord(CTavrinDoc* document, int resolution) : CUndoEvent(document, 0), m_resolution(resolution) {}
    void Serialize(CArchive& ar) override
    {
        CUndoEvent::Serialize(ar);
        if (ar.IsStoring())
            ar << LONG(m_resolution);
        else {
            LONG value = 0;
            ar >> value;
            m_resolution = value;
        }
    }
    Kernel::CPtr<CUndoEvent> Undo() override
    {
        // The inverse must read the current resolution before the next line overwrites it,
        // otherwise it would restore the value just set.
        Kernel::CPtr<CUndoEvent> inverse(new ResolutionRecord(GetDocument(), GetDocument()->GetResolution()));
        GetDocument()->SetResolution(m_resolution);
        return inverse;
    }

private:
    int m_resolution = 0;
};
IMPLEMENT_SERIAL(ResolutionRecord, CUndoEvent, VERSIONABLE_SCHEMA | 10)

// Adds one to the resolution through an undo record, as the program's commands do.
class RecordedStep : public CCmd {
    DECLARE_DYNCREATE(RecordedStep)
public:
    int Do() override
    {
        // The record is built before the increment, so it holds the old value: 0 when the step
        // takes the resolution from 0 to 1.
        AddUndoEvent(new ResolutionRecord(GetDocument(), GetDocument()->GetResolution()));
        GetDocument()->SetResolution(GetDocument()->GetResolution() + 1);
        return CmdResult::Done;
    }
};
IMPLEMENT_DYNCREATE(RecordedStep, CCmd)

struct MacroCmdsTest : ::testing::Test {
    CTavrinDoc doc;
    MacroSteps macro{"Sharpen All", {}};
    std::vector<const CCmd*> shown;

    MacroCmdsTest()
    {
        InstallCommandStack(doc, kUndoSteps.defaultValue);
        doc.SetResolution(0);
        GetMacroPlaybackHooks().showStep = [this](const MacroSteps&, const CCmd* step) { shown.push_back(step); };
    }
    // The hooks outlive the fixture and showStep captures this, so they are cleared before the
    // object goes away.
    ~MacroCmdsTest() override { GetMacroPlaybackHooks() = {}; }
    // Returns the raw pointer for later comparison; it stays valid as long as the macro holds the
    // step.
    CCmd* AddStep(CCmd* step)
    {
        macro.steps.emplace_back(step);
        return step;
    }
    int Play(const CCmd* start = nullptr)
    {
        Kernel::CPtr<CCmd> play(new CPlayMacroCmd(&macro, start));
        play->SetDocument(&doc);
        CmdSession session(&doc);
        return session.Execute(play);
    }
    LumivexCmdStack& Stack() { return *GetCommandStack(&doc); }
};

TEST_F(MacroCmdsTest, AFullRunIsOneStepNamedAfterTheMacroStartingAtTheChosenStepAndSkippingDisabledOnes)
{
    AddStep(new CountingStep);
    const CCmd* second = AddStep(new CountingStep);
    AddStep(new CountingStep)->SetStepEnabled(false);
    const CCmd* last = AddStep(new CountingStep);
    // Of the four steps the first lies before the start and the third is disabled, so two run and
    // the resolution goes from 0 to 2. The closing null in the shown list marks the end of a full
    // run.
    EXPECT_EQ(Play(second), CmdResult::Done);
    EXPECT_EQ(doc.GetResolution(), 2);
    EXPECT_EQ(shown, (std::vector<const CCmd*>{second, last, nullptr}));
    // Two steps ran in the playback's own session, yet the stack gains a single entry, and one
    // Undo takes both back.
    ASSERT_EQ(Stack().UndoSize(), 1);
    EXPECT_EQ(Stack().GetUndo(0)->GetDescription(0), "Sharpen All");
    Stack().Undo();
    EXPECT_EQ(doc.GetResolution(), 0);
}

TEST_F(MacroCmdsTest, APauseWithoutAllowContinueStopsAndSelectsTheNextStep)
{
    AddStep(new CountingStep);
    AddStep(new CPauseMacroCmd("Look at it", false));
    const CCmd* next = AddStep(new CountingStep);
    // The dialog answers Continue in both runs, so only the step's allowContinue flag makes the
    // difference between them.
    GetMacroPlaybackHooks().pauseDialog = [](const std::string&, bool) { return true; }; // Continue pressed
    EXPECT_EQ(Play(), CmdResult::MacroPause);
    EXPECT_EQ(doc.GetResolution(), 1);
    EXPECT_EQ(shown.back(), next);

    // The second run starts from the first step again with the resolution at 1. Both counting
    // steps now run, which gives 3.
    macro.steps[1] = new CPauseMacroCmd("Look at it", true);
    shown.clear();
    EXPECT_EQ(Play(), CmdResult::Done);
    EXPECT_EQ(doc.GetResolution(), 3);
}

TEST_F(MacroCmdsTest, EscDuringAStepStopsThePlaybackAndUndoesAllOfIt)
{
    AddStep(new CountingStep);
    static_cast<CountingStep*>(AddStep(new CountingStep))->pressEsc = true;
    AddStep(new CountingStep);
    RequestEscape(); // pressed before the playback: does not count
    // The second step brings the resolution to 2 and presses Esc. Both steps are then undone and
    // the third never starts.
    EXPECT_EQ(Play(), CmdResult::Cancelled);
    EXPECT_EQ(doc.GetResolution(), 0);
    EXPECT_EQ(Stack().UndoSize(), 0);
    // Without a macro Do returns before it touches the document, so a bare command with none set
    // is enough here.
    EXPECT_EQ(CPlayMacroCmd(nullptr, nullptr).Do(), CmdResult::NothingDone);
}

TEST_F(MacroCmdsTest, AStepRecordedOnAClosedDocumentKeepsNoUndoDataAndStillPlaysOnAnother)
{
    struct Recorder : IMacroRecorder {
        MacroSteps& macro;
        explicit Recorder(MacroSteps& m) : macro(m) {}
        // Keeps the very command that ran, not a copy, so the checks below see the undo data and
        // document of the recorded step itself.
        void AppendCommand(CCmd& command) override { macro.steps.emplace_back(&command); }
    } recorder(macro);
    SetMacroRecorder(&recorder);
    StartMacroRecording();
    auto recordedOn = std::make_unique<CTavrinDoc>();
    InstallCommandStack(*recordedOn, kUndoSteps.defaultValue);
    {
        // This block ends the session before recording stops and before the paged-out file is
        // looked for.
        Kernel::CPtr<CCmd> command(new RecordedStep);
        command->SetDocument(recordedOn.get());
        CmdSession session(recordedOn.get());
        session.Execute(command);
    }
    StopMacroRecording();
    SetMacroRecorder(nullptr);
    ASSERT_EQ(macro.steps.size(), 1u);
    const CCmd& step = *macro.steps[0];
    // Taken while the document is still open, so the file can be checked by path after the close.
    const std::filesystem::path paged = step.GetPagedOutFile();
    ASSERT_TRUE(std::filesystem::exists(paged)) << "the session paged the record out";

    recordedOn.reset(); // the document closes
    EXPECT_FALSE(std::filesystem::exists(paged));
    EXPECT_EQ(step.GetUndoEventCount(), 0);
    EXPECT_EQ(step.GetDocument(), nullptr);

    // The clone gets the open document and makes its own undo record there, so the play and its
    // undo work without the data dropped at the close.
    EXPECT_EQ(Play(), CmdResult::Done);
    EXPECT_EQ(doc.GetResolution(), 1);
    Stack().Undo();
    EXPECT_EQ(doc.GetResolution(), 0);
}

} // namespace
