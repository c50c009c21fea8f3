#pragma once
// CAdjustmentPreview: the rules by which an adjustment dialog's parameters reach the document.
// The document renders a target parameter object (the temporary adjustment layer's); the
// dialog edits its own copy. A change arms a 500 ms debounce; when it fires, the target takes
// the dialog's parameters and the views redraw. Preview off shows the settings the target had
// at opening (muted when the initial state is not to be shown); OK leaves the dialog's
// parameters in the target, Cancel the opening ones.
#include <functional>
#include <memory>

class CFilterParams;

class CAdjustmentPreview {
public:
    static constexpr int kDebounceMs = 500;

    struct Hooks {
        std::function<void()> restartTimer;   // arm the debounce again for kDebounceMs
        std::function<void()> refreshPreview; // the dialog's own refresh, before the views
        std::function<void()> updateDocument; // the document's views redraw
    };

    CAdjustmentPreview(CFilterParams& own, Hooks hooks);
    ~CAdjustmentPreview();

    // The dialog's parameters become a copy of the target, and a clone of it is kept as the
    // opening state (muted unless the initial state is shown).
    void SetTarget(CFilterParams* target);
    void SetInitialVisible(bool show);
    CFilterParams* GetTarget() const { return m_target; }
    const CFilterParams* GetInitialClone() const { return m_initial.get(); }

    bool IsPreview() const { return m_preview; }
    // After every change of the dialog's parameters: re-arms the debounce while previewing.
    void ParamsChanged();
    // The debounce fired.
    void ApplyPreview();
    void SetPreview(bool on);
    // Restore defaults of the kind that returns to the opening settings: muted exactly when
    // the preview is off; without an opening state, the parameters' defaults.
    void RestoreInitial();
    void OnOK();
    void OnCancel();

private:
    void PushToDocument();

    CFilterParams& m_own;
    Hooks m_hooks;
    CFilterParams* m_target = nullptr;
    std::unique_ptr<CFilterParams> m_initial;
    bool m_preview = true;
    bool m_showInitial = true;
};
