/*
 * Computes colours along a gradient from position 0 to 1 and stores gradients in archives and
 * property lists. A solid gradient keeps separate stop lists for colour and opacity and joins
 * their values into 0xAABBGGRR; a spline gradient mixes a start and an end colour by one curve or
 * three. CGradientTable samples a gradient through GetQuadValueDword into an array. Stops stay
 * sorted by position, which the search in ValueAt relies on. Loading reads into local variables
 * and assigns the members last, so failed input leaves the gradient as it was.
 */
#include "platform/kernel/Gradient.h"

#include "platform/afx/Archive.h"

#include <algorithm>
#include <cmath>

namespace Kernel {

// The number in the macro is the class schema; the layout of the data is chosen by the LONG that
// each Serialize writes first.
IMPLEMENT_DYNAMIC(CGradient, CObject)
IMPLEMENT_SERIAL(CGradientSolid, CGradient, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_SERIAL(CGradientSpline, CGradient, VERSIONABLE_SCHEMA | 1)

namespace {

// ValueAt divides by the logarithm of the midpoint, which is 0 at 1 and not finite at 0, so
// midpoints stay between 0.01 and 0.99.
constexpr double kMinMidpoint = 0.01;
constexpr DWORD kColourMask = 0x00FFFFFF;

// A NaN fails the comparisons and so counts as invalid.
bool IsValidStop(const CGradientStop& s)
{
    return s.position >= 0 && s.position <= 1 && s.midpoint >= kMinMidpoint && s.midpoint <= 1 - kMinMidpoint;
}

// Mixes the four bytes one by one; t has to be within 0..1 to keep each result in its byte. 0 and
// 255 at 0.5 give 127.5, rounded to 128.
DWORD Mix(DWORD a, DWORD b, double t)
{
    DWORD out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double va = (a >> shift) & 0xFF, vb = (b >> shift) & 0xFF;
        out |= DWORD(std::lround(va + (vb - va) * t)) << shift;
    }
    return out;
}

void ThrowBadGradient() { throw CArchiveException(CArchiveException::genericException); }

// Count, then position, value and midpoint per stop, in position order.
std::vector<CGradientStop> ReadArchivedStops(CArchive& ar)
{
    DWORD count = 0;
    ar >> count;
    // A stop takes 20 bytes: two doubles and a DWORD. The call comes before the vector is sized
    // from count.
    ar.EnsureAvailable(count, sizeof(double) * 2 + sizeof(DWORD));
    std::vector<CGradientStop> stops(count);
    for (CGradientStop& s : stops) {
        ar >> s.position >> s.colour >> s.midpoint;
        // Equal positions are accepted, falling ones are not; the first stop has no predecessor to
        // compare with.
        if (!IsValidStop(s) || (&s != stops.data() && s.position < (&s - 1)->position)) ThrowBadGradient();
    }
    return stops;
}

void WriteArchivedStops(CArchive& ar, const CGradientStopList& list)
{
    ar << DWORD(list.size());
    for (const CGradientStop& s : list.GetStops()) ar << s.position << s.colour << s.midpoint;
}

// Appends to read and ends at the first bad item, so on false the vector may hold part of the
// stops. Order is not checked, since Assign sorts them.
bool ReadPropStops(const IClassProperty& list, const char* valueName, std::vector<CGradientStop>& read)
{
    for (const IClassProperty* item : list.GetItems()) {
        CGradientStop s;
        CVariant value;
        if (!GetPropDouble(*item, "Position", s.position) || !GetPropDouble(*item, "Midpoint", s.midpoint) ||
            !item->GetValue(valueName, value) || !value.AsUInt())
            return false;
        s.colour = *value.AsUInt();
        if (!IsValidStop(s)) return false;
        read.push_back(s);
    }
    return true;
}

void WritePropStops(IClassProperty& list, const char* valueName, const CGradientStopList& stops)
{
    for (const CGradientStop& s : stops.GetStops()) {
        IClassProperty* item = list.AddChild(IClassProperty::ITEM_TAG);
        item->SetValue("Position", CVariant(s.position));
        item->SetValue(valueName, CVariant(unsigned(s.colour)));
        item->SetValue("Midpoint", CVariant(s.midpoint));
    }
}

// Stops of the older form carry colour and opacity together; they become one stop in each list.
void SplitCombinedStops(const std::vector<CGradientStop>& combined, std::vector<CGradientStop>& rgb,
                        std::vector<CGradientStop>& alpha)
{
    for (const CGradientStop& s : combined) {
        // 0x80FF0000 becomes colour 0xFF0000 and opacity 0x80, moved to the low byte where
        // GetAlphaValue reads it.
        rgb.emplace_back(s.colour & kColourMask, s.position, s.midpoint);
        alpha.emplace_back(s.colour >> 24, s.position, s.midpoint);
    }
}

} // namespace

size_t CGradientStopList::AddStop(const CGradientStop& stop)
{
    const CGradientStop clamped(stop.colour, std::clamp(stop.position, 0.0, 1.0),
                                std::clamp(stop.midpoint, kMinMidpoint, 1 - kMinMidpoint));
    // upper_bound places a new stop after those already at the same position.
    auto at = std::upper_bound(m_stops.begin(), m_stops.end(), clamped.position,
                               [](double p, const CGradientStop& s) { return p < s.position; });
    // Taken before the insertion, which may invalidate the iterator.
    const auto place = at - m_stops.begin();
    m_stops.insert(at, clamped);
    return size_t(place);
}

size_t CGradientStopList::MoveStop(size_t place, double position)
{
    CGradientStop moved = m_stops.at(place);
    m_stops.erase(m_stops.begin() + std::ptrdiff_t(place));
    moved.position = position;
    return AddStop(moved);
}

void CGradientStopList::DeleteStop(size_t place)
{
    if (place < m_stops.size()) m_stops.erase(m_stops.begin() + std::ptrdiff_t(place));
}

// Neither clamps nor checks, so the stops have to pass IsValidStop first.
void CGradientStopList::Assign(std::vector<CGradientStop> stops)
{
    // Sorted once, stops at one position in the order given, as adding them one by one keeps them.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const CGradientStop& a, const CGradientStop& b) { return a.position < b.position; });
    m_stops = std::move(stops);
}

DWORD CGradientStopList::ValueAt(double position, double smoothness) const
{
    if (m_stops.empty()) return 0;
    const double t = std::clamp(position, 0.0, 1.0);
    if (t <= m_stops.front().position) return m_stops.front().colour;
    if (t >= m_stops.back().position) return m_stops.back().colour;
    // Here t lies strictly between the first and last positions, so next has a predecessor and is
    // not the end. Where several stops share the position t, the first of them gives the value;
    // just after it the last one takes over.
    const auto next = std::lower_bound(m_stops.begin(), m_stops.end(), t,
                                       [](const CGradientStop& s, double p) { return s.position < p; });
    const CGradientStop& a = *(next - 1);
    const CGradientStop& b = *next;
    const double span = b.position - a.position;
    if (span <= 0) return b.colour;
    // The midpoint bends the mix so that it is half-way there; smoothness eases both ends.
    double f = std::pow((t - a.position) / span, std::log(0.5) / std::log(a.midpoint));
    // Midpoint 0.25 gives the exponent 0.5, so f is 0.5 a quarter of the way along. Full
    // smoothness replaces f by f * f * (3 - 2 * f), turning 0.25 into 0.15625 and leaving 0, 0.5
    // and 1 in place.
    f += smoothness * (f * f * (3 - 2 * f) - f);
    return Mix(a.colour, b.colour, f);
}

CGradientSolid::CGradientSolid(DWORD start, DWORD end)
{
    m_rgb.AddStop({start & kColourMask, 0});
    m_rgb.AddStop({end & kColourMask, 1});
    m_alpha.AddStop({start >> 24, 0});
    m_alpha.AddStop({end >> 24, 1});
}

void CGradientSolid::SetSmoothness(int smoothness) { m_smoothness = std::clamp(smoothness, 0, 100); }

DWORD CGradientSolid::GetRGBValue(double position) const
{
    return m_rgb.ValueAt(position, m_smoothness / 100.0) & kColourMask;
}

BYTE CGradientSolid::GetAlphaValue(double position) const
{
    // No opacity stops means opaque, while an empty colour list gives black.
    return m_alpha.size() ? BYTE(m_alpha.ValueAt(position, m_smoothness / 100.0)) : BYTE(255);
}

DWORD CGradientSolid::GetQuadValueDword(double position) const
{
    return GetRGBValue(position) | DWORD(GetAlphaValue(position)) << 24;
}

// Schema 1 is one list of combined stops without smoothness, which becomes 0; writing uses schema
// 2, colours before opacities.
void CGradientSolid::Serialize(CArchive& ar)
{
    constexpr LONG kSchema = 2;
    if (ar.IsStoring()) {
        ar << kSchema << LONG(m_smoothness);
        WriteArchivedStops(ar, m_rgb);
        WriteArchivedStops(ar, m_alpha);
        return;
    }
    LONG schema = 0;
    ar >> schema;
    std::vector<CGradientStop> rgb, alpha;
    LONG smoothness = 0;
    if (schema == 1) {
        SplitCombinedStops(ReadArchivedStops(ar), rgb, alpha);
    } else if (schema == kSchema) {
        ar >> smoothness;
        if (smoothness < 0 || smoothness > 100) ThrowBadGradient();
        rgb = ReadArchivedStops(ar);
        alpha = ReadArchivedStops(ar);
    } else {
        throw CArchiveException(CArchiveException::badSchema);
    }
    m_smoothness = int(smoothness);
    m_rgb.Assign(std::move(rgb));
    m_alpha.Assign(std::move(alpha));
}

bool CGradientSolid::GetProperties(IClassProperty& list) const
{
    list.SetValue("Smoothness", CVariant(m_smoothness));
    WritePropStops(*list.AddChild("ColourStops"), "Colour", m_rgb);
    WritePropStops(*list.AddChild("OpacityStops"), "Opacity", m_alpha);
    return true;
}

// Accepts separate ColourStops and OpacityStops children, both required once either is present, or
// combined stops directly in the list. Smoothness is optional in the first form and becomes 0 in
// the second.
bool CGradientSolid::SetProperties(IClassProperty& list)
{
    std::vector<CGradientStop> rgb, alpha;
    int smoothness = 0;
    const IClassProperty* colours = list.GetChild("ColourStops");
    const IClassProperty* opacities = list.GetChild("OpacityStops");
    if (colours || opacities) {
        if (!colours || !opacities || !ReadPropStops(*colours, "Colour", rgb) ||
            !ReadPropStops(*opacities, "Opacity", alpha))
            return false;
        if (list.HasValue("Smoothness") && (!GetPropInt(list, "Smoothness", smoothness) || smoothness < 0 ||
                                            smoothness > 100))
            return false;
    } else {
        std::vector<CGradientStop> combined;
        if (!ReadPropStops(list, "Colour", combined)) return false;
        SplitCombinedStops(combined, rgb, alpha);
    }
    m_smoothness = smoothness;
    m_rgb.Assign(std::move(rgb));
    m_alpha.Assign(std::move(alpha));
    return true;
}

// Counts other than 3 become 1. Growing copies the first curve, so the colours stay the same;
// shrinking drops the second and third. There must be a first curve already.
void CGradientSpline::SetChannelCount(int count)
{
    m_splines.resize(count == 3 ? 3 : 1, m_splines.front());
}

DWORD CGradientSpline::GetQuadValueDword(double position) const
{
    position = std::clamp(position, 0.0, 1.0);
    // With three curves, the first one drives alpha as well as red.
    const DWORD first = Mix(m_start, m_end, m_splines[0].Evaluate(position));
    if (m_splines.size() == 1) return first;
    // 0xAABBGGRR: red in the low byte, each channel from its own curve.
    DWORD out = first & 0xFF0000FFu;
    for (int channel = 1; channel < 3; ++channel) {
        // Channel 1 gives the mask 0xFF00 for green, channel 2 gives 0xFF0000 for blue.
        const DWORD mask = 0xFFu << (8 * channel);
        out |= Mix(m_start, m_end, m_splines[size_t(channel)].Evaluate(position)) & mask;
    }
    return out;
}

namespace {
constexpr LONG kOneCurveSchema = 1;
constexpr LONG kChannelCurvesSchema = 2;
// The first curve has no name because its knots sit directly in the gradient's own list.
const char* const kChannelCurveNames[] = {nullptr, "Green", "Blue"};

void WriteCurve(IClassProperty& list, const CSpline& spline)
{
    list.SetValue("Linear", CVariant(int(spline.m_linear)));
    for (const CSpline::Knot& k : spline.GetKnots()) {
        IClassProperty* item = list.AddChild(IClassProperty::ITEM_TAG);
        item->SetValue("X", CVariant(k.x));
        item->SetValue("Y", CVariant(k.y));
    }
}

// Linear is required, and infinite or NaN coordinates are refused. The mode is set only once Set
// has accepted the knots.
bool ReadCurve(const IClassProperty& list, CSpline& spline)
{
    bool linear = false;
    if (!GetPropBool(list, "Linear", linear)) return false;
    std::vector<double> xs, ys;
    for (const IClassProperty* item : list.GetItems()) {
        double x = 0, y = 0;
        if (!GetPropDouble(*item, "X", x) || !GetPropDouble(*item, "Y", y) || !std::isfinite(x) || !std::isfinite(y))
            return false;
        xs.push_back(x);
        ys.push_back(y);
    }
    if (!spline.Set(xs.data(), ys.data(), int(xs.size()))) return false;
    spline.m_linear = linear;
    return true;
}
} // namespace

void CGradientSpline::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        const bool channels = m_splines.size() == 3;
        // A single curve is written as schema 1, which has no count; schema 2 puts the count
        // before its curves.
        ar << (channels ? kChannelCurvesSchema : kOneCurveSchema) << m_start << m_end;
        if (channels) ar << LONG(3);
        for (CSpline& spline : m_splines) spline.Serialize(ar);
        return;
    }
    LONG schema = 0;
    ar >> schema;
    if (schema != kOneCurveSchema && schema != kChannelCurvesSchema) throw CArchiveException(CArchiveException::badSchema);
    DWORD start = 0, end = 0;
    ar >> start >> end;
    LONG count = 1;
    if (schema == kChannelCurvesSchema) ar >> count;
    // Checked before the vector is sized; GetQuadValueDword works with one curve or three.
    if (count != 1 && count != 3) ThrowBadGradient();
    std::vector<CSpline> splines(static_cast<size_t>(count));
    for (CSpline& spline : splines) spline.Serialize(ar);
    m_splines = std::move(splines);
    m_start = start;
    m_end = end;
}

