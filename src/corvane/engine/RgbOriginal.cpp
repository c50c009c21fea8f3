/*
 * Converts a CMYK bitmap to 32-bit blue, green, red, alpha, row by row. ReadInks brings each row,
 * whatever its ink order or sample size, to 8-bit cyan, magenta, yellow, black and a separate
 * alpha. RgbCopyOfCmyk then converts the row with the transform, or with the CMYK mapper when the
 * transform is null or refuses it.
 */
#include "src/corvane/engine/RgbOriginal.h"

#include "platform/gdi/colour/CMYKMapper.h"
#include "platform/gdi/colour/ColourTransform.h"
#include "platform/kernel/ColourOrder.h"
#include "src/util/bitmap/LockedLTB.h"

#include <algorithm>
#include <vector>

namespace OndixCorvane {

namespace {

constexpr int kInks = 4;

// One row's inks (cyan, magenta, yellow, black at 8 bits) and alpha.
void ReadInks(const LockedBitmap& picture, int y, std::vector<BYTE>& inks, std::vector<BYTE>& alpha)
{
    const Kernel::PixelLayout layout = picture.GetLayout();
    const int bytes = layout.BytesPerSample(), step = layout.BytesPerPixel();
    const bool reversed = picture.GetColourOrder() == Kernel::ColourOrder::KYMC;
    const BYTE* pixel = picture.GetBits(CPoint(0, y));
    for (int x = 0; x < picture.Width(); ++x, pixel += step) {
        for (int ink = 0; ink < kInks; ++ink) {
            // KYMC holds the inks backwards, so cyan (ink 0) is read from sample 4 - 1 - 0 = 3 and
            // black (ink 3) from sample 0.
            const unsigned value = Kernel::ReadSample(pixel, reversed ? kInks - 1 - ink : ink, bytes);
            inks[size_t(x * kInks + ink)] = bytes == 1 ? BYTE(value) : Kernel::Narrow16To8(value);
        }
        const unsigned a = layout.HasAlpha() ? Kernel::ReadSample(pixel, layout.alphaIndex, bytes) : (bytes == 1 ? 255 : 65535);
        alpha[size_t(x)] = bytes == 1 ? BYTE(a) : Kernel::Narrow16To8(a);
    }
}

} // namespace

bool IsCmyk(const LockedBitmap& bitmap)
{
    const int order = bitmap.GetColourOrder();
    return order == Kernel::ColourOrder::CMYK || order == Kernel::ColourOrder::KYMC;
}

Kernel::CPtr<LockedBitmap> RgbCopyOfCmyk(const LockedBitmap& picture, OndixGDI::CGDIColourTransform* transform)
{
    if (!IsCmyk(picture) || !picture.GetLayout().IsValid() || !picture.HasPixels()) return nullptr;
    const int width = picture.Width();
    Kernel::CPtr<LockedBitmap> copy(new LockedLTB);
    if (!copy->CreateBitmap(width, picture.Height(), 32, Kernel::ColourOrder::BGR, 0, false, 0)) return nullptr;
    const size_t count = size_t(width);
    // One row's buffers, reused for each row: a width of 100 needs 400 bytes of inks, 100 of
    // alpha, 300 of RGB and 500 of inks with alpha.
    std::vector<BYTE> inks(count * kInks), alpha(count), rgb(count * 3), cmyka(count * 5);
    for (int y = 0; y < picture.Height(); ++y) {
        ReadInks(picture, y, inks, alpha);
        BYTE* out = copy->GetBits(CPoint(0, y));
        if (transform && transform->CmykToRgb(inks.data(), rgb.data(), width)) {
            for (int x = 0; x < width; ++x, out += 4) {
                const BYTE* colour = &rgb[size_t(x) * 3];
                // The transform's result is taken as red, green, blue, so it is turned round here;
                // alpha goes beside it unchanged.
                out[0] = colour[2], out[1] = colour[1], out[2] = colour[0], out[3] = alpha[size_t(x)];
            }
            continue;
        }
        for (int x = 0; x < width; ++x) {
            // The mapper takes the alpha as a fifth byte after each pixel's four inks.
            std::copy_n(&inks[size_t(x) * kInks], kInks, &cmyka[size_t(x) * 5]);
            cmyka[size_t(x) * 5 + kInks] = alpha[size_t(x)];
        }
        if (!OndixGDI::CCMYK_Mapper::Instance().CmykaToBgra(cmyka.data(), out, width, 8)) return nullptr;
    }
    return copy;
}

} // namespace OndixCorvane
