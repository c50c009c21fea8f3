/*
 * Converts GUIDs between fields, text and 16 bytes, and makes random ones. Text shows the first
 * three fields as numbers, highest digit first, while the byte form stores them lowest byte first;
 * the last eight bytes keep their order in both. Create fills the byte form and passes it to
 * FromBytes, which decides where its version bits must go.
 */
#include "platform/win/Guid.h"

#include <cstdio>
#include <random>

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The caller must ensure that pos + digits lies within s; Parse does so by checking the length
// first. On failure out holds a partial value.
bool ReadHex(std::string_view s, size_t pos, size_t digits, std::uint64_t& out)
{
    out = 0;
    for (size_t i = 0; i < digits; ++i) {
        int v = HexValue(s[pos + i]);
        if (v < 0) return false;
        out = (out << 4) | std::uint64_t(v);
    }
    return true;
}

} // namespace

std::string GUID::ToString() const
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", Data1, Data2, Data3,
                  Data4[0], Data4[1], Data4[2], Data4[3], Data4[4], Data4[5], Data4[6], Data4[7]);
    return buf;
}

std::optional<GUID> GUID::Parse(std::string_view text)
{
    // The 36 characters plus two braces; a single brace is not stripped and fails the length test.
    if (text.size() == 38 && text.front() == '{' && text.back() == '}')
        text = text.substr(1, 36);
    if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
        return std::nullopt;
    GUID g;
    std::uint64_t v = 0;
    if (!ReadHex(text, 0, 8, v)) return std::nullopt;
    g.Data1 = DWORD(v);
    if (!ReadHex(text, 9, 4, v)) return std::nullopt;
    g.Data2 = WORD(v);
    if (!ReadHex(text, 14, 4, v)) return std::nullopt;
    g.Data3 = WORD(v);
    // Two bytes stand before the last dash, at index 23, and six after it.
    static constexpr size_t bytePos[8] = {19, 21, 24, 26, 28, 30, 32, 34};
    for (int i = 0; i < 8; ++i) {
        if (!ReadHex(text, bytePos[i], 2, v)) return std::nullopt;
        g.Data4[i] = BYTE(v);
    }
    return g;
}

GUID GUID::Create()
{
    // Each thread seeds its own engine on first use, so calls need no lock.
    thread_local std::mt19937_64 engine{std::random_device{}()};
    std::array<BYTE, 16> bytes;
    for (size_t i = 0; i < 16; i += 8) {
        std::uint64_t r = engine();
        for (size_t k = 0; k < 8; ++k) bytes[i + k] = BYTE(r >> (8 * k));
    }
    // Data3 is read low byte first, so byte 7 is its high byte and the third text group starts
    // with 4.
    bytes[7] = BYTE((bytes[7] & 0x0F) | 0x40); // version 4 (high nibble of Data3)
    bytes[8] = BYTE((bytes[8] & 0x3F) | 0x80); // variant 1
    return FromBytes(bytes.data());
}

std::array<BYTE, 16> GUID::ToBytes() const
{
    std::array<BYTE, 16> b{};
    for (int i = 0; i < 4; ++i) b[i] = BYTE(Data1 >> (8 * i));
    for (int i = 0; i < 2; ++i) b[4 + i] = BYTE(Data2 >> (8 * i));
    for (int i = 0; i < 2; ++i) b[6 + i] = BYTE(Data3 >> (8 * i));
    for (int i = 0; i < 8; ++i) b[8 + i] = Data4[i];
    return b;
}

GUID GUID::FromBytes(const BYTE* b)
{
    GUID g;
    // Widening before the shift keeps b[3] << 24 out of the sign bit of an int.
    g.Data1 = DWORD(b[0]) | DWORD(b[1]) << 8 | DWORD(b[2]) << 16 | DWORD(b[3]) << 24;
    g.Data2 = WORD(b[4] | b[5] << 8);
    g.Data3 = WORD(b[6] | b[7] << 8);
    for (int i = 0; i < 8; ++i) g.Data4[i] = b[8 + i];
    return g;
}
