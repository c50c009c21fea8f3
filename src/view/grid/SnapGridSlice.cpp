/*
 * Does the arithmetic for one grid axis: the distance from a coordinate to its nearest main line,
 * and the lines to draw at a given zoom. GetVisibleLines turns the transform into a smallest
 * allowed distance in document pixels, lets ChooseStep pick a step from it, then places the first
 * line and counts the rest. Snapping uses the spacing itself, whatever step is drawn.
 */
#include "src/view/grid/SnapGridSlice.h"

#include "platform/afx/Archive.h"
#include "platform/schema/OCFF.h"
#include "src/util/units/UnitTable.h"

#include <cmath>
#include <limits>

IMPLEMENT_SERIAL(CSnapGridSlice, CObject, 1)

namespace {
constexpr int kCentimetres = 0;
constexpr double kScreenUnitsPerInch = 96;

// Rounds half away from zero.
int RoundAway(double value) { return int(value < 0 ? value - 0.5 : value + 0.5); }
} // namespace

// The default is taken once, at construction; a later change of unit does not alter the spacing.
CSnapGridSlice::CSnapGridSlice(bool secondaryUnit) : m_secondaryUnit(secondaryUnit), m_spacing(DefaultSpacing()) {}

float CSnapGridSlice::DefaultSpacing() { return GetCurrentUnit() == kCentimetres ? 113.3858f : 180.0f; }

bool CSnapGridSlice::IsValidSpacing(double spacing) { return std::isfinite(spacing) && spacing > 0; }

int CSnapGridSlice::DistanceToNearestLine(int coordinate) const
{
    if (!HasLines()) return 0;
    // Subtracting as double avoids integer overflow for distant coordinates.
    const double relative = double(coordinate) - m_offset;
    const int r = int(std::fabs(std::fmod(relative, double(m_spacing))));
    // With spacing 12.5, coordinate 9 is past the half-way 6.25, and 3.5 rounds to 4. The sign is
    // put back below, so both sides of the offset mirror each other.
    const int e = r < m_spacing / 2.0f ? -r : RoundAway(m_spacing - r);
    return relative < 0 ? -e : e;
}

double CSnapGridSlice::DistanceToNearestLine(double coordinate) const
{
    if (!HasLines()) return std::numeric_limits<double>::quiet_NaN();
    const double relative = coordinate - m_offset;
    const double r = std::fabs(std::fmod(relative, double(m_spacing)));
    const double e = r < m_spacing / 2.0f ? -r : m_spacing - r;
    return relative < 0 ? -e : e;
}

CSnapGridSlice::VisibleLines CSnapGridSlice::ChooseStep(double spacing, int subdivisions, double unitLength, int m)
{
    VisibleLines lines;
    if (!IsValidSpacing(spacing)) return lines;
    if (spacing >= m || !IsValidSpacing(unitLength)) {
        lines.step = spacing;
    } else if (const double g = std::max(unitLength, spacing); m < g) {
        lines.step = unitLength;
        for (int divisor : {20, 10, 5, 3, 2})
            if (std::fmod(unitLength / spacing, divisor) == 0 && m <= unitLength / divisor) {
                lines.step = unitLength / divisor;
                break;
            }
    } else {
        // 1, 2, 5, 10, 20, 50, ... times g.
        for (double decade = 1;; decade *= 10) {
            const double factor[3] = {1, 2, 5};
            for (double f : factor)
                if (f * decade * g >= m) {
                    lines.step = f * decade * g;
                    break;
                }
            // The break above leaves only the inner loop. With g = 100 and m = 150 the factor 2
            // gives 200.
            if (lines.step > 0) break;
        }
    }
    if (subdivisions > 0 && m < lines.step / subdivisions) {
        lines.subStep = lines.step / subdivisions;
        lines.subCount = subdivisions;
    }
    return lines;
}

CSnapGridSlice::VisibleLines CSnapGridSlice::GetVisibleLines(double a, double b, const O2DLtBase& docToScreen) const
{
    O2DLtBase screenToDoc;
    if (!HasLines() || !docToScreen.GetInverse(screenToDoc)) return {};
    O2DDblSize inch{kScreenUnitsPerInch, kScreenUnitsPerInch};
    // Transformed as a size, so translation drops out. Both axes use the horizontal extent.
    screenToDoc.ApplyTo(inch);
    const double inchInDoc = std::fabs(inch.cx);
    // At scale 1 this is 96 / 10 = 9; the cap keeps the conversion to int in range when zoomed far
    // out.
    const int m = inchInDoc < std::numeric_limits<int>::max() ? int(inchInDoc) / 10 : std::numeric_limits<int>::max() / 10;
    const int unit = m_secondaryUnit ? kSecondaryUnit : kCurrentUnit;
    // Document pixels per measurement unit; pixels and units without a length are one pixel.
    const double unitLength = IsLengthUnit(unit) && GetUnitRecord(unit).unitId != 7
                                  ? GetUnitsPerInch() / GetUnitFactor(unit)
                                  : 1.0;
    VisibleLines lines = ChooseStep(m_spacing, m_subdivisions, unitLength, m);
    if (lines.step <= 0) return lines;
    // Truncation goes towards the offset: for offset 2 and step 10, a = 15 gives 12, just before
    // the range, and a = -15 gives -8, the first line inside it.
    lines.first = std::trunc((a - m_offset) / lines.step) * lines.step + m_offset;
    const double count = std::trunc((b - lines.first) / lines.step) + 1;
    // A count that is NaN or too large for an int becomes 0, so nothing is drawn.
    lines.count = count > 0 && count < std::numeric_limits<int>::max() ? int(count) : 0;
    return lines;
}

void CSnapGridSlice::Serialize(CArchive& ar)
{
    OCFF::SerializeAsDWord(ar, m_offset);
    if (ar.IsStoring())
        ar << m_spacing;
    else
        ar >> m_spacing;
}
