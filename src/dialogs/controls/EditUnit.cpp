/*
 * Binds a numeric text field to a dialog variable and to the up-down control that follows it. Data
 * exchange subclasses the field on its first pass, then moves the value through DDX_UnitText with
 * the unit, decimals and width kept in m_model. Spin steps arrive as WM_VSCROLL and, like Enter or
 * loss of focus, have the model work out a new text, which is shown before the parent is notified.
 * m_spinning links the two paths: a step sets it, the end of the spin clears it, and a commit in
 * between holds back the finished notice.
 */
#include "src/dialogs/controls/EditUnit.h"

#include "platform/common/OCMessage.h"
#include "platform/ui/core/VirtualKeys.h"
#include "platform/ui/dialog/ScrollCodes.h"
#include "src/dialogs/controls/ControlsStrings.h"
#include "src/util/units/UnitFormat.h"
#include "src/util/units/UnitParse.h"

#include <QKeyEvent>

bool CSpinButton::OnDeltaPos(NMUPDOWN& change)
{
    // Position 5 with delta 1 sends 6 in the high word and code 1; only 16 bits of the position
    // survive the shift.
    if (CWnd* buddy = GetBuddy())
        buddy->SendMessage(WM_VSCROLL, WPARAM(DWORD(change.iPos + change.iDelta) << 16 | (change.iDelta > 0 ? 1 : 0)), 0);
    return true;
}

void CSpinButton::OnLButtonUp()
{
    if (CWnd* buddy = GetBuddy()) buddy->SendMessage(WM_VSCROLL, SB_ENDSCROLL, 0);
}

BEGIN_MESSAGE_MAP(CEditUnit, CEdit)
    ON_MESSAGE(WM_VSCROLL, &CEditUnit::OnVScroll)
END_MESSAGE_MAP()

CEditUnit::CEditUnit() { SetLimitText(kUnitTextLimit); }

CEditUnit::~CEditUnit()
{
    // m_spin is destroyed after this body, so it must first let go of the edit it would otherwise
    // still refer to.
    if (m_spin) m_spin->SetBuddy(nullptr);
}

void CEditUnit::Prepare(CDataExchange* pDX, UINT id, double loadedValue, int unit, int decimals, int width)
{
    // Only the first exchange takes unit, decimals and width; later ones ignore them, so a unit
    // chosen through SetUnit lasts. SetAttachSpin(false) must likewise come before that first
    // exchange.
    if (pDX->m_pDlgWnd->GetDlgItem(id) != this) {
        if (!pDX->m_pDlgWnd->SubclassDlgItem(id, *this)) throw CUserException{};
        SetLimitText(kUnitTextLimit);
        InitUnit(unit, decimals, width);
        if (m_attachSpin) AttachSpin();
    }
    pDX->PrepareCtrl(id);
    if (!pDX->m_bSaveAndValidate) m_model.SetLastValid(loadedValue);
}

void CEditUnit::Exchange(CDataExchange* pDX, double& value, UnitValueType type)
{
    DDX_UnitText(pDX, *this, {m_model.GetUnit(), m_model.GetDecimals(), m_model.GetWidth()}, value, type, UnitControlKind::Edit);
}

void CEditUnit::DDX_Short(CDataExchange* pDX, UINT id, std::uint16_t& value, int unit, int decimals, int width)
{
    double number = value;
    Prepare(pDX, id, number, unit, decimals, width);
    Exchange(pDX, number, UnitValueType::Word);
    if (pDX->m_bSaveAndValidate) value = std::uint16_t(number);
}

void CEditUnit::DDX_Int(CDataExchange* pDX, UINT id, int& value, int unit, int decimals, int width)
{
    double number = value;
    Prepare(pDX, id, number, unit, decimals, width);
    Exchange(pDX, number, UnitValueType::Int);
    if (pDX->m_bSaveAndValidate) value = int(number);
}

void CEditUnit::DDX_Float(CDataExchange* pDX, UINT id, float& value, int unit, int decimals, int width)
{
    double number = value;
    Prepare(pDX, id, number, unit, decimals, width);
    Exchange(pDX, number, UnitValueType::Float);
    if (pDX->m_bSaveAndValidate) value = float(number);
}

// The caller's variable is passed straight through, since loading writes to it only for the Word
// type.
void CEditUnit::DDX_Double(CDataExchange* pDX, UINT id, double& value, int unit, int decimals, int width)
{
    Prepare(pDX, id, value, unit, decimals, width);
    Exchange(pDX, value, UnitValueType::Double);
}

// Call it after the edit's DDX function, which has set the unit used in the message and, on
// saving, filled the value checked here.
void CEditUnit::DDV_MinMax(CDataExchange* pDX, double value, double minimum, double maximum)
{
    m_model.SetExchangeRange(minimum, maximum, !pDX->m_bSaveAndValidate);
    DDV_UnitMinMax(pDX, value, m_model.GetUnit(), minimum, maximum);
}

void CEditUnit::DDX_SpinStep(CDataExchange* pDX, double step)
{
    if (!pDX->m_bSaveAndValidate) SetSpinStep(step);
}

void CEditUnit::SetUnit(int unit)
{
    // The unit changes before the text is read, so ParseInRange already works under the new one;
    // if it yields nothing, the last valid value is shown.
    m_model.SetUnit(unit);
    const std::optional<double> value = m_model.ParseInRange(GetWindowText());
    ShowValue(value.value_or(m_model.GetLastValid()));
}

void CEditUnit::ShowValue(double value) { SetWindowText(m_model.ShowValue(value)); }

