#include "platform/gdi/filters/ImportLib.h"

namespace OndixIMG::ImportLib {

bool IsAcceptableSize(std::int64_t width, std::int64_t height)
{
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

} // namespace OndixIMG::ImportLib
