/*
 * Looks up, merges and stores attribute values. The getters search a set's maps and fall back to
 * the engine's defaults, so a set needs to hold only what was given to it. Deltas lay their values
 * over a copy of a set's maps and wrap the result in a new object, leaving the shared set
 * untouched. SerializeAttMaps writes and reads the maps in one fixed order.
 */
#include "platform/prosel/GlyphAtts.h"

#include "platform/afx/Archive.h"
#include "platform/win/Unicode.h"

#include <algorithm>

namespace Prosel {

namespace {
constexpr const char* kDefaultFace = "DejaVu Sans";
// Stored strings and counts are bounded so a damaged record cannot ask for much memory.
constexpr DWORD kMaxAttCount = 4096;

template <class T>
T AttOr(const std::map<int, T>& values, int id, T fallback)
{
    const auto it = values.find(id);
    return it == values.end() ? fallback : it->second;
}

// Values in from win and the rest of into stays: size 384 with bold, merged with size 512, gives
// size 512 with bold. An absent value leaves the old one in place, so a delta can replace an
// attribute but not remove it.
void MergeMaps(AttMaps& into, const AttMaps& from)
{
    for (const auto& [k, v] : from.ints) into.ints[k] = v;
    for (const auto& [k, v] : from.floats) into.floats[k] = v;
    for (const auto& [k, v] : from.bools) into.bools[k] = v;
    for (const auto& [k, v] : from.strings) into.strings[k] = v;
    if (from.colour) into.colour = from.colour;
}

// The element size is the fewest bytes one entry can take, so a count that the remaining data
// cannot hold is caught before any entry is read.
DWORD ReadAttCount(CArchive& ar, ULONGLONG elementSize)
{
    DWORD n = 0;
    ar >> n;
    if (n > kMaxAttCount) throw CArchiveException(CArchiveException::genericException);
    ar.EnsureAvailable(n, elementSize);
    return n;
}
} // namespace

int CGlyphAtts::GetInt(int id) const
{
    return AttOr(m_values.ints, id, id == GlyphIntSize ? kDefaultGlyphSize : 0);
}

double CGlyphAtts::GetFloat(int id) const
{
    return AttOr(m_values.floats, id, id == GlyphFloatWidth ? 1.0 : 0.0);
}

bool CGlyphAtts::GetBool(int id) const { return AttOr(m_values.bools, id, false); }

std::string CGlyphAtts::GetString(int id) const
{
    return AttOr(m_values.strings, id, std::string(id == GlyphStringFace ? kDefaultFace : ""));
}

// Comparing through the getters makes an absent value equal to a stored default, such as no size
// and size 384. Colour, width and spacing are not compared.
bool CGlyphAtts::IsSameFont(const CGlyphAtts& other) const
{
    return GetInt(GlyphIntSize) == other.GetInt(GlyphIntSize) && GetString(GlyphStringFace) == other.GetString(GlyphStringFace)
        && GetBool(GlyphBoolBold) == other.GetBool(GlyphBoolBold) && GetBool(GlyphBoolItalic) == other.GetBool(GlyphBoolItalic)
        && GetBool(GlyphBoolUnderline) == other.GetBool(GlyphBoolUnderline);
}

void CGlyphAtts::FillLogFontMapped(LOGFONTW& font) const
{
    font = LOGFONTW{};
    // As composing does: a stored size below 1 (or the most negative int) draws at 1.
    font.lfHeight = -std::max(1, GetInt(GlyphIntSize));
    font.lfWeight = GetBool(GlyphBoolBold) ? FW_BOLD : FW_NORMAL;
    font.lfItalic = GetBool(GlyphBoolItalic) ? 1 : 0;
    font.lfUnderline = GetBool(GlyphBoolUnderline) ? 1 : 0;
    const std::u16string face = Utf8ToUtf16(GetString(GlyphStringFace));
    // One place fewer than the array holds is copied, so the zero left by the reset above always
    // ends the name; longer names are cut.
    std::copy_n(face.begin(), std::min<size_t>(face.size(), LF_FACESIZE - 1), font.lfFaceName);
}

COLORREF CGlyphAtts::GetForeColorValue() const { return m_values.colour.value_or(kAutomaticColour); }

int CParaAtts::GetInt(int id) const { return AttOr(m_values.ints, id, 0); }

double CParaAtts::GetFloat(int id) const { return AttOr(m_values.floats, id, id == ParaFloatLeading ? 1.0 : 0.0); }

Kernel::CPtr<CGlyphAtts> CGlyphAttsDelta::ApplyTo(const CGlyphAtts& atts) const
{
    AttMaps merged = atts.Values();
    MergeMaps(merged, values);
    return Kernel::CPtr<CGlyphAtts>(new CGlyphAtts(std::move(merged)));
}

Kernel::CPtr<CParaAtts> CParaAttsDelta::ApplyTo(const CParaAtts& atts) const
{
    AttMaps merged = atts.Values();
    MergeMaps(merged, values);
    return Kernel::CPtr<CParaAtts>(new CParaAtts(std::move(merged)));
}

// The enum type of the id picks the map. The number alone would not do, since 1 is both
// GlyphIntWidthAbsolute and GlyphFloatSpacing.
CGlyphAttsDelta Delta(GlyphInt id, int value)
{
    CGlyphAttsDelta d;
    d.values.ints[id] = value;
    return d;
}

CGlyphAttsDelta Delta(GlyphBool id, bool value)
{
    CGlyphAttsDelta d;
    d.values.bools[id] = value;
    return d;
}

CGlyphAttsDelta Delta(GlyphFloat id, double value)
{
    CGlyphAttsDelta d;
    d.values.floats[id] = value;
    return d;
}

CGlyphAttsDelta Delta(const CColorRGBAtt& colour)
{
    CGlyphAttsDelta d;
    d.values.colour = colour.colour;
    return d;
}

CGlyphAttsDelta Delta(const CRtfFont& font)
{
    CGlyphAttsDelta d;
    d.values.strings[GlyphStringFace] = font.face;
    return d;
}

void SerializeAttMaps(CArchive& ar, AttMaps& v)
{
    if (ar.IsStoring()) {
        ar << DWORD(v.ints.size());
        for (const auto& [k, x] : v.ints) ar << LONG(k) << LONG(x);
        ar << DWORD(v.floats.size());
        for (const auto& [k, x] : v.floats) ar << LONG(k) << x;
        ar << DWORD(v.bools.size());
        for (const auto& [k, x] : v.bools) ar << LONG(k) << x;
        ar << DWORD(v.strings.size());
        for (const auto& [k, x] : v.strings) ar << LONG(k) << x;
        // The colour is written even when absent, as 0 behind a false flag, so the record keeps
        // its shape and loading can read both fields every time.
        ar << bool(v.colour.has_value()) << DWORD(v.colour.value_or(0));
        return;
    }
    // Loading starts from empty maps so that no earlier value survives. If a read throws, the maps
    // keep whatever was loaded up to then.
    v = AttMaps{};
    LONG k = 0;
    // The sizes passed are a 4-byte key plus the value: 8 for an int, 12 for a double, 5 for a
    // bool, and 5 as the least for a string. A key that occurs twice keeps its last value.
    for (DWORD n = ReadAttCount(ar, 8); n--;) {
        LONG x = 0;
        ar >> k >> x;
        v.ints[k] = x;
    }
    for (DWORD n = ReadAttCount(ar, 12); n--;) {
        double x = 0;
        ar >> k >> x;
        v.floats[k] = x;
    }
    for (DWORD n = ReadAttCount(ar, 5); n--;) {
        bool x = false;
        ar >> k >> x;
        v.bools[k] = x;
    }
    for (DWORD n = ReadAttCount(ar, 5); n--;) {
        std::string x;
        ar >> k >> x;
        v.strings[k] = std::move(x);
    }
    bool hasColour = false;
    DWORD colour = 0;
    ar >> hasColour >> colour;
    if (hasColour) v.colour = colour;
}

} // namespace Prosel
