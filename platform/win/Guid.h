#pragma once
// GUID with the registry text form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
#include "platform/win/WinTypes.h"

#include <array>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

struct GUID {
    DWORD Data1 = 0;
    WORD Data2 = 0;
    WORD Data3 = 0;
    std::array<BYTE, 8> Data4{};

    constexpr bool operator==(const GUID&) const = default;
    constexpr auto operator<=>(const GUID&) const = default;

    bool IsNull() const { return *this == GUID{}; }

    // Upper-case text with braces.
    std::string ToString() const;
    // Accepts the text with or without braces, in either case; nothing on any other input.
    static std::optional<GUID> Parse(std::string_view text);
    // A random (version 4) GUID from the system's random source.
    static GUID Create();

    // The 16 bytes in the in-memory order of the structure (Data1..3 little-endian).
    std::array<BYTE, 16> ToBytes() const;
    static GUID FromBytes(const BYTE* bytes);
};

inline constexpr GUID GUID_NULL{};
