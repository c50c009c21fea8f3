#pragma once
// File > Preferences: the Preferences dialog, run directly (never an undo step or recorded).
#include "src/undo/core/Cmd.h"

class CPreferencesCmd : public CCmd {
    DECLARE_SERIAL(CPreferencesCmd)
public:
    std::string GetDescription(int) const override;
    bool IsEdit() const override { return false; }
    bool CanUndo() const override { return false; }
    // Done whatever the dialog answered.
    int Do() override;
};
