#include "src/importexport/hdr/RadianceHdr.h"

#include "platform/gdi/filters/ImportLib.h"
#include "src/hdr/FloatPlane.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Longest header line and resolution line taken, as fgets with buffers of 512 and 32 bytes.
constexpr int kHeaderLine = 511;
constexpr int kResolutionLine = 31;

// Bytes of a file read in blocks.
class CByteReader {
public:
    explicit CByteReader(const std::filesystem::path& path) : m_file(std::fopen(path.c_str(), "rb")) {}
    ~CByteReader()
    {
        if (m_file) std::fclose(m_file);
    }
    CByteReader(const CByteReader&) = delete;
    CByteReader& operator=(const CByteReader&) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    // The next byte, or -1 at the end of the file.
    int Get()
    {
        if (m_at == m_end && !Fill()) return -1;
        return m_block[m_at++];
    }
    bool Get(std::uint8_t* bytes, std::size_t count)
    {
        while (count > 0) {
            if (m_at == m_end && !Fill()) return false;
            const std::size_t part = std::min(count, m_end - m_at);
            std::memcpy(bytes, m_block.data() + m_at, part);
            m_at += part;
            bytes += part;
            count -= part;
        }
        return true;
    }
    void Unget() { --m_at; }
    // Up to limit characters through the next line feed (kept), as fgets reads; false at the
    // end of the file with nothing read.
    bool ReadLine(std::string& line, int limit)
    {
        line.clear();
        while (int(line.size()) < limit) {
            const int c = Get();
            if (c < 0) break;
            line += char(c);
            if (c == '\n') break;
        }
        return !line.empty();
    }

private:
    bool Fill()
    {
        m_at = 0;
        m_end = std::fread(m_block.data(), 1, m_block.size(), m_file);
        return m_end > 0;
    }

    std::FILE* m_file;
    std::array<std::uint8_t, 65536> m_block{};
    std::size_t m_at = 0, m_end = 0;
};

// Header lines up to the empty one; true when no format was named or the format is RGBE.
bool ReadHeader(CByteReader& file)
{
    static const std::string kFormat = "FORMAT=";
    std::string line, format;
    bool named = false;
    while (file.ReadLine(line, kHeaderLine)) {
        if (line == "\n") return !named || format == "32-bit_rle_rgbe";
        if (line.compare(0, kFormat.size(), kFormat) == 0) {
            named = true;
            const std::size_t begin = line.find_first_not_of(" \t\r\n\v\f", kFormat.size());
            const std::size_t end = begin == std::string::npos ? begin : line.find_first_of(" \t\r\n\v\f", begin);
            format = begin == std::string::npos ? std::string() : line.substr(begin, end - begin);
        }
    }
    return false;
}

// The number after the last occurrence of the letter; 0 when there is none or it is not
// above 0.
long NumberAfterLast(const std::string& line, char letter, std::size_t& where)
{
    where = line.rfind(letter);
    if (where == std::string::npos) return 0;
    char* end = nullptr;
    const long number = std::strtol(line.c_str() + where + 1, &end, 10);
    return end != line.c_str() + where + 1 && number > 0 ? number : 0;
}

// Scanline length and count from the resolution line.
bool ReadResolution(CByteReader& file, int& length, int& count)
{
    std::string line;
    if (!file.ReadLine(line, kResolutionLine)) return false;
    std::size_t x = 0, y = 0;
    const long xNumber = NumberAfterLast(line, 'X', x), yNumber = NumberAfterLast(line, 'Y', y);
    if (xNumber <= 0 || yNumber <= 0 || xNumber > INT32_MAX || yNumber > INT32_MAX) return false;
    length = int(y < x ? xNumber : yNumber);
    count = int(y < x ? yNumber : xNumber);
    return true;
}

// The older scanline form from pixel 'from' on: four bytes a pixel, where 1, 1, 1, n repeats
// the previous pixel n times, shifted by 8 more bits for each repeat pixel in a row. A repeat
// with no pixel before it or past the scanline's end is damage.
bool ReadOldScanline(CByteReader& file, std::uint8_t* scanline, int length, int from)
{
    int shift = 0;
    for (int x = from; x < length;) {
        std::uint8_t* pixel = scanline + std::size_t(x) * 4;
        if (!file.Get(pixel, 4)) return false;
        if (pixel[0] == 1 && pixel[1] == 1 && pixel[2] == 1) {
            const std::uint64_t repeat = shift < 32 ? std::uint64_t(pixel[3]) << shift : (pixel[3] ? UINT64_MAX : 0);
            if (x == 0 || repeat > std::uint64_t(length - x)) return false;
            for (std::uint64_t i = 0; i < repeat; ++i, ++x)
                std::memcpy(scanline + std::size_t(x) * 4, scanline + std::size_t(x - 1) * 4, 4);
            shift += 8;
        } else {
            ++x;
            shift = 0;
        }
    }
    return true;
}

