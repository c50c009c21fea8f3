/*
 * Puts the program's bitmap in front of the camera raw decoder: the decoder is asked for the
 * developed size first, the bitmap is created at that size, and a second decoder fills it.
 */
#include "src/importexport/raw/RAWLoader.h"

#include "platform/cameraraw/OCCameraRawLoader.h"
#include "src/util/bitmap/LockedBitmap.h"

namespace {
constexpr DWORD kOpaqueWhite = 0xFFFFFFFF;
} // namespace

int RAWLoader::Load(const std::filesystem::path& path, LockedBitmap* bitmap, int bitsPerPixel, const OCEvent* stop,
                    OCProgress* progress, const DCRAWOptions* options)
{
    if (!bitmap || (bitsPerPixel != 32 && bitsPerPixel != 64)) return 0;
    // Sized for the options, so that half size develops into a bitmap of its own size.
    int width = 0, height = 0;
    // Every refusal up to here comes before CreateBitmap, which replaces the caller's picture;
    // moving the creation up would lose that picture for a file that is not raw.
    if (!IsRaw(path, &width, &height, options)) return 0;
    if (!bitmap->CreateBitmap(width, height, bitsPerPixel, Kernel::ColourOrder::BGR, 0, true, kOpaqueWhite)) return 0;
    return OCCameraRawLoader().Load(path, bitmap, stop, progress, options);
}

int RAWLoader::IsRaw(const std::filesystem::path& path, int* width, int* height, const DCRAWOptions* options)
{
    return OCCameraRawLoader().IsRaw(path, width, height, options);
}
