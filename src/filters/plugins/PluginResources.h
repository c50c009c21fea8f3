#pragma once
// The descriptions a plug-in file carries, read from their bytes: the property list of a
// current plug-in (a "PIPL" block) and the older pair of a category block ("PIMI") and a
// name block ("_8BFM"). Every count, length and string is checked against the block it lies
// in; a block that does not hold together describes no plug-in.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// Four bytes of one filter case: input handling, output handling, flags 1, flags 2.
struct PluginFilterCase {
    std::uint8_t inputHandling = 0;
    std::uint8_t outputHandling = 0;
    std::uint8_t flags1 = 0;
    std::uint8_t flags2 = 0;
};

struct PluginDescription {
    std::string category;
    std::string name;
    // The exported function the host calls.
    std::string entryPoint;
    bool supportsGreyscale = false;
    bool supportsRGB = false;
    // Filter cases 1 to 7, in that order.
    std::array<PluginFilterCase, 7> filterCases{};

    bool SupportsAnyMode() const { return supportsGreyscale || supportsRGB; }
};

constexpr std::uint32_t FourCharCode(char a, char b, char c, char d)
{
    return std::uint32_t(std::uint8_t(a)) << 24 | std::uint32_t(std::uint8_t(b)) << 16 |
           std::uint32_t(std::uint8_t(c)) << 8 | std::uint32_t(std::uint8_t(d));
}

// The description in a property list: a 32-bit little-endian count at byte 6, properties from
// byte 10, each vendor, key, id and length (32 bits each) followed by that many bytes. Empty
// when a property or string runs past the block, or an entry point name is not terminated
// within 255 characters.
std::optional<PluginDescription> ReadPropertyList(std::span<const std::uint8_t> block);

// The description of an older plug-in of the given id: the category is the length-prefixed
// string at byte 2 of its category block, the name that at byte 2 of its name block, and the
// entry point "ENTRYPOINT" followed by the character '0' + id; both modes are supported.
// Empty when a string runs past its block or that character is not a byte.
std::optional<PluginDescription> ReadOlderDescription(std::span<const std::uint8_t> categoryBlock,
                                                      std::span<const std::uint8_t> nameBlock, int id);
