/*
 * Decodes the description blocks found in a plug-in file into a PluginDescription.
 * ReadPropertyList walks a counted run of keyed properties and applies them one by one, while
 * ReadOlderDescription builds the same result from a pair of category and name blocks. The lengths
 * come from the file, so they are checked against the bytes left before use, and a block that does
 * not fit gives no description at all.
 */
#include "src/filters/plugins/PluginResources.h"

#include <cstring>

namespace {

constexpr std::size_t kCountOffset = 6;
constexpr std::size_t kFirstProperty = 10;
constexpr std::size_t kPropertyHeader = 16;
constexpr std::size_t kMaxEntryPointName = 255;

// Reads the low byte first: 01 02 00 00 gives 513. The caller makes sure that four bytes are
// there.
std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 | std::uint32_t(bytes[at + 2]) << 16 |
           std::uint32_t(bytes[at + 3]) << 24;
}

// A string of a length byte and that many characters at the start of the bytes.
std::optional<std::string> LengthPrefixed(std::span<const std::uint8_t> bytes)
{
    // A length byte of 3 needs four bytes in all; 0 gives an empty string, which is accepted.
    if (bytes.empty() || std::size_t(bytes[0]) + 1 > bytes.size()) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(bytes.data() + 1), bytes[0]);
}

std::optional<std::string> ZeroTerminated(std::span<const std::uint8_t> bytes)
{
    // Leaves room for 255 characters and the closing zero. A longer name, or one without a zero
    // inside the data, is refused.
    const std::size_t limit = std::min(bytes.size(), kMaxEntryPointName + 1);
    const auto* end = static_cast<const std::uint8_t*>(std::memchr(bytes.data(), 0, limit));
    if (!end) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(bytes.data()), std::size_t(end - bytes.data()));
}

// Applies one property; false when its data does not hold what its key needs.
bool ApplyProperty(std::uint32_t key, std::span<const std::uint8_t> data, PluginDescription& description)
{
    if (key == FourCharCode('w', 'x', '8', '6') || key == FourCharCode('8', '6', '6', '4')) {
        auto name = ZeroTerminated(data);
        if (!name) return false;
        description.entryPoint = std::move(*name);
    } else if (key == FourCharCode('c', 'a', 't', 'g') || key == FourCharCode('n', 'a', 'm', 'e')) {
        auto text = LengthPrefixed(data);
        if (!text) return false;
        (key == FourCharCode('c', 'a', 't', 'g') ? description.category : description.name) = std::move(*text);
    } else if (key == FourCharCode('m', 'o', 'd', 'e')) {
        if (data.empty()) return false;
        // Two bits of the first byte give the modes: 0x50 sets both, 0x10 only RGB.
        description.supportsGreyscale = (data[0] & 0x40) != 0;
        description.supportsRGB = (data[0] & 0x10) != 0;
    } else if (key == FourCharCode('e', 'n', 'b', 'l')) {
        // Five bytes are compared, so the zero after "true" has to be there. Other contents change
        // nothing and are no error.
        if (data.size() == 8 && std::memcmp(data.data(), "true", 5) == 0)
            description.supportsGreyscale = description.supportsRGB = true;
    } else if (key == FourCharCode('f', 'i', 'c', 'i')) {
        // Four bytes for each case; extra bytes after the last one are ignored.
        if (data.size() < 4 * description.filterCases.size()) return false;
        for (std::size_t i = 0; i < description.filterCases.size(); ++i)
            description.filterCases[i] = {data[4 * i], data[4 * i + 1], data[4 * i + 2], data[4 * i + 3]};
    }
    // Unknown keys count as success, so a list may carry properties that are not used here.
    return true;
}

} // namespace

std::optional<PluginDescription> ReadPropertyList(std::span<const std::uint8_t> block)
{
    if (block.size() < kFirstProperty) return std::nullopt;
    const std::uint32_t count = ReadU32(block, kCountOffset);
    PluginDescription description;
    std::size_t at = kFirstProperty;
    // The count needs no limit of its own: each round uses up at least the 16 header bytes or ends
    // the reading.
    for (std::uint32_t i = 0; i < count; ++i) {
        // at never passes the end of the block, so this unsigned subtraction cannot wrap. In a
        // block of 40 bytes the first header covers 10 to 25, which leaves at most 14 bytes of
        // data.
        if (block.size() - at < kPropertyHeader) return std::nullopt;
        const std::uint32_t key = ReadU32(block, at + 4);
        const std::uint32_t length = ReadU32(block, at + 12);
        at += kPropertyHeader;
        if (length > block.size() - at) return std::nullopt;
        if (!ApplyProperty(key, block.subspan(at, length), description)) return std::nullopt;
        // The next header follows the data directly, with no rounding up of the length.
        at += length;
    }
    return description;
}

std::optional<PluginDescription> ReadOlderDescription(std::span<const std::uint8_t> categoryBlock,
                                                      std::span<const std::uint8_t> nameBlock, int id)
{
    // The id has to fit in one character after '0' (48), so 207 is the highest. Both blocks need
    // the two bytes that are skipped below.
    if (id < 0 || '0' + id > 255 || categoryBlock.size() < 2 || nameBlock.size() < 2) return std::nullopt;
    auto category = LengthPrefixed(categoryBlock.subspan(2));
    auto name = LengthPrefixed(nameBlock.subspan(2));
    if (!category || !name) return std::nullopt;
    PluginDescription description;
    description.category = std::move(*category);
    description.name = std::move(*name);
    // The id is added to '0' as a character code, not written in decimal: 3 gives "ENTRYPOINT3",
    // 10 gives "ENTRYPOINT:".
    description.entryPoint = "ENTRYPOINT" + std::string(1, char('0' + id));
    // No modes are read from these blocks, so both are set; LoadFile keeps only descriptions that
    // support one.
    description.supportsGreyscale = description.supportsRGB = true;
    return description;
}