bool CGradientSpline::GetProperties(IClassProperty& list) const
{
    list.SetValue("Start", CVariant(unsigned(m_start)));
    list.SetValue("End", CVariant(unsigned(m_end)));
    WriteCurve(list, m_splines[0]);
    for (size_t channel = 1; channel < m_splines.size(); ++channel)
        WriteCurve(*list.AddChild(kChannelCurveNames[channel]), m_splines[channel]);
    return true;
}

bool CGradientSpline::SetProperties(IClassProperty& list)
{
    CVariant start, end;
    if (!list.GetValue("Start", start) || !start.AsUInt() || !list.GetValue("End", end) || !end.AsUInt()) return false;
    IClassProperty* green = list.GetChild("Green");
    IClassProperty* blue = list.GetChild("Blue");
    // Green and Blue come together or not at all.
    if (bool(green) != bool(blue)) return false;
    std::vector<CSpline> splines(green ? 3 : 1);
    if (!ReadCurve(list, splines[0]) || (green && (!ReadCurve(*green, splines[1]) || !ReadCurve(*blue, splines[2]))))
        return false;
    m_splines = std::move(splines);
    m_start = *start.AsUInt();
    m_end = *end.AsUInt();
    return true;
}

// Gradients of different kinds are unequal, as a cast in each pair gives null. One that is neither
// solid nor spline is unequal even to itself.
bool SameGradient(const CGradient& a, const CGradient& b)
{
    const auto* solidA = dynamic_cast<const CGradientSolid*>(&a);
    const auto* solidB = dynamic_cast<const CGradientSolid*>(&b);
    if (solidA && solidB)
        return solidA->GetRGBStops() == solidB->GetRGBStops() && solidA->GetAlphaStops() == solidB->GetAlphaStops() &&
               solidA->GetSmoothness() == solidB->GetSmoothness();
    const auto* splineA = dynamic_cast<const CGradientSpline*>(&a);
    const auto* splineB = dynamic_cast<const CGradientSpline*>(&b);
    if (!splineA || !splineB || splineA->GetStartColour() != splineB->GetStartColour() ||
        splineA->GetEndColour() != splineB->GetEndColour() || splineA->GetChannelCount() != splineB->GetChannelCount())
        return false;
    for (int channel = 0; channel < splineA->GetChannelCount(); ++channel)
        if (!(splineA->GetSpline(channel) == splineB->GetSpline(channel))) return false;
    return true;
}

DWORD BlendOverBackground(DWORD colour, COLORREF background)
{
    const DWORD a = colour >> 24;
    DWORD out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const DWORD c = (colour >> shift) & 0xFF, b = (background >> shift) & 0xFF;
        // Multiplying by 257, adding 256 and shifting by 16 divides by 255 and rounds down,
        // exactly for sums up to 255 * 255. Colour 200 with alpha 128 over 100 gives 38300, hence
        // 150.
        out |= (((c * a + b * (255 - a)) * 257 + 256) >> 16) << shift;
    }
    return out;
}

void CGradientTable::OutputDwords(const CGradient& gradient, DWORD* colours, int count) const
{
    for (int i = 0; i < count; ++i) {
        // Three entries sample 0, 0.5 and 1. A single entry takes 0, which avoids dividing by
        // zero, or 1 when reversed.
        const double t = count > 1 ? double(i) / (count - 1) : 0;
        DWORD c = gradient.GetQuadValueDword(m_reverse ? 1 - t : t);
        if (!m_transparency) c |= 0xFF000000u;
        colours[i] = c;
    }
}

} // namespace Kernel
