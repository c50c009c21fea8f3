/*
 * Applies the dialog's edits to the tip through the getters and setters stored in the page table's
 * control records. Ranges are tested before the write, so a refused value leaves the tip as it
 * was. Combo indices are cast straight to DynamicsController, so the order of that enum up to Fade
 * must match the combo's.
 */
#include "src/dialogs/brushoptions/BrushOptionsModel.h"

#include "src/drawingengine/viruv/VirUVPictureBrushTip.h"

namespace {
constexpr int kBomFade = int(DynamicsController::Fade);
constexpr int kBomRandom = int(DynamicsController::Random);
} // namespace

CBrushOptionsModel::CBrushOptionsModel(Kernel::CPtr<VirUVBrushTip> tip) : m_tip(std::move(tip)) {}

bool CBrushOptionsModel::SetValue(const BrushValueControl& control, int value)
{
    if (value < control.minimum || value > control.maximum) return false;
    control.set(*m_tip, value);
    return true;
}

int CBrushOptionsModel::ControllerCount(const BrushControllerControl& control)
{
    // The last listed value plus one, since the indices start at 0.
    return (control.withFade ? kBomFade : kBomRandom) + 1;
}

int CBrushOptionsModel::GetControllerIndex(const BrushControllerControl& control) const
{
    const int value = int(m_tip->GetController(control.quantity));
    return value < ControllerCount(control) ? value : -1;
}

void CBrushOptionsModel::SetControllerIndex(const BrushControllerControl& control, int index)
{
    if (index >= 0 && index < ControllerCount(control))
        m_tip->SetController(control.quantity, DynamicsController(index));
}

bool CBrushOptionsModel::IsFadeEnabled(const BrushControllerControl& control) const
{
    // A quantity whose combo lacks Fade gives false even if the tip's controller is Fade.
    return control.withFade && int(m_tip->GetController(control.quantity)) == kBomFade;
}

bool CBrushOptionsModel::SetFade(const BrushControllerControl& control, int steps)
{
    if (!control.setFade || steps < 0 || steps > kBrushFadeMaximum) return false;
    control.setFade(*m_tip, steps);
    return true;
}

void CBrushOptionsModel::SetPageEnabled(const BrushOptionPage& page, bool on)
{
    // The setter runs only when the state really changes, so a repeated notification from the list
    // has no effect.
    if (page.setEnabled && IsPageEnabled(page) != on) page.setEnabled(*m_tip, on);
}

bool CBrushOptionsModel::CanUseSampleSize() const
{
    return m_tip->GetSampleDiameter() != m_tip->GetDiameter();
}

void CBrushOptionsModel::UseSampleSize()
{
    m_tip->SetDiameter(m_tip->GetSampleDiameter());
}

bool CBrushOptionsModel::IsHardnessEditable() const
{
    return dynamic_cast<const VirUVPictureBrushTip*>(m_tip.get()) == nullptr;
}