void CEditUnit::AttachSpin()
{
    auto* dialog = dynamic_cast<CDialog*>(GetParent());
    CWnd* next = dialog ? dialog->GetNextDlgItem(this) : nullptr;
    if (!next || !dynamic_cast<CSpinButtonCtrl*>(next)) return;
    // Subclassing puts this object in place of the template's control, so that steps go through
    // the CSpinButton overrides. The buddy is set only once that has succeeded.
    m_spin = std::make_unique<CSpinButton>();
    if (!dialog->SubclassDlgItem(next->GetDlgCtrlID(), *m_spin)) {
        m_spin.reset();
        return;
    }
    m_spin->SetBuddy(this);
}

LRESULT CEditUnit::OnVScroll(WPARAM wParam, LPARAM)
{
    StepValue(LOWORD(DWORD(wParam)));
    return 0;
}

void CEditUnit::StepValue(int code)
{
    if (code == SB_ENDSCROLL) {
        // Cleared before notifying, so a parent that asks IsSpinning gets false. Two steps and a
        // release send three changed notices and one finished.
        m_spinning = false;
        Notify(EN_VALUECHANGED);
        Notify(EN_VALUECHANGEFINISHED);
        return;
    }
    m_spinning = true;
    SetWindowText(m_model.Step(GetWindowText(), code));
    Notify(EN_VALUECHANGED);
}

void CEditUnit::Commit()
{
    SetWindowText(m_model.Commit(GetWindowText()));
    Notify(EN_VALUECHANGED);
    if (!m_spinning) Notify(EN_VALUECHANGEFINISHED);
}

void CEditUnit::OnKillFocus(CWnd* newFocus)
{
    CEdit::OnKillFocus(newFocus);
    // Text left for Cancel or kNoCommitFocusId stays as typed; a null newFocus still commits.
    if (newFocus && (newFocus->GetDlgCtrlID() == UINT(IDCANCEL) || newFocus->GetDlgCtrlID() == kNoCommitFocusId)) return;
    Commit();
}

void CEditUnit::OnKeyUp(UINT virtualKey)
{
    if (virtualKey == VK_RETURN)
        Commit();
    else if ((virtualKey == VK_UP || virtualKey == VK_DOWN) && m_spinning)
        StepValue(SB_ENDSCROLL);
}

void CEditUnit::keyPressEvent(QKeyEvent* event)
{
    if (m_spin && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        m_spin->StepArrow(event->key() == Qt::Key_Up);
        return;
    }
    CEdit::keyPressEvent(event);
}

void CEditUnit::changeEvent(QEvent* event)
{
    CEdit::changeEvent(event);
    if (m_spin && event->type() == QEvent::EnabledChange) m_spin->setEnabled(isEnabled());
}

void CEditUnit::showEvent(QShowEvent* event)
{
    CEdit::showEvent(event);
    if (m_spin) m_spin->show();
}

void CEditUnit::hideEvent(QHideEvent* event)
{
    CEdit::hideEvent(event);
    if (m_spin) m_spin->hide();
}

void CEditUnit::moveEvent(QMoveEvent* event)
{
    CEdit::moveEvent(event);
    // The spin button shifts by the same amount as the edit: a move from (10, 20) to (15, 20)
    // takes it from (60, 20) to (65, 20).
    if (m_spin && event->oldPos() != event->pos()) m_spin->move(m_spin->pos() + event->pos() - event->oldPos());
}

void DDX_UnitText(CDataExchange* pDX, CWnd& control, const UnitTextFormat& format, double& value, UnitValueType type,
                  UnitControlKind kind)
{
    auto* combo = dynamic_cast<CComboBox*>(&control);
    if (pDX->m_bSaveAndValidate) {
        std::string text;
        if (kind == UnitControlKind::ComboList)
            text = combo && combo->GetCurSel() >= 0 ? combo->GetLBText(combo->GetCurSel()) : std::string();
        else
            text = control.GetWindowText();
        double parsed = 0;
        if (!ParseUnitValue(parsed, std::string_view(text).substr(0, std::min(text.size(), kUnitTextLimit)), format.unit)) {
            OCShowMessage(OCMessageKind::Warning, OCResString(AFX_IDP_PARSE_REAL, ControlsStrings::Module()).str());
            pDX->Fail();
        }
        value = StoreUnitValue(parsed, type);
        return;
    }
    // This writes back into the caller's value and drops any fraction, so 12.7 becomes 12 and is
    // shown so.
    if (type == UnitValueType::Word) value = double(std::uint16_t(value));
    const std::string text = FormatUnitValue(value, format.unit, format.decimals, format.width);
    // A control that is no combo box is treated as an edit, whatever the kind.
    if (kind == UnitControlKind::Edit || !combo) {
        control.SetWindowText(text);
    } else if (kind == UnitControlKind::ComboList) {
        combo->SelectString(-1, text);
    } else if (const int entry = combo->FindStringExact(-1, text); entry >= 0) {
        combo->SetCurSel(entry);
    } else {
        control.SetWindowText(text);
    }
}

std::string UnitRangeMessage(int unit, double minimum, double maximum)
{
    std::string text = FormatUnits(OCResString(IDS_ENTER_NUMBER_BETWEEN, ControlsStrings::Module()).str(), unit, minimum, unit, maximum);
    if (text.size() > 511) text.resize(511);
    return text;
}

void DDV_UnitMinMax(CDataExchange* pDX, double value, int unit, double minimum, double maximum)
{
    // Both bounds are allowed: in 0 to 100, 100 passes and 100.5 is refused. A NaN fails the
    // comparisons and is refused too.
    if (!pDX->m_bSaveAndValidate || (value >= minimum && value <= maximum)) return;
    OCShowMessage(OCMessageKind::Warning, UnitRangeMessage(unit, minimum, maximum));
    pDX->Fail();
}
