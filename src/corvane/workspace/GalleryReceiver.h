#pragma once
// Where the gallery worker delivers its finished live previews (message 2026) and the
// thumbnail workers their thumbnails (message 2027).
#include "src/corvane/engine/GalleryThread.h"
#include "src/corvane/engine/ThumbnailRender.h"
#include "src/corvane/workspace/NotifyReceiver.h"

namespace OndixCorvane {

using GalleryReceiver = NotifyReceiver<GalleryNotify>;
using ThumbnailReceiver = NotifyReceiver<ThumbnailNotify>;

} // namespace OndixCorvane
