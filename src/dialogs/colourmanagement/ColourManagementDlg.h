#pragma once
// CColourManagementDlg: the Colour Management dialog (template 850): "&Enable colour
// management", the internal RGB, monitor and printer profile lists, "&Proof for current
// printer profile", and a hint area that explains the control with the focus or under the
// mouse (checked every 75 ms, not while a list is open). The rules are the model's.
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/colourmanagement/ColourManagementModel.h"

class CColourManagementDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 850;
    static constexpr UINT_PTR kHintTimer = 1;

    CColourManagementDlg(CColourSettings& settings, const CColourProfileEnumerator& profiles, QWidget* parent = nullptr);
    ~CColourManagementDlg() override;

    const CColourManagementModel& GetModel() const { return m_model; }
    // The hint text shown; 0 for none.
    UINT GetShownHint() const { return m_shownHint; }
    // Shows the hint of the control under a point of the dialog, unless a list is open.
    void ShowHintAt(QPoint point);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillCombo(UINT id, const std::vector<ColourProfilePair>& list, int selection);
    void ReadControls();
    void UpdateEnabling();
    void ShowHint(UINT textId);
    void OnEnableClicked();
    void OnProofingClicked();
    void OnTimer(UINT_PTR id);

    CColourManagementModel m_model;
    UINT m_shownHint = 0;
    bool m_listDropped = false;
    DECLARE_MESSAGE_MAP()
};

// Runs the dialog over the user's colour settings and the installed profiles; true after OK.
bool RunColourManagementDialog(QWidget* parent);
