#pragma once
// Radiance RGBE pictures (".hdr", ".rgbe"): a text header, a resolution line and scanlines of
// three mantissas sharing one exponent byte, run-length coded.
#include "src/importexport/hdr/HdrFilePlanes.h"

#include <cstdint>
#include <filesystem>

namespace Radiance {

// Scanlines of these lengths are run-length coded, others flat.
inline constexpr int kMinRunLengthWidth = 8;
inline constexpr int kMaxRunLengthWidth = 32767;

// The four bytes of one pixel: mantissas of red, green, blue and the shared exponent (the
// largest value <= 1e-32 gives four zeros; a negative value a mantissa of 0).
void EncodePixel(float red, float green, float blue, std::uint8_t out[4]);
// Exponent 0 gives 0; otherwise each value is (mantissa + 0.5) x 2^(exponent - 136).
void DecodePixel(const std::uint8_t in[4], float& red, float& green, float& blue);

} // namespace Radiance

// Writes the planes, which must be float planes of one size, as a Radiance file: rows of 8
// to 32767 pixels run-length coded, others flat. The target is replaced only by a whole
// file: any failure (the file cannot be made, a write, the flush) answers false and leaves
// an earlier file as it was.
bool WriteRadianceHdr(const Kernel::CBaseBitmap& red, const Kernel::CBaseBitmap& green, const Kernel::CBaseBitmap& blue,
                      const std::filesystem::path& path);

// Reads a Radiance file of the "32-bit_rle_rgbe" format (or of none named) into three new
// planes. Scanlines go top down, each left to right, whatever signs the resolution line
// gives; when X comes first, scanlines are of the Y length. largestWidth -1 reads the full
// picture, 1 or more every step-th pixel of every step-th scanline (HdrFiles::SubsampleStep).
// False for a file that cannot be opened, a refused format, a bad resolution line, a size
// the codecs refuse, planes that cannot be made, or a damaged or missing scanline, which is
// found before any plane is made.
bool ReadRadianceHdr(const std::filesystem::path& path, HdrFiles::Plane& red, HdrFiles::Plane& green,
                     HdrFiles::Plane& blue, int largestWidth = -1);
