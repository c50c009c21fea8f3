/*
 * Keeps angles as whole hundredths of a degree, 36000 to the full turn. NormaliseAngle folds a
 * value into 0 to 35999; RadiansToAngle passes its result through it and SinAngle its input. Sines
 * come from a table of one quarter turn, scaled to 32767.
 */
#include "src/util/units/Angles.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr long long kFullTurn = 36000;
constexpr int kHalfTurn = 18000;
constexpr int kQuarterTurn = 9000;

} // namespace

int NormaliseAngle(long long angle)
{
    if (angle >= 0) return int(angle % kFullTurn);
    // −1 → 35999 and −36000 → 0; computed without negating, so the most negative value is safe.
    return int(kFullTurn - 1 - (-(angle + 1)) % kFullTurn);
}

int RadiansToAngle(double radians)
{
    double hundredths = radians * 5729.5779513082325;
    if (!std::isfinite(hundredths)) return 0;
    hundredths = std::fmod(hundredths, double(kFullTurn)); // exact, and keeps the value in int range
    // Rounding can reach a full turn: 35999.7 becomes 36000, which NormaliseAngle folds to 0.
    return NormaliseAngle((long long)(hundredths < 0 ? hundredths - 0.5 : hundredths + 0.5));
}

int SinAngle(long long angle)
{
    static const std::array<int, kQuarterTurn + 1> table = [] {
        std::array<int, kQuarterTurn + 1> values{};
        for (int b = 0; b <= kQuarterTurn; ++b)
            values[size_t(b)] = int(std::sin(b * std::numbers::pi / kHalfTurn) * 32767 + 0.5);
        return values;
    }();
    int a = NormaliseAngle(angle);
    // The other three quarters are mirrored onto the table: 27000 becomes 9000 with the sign
    // turned, giving -32767, and 13500 becomes 4500.
    bool negative = a >= kHalfTurn;
    if (negative) a -= kHalfTurn;
    if (a > kQuarterTurn) a = kHalfTurn - a;
    return negative ? -table[size_t(a)] : table[size_t(a)];
}
