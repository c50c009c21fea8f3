/*
 * Cuts a sign, a number and a unit word off the front of one string view, then divides by a unit's
 * factor to get the internal value, the reverse of FormatInUnit. The result is written only in the
 * last step, which is what leaves it untouched on failure.
 */
#include "src/util/units/UnitParse.h"

#include "src/util/units/UnitTable.h"

#include <charconv>
#include <string>

namespace {

constexpr size_t kMaxUnitWord = 39;
constexpr int kDegrees = 8, kRadians = 9, kPercent = 10, kFraction = 11;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view TakeDigits(std::string_view& text)
{
    size_t n = 0;
    while (n < text.size() && IsDigit(text[n])) ++n;
    std::string_view digits = text.substr(0, n);
    text.remove_prefix(n);
    return digits;
}

void SkipSpaces(std::string_view& text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
}

} // namespace

bool ParseUnitValue(double& result, std::string_view text, int unit)
{
    const std::string& separator = GetDecimalSeparator();
    SkipSpaces(text);
    char sign = 0;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        sign = text.front();
        text.remove_prefix(1);
    }
    if (sign != '-' && !(!text.empty() && IsDigit(text.front())) && !text.starts_with(separator)) return false;

    std::string number(TakeDigits(text));
    if (text.starts_with(separator)) {
        text.remove_prefix(separator.size());
        // from_chars accepts only a point, so the locale's separator is replaced by one here.
        number += "." + std::string(TakeDigits(text));
    }
    double value = 0;
    if (number.find_first_of("0123456789") != std::string::npos &&
        std::from_chars(number.data(), number.data() + number.size(), value).ec != std::errc())
        return false; // too large for a double

    SkipSpaces(text);
    const UnitRecord& requested = GetUnitRecord(unit);
    // A number without a unit word is taken in the requested unit.
    const UnitRecord* typed = &requested;
    if (!text.empty()) {
        // A word longer than kMaxUnitWord leaves a remainder, which fails the empty check below.
        std::string_view word = text.substr(0, std::min(text.find(' '), kMaxUnitWord));
        typed = &FindUnit(word);
        text.remove_prefix(word.size());
        SkipSpaces(text);
        if (typed->unitId < 0 || !text.empty()) return false;
    }

    if (requested.isLength) {
        if (!typed->isLength || typed->factor == 0) return false;
        // 2.5 cm at 1440 units per inch gives 2.5 * 1440 / 2.54, about 1417.32.
        value = value * GetUnitsPerInch() / typed->factor;
    } else {
        bool degreesForRadians = requested.unitId == kRadians && typed->unitId == kDegrees;
        bool percentForFraction = requested.unitId == kFraction && typed->unitId == kPercent;
        // Outside lengths the units must match, apart from degrees typed for radians and percent
        // typed for a fraction, where 50 / 100 gives 0.5.
        if (typed->unitId != requested.unitId && !degreesForRadians && !percentForFraction) return false;
        // Both angle units hold hundredths of a degree, so typed degrees convert by their own factor.
        double factor = degreesForRadians ? typed->factor : requested.factor;
        if (factor == 0) return false;
        value /= factor;
    }
    result = sign == '-' ? -value : value;
    return true;
}
