// Healing keeps the source's texture and takes the target's colour from around the patch;
// cloning copies the source; both blend by the mask and the source's alpha.
#include "platform/raster/filters/Heal.h"

#include "platform/kernel/ColourOrder.h"
#include "platform/raster/RasterMemoryBitmap.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Colour = std::array<int, 3>; // red, green, blue at 8 bits
using Kernel::ReadSample;
using Kernel::WriteSample;

// A BGRA bitmap of 8 or 16 bits a sample painted by the function (8-bit values, widened).
using Bitmap = std::unique_ptr<CRasterMemoryBitmap>;

Bitmap Painted(int w, int h, int bitsPerSample, const std::function<Colour(int, int)>& paint, int alpha = 255)
{
    auto bitmap = std::make_unique<CRasterMemoryBitmap>();
    bitmap->Create(w, h, 4 * bitsPerSample, Kernel::ColourOrder::BGR, 0);
    const int bytes = bitsPerSample / 8, scale = bytes == 1 ? 1 : 257;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Colour c = paint(x, y);
            BYTE* p = bitmap->GetBits(CPoint(x, y));
            for (int i = 0; i < 3; ++i) WriteSample(p, 2 - i, bytes, unsigned(c[size_t(i)] * scale));
            WriteSample(p, 3, bytes, unsigned(alpha * scale));
        }
    return bitmap;
}

// Red, green, blue of a pixel in 8-bit units.
std::array<double, 3> At(const Kernel::CBaseBitmap& bitmap, int x, int y)
{
    const int bytes = bitmap.GetBitsPerChannel() / 8;
    const double scale = bytes == 1 ? 1.0 : 257.0;
    const BYTE* p = bitmap.GetBits(CPoint(x, y));
    return {ReadSample(p, 2, bytes) / scale, ReadSample(p, 1, bytes) / scale, ReadSample(p, 0, bytes) / scale};
}

std::vector<BYTE> Bytes(const Kernel::CBaseBitmap& bitmap)
{
    const BYTE* bits = bitmap.GetBits();
    return {bits, bits + std::ptrdiff_t(bitmap.GetBytesPerScanline()) * bitmap.Height()};
}

Bitmap GreyMask(int w, int h, int value)
{
    auto mask = std::make_unique<CRasterMemoryBitmap>();
    mask->Create(w, h, 8, Kernel::ColourOrder::Grey, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) *mask->GetBits(CPoint(x, y)) = BYTE(value);
    return mask;
}

// A colour gradient, and a flat patch of another colour with a checker texture inside.
Colour Gradient(int x, int y) { return {40 + 3 * x, 60 + 2 * y, 90 + x + y}; }
constexpr CRect kPatch(20, 10, 40, 30);
int Texture(int x, int y)
{
    CRect inner = kPatch;
    inner.DeflateRect(2, 2);
    return inner.PtInRect(CPoint(x, y)) ? ((x + y) % 2 ? 12 : -12) : 0;
}
Colour Textured(int x, int y) { return {200 + Texture(x, y), 30 + Texture(x, y), 150 + Texture(x, y)}; }

} // namespace

TEST(Heal, APatchOfTextureHealsIntoAGradientWithoutASeam)
{
    for (const int bits : {8, 16}) {
        Bitmap target = Painted(60, 40, bits, Gradient);
        const Bitmap source = Painted(60, 40, bits, Textured);
        ASSERT_TRUE(OndixRaster::HealRegion(*target, kPatch, *target, kPatch, *source, kPatch, nullptr, CRect()));
        // Inside: the target's colours with the source's texture; its edge meets the pixels
        // around it as the gradient does.
        for (int y = kPatch.top; y < kPatch.bottom; ++y)
            for (int x = kPatch.left; x < kPatch.right; ++x) {
                const auto healed = At(*target, x, y);
                const Colour wanted = Gradient(x, y);
                for (size_t c = 0; c < 3; ++c)
                    ASSERT_NEAR(healed[c], wanted[c] + Texture(x, y), 1.0) << bits << " bits at " << x << "," << y;
            }
        EXPECT_EQ(At(*target, kPatch.left - 1, 15)[0], Gradient(kPatch.left - 1, 15)[0]) << "outside unchanged";
    }
}

