#include "src/importexport/hdr/OpenExrHeaderWalk.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Names (attribute, type and channel names) hold at most 255 characters before their zero.
constexpr std::size_t kLongestName = 255;

std::uint32_t LittleEndian32(const unsigned char* bytes)
{
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

// The byte count of values of a fixed size, which the library reads whatever count the
// attribute declares.
std::optional<std::size_t> FixedValueSize(std::string_view type)
{
    struct Fixed {
        std::string_view type;
        std::size_t size;
    };
    static constexpr Fixed kFixed[] = {
        {"box2i", 16},         {"box2f", 16},    {"chromaticities", 32}, {"compression", 1}, {"deepImageState", 1},
        {"double", 8},         {"envmap", 1},    {"float", 4},           {"int", 4},         {"keycode", 28},
        {"lineOrder", 1},      {"m33f", 36},     {"m33d", 72},           {"m44f", 64},       {"m44d", 128},
        {"rational", 8},       {"tiledesc", 9},  {"timecode", 8},        {"v2i", 8},         {"v2f", 8},
        {"v2d", 16},           {"v3i", 12},      {"v3f", 12},            {"v3d", 24}};
    for (const Fixed& fixed : kFixed)
        if (fixed.type == type) return fixed.size;
    return std::nullopt;
}

// The bytes the library's reader takes from a value of the type held in 'value' (its declared
// count), or nothing when it would read past them.
std::optional<std::size_t> BytesTheLibraryTakes(std::string_view type, const std::vector<unsigned char>& value)
{
    const std::size_t size = value.size();
    if (const auto fixed = FixedValueSize(type)) return *fixed;
    if (type == "chlist") {
        // Channels (a name, then type, linearity, three reserved bytes and two samplings), up to
        // an empty name.
        std::size_t at = 0;
        for (;;) {
            std::size_t length = 0;
            while (at + length < size && value[at + length] != 0 && length < kLongestName) ++length;
            if (at + length >= size || value[at + length] != 0) return std::nullopt;
            at += length + 1;
            if (length == 0) return at;
            at += 16;
        }
    }
    if (type == "stringvector") {
        // Strings, each after its 32-bit byte count, while fewer than the declared bytes were read.
        std::size_t at = 0;
        while (at < size) {
            if (size - at < 4) return std::nullopt;
            const std::uint32_t length = LittleEndian32(value.data() + at);
            at += 4;
            if (length > size - at) return std::nullopt;
            at += length;
        }
        return at;
    }
    if (type == "preview") {
        // Width and height, then four bytes a pixel.
        if (size < 8) return std::nullopt;
        const std::uint64_t pixels = std::uint64_t(LittleEndian32(value.data())) * LittleEndian32(value.data() + 4);
        if (pixels > (size - 8) / 4) return std::nullopt;
        return std::size_t(8 + pixels * 4);
    }
    if (type == "floatvector") return size - size % 4;
    return size; // strings, ID manifests and types the library keeps as opaque bytes
}

bool ReadName(std::istream& in, std::string& name)
{
    name.clear();
    for (char c; in.get(c);) {
        if (c == 0) return true;
        if (name.size() == kLongestName) return false;
        name += c;
    }
    return false;
}

} // namespace

bool OpenExrAttributesFitTheFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::error_code error;
    const std::uintmax_t fileSize = std::filesystem::file_size(path, error);
    unsigned char start[8];
    if (error || !in.read(reinterpret_cast<char*>(start), sizeof start)) return false;
    const bool multipart = (start[5] & 0x10) != 0; // version flags, bit 12
    std::string name, type;
    std::vector<unsigned char> value;
    for (int headers = 0;; ++headers) {
        if (!ReadName(in, name)) return false;
        if (name.empty()) return headers > 0 || !multipart; // an empty header ends a multipart list
        for (;;) {
            unsigned char count[4];
            if (!ReadName(in, type) || !in.read(reinterpret_cast<char*>(count), sizeof count)) return false;
            const std::uint32_t bytes = LittleEndian32(count);
            const std::uintmax_t at = std::uintmax_t(in.tellg());
            if (bytes > 0x7FFFFFFFu || bytes > fileSize - std::min(at, fileSize)) return false;
            value.resize(bytes);
            if (!in.read(reinterpret_cast<char*>(value.data()), std::streamsize(bytes))) return false;
            if (BytesTheLibraryTakes(type, value) != std::optional<std::size_t>(bytes)) return false;
            if (!ReadName(in, name)) return false;
            if (name.empty()) break;
        }
        if (!multipart) return true;
    }
}
