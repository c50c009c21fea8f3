/*
 * Takes a camera raw file from a path or from memory and passes its bytes to the LibRaw wrapper,
 * either for the developed size or for the development itself. The path overloads read the whole
 * file and hand over to the span overloads, so both routes give the same answers. Null options
 * mean a default DCRAWOptions in both steps.
 */
#include "platform/cameraraw/OCCameraRawLoader.h"

#include "platform/common/OCProgress.h"
#include "platform/common/OCWorkerThread.h"
#include "platform/gdi/filters/FileBytes.h"
#include "platform/gdi/filters/LibRAW.h"

#include <vector>

int OCCameraRawLoader::IsRaw(const std::filesystem::path& path, int* width, int* height, const DCRAWOptions* options) const
{
    std::vector<BYTE> bytes;
    return OndixGDI::ReadFileBytes(path, bytes) && IsRaw(bytes, width, height, options);
}

int OCCameraRawLoader::IsRaw(std::span<const BYTE> bytes, int* width, int* height, const DCRAWOptions* options) const
{
    int w = 0, h = 0;
    // The outputs are written only after this succeeds, so a refused file leaves the caller's
    // values as they were.
    if (!OndixIMG::LibRAW::DevelopedSize(bytes.data(), bytes.size(), options ? *options : DCRAWOptions{}, w, h)) return 0;
    if (width) *width = w;
    if (height) *height = h;
    return 1;
}

int OCCameraRawLoader::Load(const std::filesystem::path& path, Kernel::CBaseBitmap* bitmap, const OCEvent* stop,
                            OCProgress* progress, const DCRAWOptions* options) const
{
    std::vector<BYTE> bytes;
    return OndixGDI::ReadFileBytes(path, bytes) && Load(bytes, bitmap, stop, progress, options);
}

int OCCameraRawLoader::Load(std::span<const BYTE> bytes, Kernel::CBaseBitmap* bitmap, const OCEvent* stop,
                            OCProgress* progress, const DCRAWOptions* options) const
{
    if (!bitmap) return 0;
    const std::unique_ptr<OndixIMG::IRAW> raw = OndixIMG::OpenRAW(bytes.data(), bytes.size());
    if (!raw) return 0;
    if (progress) progress->SetPercentRange(false);
    // The position is set before stop is looked at, so the stage that notices the stop is still
    // reported; returning false ends the development.
    const auto report = [stop, progress](int percent) {
        if (progress) progress->SetPos(percent);
        return !(stop && stop->IsSet());
    };
    if (!raw->DevelopInto(*bitmap, options ? *options : DCRAWOptions{}, report)) return 0;
    // LibRaw's last stage comes before the copy: the copy ends the range.
    if (progress) progress->SetPos(100);
    return 1;
}
