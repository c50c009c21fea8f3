#pragma once
// A bounded little-endian view over a Paint Shop Pro file's bytes: every read checks what
// remains and answers false when too few bytes are left; a sub-view reads one block or chunk
// without reaching past its end.
#include "platform/win/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

class CPSPInput {
public:
    CPSPInput(const BYTE* data = nullptr, std::size_t size = 0) : m_data(data), m_size(size) {}

    std::size_t Position() const { return m_pos; }
    std::size_t Remaining() const { return m_size - m_pos; }
    const BYTE* Here() const { return m_data + m_pos; }
    // False (the position unchanged) past the end.
    bool Seek(std::uint64_t position)
    {
        if (position > m_size) return false;
        m_pos = std::size_t(position);
        return true;
    }
    bool Skip(std::uint64_t count) { return count <= Remaining() && Seek(m_pos + count); }
    // The next count bytes as a view of their own; false when fewer remain.
    bool Sub(std::uint64_t count, CPSPInput& view)
    {
        if (count > Remaining()) return false;
        view = CPSPInput(Here(), std::size_t(count));
        m_pos += std::size_t(count);
        return true;
    }
    template <class T>
    bool Read(T& value)
    {
        static_assert(sizeof(T) <= 4);
        if (Remaining() < sizeof(T)) return false;
        std::uint32_t bits = 0;
        for (std::size_t i = sizeof(T); i-- > 0;) bits = bits << 8 | m_data[m_pos + i];
        value = T(bits);
        m_pos += sizeof(T);
        return true;
    }
    bool ReadDouble(double& value)
    {
        if (Remaining() < 8) return false;
        std::uint64_t bits = 0;
        for (std::size_t i = 8; i-- > 0;) bits = bits << 8 | m_data[m_pos + i];
        std::memcpy(&value, &bits, 8);
        m_pos += 8;
        return true;
    }

private:
    const BYTE* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};
