/*
 * Keeps one panel value inside its range and converts it for previews, slider positions and the
 * property list. The stored number is always the slider's value; the rule and the scale are
 * applied only on reading.
 */
#include "src/corvane/engine/Fader.h"

#include <algorithm>
#include <cmath>

namespace OndixUiGdi {

namespace {
// A preview at scale s shows a length of n image pixels as n x s pixels.
double ScaleOf(const O2DLtScale& scale) { return std::min(std::abs(scale.GetM11()), std::abs(scale.GetM22())); }
} // namespace

// The default is clamped first and the value starts from it: with a range of 0 to 100, a default
// of 150 gives 100 for both.
Fader::Fader(int unitType, double minimum, double maximum, double defaultValue, int sliderId, int boxId, std::string key)
    : m_unitType(unitType), m_minimum(minimum), m_maximum(maximum), m_default(std::clamp(defaultValue, minimum, maximum)),
      m_value(m_default), m_sliderId(sliderId), m_boxId(boxId), m_key(std::move(key))
{
}

double Fader::GetValue(const O2DLtScale& scale) const { return m_value * ScaleOf(scale); }

double Fader::GetEditValue(const O2DLtScale& scale) const { return GetEditValue() * ScaleOf(scale); }

int Fader::GetIntEditValue() const { return int(std::lround(GetEditValue())); }

int Fader::GetIntValue() const { return int(std::lround(m_value)); }

// Rounds after scaling: 3 at scale 0.5 is 1.5 and gives 2.
int Fader::GetIntValue(const O2DLtScale& scale) const { return int(std::lround(GetValue(scale))); }

void Fader::SetValue(double value)
{
    // NaN would pass through std::clamp unchanged, hence the test before it.
    if (std::isfinite(value)) m_value = std::clamp(value, m_minimum, m_maximum);
}

// With 10 steps per unit, 0.25 gives position 3, which reads back as 0.3.
int Fader::PositionOf(double value) const { return int(std::round(value * m_steps)); }

void Fader::GetProperties(IClassProperty& list) const
{
    if (!m_key.empty()) list.SetValue(m_key, CVariant(m_value));
}

void Fader::SetProperties(const IClassProperty& list)
{
    if (m_key.empty() || !list.HasValue(m_key)) return;
    double stored = 0;
    const bool number = GetPropDouble(list, m_key, stored) && std::isfinite(stored);
    m_value = number ? std::clamp(stored, m_minimum, m_maximum) : m_default;
}

} // namespace OndixUiGdi
