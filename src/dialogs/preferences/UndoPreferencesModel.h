#pragma once
// CUndoPreferencesModel: the Undo page's values, "Undo Enabled" and "Undo steps" (1 to 99).
// The count can be edited only while undo is enabled.
#include "src/settings/Preferences.h"

class CUndoPreferencesModel {
public:
    static constexpr int kMinSteps = 1;
    static constexpr int kMaxSteps = 99;

    explicit CUndoPreferencesModel(CPreferences& preferences);

    bool m_enabled = true;
    int m_steps = 25;

    bool IsCountEnabled() const { return m_enabled; }
    bool IsStepsValid() const { return m_steps >= kMinSteps && m_steps <= kMaxSteps; }
    void OnOK();

private:
    CPreferences& m_preferences;
};
