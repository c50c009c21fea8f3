/*
 * Translates between whole slider positions and values over a list of segments, and reads the
 * number a user typed. Positions run on without gaps from one segment to the next, while values
 * may jump between them. Both lookups take the first segment whose end is not below the argument,
 * so segments must be added in rising order of value.
 */
#include "src/dialogs/controls/SliderEditMapping.h"

#include "src/util/Helpers.h"
#include "src/util/units/UnitTable.h"

#include <algorithm>
#include <cctype>
#include <string>

int CSliderEditMapping::AddRangeSegment(double firstValue, double lastValue, double step)
{
    // A step of 0 becomes the whole span, giving two positions. If both ends are equal it stays 0
    // and the segment has a single position, as with {1, 1, 0}.
    if (step == 0) step = lastValue - firstValue;
    RANGE range{firstValue, lastValue, step, m_segments.empty() ? 0 : m_segments.back().lastPosition + 1, 0};
    // The large steps come out as position 0 for 1, positions 1 to 49 for 2 to 98 (96 / 2 = 48
    // steps) and 50 to 100 for 100 to 1000 (900 / 18 = 50 steps).
    range.lastPosition = range.firstPosition + (step != 0 ? RoundToInt((lastValue - firstValue) / step) : 0);
    m_segments.push_back(range);
    return range.lastPosition;
}

double CSliderEditMapping::PositionToValue(int position) const
{
    if (m_segments.empty()) return 1;
    // A position past the end gives the last value, but one below 0 is not caught and extends the
    // first segment downwards.
    for (const RANGE& range : m_segments)
        if (range.lastPosition >= position) return range.firstValue + (position - range.firstPosition) * range.step;
    return m_segments.back().lastValue;
}

int CSliderEditMapping::ValueToPosition(double value) const
{
    if (m_segments.empty()) return 1;
    for (const RANGE& range : m_segments) {
        // A value in a gap falls to the segment after it with a negative offset. In the wide
        // percent steps 52 is 3 below 55, which rounds to one step back and gives position 50; 53
        // rounds to none and gives 51.
        if (range.lastValue < value) continue;
        // A step of 0 must not reach the division below.
        if (range.step == 0 || value == range.firstValue) return range.firstPosition;
        return range.firstPosition + RoundToInt((value - range.firstValue) / range.step);
    }
    return m_segments.back().lastPosition;
}

void CSliderEditMapping::SetLimits(double minimum, double maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    m_explicitLimits = true;
}

double CSliderEditMapping::Clamp(double value) const
{
    const double lower = m_explicitLimits ? m_minimum : PositionToValue(0);
    const double upper = m_explicitLimits ? m_maximum : PositionToValue(GetLastPosition());
    // The upper limit is applied last and wins if the two cross. With neither segments nor
    // explicit limits both are 1, so every value becomes 1.
    return std::min(upper, std::max(lower, value));
}

std::optional<double> ParseLeadingNumber(std::string_view text)
{
    const std::string& separator = GetDecimalSeparator();
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    auto isDigit = [&](size_t at) { return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); };
    auto isSeparator = [&](size_t at) { return text.substr(at, separator.size()) == separator; };
    // A separator alone is enough to go on, and reads as 0.
    if (!isDigit(i) && !isSeparator(i)) return std::nullopt;
    double value = 0;
    for (; isDigit(i); ++i) value = value * 10 + (text[i] - '0');
    if (isSeparator(i)) {
        i += separator.size();
        // With a point as separator, "-3.25 cm" gives 3, then adds 2 x 0.1 and 5 x 0.01; the sign
        // is applied at the end.
        for (double scale = 0.1; isDigit(i); ++i, scale /= 10) value += (text[i] - '0') * scale;
    }
    return negative ? -value : value;
}

std::vector<CSliderEditMapping::RANGE> PercentSteps()
{
    return {{0, 100, 1}};
}

std::vector<CSliderEditMapping::RANGE> WidePercentSteps()
{
    return {{0, 50, 1}, {55, 150, 5}, {160, 500, 10}};
}

std::vector<CSliderEditMapping::RANGE> LargeSteps()
{
    return {{1, 1, 0}, {2, 98, 2}, {100, 1000, 18}};
}

std::vector<CSliderEditMapping::RANGE> LargeStepsFromZero()
{
    return {{0, 98, 2}, {100, 1000, 18}};
}

std::vector<CSliderEditMapping::RANGE> OneToHundredSteps()
{
    return {{1, 100, 1}};
}

std::vector<CSliderEditMapping::RANGE> FiveToThreeHundredSteps()
{
    return {{5, 300, 5}};
}

CSliderEditMapping MappingOf(const std::vector<CSliderEditMapping::RANGE>& segments)
{
    CSliderEditMapping mapping;
    for (const CSliderEditMapping::RANGE& range : segments) mapping.AddRangeSegment(range.firstValue, range.lastValue, range.step);
    return mapping;
}