// One scanline of any form into length x 4 bytes.
bool ReadScanline(CByteReader& file, std::uint8_t* scanline, int length)
{
    if (length < Radiance::kMinRunLengthWidth || length > Radiance::kMaxRunLengthWidth) return ReadOldScanline(file, scanline, length, 0);
    const int first = file.Get();
    if (first < 0) return false;
    if (first != 2) {
        file.Unget();
        return ReadOldScanline(file, scanline, length, 0);
    }
    std::uint8_t head[3];
    if (!file.Get(head, 3)) return false;
    if (head[0] != 2 || (head[1] & 128)) {
        scanline[0] = 2;
        std::memcpy(scanline + 1, head, 3);
        return ReadOldScanline(file, scanline, length, 1);
    }
    if ((head[1] << 8 | head[2]) != length) return false;
    for (int component = 0; component < 4; ++component)
        for (int x = 0; x < length;) {
            int code = file.Get();
            if (code < 0) return false;
            if (code > 128) {
                code &= 127;
                const int value = file.Get();
                if (value < 0 || x + code > length) return false;
                for (; code > 0; --code) scanline[std::size_t(x++) * 4 + component] = std::uint8_t(value);
            } else {
                if (x + code > length) return false;
                for (; code > 0; --code) {
                    const int value = file.Get();
                    if (value < 0) return false;
                    scanline[std::size_t(x++) * 4 + component] = std::uint8_t(value);
                }
            }
        }
    return true;
}

// 2^(e - 136) for every exponent byte but 0, which gives 0.
const std::array<float, 256>& ExponentScales()
{
    static const std::array<float, 256> scales = [] {
        std::array<float, 256> table{};
        for (int e = 1; e < 256; ++e) table[std::size_t(e)] = std::ldexp(1.0f, e - 136);
        return table;
    }();
    return scales;
}

} // namespace

namespace Radiance {

void DecodePixel(const std::uint8_t in[4], float& red, float& green, float& blue)
{
    const float scale = ExponentScales()[in[3]];
    red = in[3] ? (in[0] + 0.5f) * scale : 0.0f;
    green = in[3] ? (in[1] + 0.5f) * scale : 0.0f;
    blue = in[3] ? (in[2] + 0.5f) * scale : 0.0f;
}

} // namespace Radiance

namespace {

// Opens the file at its first scanline: the header and the resolution line read, of a size the
// codecs take.
bool OpenScanlines(CByteReader& file, int& length, int& count)
{
    return file.IsOpen() && ReadHeader(file) && ReadResolution(file, length, count) &&
           OndixIMG::ImportLib::IsAcceptableSize(length, count);
}

// Whether the file holds every scanline its resolution line claims, whole. Run-length coding
// lets a few bytes claim a large picture, so the scanlines are read through (one at a time)
// before planes of the claimed size are made.
bool HoldsEveryScanline(const std::filesystem::path& path)
{
    CByteReader file(path);
    int length = 0, count = 0;
    if (!OpenScanlines(file, length, count)) return false;
    std::vector<std::uint8_t> scanline;
    try {
        scanline.resize(std::size_t(length) * 4);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int y = 0; y < count; ++y)
        if (!ReadScanline(file, scanline.data(), length)) return false;
    return true;
}

} // namespace

bool ReadRadianceHdr(const std::filesystem::path& path, HdrFiles::Plane& red, HdrFiles::Plane& green,
                     HdrFiles::Plane& blue, int largestWidth)
{
    if (!HoldsEveryScanline(path)) return false;
    CByteReader file(path);
    int length = 0, count = 0;
    if (!OpenScanlines(file, length, count)) return false;
    const int step = HdrFiles::SubsampleStep(length, count, largestWidth);
    const int width = length / step, height = count / step;
    red = HdrPlanes::CreateFloatPlane(width, height);
    green = HdrPlanes::CreateFloatPlane(width, height);
    blue = HdrPlanes::CreateFloatPlane(width, height);
    if (!red || !green || !blue) return false;
    std::vector<std::uint8_t> scanline;
    try {
        scanline.resize(std::size_t(length) * 4);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int y = 0; y < height; ++y) {
        if (!ReadScanline(file, scanline.data(), length)) return false;
        float* r = HdrPlanes::FloatRow(*red, y);
        float* g = HdrPlanes::FloatRow(*green, y);
        float* b = HdrPlanes::FloatRow(*blue, y);
        for (int x = 0; x < width; ++x) Radiance::DecodePixel(&scanline[std::size_t(x) * step * 4], r[x], g[x], b[x]);
        for (int skip = 1; skip < step; ++skip)
            if (!ReadScanline(file, scanline.data(), length)) return false;
    }
    return true;
}