TEST(Heal, ACloneCopiesTheSourceAndBothBlendByMaskAndSourceAlpha)
{
    const Bitmap source = Painted(30, 30, 8, Textured);
    Bitmap cloned = Painted(30, 30, 8, Gradient);
    ASSERT_TRUE(OndixRaster::CloneRegion(*cloned, CRect(0, 0, 10, 10), *source, CRect(18, 18, 28, 28), nullptr, CRect()));
    for (const CPoint p : {CPoint(0, 0), CPoint(5, 7), CPoint(9, 9)})
        EXPECT_EQ(At(*cloned, p.x, p.y), At(*source, p.x + 18, p.y + 18)) << p.x << "," << p.y;

    // A half mask goes half way; a transparent source changes nothing.
    const Bitmap half = GreyMask(10, 10, 128);
    Bitmap halfway = Painted(30, 30, 8, Gradient);
    ASSERT_TRUE(OndixRaster::CloneRegion(*halfway, CRect(0, 0, 10, 10), *source, CRect(18, 18, 28, 28), half.get(), CRect(0, 0, 10, 10)));
    EXPECT_NEAR(At(*halfway, 5, 5)[0], (Gradient(5, 5)[0] + At(*source, 23, 23)[0]) / 2, 1.0);
    Bitmap kept = Painted(30, 30, 8, Gradient);
    const std::vector<BYTE> before = Bytes(*kept);
    const Bitmap clear = Painted(30, 30, 8, Textured, 0);
    ASSERT_TRUE(OndixRaster::HealRegion(*kept, CRect(5, 5, 15, 15), *kept, CRect(5, 5, 15, 15), *clear, CRect(18, 18, 28, 28), nullptr, CRect()));
    EXPECT_EQ(Bytes(*kept), before);

    // The mask's zeros are not healed: they are the boundary the patch meets.
    Bitmap ring = GreyMask(20, 20, 0);
    for (int y = 5; y < 15; ++y)
        for (int x = 5; x < 15; ++x) *ring->GetBits(CPoint(x, y)) = 255;
    const CPoint dot(kPatch.left + 2, kPatch.top + 2);
    Bitmap masked = Painted(60, 40, 8, [dot](int x, int y) { return CPoint(x, y) == dot ? Colour{} : Gradient(x, y); });
    const Bitmap flat = Painted(60, 40, 8, [](int, int) { return Colour{10, 10, 10}; });
    ASSERT_TRUE(OndixRaster::HealRegion(*masked, kPatch, *masked, kPatch, *flat, kPatch, ring.get(), CRect(0, 0, 20, 20)));
    EXPECT_EQ(At(*masked, dot.x, dot.y)[0], 0);
    EXPECT_NEAR(At(*masked, kPatch.left + 9, kPatch.top + 9)[0], Gradient(kPatch.left + 9, kPatch.top + 9)[0], 1.0);
}

TEST(Heal, MismatchesAreRefusedAndAPatchWithoutSurroundingsIsCloned)
{
    Bitmap target = Painted(20, 20, 8, Gradient);
    const std::vector<BYTE> before = Bytes(*target);
    const Bitmap grey = GreyMask(20, 20, 0);
    EXPECT_FALSE(OndixRaster::HealRegion(*target, CRect(0, 0, 5, 5), *grey, CRect(0, 0, 5, 5), *target, CRect(5, 5, 10, 10), nullptr, CRect()));
    EXPECT_FALSE(OndixRaster::HealRegion(*target, CRect(16, 16, 25, 25), *target, CRect(16, 16, 25, 25), *target, CRect(0, 0, 9, 9), nullptr, CRect()));
    EXPECT_FALSE(OndixRaster::CloneRegion(*target, CRect(0, 0, 5, 5), *target, CRect(0, 0, 6, 5), nullptr, CRect()));
    EXPECT_FALSE(OndixRaster::CloneRegion(*target, CRect(0, 0, 5, 5), *target, CRect(5, 5, 10, 10), target.get(), CRect(0, 0, 5, 5)));
    EXPECT_EQ(Bytes(*target), before);

    // The whole bitmap healed: nothing around it to follow, so the source comes as it is.
    const Bitmap source = Painted(20, 20, 8, Textured);
    ASSERT_TRUE(OndixRaster::HealRegion(*target, CRect(0, 0, 20, 20), *target, CRect(0, 0, 20, 20), *source, CRect(0, 0, 20, 20), nullptr, CRect()));
    EXPECT_EQ(Bytes(*target), Bytes(*source));
}
