#pragma once
// Pictures the smart selection tests segment: blank ones of a layout, vertical bands of pure
// colours and a photograph of a saucer; and a seed selecting the left half of a picture.
#include "platform/kernel/MemoryBaseBitmap.h"
#include "src/smartselect/Trimap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace TestPictures {

inline Kernel::CPtr<Kernel::CBaseBitmap> Blank(int width, int height, int bitsPerPixel, int order)
{
    Kernel::CPtr<Kernel::CBaseBitmap> picture(new Kernel::CMemoryBaseBitmap);
    EXPECT_TRUE(picture->Create(width, height, bitsPerPixel, order, 0));
    return picture;
}

// Equal vertical bands, left to right, of colours 0xBBGGRR, in 24-bit blue-green-red.
inline Kernel::CPtr<Kernel::CBaseBitmap> Bands(int width, int height, const std::vector<unsigned>& colours)
{
    auto picture = Blank(width, height, 24, Kernel::ColourOrder::BGR);
    const int band = width / int(colours.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned c = colours[std::size_t(std::min(x / band, int(colours.size()) - 1))];
            BYTE* p = picture->GetBits(CPoint(x, y));
            p[0] = BYTE(c >> 16);
            p[1] = BYTE(c >> 8);
            p[2] = BYTE(c);
        }
    return picture;
}

// A seed of the size whose left half (rounded down) is selected and the rest not.
inline Trimap LeftHalfSelected(int width, int height)
{
    Trimap seed(width, height);
    for (int y = 0; y < height; ++y) {
        seed.SetRun(0, y, width / 2, TrimapForeground);
        seed.SetRun(width / 2, y, width - width / 2, TrimapBackground);
    }
    return seed;
}

// A photograph of a cream saucer on a wooden table, 1536 pixels square: the table's grain and
// the camera's noise everywhere, the saucer an even colour with a darker rim and a shadow.
struct SaucerPhoto {
    static constexpr int kSide = 1536;
    static constexpr double kCentreX = 768, kCentreY = 780, kRadiusX = 470, kRadiusY = 320;

    // The saucer's place as its elliptic radius: below 1 on the saucer.
    static double Radius(int x, int y) { return std::hypot((x + 0.5 - kCentreX) / kRadiusX, (y + 0.5 - kCentreY) / kRadiusY); }

    // Into a 24 or 32-bit blue-green-red picture of the side.
    static void Paint(Kernel::CBaseBitmap& pixels)
    {
        std::minstd_rand noise(7);
        const auto jitter = [&](int amount) { return int(noise() % unsigned(2 * amount + 1)) - amount; };
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const double r = Radius(x, y);
                double red = 238, green = 233, blue = 222; // the glaze
                if (r >= 1.0) {
                    // Wood: grain across, darker in the saucer's shadow below right.
                    const double grain = 18 * std::sin(y * 0.045 + 3 * std::sin(x * 0.006)) + 9 * std::sin(y * 0.31);
                    const double shadow = std::exp(-std::pow(Radius(x - 25, y - 30) - 1, 2) * 40);
                    const double shade = std::clamp(1.0 - 0.35 * shadow, 0.6, 1.0);
                    red = (128 + grain) * shade, green = (82 + grain * 0.7) * shade, blue = (48 + grain * 0.4) * shade;
                } else if (r >= 0.94) {
                    red = 205, green = 198, blue = 186; // the rim
                }
                BYTE* p = pixels.GetBits(CPoint(x, y));
                p[0] = BYTE(std::clamp(int(std::lround(blue)) + jitter(4), 0, 255));
                p[1] = BYTE(std::clamp(int(std::lround(green)) + jitter(4), 0, 255));
                p[2] = BYTE(std::clamp(int(std::lround(red)) + jitter(4), 0, 255));
            }
    }

    // The shares of the saucer's middle (radius below 0.9) and of the table beyond its shadow
    // (above 1.1) that the test says are selected, in per cent, from every fourth pixel.
    template <class Selected>
    static std::pair<double, double> Coverage(const Selected& selected)
    {
        int saucer = 0, saucerSelected = 0, table = 0, tableSelected = 0;
        for (int y = 0; y < kSide; y += 4)
            for (int x = 0; x < kSide; x += 4) {
                const double r = Radius(x, y);
                if (r < 0.9) ++saucer, saucerSelected += selected(x, y);
                if (r > 1.1) ++table, tableSelected += selected(x, y);
            }
        return {100.0 * saucerSelected / saucer, 100.0 * tableSelected / table};
    }
};

constexpr unsigned kRed = 0x0000FF;
constexpr unsigned kBlue = 0xFF0000;

} // namespace TestPictures
