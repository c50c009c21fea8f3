#pragma once
// CPlayMacroCmd plays the steps of a macro, from a chosen step on, as one undo step named after
// the macro, showing each step in the Macros tab before it runs and stopping on Esc (everything
// played is undone), on a cancelled step or at a pause step. CPauseMacroCmd is that pause step:
// it shows its message and lets the user stop the playback there or, when allowed, continue.
#include "src/commands/base/ParamCmd.h"

#include <functional>
#include <string>
#include <vector>

// What playback reads of a macro: its name and its steps in order.
struct MacroSteps {
    std::string name;
    std::vector<Kernel::CPtr<CCmd>> steps;
};

struct MacroPlaybackHooks {
    // Selects the step's item in the Macros tab (the macro's own item for null) and repaints.
    std::function<void(const MacroSteps& macro, const CCmd* step)> showStep;
    // The pause dialog: true when the user chose Continue. Unset: the playback stops.
    std::function<bool(const std::string& message, bool allowContinue)> pauseDialog;
};
MacroPlaybackHooks& GetMacroPlaybackHooks();

class CPlayMacroCmd : public CCmd {
    DECLARE_SERIAL(CPlayMacroCmd)
public:
    CPlayMacroCmd() = default;
    // Neither is owned; a null start step starts at the first.
    CPlayMacroCmd(const MacroSteps* macro, const CCmd* startStep) : m_macro(macro), m_startStep(startStep) {}

    // The macro's name, which the step that holds the playback shows.
    std::string GetDescription(int) const override;
    bool IsRecordable() const override { return false; }
    // NothingDone without a macro; Cancelled when a step was cancelled or Esc pressed (then
    // the steps played are undone); MacroPause at a pause step that stops.
    int Do() override;

private:
    const MacroSteps* m_macro = nullptr;
    const CCmd* m_startStep = nullptr;
};

class CPauseMacroCmd : public CParamCmd<CPauseMacroCmd> {
    DECLARE_SERIAL(CPauseMacroCmd)
public:
    CPauseMacroCmd();
    CPauseMacroCmd(std::string message, bool allowContinue);

    // Message, allow continue.
    static const CParamSchema<CPauseMacroCmd>& Schema();
    const std::string& GetMessage() const { return m_message; }
    bool GetAllowContinue() const { return m_allowContinue; }
    void SetOptions(std::string message, bool allowContinue)
    {
        m_message = std::move(message);
        m_allowContinue = allowContinue;
    }
    // "Stop".
    std::string GetDescription(int) const override;
    bool IsEdit() const override { return false; }
    bool CanUndo() const override { return false; }
    bool HasEditableParams() const override { return true; }
    // True only when the user chose Continue and continuing is allowed.
    bool EditParams() override;
    // Done to continue the playback, MacroPause to stop it (always without the interactive flag).
    int Do() override;

private:
    std::string m_message;
    bool m_allowContinue = false;
};
