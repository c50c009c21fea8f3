/*
 * Converts a typed property value to other kinds, and to and from its text form. ToText writes the
 * value and FromText reads it back, given the kind, which has a text name of its own through
 * TypeName and TypeFromName. The numeric As methods share ParseNumber with FromText, so a string
 * value and a stored number obey the same strict syntax. Blobs travel as base64, written by
 * Base64Encode and read by Base64Decode through a ByteSink. A value that cannot be read comes back
 * as an empty optional.
 */
#include "platform/kernel/Variant.h"

#include "platform/kernel/LargePages.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// In the order of CVariant::Type, which is also the order of the variant's alternatives: the
// enumerator is the index here, in both directions. A new kind needs the same place in all three.
constexpr const char* kTypeNames[] = {"empty", "int", "uint", "double", "bool", "string",
                                      "guid",  "size", "rect", "point", "blob"};

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12x" fails the end test, and empty text or a value out of T's range sets ec. Leading spaces and
// a plus sign are refused too.
template <class T>
std::optional<T> ParseNumber(std::string_view text)
{
    T v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// Parses n comma-separated 32-bit integers.
template <size_t N>
std::optional<std::array<LONG, N>> ParseInts(std::string_view text)
{
    std::array<LONG, N> out{};
    for (size_t i = 0; i < N; ++i) {
        // The last field takes all that is left, so a surplus one is refused: for two integers
        // "1,2,3" leaves "2,3", which ParseNumber rejects at the comma.
        size_t comma = i + 1 < N ? text.find(',') : text.size();
        if (comma == std::string_view::npos) return std::nullopt;
        auto v = ParseNumber<LONG>(text.substr(0, comma));
        if (!v) return std::nullopt;
        out[i] = *v;
        // After the last field comma + 1 is one past the end, and remove_prefix must not be given
        // more than the size.
        text.remove_prefix(std::min(text.size(), comma + 1));
    }
    return out;
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64Encode(const std::vector<BYTE>& data)
{
    // Four characters for each three bytes begun: 4 bytes give (4 + 2) / 3 * 4 = 8. Filling with
    // '=' puts the padding in place, so the tail below overwrites just the digits it has.
    std::string out((data.size() + 2) / 3 * 4, '=');
    char* o = out.data();
    const size_t whole = data.size() / 3 * 3;
    for (size_t i = 0; i < whole; i += 3, o += 4) {
        // Three bytes become 24 bits, cut into four 6-bit digits: 4D 61 6E gives 19, 22, 5, 46,
        // which is "TWFu". The top digit needs no mask because v has no bits above 24.
        const std::uint32_t v = std::uint32_t(data[i]) << 16 | std::uint32_t(data[i + 1]) << 8 | data[i + 2];
        o[0] = kBase64[v >> 18];
        o[1] = kBase64[(v >> 12) & 63];
        o[2] = kBase64[(v >> 6) & 63];
        o[3] = kBase64[v & 63];
    }
    if (const size_t left = data.size() - whole) { // one or two bytes, then padding
        // The absent bytes count as zero bits: a lone 4D gives the digits 19 and 16, so "TQ==".
        std::uint32_t v = std::uint32_t(data[whole]) << 16;
        if (left == 2) v |= std::uint32_t(data[whole + 1]) << 8;
        o[0] = kBase64[v >> 18];
        o[1] = kBase64[(v >> 12) & 63];
        if (left == 2) o[2] = kBase64[(v >> 6) & 63];
    }
    return out;
}

// What each character is to the decoder: a digit's value, or one of the kinds below.
enum : BYTE { kSkipped = 64, kPadding = 65, kInvalid = 66 };

const std::array<BYTE, 256>& Base64Values()
{
    // Built once, on first use. Everything starts as invalid and the known characters then
    // overwrite their entries.
    static const std::array<BYTE, 256> values = [] {
        std::array<BYTE, 256> v{};
        v.fill(kInvalid);
        for (BYTE i = 0; i < 64; ++i) v[BYTE(kBase64[i])] = i;
        for (char c : {'\n', '\r', ' ', '\t'}) v[BYTE(c)] = kSkipped;
        v[BYTE('=')] = kPadding;
        return v;
    }();
    return values;
}

// Decoded bytes gathered in a small buffer that stays in the cache and appended to the vector
// a buffer at a time, so that the vector's memory is written once, not zero-filled first.
class ByteSink {
public:
    explicit ByteSink(std::vector<BYTE>& out) : m_out(out) {}
    // Hands over the last, partly filled buffer; without it the tail of the data would be lost.
    ~ByteSink() { Flush(); }
    void Put(BYTE b)
    {
        if (m_used == sizeof m_buffer) Flush();
        m_buffer[m_used++] = b;
    }
    void Put3(std::uint32_t v)
    {
        // Single Puts can leave m_used off a multiple of three, so the room is tested for all
        // three bytes.
        if (m_used + 3 > sizeof m_buffer) Flush();
        m_buffer[m_used] = BYTE(v >> 16);
        m_buffer[m_used + 1] = BYTE(v >> 8);
        m_buffer[m_used + 2] = BYTE(v);
        m_used += 3;
    }
    void Flush()
    {
        m_out.insert(m_out.end(), m_buffer, m_buffer + m_used);
        m_used = 0;
    }

private:
    std::vector<BYTE>& m_out;
    // 12288 bytes, a multiple of three, so a run of Put3 calls fills it exactly.
    BYTE m_buffer[3 << 12];
    size_t m_used = 0;
};

std::optional<std::vector<BYTE>> Base64Decode(std::string_view text)
{
    const std::array<BYTE, 256>& values = Base64Values();
    std::vector<BYTE> out;
    // Enough for any input, so Flush never makes the vector reallocate: 7 characters reserve 6
    // bytes and decode to at most 5.
    out.reserve(text.size() / 4 * 3 + 3);
    Kernel::AdviseLargePages(out.data(), out.capacity());
    {
        // The inner block ends the sink's life, and so flushes it, before out is returned.
        ByteSink sink(out);
        std::uint32_t acc = 0;
        int bits = 0;
        size_t padding = 0;
        // The cast to BYTE keeps characters above 127 from becoming negative indexes.
        const auto value = [&](size_t i) { return std::uint32_t(values[BYTE(text[i])]); };
        for (size_t i = 0; i < text.size();) {
            // Four digits at a group boundary, the common case, make three bytes at once.
            if (bits == 0 && padding == 0 && i + 4 <= text.size()) {
                const std::uint32_t a = value(i), b = value(i + 1), c = value(i + 2), d = value(i + 3);
                // Digit values use the low six bits, while each of the other kinds is 64 or more
                // and has bit 6 set, so one test on the OR covers all four.
                if ((a | b | c | d) < 64) {
                    sink.Put3(a << 18 | b << 12 | c << 6 | d);
                    i += 4;
                    continue;
                }
            }
            // One character at a time: for groups broken by white space, padding and the tail.
            // After four digits bits is 0 again and the fast path resumes.
            const std::uint32_t v = value(i++);
            if (v < 64) {
                // Padding ends the data; a digit after it makes the text invalid.
                if (padding) return std::nullopt;
                acc = (acc << 6) | v;
                bits += 6;
                if (bits >= 8) {
                    bits -= 8;
                    // Takes the oldest eight bits waiting. Those already written stay in acc above
                    // them and the cast drops them. "TQ" gives acc 1232 with 12 bits, then 1232 >>
                    // 4 = 77, the byte 4D; the 4 bits left over are ignored, so padding may be
                    // missing.
                    sink.Put(BYTE(acc >> bits));
                }
            } else if (v == kPadding) {
                ++padding;
            } else if (v == kInvalid) {
                return std::nullopt;
            }
        }
        if (padding > 2) return std::nullopt;
    }
    return out;
}

} // namespace

std::optional<std::int32_t> CVariant::AsInt() const
{
    switch (GetType()) {
    case Type::Int: return std::get<std::int32_t>(m_value);
    // Keeps the bit pattern, so 4294967295 reads as -1; AsUInt turns it back the same way.
    case Type::UInt: return std::int32_t(std::get<std::uint32_t>(m_value));
    case Type::Bool: return std::get<bool>(m_value) ? 1 : 0;
    case Type::Double: {
        double d = std::get<double>(m_value);
        // Tested before the cast, since converting a double outside the integer's range is
        // undefined. The cast then drops the fraction: -2.7 gives -2.
        if (!std::isfinite(d) || d < std::numeric_limits<std::int32_t>::min() ||
            d > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return std::int32_t(d);
    }
    case Type::String: return ParseNumber<std::int32_t>(std::get<std::string>(m_value));
    default: return std::nullopt;
    }
}

std::optional<std::uint32_t> CVariant::AsUInt() const
{
    if (GetType() == Type::UInt) return std::get<std::uint32_t>(m_value);
    // Parsed as unsigned directly, because AsInt would refuse a string above 2147483647. A double
    // does go through AsInt and keeps that limit.
    if (GetType() == Type::String) return ParseNumber<std::uint32_t>(std::get<std::string>(m_value));
    auto v = AsInt();
    return v ? std::optional<std::uint32_t>(std::uint32_t(*v)) : std::nullopt;
}

std::optional<double> CVariant::AsDouble() const
{
    switch (GetType()) {
    case Type::Double: return std::get<double>(m_value);
    case Type::Int: return std::get<std::int32_t>(m_value);
    case Type::UInt: return std::get<std::uint32_t>(m_value);
    case Type::Bool: return std::get<bool>(m_value) ? 1.0 : 0.0;
    // from_chars also accepts "inf" and "nan", so the result need not be finite.
    case Type::String: return ParseNumber<double>(std::get<std::string>(m_value));
    default: return std::nullopt;
    }
}

std::optional<bool> CVariant::AsBool() const
{
    if (GetType() == Type::Bool) return std::get<bool>(m_value);
    if (GetType() == Type::String) {
        const auto& s = std::get<std::string>(m_value);
        if (s == "true") return true;
        if (s == "false") return false;
    }
    // Other strings must be whole integers: "2" is true and "yes" gives nothing. A double is
    // truncated first, so 0.4 counts as 0.
    auto v = AsInt();
    return v ? std::optional<bool>(*v != 0) : std::nullopt;
}

std::optional<std::string> CVariant::AsString() const
{
    if (GetType() == Type::String) return std::get<std::string>(m_value);
    // ToText would return text for these two as well, but here they count as having no string
    // value.
    if (GetType() == Type::Empty || GetType() == Type::Blob) return std::nullopt;
    return ToText();
}

std::optional<GUID> CVariant::AsGuid() const
{
    if (GetType() == Type::Guid) return std::get<GUID>(m_value);
    if (GetType() == Type::String) return GUID::Parse(std::get<std::string>(m_value));
    return std::nullopt;
}

std::optional<CSize> CVariant::AsSize() const
{
    // Sizes and points stand in for each other, cx with x and cy with y. Strings are not parsed
    // here, unlike in the numeric conversions.
    if (auto* v = std::get_if<CSize>(&m_value)) return *v;
    if (auto* v = std::get_if<CPoint>(&m_value)) return CSize(v->x, v->y);
    return std::nullopt;
}

std::optional<CRect> CVariant::AsRect() const
{
    if (auto* v = std::get_if<CRect>(&m_value)) return *v;
    return std::nullopt;
}

std::optional<CPoint> CVariant::AsPoint() const
{
    if (auto* v = std::get_if<CPoint>(&m_value)) return *v;
    if (auto* v = std::get_if<CSize>(&m_value)) return CPoint(v->cx, v->cy);
    return std::nullopt;
}

const char* CVariant::TypeName(Type type) { return kTypeNames[size_t(type)]; }

std::optional<CVariant::Type> CVariant::TypeFromName(std::string_view name)
{
    for (size_t i = 0; i < std::size(kTypeNames); ++i)
        if (name == kTypeNames[i]) return Type(i);
    return std::nullopt;
}

std::string CVariant::ToText() const
{
    char buf[64];
    switch (GetType()) {
    case Type::Empty: return {};
    case Type::Int: return std::to_string(std::get<std::int32_t>(m_value));
    case Type::UInt: return std::to_string(std::get<std::uint32_t>(m_value));
    case Type::Double: {
        // Writes the shortest digits that read back to the same double, so FromText restores it
        // exactly; they fit well within the buffer.
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::get<double>(m_value));
        return ec == std::errc() ? std::string(buf, end) : std::string("0");
    }
    case Type::Bool: return std::get<bool>(m_value) ? "true" : "false";
    case Type::String: return std::get<std::string>(m_value);
    case Type::Guid: return std::get<GUID>(m_value).ToString();
    case Type::Size: {
        auto s = std::get<CSize>(m_value);
        return std::to_string(s.cx) + "," + std::to_string(s.cy);
    }
    case Type::Rect: {
        auto r = std::get<CRect>(m_value);
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
               std::to_string(r.bottom);
    }
    case Type::Point: {
        auto p = std::get<CPoint>(m_value);
        return std::to_string(p.x) + "," + std::to_string(p.y);
    }
    case Type::Blob: return Base64Encode(std::get<std::vector<BYTE>>(m_value));
    }
    return {};
}

// The kind comes from the caller and is never guessed from the text: "1" becomes an integer, a
// double, a boolean or a string as asked. For Empty the text is ignored.
std::optional<CVariant> CVariant::FromText(Type type, std::string_view text)
{
    switch (type) {
    case Type::Empty: return CVariant();
    case Type::Int:
        if (auto v = ParseNumber<std::int32_t>(text)) return CVariant(int(*v));
        return std::nullopt;
    case Type::UInt:
        if (auto v = ParseNumber<std::uint32_t>(text)) return CVariant(unsigned(*v));
        return std::nullopt;
    case Type::Double:
        if (auto v = ParseNumber<double>(text)) return CVariant(*v);
        return std::nullopt;
    case Type::Bool:
        // Takes "1" and "0" besides the words that ToText writes.
        if (text == "true" || text == "1") return CVariant(true);
        if (text == "false" || text == "0") return CVariant(false);
        return std::nullopt;
    case Type::String: return CVariant(std::string(text));
    case Type::Guid:
        if (auto g = GUID::Parse(text)) return CVariant(*g);
        return std::nullopt;
    case Type::Size:
        if (auto v = ParseInts<2>(text)) return CVariant(CSize((*v)[0], (*v)[1]));
        return std::nullopt;
    case Type::Rect:
        // Left, top, right, bottom, the order in which ToText writes them.
        if (auto v = ParseInts<4>(text)) return CVariant(CRect((*v)[0], (*v)[1], (*v)[2], (*v)[3]));
        return std::nullopt;
    case Type::Point:
        if (auto v = ParseInts<2>(text)) return CVariant(CPoint((*v)[0], (*v)[1]));
        return std::nullopt;
    case Type::Blob:
        if (auto v = Base64Decode(text)) return CVariant(std::move(*v));
        return std::nullopt;
    }
    return std::nullopt;
}
