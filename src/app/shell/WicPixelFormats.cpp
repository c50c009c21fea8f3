/*
 * Holds the pixel format tables and answers lookups in them. The formats differ only in their last
 * byte, so the tables name them by that byte and WicPixelFormat builds the full GUID. The groups
 * and the bits table are separate lists, and a format may be in the second alone, as 0x0C is.
 */
#include "src/app/shell/WicPixelFormats.h"

#include <array>

namespace {

// Short only to keep the tables readable; constexpr lets them be built at compile time.
constexpr GUID F(BYTE xx) { return WicPixelFormat(xx); }

constexpr GUID kFloat[] = {F(0x11), F(0x12), F(0x13), F(0x18), F(0x19), F(0x1A), F(0x1B), F(0x1D), F(0x40),
                           F(0x1E), F(0x41), F(0x3A), F(0x42), F(0x3B), F(0x3D), F(0x3E), F(0x3F)};
constexpr GUID kDeepInteger[] = {F(0x26), F(0x27), F(0x28), F(0x29), F(0x2A), F(0x2B), F(0x34), F(0x35), F(0x36),
                                 F(0x37), F(0x38), F(0x39), F(0x2D), F(0x1F), F(0x14), F(0x15), F(0x16), F(0x17)};
constexpr GUID kSmallGrey[] = {F(0x06), F(0x07), F(0x08)};
constexpr GUID kGrey16[] = {F(0x0B)};

// One row of the bits table: the identifier's last byte and the format's bits per pixel.
struct FormatBits {
    BYTE xx;
    int bits;
};

// Every format from 01 to 42 but 3C, in the order the published list gives them.
constexpr FormatBits kBits[] = {
    {0x01, 1},   {0x02, 2},   {0x03, 4},   {0x04, 8},   {0x05, 1},   {0x06, 2},   {0x07, 4},   {0x08, 8},
    {0x09, 16},  {0x0A, 16},  {0x0B, 16},  {0x0C, 24},  {0x0D, 24},  {0x0E, 32},  {0x0F, 32},  {0x10, 32},
    {0x11, 32},  {0x12, 48},  {0x13, 16},  {0x14, 32},  {0x15, 48},  {0x16, 64},  {0x17, 64},  {0x18, 96},
    {0x19, 128}, {0x1A, 128}, {0x1B, 128}, {0x1C, 32},  {0x1D, 64},  {0x40, 64},  {0x1E, 128}, {0x41, 128},
    {0x3A, 64},  {0x42, 64},  {0x3B, 48},  {0x3D, 32},  {0x3E, 16},  {0x3F, 32},  {0x1F, 64},  {0x20, 24},
    {0x21, 32},  {0x22, 40},  {0x23, 48},  {0x24, 56},  {0x25, 64},  {0x26, 48},  {0x27, 64},  {0x28, 80},
    {0x29, 96},  {0x2A, 112}, {0x2B, 128}, {0x2C, 40},  {0x2D, 80},  {0x2E, 32},  {0x2F, 40},  {0x30, 48},
    {0x31, 56},  {0x32, 64},  {0x33, 72},  {0x34, 64},  {0x35, 80},  {0x36, 96},  {0x37, 112}, {0x38, 128},
    {0x39, 144},
};
// 0x01 to 0x42 is 66 values, less 0x3C makes 65; a dropped or doubled row stops the build.
static_assert(std::size(kBits) == 65);

} // namespace

// The spans point at constant arrays that last as long as the program, so callers may keep them.
std::span<const GUID> WicFloatFormats() { return kFloat; }
std::span<const GUID> WicDeepIntegerFormats() { return kDeepInteger; }
std::span<const GUID> WicSmallGreyFormats() { return kSmallGrey; }
std::span<const GUID> WicGrey16Formats() { return kGrey16; }

int WicBitsPerPixel(const GUID& format)
{
    for (const FormatBits& entry : kBits) {
        // The whole GUID is compared, so one that merely ends in a known byte is not found. The
        // format for 0x0C gives 24, the one for 0x3C gives -1.
        if (WicPixelFormat(entry.xx) == format) return entry.bits;
    }
    return -1;
}
