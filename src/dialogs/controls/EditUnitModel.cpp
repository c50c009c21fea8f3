/*
 * Keeps the state behind a unit edit and turns text into values and back. InitUnit sets unit,
 * range, scale and step together; the later setters each change only part of that state. Values,
 * limits and steps are held in internal units, and m_scale multiplies them into display units.
 * Typed text passes through Parse and then the range check, and Step and Commit both build on that
 * result. When the text gives no usable value, Step starts from m_lastValid, which ShowValue
 * refreshes.
 */
#include "src/dialogs/controls/EditUnitModel.h"

#include "src/util/Helpers.h"
#include "src/util/units/UnitFormat.h"
#include "src/util/units/UnitParse.h"
#include "src/util/units/UnitTable.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr int kUnitHundredthsOfDegree = 8;
constexpr int kUnitRadians = 9;
constexpr int kUnitBaseLength = 20;
constexpr double kFullTurnHundredths = 36000;
constexpr double kFullTurnRadians = 2 * std::numbers::pi;

constexpr double kSpinSteps[] = {0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100};

std::string_view CutUnitText(std::string_view text) { return text.substr(0, std::min(text.size(), kUnitTextLimit)); }

} // namespace

void CEditUnitModel::InitUnit(int unit, int decimals, int width)
{
    m_unit = unit;
    m_decimals = decimals;
    m_width = width;
    GetUnitRange(unit, m_min, m_max);
    m_lastValid = m_min >= 0 ? m_min : 0;
    // The range just fetched must start at 0 and span one full turn; the tolerance absorbs
    // rounding in the maximum.
    m_wraps = m_min == 0 && ((unit == kUnitHundredthsOfDegree && std::abs(m_max - kFullTurnHundredths) <= 1e-6) ||
                             (unit == kUnitRadians && std::abs(m_max - kFullTurnRadians) <= 1e-6));
    UpdateScale();
    // One display unit expressed in internal units, so the scale has to be updated first. The next
    // line cuts it to a tenth for fine formats and for length units with a small factor.
    m_step = 1 / m_scale;
    if (decimals > 1 || (IsLengthUnit(unit) && GetUnitFactor(unit) < 5)) m_step /= 10;
}

void CEditUnitModel::UpdateScale()
{
    m_scale = IsLengthUnit(m_unit) ? GetUnitFactor(m_unit) / GetUnitFactor(kUnitBaseLength) : GetUnitFactor(m_unit);
}

void CEditUnitModel::SetRange(double minimum, double maximum)
{
    m_min = minimum;
    m_max = maximum;
    m_wraps = minimum == 0 && ((m_unit == kUnitHundredthsOfDegree && maximum == kFullTurnHundredths) ||
                               (m_unit == kUnitRadians && maximum == kFullTurnRadians));
}

void CEditUnitModel::SetExchangeRange(double minimum, double maximum, bool loading)
{
    m_min = minimum;
    m_max = maximum;
    // Outside loading only the limits change, and the wrap decision made earlier stays in force.
    if (loading)
        m_wraps = minimum == 0 && ((m_unit == kUnitHundredthsOfDegree && maximum >= kFullTurnHundredths - 1) ||
                                   (m_unit == kUnitRadians && maximum >= kFullTurnRadians));
}

void CEditUnitModel::SetSpinStep(double step)
{
    for (double candidate : kSpinSteps) {
        // The comparison is made in display units and the result converted back. With a scale of
        // 0.01, a step of 300 is 3 display units, so 5 is chosen and m_step becomes 500. copysign
        // keeps a negative step negative.
        if (std::abs(step) * m_scale <= candidate) {
            m_step = std::copysign(candidate / m_scale, step);
            return;
        }
    }
    m_step = step;
}

void CEditUnitModel::SetUnit(int unit)
{
    // Range, step, wrap flag and last valid value are left as they were.
    m_unit = unit;
    UpdateScale();
}

std::string CEditUnitModel::Format(double value) const { return FormatUnitValue(value, m_unit, m_decimals, m_width); }

std::optional<double> CEditUnitModel::Parse(std::string_view text) const
{
    double value = 0;
    if (!ParseUnitValue(value, CutUnitText(text), m_unit)) return std::nullopt;
    return value;
}

std::optional<double> CEditUnitModel::ParseInRange(std::string_view text) const
{
    std::optional<double> value = Parse(text);
    if (value && !InRange(*value)) return std::nullopt;
    return value;
}

std::string CEditUnitModel::Step(std::string_view text, int code) const
{
    // Text that reads but lies outside the range also falls back to the last valid value.
    double value = ParseInRange(text).value_or(m_lastValid);
    const double step = m_reversed ? -m_step : m_step;
    if (code == 0) value += step;
    if (code == 1) value -= step;
    // With a range of 0 to 36000 and a step of 100, 35950 goes up to 36050 and wraps to 50, while
    // 50 goes down to -50 and wraps to 35950. The comparisons are strict, so landing exactly on
    // 36000 stays there.
    if (m_wraps) {
        if (value < m_min) value += m_max - m_min;
        if (value > m_max) value -= m_max - m_min;
    }
    return Format(std::clamp(value, m_min, m_max));
}

std::string CEditUnitModel::Commit(std::string_view text) const
{
    std::optional<double> value = ParseInRange(text);
    return value ? Format(*value) : std::string(text);
}

std::string CEditUnitModel::ShowValue(double value)
{
    // A value outside the range leaves m_lastValid untouched, so a later spin still starts from
    // the previous good value. NaN fails both comparisons and shows the placeholder too.
    if (!InRange(value)) return m_placeholder;
    m_lastValid = value;
    return Format(value);
}

double StoreUnitValue(double value, UnitValueType type)
{
    switch (type) {
    // Going through a 64-bit integer makes the wrap to 16 bits well defined: -1.5 becomes -1 and
    // then 65535, whereas converting a negative double straight to an unsigned type is undefined.
    case UnitValueType::Word: return double(std::uint16_t(std::int64_t(std::trunc(value))));
    case UnitValueType::Int: return RoundToInt(value);
    case UnitValueType::Float: return double(float(value));
    case UnitValueType::Double: break;
    }
    return value;
}
