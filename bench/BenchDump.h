#pragma once
// How a benchmark program hands its result to bench/agree.py: "--dump PATH" on the command line
// asks for one untimed run whose output picture is written to PATH, instead of the timed runs.
// 8- and 16-bit pictures are written as netpbm PAM (16-bit samples big-endian, as PAM has them),
// float pictures of one or three channels as PFM; channels always in R G B (A) order.
#include "platform/kernel/BaseBitmap.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace BenchDump {

// Takes "--dump PATH" out of the arguments, so that what parses them next never sees it; the
// path, or empty when none was given.
inline std::string TakePath(int& argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--dump") != 0) continue;
        std::string path = argv[i + 1];
        for (int j = i; j + 2 <= argc; ++j) argv[j] = argv[j + 2];
        argc -= 2;
        return path;
    }
    return {};
}

enum class Sample { U8, U16, F32 };

struct Picture {
    Picture(int w, int h, int c, Sample s = Sample::U8) : width(w), height(h), channels(c), sample(s) {}

    int width;
    int height;
    int channels;              // 1 (grey or mask), 3 or 4
    Sample sample;
    bool blueFirst = false;    // rows hold B G R (A): written swapped to R G B (A)
    std::function<const void*(int y)> row;
};

// A row of samples put in the order the file holds them: red first, and 16-bit samples
// big-endian. Whole-row loops over typed samples, which the compiler vectorises.
template <typename T>
void ToFileOrder(T* row, int width, int channels, bool blueFirst)
{
    const size_t count = size_t(width) * size_t(channels);
    if (blueFirst && channels >= 3)
        for (size_t p = 0; p < count; p += size_t(channels)) std::swap(row[p], row[p + 2]);
    if constexpr (sizeof(T) == 2)
        for (size_t s = 0; s < count; ++s) row[s] = T((row[s] >> 8) | (row[s] << 8));
}

// Writes the picture; false when the file cannot be written or the layout is not one of the above.
inline bool Write(const std::string& path, const Picture& picture)
{
    const int c = picture.channels;
    const bool isFloat = picture.sample == Sample::F32;
    if (picture.width <= 0 || picture.height <= 0 || !picture.row || (c != 1 && c != 3 && c != 4) || (isFloat && c == 4))
        return false;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) return false;
    const size_t sampleBytes = picture.sample == Sample::U8 ? 1 : picture.sample == Sample::U16 ? 2 : 4;
    if (isFloat) {
        // PFM: rows from the bottom up, a negative scale for little-endian samples.
        std::fprintf(file.get(), "%s\n%d %d\n-1.0\n", c == 3 ? "PF" : "Pf", picture.width, picture.height);
    } else {
        static const char* const kinds[] = {"GRAYSCALE", "", "RGB", "RGB_ALPHA"};
        std::fprintf(file.get(), "P7\nWIDTH %d\nHEIGHT %d\nDEPTH %d\nMAXVAL %d\nTUPLTYPE %s\nENDHDR\n", picture.width,
                     picture.height, c, picture.sample == Sample::U8 ? 255 : 65535, kinds[c - 1]);
    }
    std::vector<unsigned char> line(size_t(picture.width) * c * sampleBytes);
    for (int i = 0; i < picture.height; ++i) {
        const int y = isFloat ? picture.height - 1 - i : i;
        std::memcpy(line.data(), picture.row(y), line.size());
        if (picture.sample == Sample::U16)
            ToFileOrder(reinterpret_cast<std::uint16_t*>(line.data()), picture.width, c, picture.blueFirst);
        else if (picture.sample == Sample::U8)
            ToFileOrder(line.data(), picture.width, c, picture.blueFirst);
        else
            ToFileOrder(reinterpret_cast<float*>(line.data()), picture.width, c, picture.blueFirst);
        if (std::fwrite(line.data(), 1, line.size(), file.get()) != line.size()) return false;
    }
    return std::fflush(file.get()) == 0;
}

// Writes an RGB, BGR or grey bitmap of 8 or 16 bits per channel as it stands.
inline bool WriteBitmap(const std::string& path, const Kernel::CBaseBitmap& bitmap)
{
    const Kernel::PixelLayout layout = bitmap.GetLayout();
    const int order = bitmap.GetColourOrder();
    if (order != Kernel::ColourOrder::RGB && order != Kernel::ColourOrder::BGR && order != Kernel::ColourOrder::Grey)
        return false;
    Picture picture(bitmap.Width(), bitmap.Height(), layout.channels,
                    layout.bitsPerChannel == 16 ? Sample::U16 : Sample::U8);
    picture.blueFirst = order == Kernel::ColourOrder::BGR;
    picture.row = [&bitmap](int y) -> const void* { return bitmap.GetRow(y); };
    return Write(path, picture);
}

} // namespace BenchDump
