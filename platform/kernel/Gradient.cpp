#include "platform/kernel/Gradient.h"

#include "platform/afx/Archive.h"

#include <algorithm>
#include <cmath>

namespace Kernel {

IMPLEMENT_DYNAMIC(CGradient, CObject)
IMPLEMENT_SERIAL(CGradientSolid, CGradient, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr double kMinMidpoint = 0.01;

bool IsValidStop(const CGradientStop& s)
{
    return s.position >= 0 && s.position <= 1 && s.midpoint >= kMinMidpoint && s.midpoint <= 1 - kMinMidpoint;
}

DWORD Mix(DWORD a, DWORD b, double t)
{
    DWORD out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double va = (a >> shift) & 0xFF, vb = (b >> shift) & 0xFF;
        out |= DWORD(std::lround(va + (vb - va) * t)) << shift;
    }
    return out;
}

} // namespace

void CGradientStopList::AddStop(double position, DWORD colour, double midpoint)
{
    const CGradientStop stop{std::clamp(position, 0.0, 1.0), colour,
                             std::clamp(midpoint, kMinMidpoint, 1 - kMinMidpoint)};
    auto at = std::upper_bound(m_stops.begin(), m_stops.end(), stop.position,
                               [](double p, const CGradientStop& s) { return p < s.position; });
    m_stops.insert(at, stop);
}

CGradientSolid::CGradientSolid(DWORD start, DWORD end)
{
    AddStop(0, start);
    AddStop(1, end);
}

DWORD CGradientSolid::GetColourAt(double position) const
{
    if (m_stops.empty()) return 0;
    const double t = std::clamp(position, 0.0, 1.0);
    if (t <= m_stops.front().position) return m_stops.front().colour;
    if (t >= m_stops.back().position) return m_stops.back().colour;
    size_t i = 1;
    while (m_stops[i].position < t) ++i;
    const CGradientStop& a = m_stops[i - 1];
    const CGradientStop& b = m_stops[i];
    const double span = b.position - a.position;
    if (span <= 0) return b.colour;
    // The midpoint bends the mix so that it is half-way there.
    const double f = std::pow((t - a.position) / span, std::log(0.5) / std::log(a.midpoint));
    return Mix(a.colour, b.colour, f);
}

void CGradientSolid::Serialize(CArchive& ar)
{
    constexpr LONG kSchema = 1;
    if (ar.IsStoring()) {
        ar << kSchema << DWORD(m_stops.size());
        for (const CGradientStop& s : m_stops) ar << s.position << s.colour << s.midpoint;
        return;
    }
    LONG schema = 0;
    DWORD count = 0;
    ar >> schema >> count;
    if (schema != kSchema) throw CArchiveException(CArchiveException::badSchema);
    ar.EnsureAvailable(count, sizeof(double) * 2 + sizeof(DWORD));
    std::vector<CGradientStop> stops(count);
    for (CGradientStop& s : stops) {
        ar >> s.position >> s.colour >> s.midpoint;
        if (!IsValidStop(s) || (&s != stops.data() && s.position < (&s - 1)->position))
            throw CArchiveException(CArchiveException::genericException);
    }
    m_stops = std::move(stops);
}

bool CGradientSolid::GetProperties(IClassProperty& list) const
{
    for (const CGradientStop& s : m_stops) {
        IClassProperty* item = list.AddChild(IClassProperty::ITEM_TAG);
        item->SetValue("Position", CVariant(s.position));
        item->SetValue("Colour", CVariant(unsigned(s.colour)));
        item->SetValue("Midpoint", CVariant(s.midpoint));
    }
    return true;
}

bool CGradientSolid::SetProperties(IClassProperty& list)
{
    std::vector<CGradientStop> read;
    for (const IClassProperty* item : list.GetItems()) {
        CGradientStop s;
        CVariant colour;
        if (!GetPropDouble(*item, "Position", s.position) || !GetPropDouble(*item, "Midpoint", s.midpoint) ||
            !item->GetValue("Colour", colour) || !colour.AsUInt())
            return false;
        s.colour = *colour.AsUInt();
        if (!IsValidStop(s)) return false;
        read.push_back(s);
    }
    // Sorted once, stops at one position in the order given, as adding them one by one keeps them.
    std::stable_sort(read.begin(), read.end(),
                     [](const CGradientStop& a, const CGradientStop& b) { return a.position < b.position; });
    m_stops = std::move(read);
    return true;
}

void CGradientTable::OutputDwords(const CGradient& gradient, DWORD* colours, int count) const
{
    for (int i = 0; i < count; ++i) {
        const double t = count > 1 ? double(i) / (count - 1) : 0;
        DWORD c = gradient.GetColourAt(m_reverse ? 1 - t : t);
        if (!m_transparency) c |= 0xFF000000u;
        colours[i] = c;
    }
}

} // namespace Kernel
