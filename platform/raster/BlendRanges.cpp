/*
 * Works out how far a layer's pixel shows, from its own values and those of the pixel beneath, and
 * moves the ranges in and out of archives and property lists. Both loading paths fill a local
 * array, check it and assign it last, so a refused input leaves the ranges as they were.
 */
#include "platform/raster/BlendRanges.h"

#include "platform/afx/Archive.h"
#include "platform/raster/BlendMode.h"

namespace {

const char* const kFields[4] = {"BlackLow", "BlackHigh", "WhiteLow", "WhiteHigh"};

int* Fields(CBlendRanges::Range& r, int i)
{
    int* fields[4] = {&r.blackLow, &r.blackHigh, &r.whiteLow, &r.whiteHigh};
    return fields[i];
}

// The grey value a range of channel 0 judges: the pixel's luminosity.
float GreyOf(const BlendPixel& p, CBlendPixelFormat::Model model)
{
    switch (model) {
    case CBlendPixelFormat::RGB: return BlendFormula::Lum(p.c);
    // The fourth component scales the luminosity, so 0 there gives grey 0 whatever the other three
    // hold.
    case CBlendPixelFormat::CMYK: return BlendFormula::Lum(p.c) * p.c[3];
    default: return p.c[0];
    }
}

} // namespace

bool CBlendRanges::Range::IsValid() const
{
    auto inByte = [](int v) { return v >= 0 && v <= 255; };
    return inByte(blackLow) && inByte(blackHigh) && inByte(whiteLow) && inByte(whiteHigh) && blackLow <= blackHigh &&
           whiteLow <= whiteHigh;
}

float CBlendRanges::Range::Weight(float value) const
{
    float up = 1;
    // Equal limits make a hard edge without dividing by zero, since the ramp is reached only from
    // blackLow up to, but not including, blackHigh. With limits 50 and 100, value 75 gives 0.5.
    if (value < float(blackLow)) up = 0;
    else if (value < float(blackHigh)) up = (value - float(blackLow)) / float(blackHigh - blackLow);
    float down = 1;
    if (value > float(whiteHigh)) down = 0;
    else if (value > float(whiteLow)) down = (float(whiteHigh) - value) / float(whiteHigh - whiteLow);
    // The ramps may overlap, as IsValid does not compare black with white: black 0 to 200 and
    // white 100 to 200 give value 150 a weight of 0.75 x 0.5 = 0.375.
    return up * down;
}

bool CBlendRanges::SetRange(int index, const Range& range)
{
    if (index < 0 || index >= kRanges || !range.IsValid()) return false;
    m_ranges[size_t(index)] = range;
    return true;
}

bool CBlendRanges::IsActive() const
{
    for (const Range& r : m_ranges)
        if (!(r == Range{})) return true;
    return false;
}

float CBlendRanges::Weight(const BlendPixel& source, const BlendPixel& target, CBlendPixelFormat::Model model) const
{
    float weight = m_ranges[0].Weight(GreyOf(source, model) * 255) * m_ranges[1].Weight(GreyOf(target, model) * 255);
    if (model == CBlendPixelFormat::RGB) {
        // Colour c[0] goes with ranges 2 and 3, c[2] with 6 and 7. A weight of 0 ends the loop, as
        // no later factor can raise it.
        for (int c = 1; c < kChannels && weight > 0; ++c) {
            weight *= m_ranges[size_t(2 * c)].Weight(source.c[c - 1] * 255);
            weight *= m_ranges[size_t(2 * c + 1)].Weight(target.c[c - 1] * 255);
        }
    }
    return weight;
}

void CBlendRanges::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        for (Range& r : m_ranges)
            for (int i = 0; i < 4; ++i) ar << LONG(*Fields(r, i));
        return;
    }
    std::array<Range, kRanges> read{};
    for (Range& r : read) {
        for (int i = 0; i < 4; ++i) {
            LONG v = 0;
            ar >> v;
            *Fields(r, i) = v;
        }
        if (!r.IsValid()) throw CArchiveException(CArchiveException::genericException);
    }
    m_ranges = read;
}

bool CBlendRanges::GetProperties(IClassProperty& list) const
{
    // A copy, because Fields needs a Range it may write to and this method is const.
    for (Range r : m_ranges) {
        IClassProperty* item = list.AddChild(IClassProperty::ITEM_TAG);
        for (int i = 0; i < 4; ++i) item->SetValue(kFields[i], CVariant(*Fields(r, i)));
    }
    return true;
}

bool CBlendRanges::SetProperties(IClassProperty& list)
{
    const std::vector<IClassProperty*> items = list.GetItems();
    // Items are matched to ranges by position alone, so the count must be exact.
    if (items.size() != size_t(kRanges)) return false;
    std::array<Range, kRanges> read{};
    for (size_t k = 0; k < items.size(); ++k) {
        for (int i = 0; i < 4; ++i)
            if (!GetPropInt(*items[k], kFields[i], *Fields(read[k], i))) return false;
        if (!read[k].IsValid()) return false;
    }
    m_ranges = read;
    return true;
}
