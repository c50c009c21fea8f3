/*
 * Converts between PSD byte layout and the program's numbers, names and colours. The number
 * readers all go through ReadBytes, while Skip, Sub and ReadBytes compare a count with what
 * remains before the position moves, so a refused step leaves it where it was. ReadName and
 * WriteName share one padding rule, and text is checked or converted on the way in and cut on the
 * way out. Writing appends at the end, except for the patch methods, which change bytes already
 * there.
 */
#include "src/importexport/psd/PSDStream.h"

#include <cstring>

namespace {
constexpr std::size_t kLongestName = 255;

bool IsUtf8(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        const BYTE lead = BYTE(text[i]);
        // The lead byte's top bits give the length: 110 means two bytes, 1110 three, 11110 four. A
        // continuation byte in lead position matches none of these and gives 0, which rejects the
        // text.
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((BYTE(text[i + k]) >> 6) != 2) return false;
        i += length;
    }
    return true;
}

// Windows-1252 bytes as UTF-8; the five unassigned codes stand for themselves.
std::string FromWindows1252(const std::string& text)
{
    static constexpr std::uint16_t kHigh[32] = {
        0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    std::string out;
    for (const char c : text) {
        const BYTE b = BYTE(c);
        // Only 0x80 to 0x9F differ from Latin-1, so other bytes are their own code. Byte 0x80
        // becomes 0x20AC, written below as E2 82 AC.
        const unsigned code = b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : b;
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }
    return out;
}

// The longest start of the text of at most limit bytes that ends on a whole character.
std::size_t CutAtCharacter(const std::string& text, std::size_t limit)
{
    if (text.size() <= limit) return text.size();
    // The text is longer than limit here, so text[end] exists. With limit 255 and a two-byte
    // character at 254, byte 255 is a continuation, and end steps back to 254, dropping the whole
    // character.
    std::size_t end = limit;
    while (end > 0 && (BYTE(text[end]) >> 6) == 2) --end;
    return end;
}

std::size_t PaddingAfter(std::size_t length, int padding)
{
    // The outer remainder turns a full extra block into none: with padding 4, length 6 gives 2 and
    // length 8 gives 0. A padding of 0 or 1 adds nothing and avoids dividing by zero.
    return padding > 1 ? (padding - length % std::size_t(padding)) % std::size_t(padding) : 0;
}
} // namespace

bool CPSDInput::Seek(std::size_t position)
{
    if (position > m_size) return false;
    m_pos = position;
    return true;
}

bool CPSDInput::Skip(std::uint64_t count)
{
    // Compared as 64 bits before narrowing, so an oversized length from the file cannot wrap to a
    // small one.
    if (count > Remaining()) return false;
    m_pos += std::size_t(count);
    return true;
}

bool CPSDInput::Sub(std::uint64_t count, CPSDInput& view)
{
    if (count > Remaining()) return false;
    // The view points into the same memory, which must outlive it, and starts at its own position
    // 0. This input moves past the whole block however little of the view is read.
    view = CPSDInput(Here(), std::size_t(count));
    m_pos += std::size_t(count);
    return true;
}

bool CPSDInput::ReadBytes(BYTE* out, std::size_t count)
{
    if (count > Remaining()) return false;
    std::memcpy(out, Here(), count);
    m_pos += count;
    return true;
}

bool CPSDInput::Read8(BYTE& value) { return ReadBytes(&value, 1); }

bool CPSDInput::Read16(std::uint16_t& value, bool bigEndian)
{
    BYTE b[2];
    if (!ReadBytes(b, 2)) return false;
    value = bigEndian ? std::uint16_t(b[0] << 8 | b[1]) : std::uint16_t(b[1] << 8 | b[0]);
    return true;
}

bool CPSDInput::ReadSigned16(int& value, bool bigEndian)
{
    std::uint16_t raw = 0;
    if (!Read16(raw, bigEndian)) return false;
    // The cast restores the sign: 0xFFFE becomes -2.
    value = std::int16_t(raw);
    return true;
}

bool CPSDInput::Read32(std::uint32_t& value)
{
    BYTE b[4];
    if (!ReadBytes(b, 4)) return false;
    value = std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
    return true;
}

bool CPSDInput::ReadName(std::string& name, int padding)
{
    BYTE length = 0;
    if (!Read8(length) || length > Remaining()) return false;
    name.assign(reinterpret_cast<const char*>(Here()), length);
    m_pos += length;
    if (!IsUtf8(name)) name = FromWindows1252(name);
    // Padding follows the stored length, not name.size(), because conversion to UTF-8 can lengthen
    // the name. The length byte counts too, so three letters at padding 4 need none.
    return Skip(PaddingAfter(std::size_t(length) + 1, padding));
}

bool CPSDInput::ReadColour(DWORD& colour)
{
    std::uint16_t space = 0;
    std::uint16_t c[4];
    // All ten bytes are consumed before the colour space is judged, so the position is past the
    // colour even when another space is refused. The fourth component is read but unused.
    if (!Read16(space) || !Read16(c[0]) || !Read16(c[1]) || !Read16(c[2]) || !Read16(c[3]) || space != 0) return false;
    colour = DWORD(c[0] * 255u / 65535u) | DWORD(c[1] * 255u / 65535u) << 8 | DWORD(c[2] * 255u / 65535u) << 16;
    return true;
}

void CPSDOutput::Write16(int value, bool bigEndian)
{
    const auto v = std::uint16_t(value);
    Write8(bigEndian ? v >> 8 : v & 0xFF);
    Write8(bigEndian ? v & 0xFF : v >> 8);
}

void CPSDOutput::Write32(std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) Write8(int(value >> shift) & 0xFF);
}

void CPSDOutput::WriteKey(const char (&key)[5]) { Write32(PSDKey(key)); }

void CPSDOutput::WriteName(const std::string& name, int padding)
{
    const std::size_t length = CutAtCharacter(name, kLongestName);
    Write8(int(length));
    WriteBytes(reinterpret_cast<const BYTE*>(name.data()), length);
    WriteZeros(PaddingAfter(length + 1, padding));
}

void CPSDOutput::WriteColour(DWORD colour)
{
    Write16(0);
    // Multiplying by 257 spreads 0 to 255 over 0 to 65535, and ReadColour's division returns
    // exactly the same value: 128 becomes 32896, then 128 again.
    for (int shift = 0; shift <= 16; shift += 8) Write16(int((colour >> shift) & 0xFF) * 257);
    Write16(0);
}

void CPSDOutput::Patch16(std::size_t position, int value)
{
    // The field must already have been written, since indexing does not grow the vector.
    m_bytes[position] = BYTE(std::uint16_t(value) >> 8);
    m_bytes[position + 1] = BYTE(value & 0xFF);
}

void CPSDOutput::Patch32(std::size_t position, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) m_bytes[position + std::size_t(i)] = BYTE(value >> (24 - 8 * i));
}
