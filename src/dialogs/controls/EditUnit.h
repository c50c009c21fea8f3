#pragma once
// CEditUnit: the program's numeric edit. Dialogs bind it to an edit of their template through
// its data exchange (DDX_Int and its kin subclass the control on the first exchange) and get
// the value in internal units; the user types it in a display unit, with or without a unit
// word, and steps it with the up-down control that follows the edit in the template. The
// parent hears EN_VALUECHANGED after every step and commit and EN_VALUECHANGEFINISHED when a
// spin or an edit ends.
#include "platform/ui/dialog/Dialog.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/SpinButtonCtrl.h"
#include "src/dialogs/controls/EditUnitModel.h"

#include <memory>
#include <string>

constexpr WORD EN_VALUECHANGED = 0x0F00;
constexpr WORD EN_VALUECHANGEFINISHED = 0x0F01;
// The command id of "Distribute left edges": a focus move to it is no commit, as to Cancel.
constexpr UINT kNoCommitFocusId = 12323;

// The up-down control of a unit edit: its steps reach the edit as WM_VSCROLL (code 0 up,
// 1 down, the position in the high word), the release of its button as code 8.
class CSpinButton : public CSpinButtonCtrl {
public:
    explicit CSpinButton(QWidget* parent = nullptr) : CSpinButtonCtrl(parent) {}

protected:
    bool OnDeltaPos(NMUPDOWN& change) override;
    void OnLButtonUp() override;
};

class CEditUnit : public CEdit {
public:
    CEditUnit();
    ~CEditUnit() override;

    void DDX_Short(CDataExchange* pDX, UINT id, std::uint16_t& value, int unit, int decimals = -1, int width = 0);
    void DDX_Int(CDataExchange* pDX, UINT id, int& value, int unit, int decimals = -1, int width = 0);
    void DDX_Float(CDataExchange* pDX, UINT id, float& value, int unit, int decimals = -1, int width = 0);
    void DDX_Double(CDataExchange* pDX, UINT id, double& value, int unit, int decimals = -1, int width = 0);
    // Sets the range; while loading it also decides whether a full turn wraps. Saving refuses
    // a value outside the range with a message.
    void DDV_MinMax(CDataExchange* pDX, double value, double minimum, double maximum);
    void DDX_SpinStep(CDataExchange* pDX, double step);

    void InitUnit(int unit, int decimals, int width) { m_model.InitUnit(unit, decimals, width); }
    void SetRange(double minimum, double maximum) { m_model.SetRange(minimum, maximum); }
    void SetSpinStep(double step) { m_model.SetSpinStep(step); }
    void SetUnit(int unit);
    void ShowValue(double value);
    // Takes the up-down control after the edit in its dialog's window order, when there is one.
    void AttachSpin();
    void SetAttachSpin(bool attach) { m_attachSpin = attach; }
    CSpinButton* GetSpin() const { return m_spin.get(); }
    const CEditUnitModel& GetModel() const { return m_model; }
    CEditUnitModel& GetModel() { return m_model; }
    bool IsSpinning() const { return m_spinning; }

    // A spin step (scroll code 0 or 1) or the end of a spin (8).
    virtual void StepValue(int code);

protected:
    void OnKillFocus(CWnd* newFocus) override;
    void OnKeyUp(UINT virtualKey) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // Subclasses the dialog's edit on the first exchange and loads the variable's value as
    // the last valid one.
    void Prepare(CDataExchange* pDX, UINT id, double loadedValue, int unit, int decimals, int width);
    void Exchange(CDataExchange* pDX, double& value, UnitValueType type);
    void Commit();
    void Notify(WORD code) { NotifyParent(*this, code); }
    LRESULT OnVScroll(WPARAM wParam, LPARAM lParam);

    CEditUnitModel m_model;
    std::unique_ptr<CSpinButton> m_spin;
    bool m_attachSpin = true;
    bool m_spinning = false;
    DECLARE_MESSAGE_MAP()
};

// How a value is shown: its unit, decimals (negative: the unit's) and least width.
struct UnitTextFormat {
    int unit;
    int decimals;
    int width;
};
// Where the text is: an edit's, a drop-down list's selected entry, or a combo box's edit.
enum class UnitControlKind { Edit, ComboList, ComboEdit };
// Moves a value between a variable and a control's text. Saving reads at most 63 characters
// and refuses text that does not read with the framework's prompt; loading a list selects the
// entry that begins with the value's text, a combo box the entry equal to it or else shows it.
void DDX_UnitText(CDataExchange* pDX, CWnd& control, const UnitTextFormat& format, double& value, UnitValueType type,
                  UnitControlKind kind);
// "Please enter a number between %U and %U" for a range shown in a unit.
std::string UnitRangeMessage(int unit, double minimum, double maximum);
// Saving refuses a value outside the range with UnitRangeMessage.
void DDV_UnitMinMax(CDataExchange* pDX, double value, int unit, double minimum, double maximum);
