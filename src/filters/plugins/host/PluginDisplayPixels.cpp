/*
 * Draws a rectangle of a plug-in's pixels into the display target, blended over a flat mat or a
 * chequerboard. The mask list is used twice: once to pick the mat, then at each pixel to multiply
 * up the coverage that weighs sample against background. Pixels that fall outside the target are
 * skipped, and those written become opaque.
 */
#include "src/filters/plugins/host/PluginDisplayPixels.h"

#include <cstddef>
#include <cstdint>

namespace {

// Divides by 255 with rounding, for products up to 255 * 255: 65025 gives 255, and 255 * 128 =
// 32640 gives 128.
std::uint32_t Scale255(std::uint32_t x) { return (x + (x >> 8) + 128) >> 8; }

const std::uint8_t* At(const void* base, std::int32_t row, std::int32_t column, std::int32_t rowBytes,
                       std::int32_t columnBytes)
{
    return static_cast<const std::uint8_t*>(base) + std::ptrdiff_t(row) * rowBytes + std::ptrdiff_t(column) * columnBytes;
}

} // namespace

int16_t PluginDisplayPixels(const PluginPixelMap* source, const PluginRect* sourceRect, int32_t destinationRow,
                            int32_t destinationColumn, void* platformContext)
{
    auto* target = static_cast<PluginDisplayTarget*>(platformContext);
    if (!source || !sourceRect || !target || !target->pixels) return kPluginParameterError;
    std::int32_t mat = -1; // none: the chequerboard
    // The last mask with a nonzero description decides the mat. Black is 0, which is why "none"
    // has to be negative.
    for (const PluginMaskDescription* mask = source->masks; mask; mask = mask->next)
        if (mask->maskDescription != 0)
            mat = mask->maskDescription == 2 ? 0x808080 : mask->maskDescription == 3 ? 0xFFFFFF : 0;

    for (std::int32_t row = sourceRect->top; row < sourceRect->bottom; ++row) {
        const std::int32_t y = destinationRow + row - sourceRect->top;
        if (y < 0 || y >= target->height) continue;
        for (std::int32_t column = sourceRect->left; column < sourceRect->right; ++column) {
            const std::int32_t x = destinationColumn + column - sourceRect->left;
            if (x < 0 || x >= target->width) continue;
            // Samples and masks are addressed from the rectangle's top left corner, not from row 0
            // and column 0 of the source.
            const std::int32_t r = row - sourceRect->top, c = column - sourceRect->left;
            std::uint32_t coverage = 255;
            for (const PluginMaskDescription* mask = source->masks; mask; mask = mask->next) {
                const std::uint32_t value = *At(mask->data, r, c, mask->rowBytes, mask->columnBytes);
                coverage = Scale255(coverage * (mask->maskDescription == 4 ? 255 - value : value));
            }
            std::uint32_t background = std::uint32_t(mat);
            if (mat < 0) {
                // Squares are 8 pixels wide and follow source coordinates plus the phase, not the
                // target position. With phase 0, row 8 and column 0 give 1 + 0, odd and so dark.
                const bool dark = (((row + source->maskPhaseRow) / 8) + ((column + source->maskPhaseColumn) / 8)) & 1;
                background = dark ? 0xCCCCCC : 0xFFFFFF;
            }
            std::uint8_t* out = target->pixels + std::ptrdiff_t(y) * target->rowBytes + std::ptrdiff_t(x) * 4;
            for (int channel = 0; channel < 3; ++channel) {
                // channel 0 red, 1 green, 2 blue; the target holds blue first
                const std::uint32_t back = (background >> (8 * (2 - channel))) & 255;
                std::uint32_t value = back;
                // In other image modes only the background is drawn. Mode 1 repeats plane 0 in all
                // three channels.
                if (source->imageMode == 3 || source->imageMode == 1) {
                    const std::int32_t plane = source->imageMode == 3 ? channel : 0;
                    const std::uint8_t* sample =
                        At(source->baseAddress, r, c, source->rowBytes, source->columnBytes) + plane * source->planeBytes;
                    // The two weights add up to 255, so the sum stays within Scale255's range.
                    // Background 204, sample 0 and coverage 128 give 204 * 127 = 25908, scaled to
                    // 102.
                    value = Scale255(back * (255 - coverage) + std::uint32_t(*sample) * coverage);
                }
                out[2 - channel] = std::uint8_t(value);
            }
            out[3] = 255;
        }
    }
    return kPluginNoError;
}
