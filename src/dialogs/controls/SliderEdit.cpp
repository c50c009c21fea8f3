/*
 * Keeps one number consistent in three forms: the value, its text and its slider position.
 * SetValue is where all three are derived together: it clamps, formats and looks up the position,
 * and the dialog's next exchange shows the result. The other way, an exchange fills m_text and
 * m_position from the controls, and UpdateFromEdit or UpdateFromSlider then turns the one the user
 * changed back into a value. The range has to be set before a value, because clamping and the
 * position both come from the segments.
 */
#include "src/dialogs/controls/SliderEdit.h"

#include "src/dialogs/controls/ColourSlider.h"

#include "src/dialogs/controls/EditUnitModel.h"
#include "src/util/units/UnitFormat.h"

namespace {
constexpr int kPlainNumberUnit = 13;
} // namespace

void CSEEditCtrl::OnKillFocus(CWnd* newFocus)
{
    CEdit::OnKillFocus(newFocus);
    // Leaving for Cancel keeps the text as typed, since the dialog is about to drop it.
    if ((newFocus && newFocus->GetDlgCtrlID() == UINT(IDCANCEL)) || !m_owner) return;
    const std::string text = GetWindowText();
    if (ParseLeadingNumber(std::string_view(text).substr(0, std::min(text.size(), kUnitTextLimit)))) return;
    // GetPosition is the stored position, not the live one of the slider window. Going through it
    // also snaps the value to a step, and the text is written at once instead of at the next
    // exchange.
    m_owner->SetValue(m_owner->PositionToValue(m_owner->GetPosition()));
    SetWindowText(m_owner->GetText());
}

CSliderEdit::CSliderEdit(bool colourRamp, int trackHeight)
    : m_slider(colourRamp ? std::make_unique<CColourSlider>() : std::make_unique<CSliderCtrlEx>())
{
    m_edit.m_owner = this;
    m_edit.SetLimitText(kUnitTextLimit);
    m_slider->SetTrackHeight(trackHeight);
    m_slider->SetThemedBackground(true);
}

CSliderEdit::~CSliderEdit() = default;

CColourSlider* CSliderEdit::GetColourSlider() { return dynamic_cast<CColourSlider*>(m_slider.get()); }

void CSliderEdit::SetRamp(COLORREF from, COLORREF to)
{
    if (CColourSlider* slider = GetColourSlider()) slider->SetRamp(from, to);
}

void CSliderEdit::SetRamp3(COLORREF from, COLORREF middle, COLORREF to)
{
    if (CColourSlider* slider = GetColourSlider()) slider->SetRamp3(from, middle, to);
}

void CSliderEdit::SetRampColours(Kernel::CGradientSolid* gradient)
{
    Kernel::CPtr<Kernel::CGradientSolid> taken(gradient); // dropped when the track is plain
    if (CColourSlider* slider = GetColourSlider()) slider->SetRampGradient(gradient);
}

void CSliderEdit::DDX_SliderEdit(CDataExchange* pDX, UINT editId, UINT sliderId)
{
    if (editId != 0) {
        DDX_Control(pDX, editId, m_edit);
        DDX_Text(pDX, editId, m_text);
    }
    DDX_Control(pDX, sliderId, *m_slider);
    DDX_SliderPos(pDX, sliderId, m_position);
}

int CSliderEdit::SetRange(double minimum, double maximum, double value, double step, int decimals)
{
    // Only the segments go; limits given to SetLimits stay and still decide what SetValue accepts.
    m_mapping.ClearSegments();
    AddRangeSegment(minimum, maximum, step);
    // Has to be set before SetValue, which formats the text with it.
    m_decimals = decimals;
    return SetValue(value);
}

int CSliderEdit::AddRangeSegment(double firstValue, double lastValue, double step)
{
    m_slider->SetRange(0, m_mapping.AddRangeSegment(firstValue, lastValue, step));
    return m_mapping.GetLastPosition();
}

int CSliderEdit::SetValue(double value)
{
    m_value = m_mapping.Clamp(value);
    m_text = FormatValue(m_value);
    m_position = ValueToPosition(m_value);
    return m_position;
}

double CSliderEdit::UpdateFromEdit()
{
    // Text without a leading number leaves the value alone. A typed value is kept as typed within
    // the limits and only its position is rounded: in the wide percent range 57 stays 57 while the
    // slider goes to position 51, which stands for 55.
    if (std::optional<double> typed = ParseLeadingNumber(m_text); typed && !m_text.empty()) SetValue(*typed);
    return m_value;
}

double CSliderEdit::UpdateFromSlider()
{
    SetValue(PositionToValue(m_position));
    return m_value;
}

void CSliderEdit::SetPercentRange(double value) { SetRange(0, 100, value, 1, 0); }

// Unlike SetRange this clears nothing, so the preset's segments follow any that were added before.
void CSliderEdit::AppendPreset(const std::vector<CSliderEditMapping::RANGE>& segments, double value)
{
    for (const CSliderEditMapping::RANGE& range : segments) AddRangeSegment(range.firstValue, range.lastValue, range.step);
    m_decimals = 0;
    SetValue(value);
}

void CSliderEdit::SetWidePercentRange(double value) { AppendPreset(WidePercentSteps(), value); }

void CSliderEdit::SetLargeRange(double value) { AppendPreset(LargeSteps(), value); }

void CSliderEdit::SetLargeRangeFromZero(double value) { AppendPreset(LargeStepsFromZero(), value); }

std::string CSliderEdit::FormatValue(double value) const { return FormatUnitValue(value, kPlainNumberUnit, m_decimals, 0); }

void DDX_SliderPos(CDataExchange* pDX, UINT id, int& position)
{
    auto* slider = dynamic_cast<CSliderCtrl*>(pDX->PrepareCtrl(id));
    // The code below uses the pointer unchecked and so relies on Fail not returning.
    if (!slider) pDX->Fail();
    if (pDX->m_bSaveAndValidate) {
        position = slider->GetPos();
    } else {
        slider->SetPos(position);
        slider->update();
    }
}
