#pragma once
// A session image's thumbnail: its developed picture, cropped as the image is, scaled to fit
// the thumbnail box and seen through the image's filter parameters. Posted to the session's
// window as message 2027 with a ThumbnailNotify, which the receiver takes over and frees.
#include "platform/common/OCWorkerThread.h"
#include "platform/kernel/RefCount.h"
#include "platform/win/WinTypes.h"
#include "src/util/bitmap/LockedBitmap.h"

class CFilterParams;

namespace OndixCorvane {

class PhotoResource;

constexpr UINT WM_CVN_THUMBNAIL = 2027;
// The box every thumbnail fits in.
constexpr CSize kThumbnailBox(80, 80);

struct ThumbnailNotify {
    Kernel::CPtr<LockedBitmap> bitmap;
    PhotoResource* image = nullptr;
};

// The largest size of source's aspect within box, at least one pixel a side.
CSize GetThumbnailSize(CSize source, CSize box);

// The thumbnail of the image with the parameters (may be null): from its modified picture,
// else its original; null when the image has no developed picture (an undeveloped camera raw
// file is never decoded here) or the render fails.
Kernel::CPtr<LockedBitmap> RenderThumbnail(const PhotoResource& image, const CFilterParams* params);

// Posts the thumbnail of the image to the window (message 2027).
void PostThumbnail(OCNotifyWindow& window, Kernel::CPtr<LockedBitmap> thumbnail, PhotoResource* image);

} // namespace OndixCorvane
