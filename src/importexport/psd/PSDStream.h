#pragma once
// The byte primitives of PSD files: big-endian numbers (16-bit ones optionally as stored,
// for the curves record), length-prefixed names and colours. CPSDInput is a bounded view
// over the file's bytes: every read checks what remains and answers false when too few bytes
// are left; a sub-view reads one block without reaching past its end. CPSDOutput grows a
// byte vector and patches length fields written before their content.
#include "platform/win/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CPSDInput {
public:
    CPSDInput(const BYTE* data, std::size_t size) : m_data(data), m_size(size) {}

    std::size_t Position() const { return m_pos; }
    std::size_t Size() const { return m_size; }
    std::size_t Remaining() const { return m_size - m_pos; }
    // False (the position unchanged) past the end.
    bool Seek(std::size_t position);
    bool Skip(std::uint64_t count);
    // The next count bytes as a view of their own; false when fewer remain.
    bool Sub(std::uint64_t count, CPSDInput& view);
    const BYTE* Here() const { return m_data + m_pos; }

    bool Read8(BYTE& value);
    bool Read16(std::uint16_t& value, bool bigEndian = true);
    bool ReadSigned16(int& value, bool bigEndian = true);
    bool Read32(std::uint32_t& value);
    bool ReadKey(std::uint32_t& key) { return Read32(key); }
    bool ReadBytes(BYTE* out, std::size_t count);
    // A length-prefixed name whose length byte plus text is padded to a multiple of padding.
    // UTF-8 stays as it is; other bytes are read as Windows-1252.
    bool ReadName(std::string& name, int padding);
    // Colour space (RGB only), four 16-bit components: 0x00BBGGRR.
    bool ReadColour(DWORD& colour);

private:
    const BYTE* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

class CPSDOutput {
public:
    std::size_t Position() const { return m_bytes.size(); }
    std::vector<BYTE>& Bytes() { return m_bytes; }

    void Write8(int value) { m_bytes.push_back(BYTE(value)); }
    void Write16(int value, bool bigEndian = true);
    void Write32(std::uint32_t value);
    void WriteKey(const char (&key)[5]);
    void WriteBytes(const BYTE* data, std::size_t count) { m_bytes.insert(m_bytes.end(), data, data + count); }
    void WriteZeros(std::size_t count) { m_bytes.insert(m_bytes.end(), count, 0); }
    // The name cut at 255 bytes on a whole UTF-8 character, padded with zeros.
    void WriteName(const std::string& name, int padding);
    void WriteColour(DWORD colour);
    // Overwrites a 16- or 32-bit big-endian field written earlier.
    void Patch16(std::size_t position, int value);
    void Patch32(std::size_t position, std::uint32_t value);

private:
    std::vector<BYTE> m_bytes;
};

// A four-letter key as the 32-bit number the file holds.
constexpr std::uint32_t PSDKey(const char (&key)[5])
{
    return std::uint32_t(BYTE(key[0])) << 24 | std::uint32_t(BYTE(key[1])) << 16 | std::uint32_t(BYTE(key[2])) << 8 |
           std::uint32_t(BYTE(key[3]));
}
