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

// A row of samples copied in the order the file holds them: red first, and 16-bit samples
// big-endian. One pass over the row in a loop of known channels, which the compiler vectorises.
template <typename T, int Channels, bool BlueFirst>
void CopyInFileOrder(const T* from, T* to, int width)
{
    for (size_t p = 0; p < size_t(width); ++p)
        for (int c = 0; c < Channels; ++c) {
            T sample = from[p * Channels + size_t(BlueFirst && c < 3 ? 2 - c : c)];
            if constexpr (sizeof(T) == 2) sample = T((sample >> 8) | (sample << 8));
            to[p * Channels + size_t(c)] = sample;
        }
}

template <typename T>
void CopyInFileOrder(const void* from, void* to, int width, int channels, bool blueFirst)
{
    const auto* samples = static_cast<const T*>(from);
    auto* out = static_cast<T*>(to);
    if (channels == 1)
        CopyInFileOrder<T, 1, false>(samples, out, width);
    else if (channels == 3)
        blueFirst ? CopyInFileOrder<T, 3, true>(samples, out, width) : CopyInFileOrder<T, 3, false>(samples, out, width);
    else
        blueFirst ? CopyInFileOrder<T, 4, true>(samples, out, width) : CopyInFileOrder<T, 4, false>(samples, out, width);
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
        if (picture.sample == Sample::U16)
            CopyInFileOrder<std::uint16_t>(picture.row(y), line.data(), picture.width, c, picture.blueFirst);
        else if (picture.sample == Sample::U8)
            CopyInFileOrder<std::uint8_t>(picture.row(y), line.data(), picture.width, c, picture.blueFirst);
        else
            CopyInFileOrder<float>(picture.row(y), line.data(), picture.width, c, picture.blueFirst);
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
