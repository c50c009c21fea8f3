/*
 * Converts the media list's filter to and from its stored values and tests an image's size and
 * pixel kind against it.
 */
#include "src/corvane/engine/MediaFilter.h"

#include "platform/gdi/filters/SupportedFormat.h"
#include "src/util/bitmap/LockedBitmap.h"

namespace OndixCorvane {

namespace {

constexpr size_t kValueCount = 5;

} // namespace

std::vector<DWORD> MediaFilter::ToValues() const
{
    // The cast stores a limit of -1 as 0xFFFFFFFF, which FromValues turns back into -1.
    return {DWORD(minWidth), DWORD(minHeight), DWORD(maxWidth), DWORD(maxHeight), types};
}

std::optional<MediaFilter> MediaFilter::FromValues(const std::vector<DWORD>& values)
{
    if (values.size() != kValueCount) return std::nullopt;
    return MediaFilter{int(values[0]), int(values[1]), int(values[2]), int(values[3]), values[4]};
}

bool PassesMediaFilter(const MediaFilter* filter, const LockedBitmap* source)
{
    if (!source) return false;
    if (!filter) return true;
    const CSize size = source->GetSize();
    // The test for -1 matters most for the maximum: without it every real side would exceed an
    // unset limit.
    const auto below = [](LONG side, int minimum) { return minimum != -1 && side < minimum; };
    const auto above = [](LONG side, int maximum) { return maximum != -1 && side > maximum; };
    if (below(size.cx, filter->minWidth) || below(size.cy, filter->minHeight)) return false;
    if (above(size.cx, filter->maxWidth) || above(size.cy, filter->maxHeight)) return false;
    // One shared bit is enough to pass.
    return (Kernel::FormatOfLayout(source->GetColourOrder(), source->GetBitsPerPixel()) & filter->types) != 0;
}

} // namespace OndixCorvane
