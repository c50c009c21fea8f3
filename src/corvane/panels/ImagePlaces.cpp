/*
 * Turns places held as fractions of the image into pixel labels, and into child lists of named
 * numbers and back. The labels all round through PixelsOf, so a point and a rectangle's corner at
 * the same place read alike. ReadPoint and ReadRect seed an array with the current value and let
 * ReadNumbers decide whether to keep, zero or replace it.
 */
#include "src/corvane/panels/ImagePlaces.h"

#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/CvnPlugin.h"

#include <cmath>

namespace OndixCorvane {

namespace {

// The named numbers of a child list, all or none.
template <size_t N>
bool ReadNumbers(const IClassProperty& list, std::string_view key, const char* const (&names)[N], double (&values)[N])
{
    // A missing child is not an error: the caller's seeded values stay, or become zero if the list
    // resets missing values.
    const IClassProperty* child = list.GetChild(key);
    if (!child) {
        if (!list.ResetsMissing()) return true;
        for (double& value : values) value = 0;
        return true;
    }
    // The numbers are gathered here first, so a failure halfway changes nothing: with X at 0.25
    // and Y not finite, the result is false and both old values remain.
    double read[N];
    for (size_t i = 0; i < N; ++i)
        if (!GetPropDouble(*child, names[i], read[i]) || !std::isfinite(read[i])) return false;
    for (size_t i = 0; i < N; ++i) values[i] = read[i];
    return true;
}

// These names are the stored keys, and their order is that of the value arrays below; reading and
// writing must use the same ones.
constexpr const char* kPointNames[] = {"X", "Y"};
constexpr const char* kRectNames[] = {"Left", "Top", "Right", "Bottom"};

} // namespace

CSize OriginalImageSize(const CvnPlugin& panel)
{
    const Corvane* session = panel.GetCvn();
    return session ? session->GetOriginalSize() : CSize(0, 0);
}

// Half of 5 is 2.5 and gives 3; minus a half gives -3.
long PixelsOf(double fraction, long length) { return std::lround(fraction * double(length)); }

std::string PointLabel(const O2DDblPoint& fractions, CSize size)
{
    // A fraction of 0.25 by 0.5 on an 800 by 600 image reads "200,300"; with a size of 0 by 0
    // finite fractions read "0,0".
    return std::to_string(PixelsOf(fractions.x, size.cx)) + ',' + std::to_string(PixelsOf(fractions.y, size.cy));
}

std::string RectLabel(const O2DDblRect& fractions, CSize size)
{
    return PointLabel({fractions.left, fractions.top}, size) + " -> " + PointLabel({fractions.right, fractions.bottom}, size);
}

void WritePoint(IClassProperty& list, std::string_view key, const O2DDblPoint& point)
{
    IClassProperty& child = *list.AddChild(key);
    child.SetValue(kPointNames[0], CVariant(point.x));
    child.SetValue(kPointNames[1], CVariant(point.y));
}

bool ReadPoint(const IClassProperty& list, std::string_view key, O2DDblPoint& point)
{
    double values[] = {point.x, point.y};
    if (!ReadNumbers(list, key, kPointNames, values)) return false;
    point = {values[0], values[1]};
    return true;
}

void WriteRect(IClassProperty& list, std::string_view key, const O2DDblRect& rect)
{
    IClassProperty& child = *list.AddChild(key);
    const double values[] = {rect.left, rect.top, rect.right, rect.bottom};
    for (size_t i = 0; i < 4; ++i) child.SetValue(kRectNames[i], CVariant(values[i]));
}

bool ReadRect(const IClassProperty& list, std::string_view key, O2DDblRect& rect)
{
    double values[] = {rect.left, rect.top, rect.right, rect.bottom};
    if (!ReadNumbers(list, key, kRectNames, values)) return false;
    rect = {values[0], values[1], values[2], values[3]};
    return true;
}

} // namespace OndixCorvane
