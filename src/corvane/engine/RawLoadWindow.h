#pragma once
// The window that shows a raw image's first development while the session waits for it. The
// workspace installs it; it develops the image (PhotoResource::ReloadRaw, then TakeDeveloped)
// and answers whether the picture came, false when the user cancelled or the file failed.
// Without one a raw image develops without a window.
#include <functional>

namespace OndixCorvane {

class PhotoResource;

using RawLoadWindow = std::function<bool(PhotoResource& image)>;
RawLoadWindow& RawLoadWindowMaker();

} // namespace OndixCorvane
