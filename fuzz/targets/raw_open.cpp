// Camera raw files through the common library's decoder from memory, as the RAW render worker
// develops them: the size asked first, then the development into a bitmap of that size (half
// size at 8 bits for inputs of odd length, full size at 16 bits otherwise). A development that
// succeeds fills every pixel: no pixel is left transparent.
#include "fuzz/FuzzSupport.h"
#include "platform/cameraraw/OCCameraRawLoader.h"
#include "platform/gdi/Bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::CInputScope run(size);
    const OCCameraRawLoader loader;
    const std::span<const BYTE> bytes(data, size);
    const DCRAWOptions options{.bitsPerChannel = size % 2 ? 8 : 16, .halfSize = size % 2 == 1};
    int width = 0, height = 0;
    if (!loader.IsRaw(bytes, &width, &height, &options)) return 0;
    OndixGDI::CLtBitmap developed;
    if (!developed.Create(width, height, 4 * options.bitsPerChannel, Kernel::ColourOrder::BGR, 0)) return 0;
    developed.Clear(0);
    if (!loader.Load(bytes, &developed, nullptr, nullptr, &options)) return 0;
    const int sampleBytes = options.bitsPerChannel / 8;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            Fuzz::Check(developed.GetRow(y)[(std::size_t(x) * 4 + 3) * sampleBytes] == 0xFF, "a developed pixel is opaque");
    return 0;
}
