/*
 * Works out a ruler's scale in two steps that a caller runs in order. GetTickSpacing picks a step
 * from a table by unit and screen pixels per unit, and ComputeMarks turns that Spacing into tick
 * and label positions. DocumentUnitsPerUnit supplies the document pixels per unit that
 * ComputeMarks takes as e. Nothing is kept between calls.
 */
#include "src/view/rulers/RulerTicks.h"

#include "platform/win/MulDiv.h"
#include "src/util/units/UnitTable.h"

#include <cmath>
#include <cstdlib>

namespace RulerTicks {
namespace {

constexpr int kPixels = 7;
constexpr int kPercent = 22;

struct Pair {
    int step;
    int subdivisions;
};
struct Row {
    int unit;
    Pair pairs[4];
};
// Pairs run from the smallest step to the largest, so the first accepted one is the finest scale
// that stays readable. The fourth is also the base that GetTickSpacing multiplies when none fits.
constexpr Row kRows[] = {
    {1, {{1, 2}, {2, 2}, {5, 5}, {20, 2}}},           {14, {{1, 10}, {5, 5}, {5, 5}, {20, 2}}},
    {0, {{1, 10}, {2, 5}, {10, 5}, {50, 5}}},         {2, {{1, 10}, {20, 5}, {100, 5}, {500, 5}}},
    {4, {{1, 6}, {6, 6}, {30, 5}, {120, 5}}},         {3, {{6, 6}, {72, 12}, {360, 3}, {1440, 3}}},
    {6, {{1, 6}, {6, 6}, {30, 5}, {120, 5}}},         {5, {{6, 6}, {72, 12}, {360, 3}, {1440, 3}}},
    {kPixels, {{10, 10}, {20, 5}, {100, 5}, {500, 5}}}, {15, {{1, 12}, {2, 2}, {10, 5}, {50, 5}}},
    {16, {{1, 3}, {2, 1}, {10, 5}, {50, 5}}},         {17, {{1, 10}, {2, 1}, {10, 5}, {50, 5}}},
    {18, {{1, 10}, {2, 1}, {10, 5}, {50, 5}}},        {19, {{1, 10}, {2, 1}, {10, 5}, {50, 5}}},
    {kPercent, {{1, 10}, {10, 5}, {50, 5}, {100, 5}}},
};

const Row& RowOf(int unit)
{
    for (const Row& row : kRows)
        if (row.unit == unit) return row;
    for (const Row& row : kRows)
        if (row.unit == kPixels) return row;
    return kRows[0];
}

bool Accepted(double step, int subdivisions, double p) { return step * p >= 12 && step * p / subdivisions >= 5; }

// Halves go away from zero, 2.5 to 3 and -2.5 to -3, so both sides of the origin round alike.
int RoundAway(double value) { return int(value < 0 ? value - 0.5 : value + 0.5); }

} // namespace

double DocumentUnitsPerUnit(int unit, int resolution, double extent)
{
    if (unit == kPercent) return extent / 100;
    // Units without a usable factor count as pixels, which matches RowOf falling back to the
    // pixels row and keeps the division below from meeting zero.
    if (unit == kPixels || !IsLengthUnit(unit) || GetUnitFactor(unit) <= 0) return 1;
    const double perInch = resolution == -1 ? GetUnitsPerInch() : resolution;
    return perInch / GetUnitFactor(unit);
}

Spacing GetTickSpacing(int unit, double p)
{
    const Row& row = RowOf(unit);
    Spacing spacing;
    bool found = false;
    // Pixels at p = 2: {10, 10} puts subdivisions 2 apart and fails; {20, 5} gives 40 and 8 and is
    // taken.
    for (const Pair& pair : row.pairs)
        if (Accepted(pair.step, pair.subdivisions, p)) {
            spacing.step = pair.step;
            spacing.subdivisions = pair.subdivisions;
            found = true;
            break;
        }
    if (!found) {
        spacing.step = row.pairs[3].step;
        spacing.subdivisions = row.pairs[3].subdivisions;
        for (int factor = 2; !Accepted(spacing.step, spacing.subdivisions, p); factor = factor == 2 ? 5 : 2) {
            // Keeps the product within int and ends the loop when p is zero or negative, where no
            // step is ever accepted.
            if (spacing.step >= 0x1FFFFFFF / factor) break;
            spacing.step *= factor;
        }
    }
    // Each halving level needs a gap above 7 pixels: a gap of 20 goes to 10, then 5, giving two
    // levels.
    for (int q = RoundAway(spacing.step * p / spacing.subdivisions); q > 7 && spacing.levels < kMaxLevels; q /= 2)
        ++spacing.levels;
    return spacing;
}

Marks ComputeMarks(const Spacing& spacing, double e, double offset, double a, double b, double scale,
                   double translation, double tileStart)
{
    Marks marks;
    // Written as a negation so that a NaN is refused too; e is a divisor below.
    if (!(e > 0) || !std::isfinite(a) || !std::isfinite(b)) return marks;
    const int step = spacing.step, subdivisions = spacing.subdivisions, levels = spacing.levels;
    auto ruler = [&](double u) { return int(std::floor(u * scale + translation)); };
    double f = (a + offset) / e;
    // Goes down to a multiple of the step on both sides of zero: with step 100, 250 becomes 200
    // and -150 becomes -200.
    f = f >= 0 ? f - std::fmod(f, step) : f - (step - std::fmod(-f, step));
    const int end = RoundAway((b + offset) / e + 1);
    const LONG major = RoundAway(step * e);
    for (int label = RoundAway(f); label < end; label += step) {
        // Computed from the label, not by adding up rounded steps. With e = 37.8, label 10 lands
        // on 378, where five rounded steps of 76 would reach 380.
        const int u = RoundAway(label * e - offset);
        marks.ticks.push_back({ruler(u), 9});
        // The index counts back from the end of the table, so the deepest level gets length 2
        // however many levels there are.
        for (int k = 1; k < subdivisions; ++k)
            marks.ticks.push_back({ruler(u + MulDiv(major, k, subdivisions)), kTickLength[kMaxLevels - levels]});
        for (int level = 1; level <= levels; ++level) {
            const int parts = (1 << level) * subdivisions;
            // Even k would fall on ticks that a coarser level has already placed.
            for (int k = 1; k < parts; k += 2)
                marks.ticks.push_back({ruler(u + MulDiv(major, k, parts)), kTickLength[kMaxLevels - levels + level]});
        }
        if (u >= tileStart) marks.labels.push_back({ruler(u), std::to_string(std::abs(label))});
    }
    return marks;
}

} // namespace RulerTicks
