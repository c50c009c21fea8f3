/*
 * Plays a macro's steps one after another inside a command session and defines the step that can
 * halt such a run. CPlayMacroCmd::Do clones each enabled step, executes the clone and reads its
 * result: a pause ends the loop and leaves the played steps in place, while a cancel or an Esc
 * rolls them back. CPauseMacroCmd::Do gives that pause result unless its dialog lets the run go
 * on. Both reach the user interface through the one shared hooks object, whose members may be
 * unset.
 */
#include "src/commands/edit/macro/MacroCmds.h"

#include "src/commands/edit/strings/EditCommandStrings.h"
#include "src/undo/core/CmdSession.h"
#include "src/util/progress/EscapeRequest.h"

#include <algorithm>

IMPLEMENT_SERIAL(CPlayMacroCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CPauseMacroCmd, CCmd, VERSIONABLE_SCHEMA | 10)

MacroPlaybackHooks& GetMacroPlaybackHooks()
{
    static MacroPlaybackHooks hooks;
    return hooks;
}

namespace {
void ShowStep(const MacroSteps& macro, const CCmd* step)
{
    if (const auto& show = GetMacroPlaybackHooks().showStep) show(macro, step);
}
} // namespace

// --- Playback ---

std::string CPlayMacroCmd::GetDescription(int) const { return m_macro ? m_macro->name : std::string(); }

int CPlayMacroCmd::Do()
{
    if (!m_macro) return CmdResult::NothingDone;
    const std::vector<Kernel::CPtr<CCmd>>& steps = m_macro->steps;
    if (steps.empty()) return CmdResult::Done;
    // The start step is found by pointer identity, so a null pointer or a step that is not in this
    // macro falls back to index 0.
    const auto start = std::find_if(steps.begin(), steps.end(),
                                    [this](const Kernel::CPtr<CCmd>& step) { return step.get() == m_startStep; });
    size_t index = start == steps.end() ? 0 : size_t(start - steps.begin());

    CmdSession session(GetDocument(), m_macro->name);
    // A press before the playback started does not count.
    ClearEscapeRequest();
    std::vector<Kernel::CPtr<CCmd>> played;
    for (; index < steps.size(); ++index) {
        const CCmd& step = *steps[index];
        if (!step.IsStepEnabled()) continue;
        ShowStep(*m_macro, &step);
        // The stored step stays a template: only the clone gets the document and runs, so the
        // macro can be played again.
        Kernel::CPtr<CCmd> clone = step.Clone();
        if (!clone) continue;
        clone->SetDocument(GetDocument());
        // Listed before it runs, so the rollback below also reaches the step that was cancelled or
        // during which Esc came.
        played.push_back(clone);
        const int result = session.Execute(clone);
        if (result == CmdResult::MacroPause) {
            // Selects where to resume. In a macro of three steps, a pause at index 1 shows index
            // 2, and a pause at index 2 wraps round to the first step.
            ShowStep(*m_macro, index + 1 < steps.size() ? steps[index + 1].get() : steps.front().get());
            return CmdResult::MacroPause;
        }
        if (result == CmdResult::Cancelled || TakeEscapeRequest()) {
            // The playback is abandoned: nothing it did stays.
            for (auto it = played.rbegin(); it != played.rend(); ++it) (*it)->Undo();
            return CmdResult::Cancelled;
        }
    }
    ShowStep(*m_macro, nullptr);
    return CmdResult::Done;
}

// --- Pause ---

CPauseMacroCmd::CPauseMacroCmd() { ResetParams(); }

CPauseMacroCmd::CPauseMacroCmd(std::string message, bool allowContinue)
    : m_message(std::move(message)), m_allowContinue(allowContinue)
{
}

const CParamSchema<CPauseMacroCmd>& CPauseMacroCmd::Schema()
{
    static const CParamSchema<CPauseMacroCmd> schema(10, {
        ParamField<&CPauseMacroCmd::m_message>("Message", std::string()),
        ParamField<&CPauseMacroCmd::m_allowContinue>("AllowContinue", false),
    });
    return schema;
}

std::string CPauseMacroCmd::GetDescription(int) const { return EditCommandStrings::Text(EditCommandStrings::IDS_STOP); }

bool CPauseMacroCmd::EditParams()
{
    const auto& dialog = GetMacroPlaybackHooks().pauseDialog;
    // The dialog comes before the permission check, so the message is shown even when the answer
    // cannot lead to continuing.
    return dialog && dialog(m_message, m_allowContinue) && m_allowContinue;
}

int CPauseMacroCmd::Do()
{
    if (IsInteractive() && EditParams()) return CmdResult::Done;
    return CmdResult::MacroPause;
}
