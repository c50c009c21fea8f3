#pragma once
// MediaFilter: which of a session's images the media list shows: a smallest and a largest
// size (-1: no limit on that side) and the pixel kinds (a set of Kernel::SupportedFormat bits).
// The session keeps it between sessions as the five registry values "FilterMinWidth",
// "FilterMinHeight", "FilterMaxWidth", "FilterMaxHeight" and "FilterSupport".
#include "platform/win/Geometry.h"
#include "platform/win/WinTypes.h"

#include <optional>
#include <vector>

class LockedBitmap;

namespace OndixCorvane {

struct MediaFilter {
    // The kinds the filter dialog combines.
    static constexpr DWORD kRGB = 0xF07FE;          // RGB of every depth
    static constexpr DWORD kRGBTrueColour = 0xF07E0; // RGB from 16 bits per pixel up
    static constexpr DWORD kCMYK = 0x1800;
    static constexpr DWORD kGrey = 0xE001;

    int minWidth = -1;
    int minHeight = -1;
    int maxWidth = -1;
    int maxHeight = -1;
    DWORD types = kRGB | kCMYK | kGrey;

    bool operator==(const MediaFilter&) const = default;

    // The five stored values in the registry's order, and back (none unless there are five).
    std::vector<DWORD> ToValues() const;
    static std::optional<MediaFilter> FromValues(const std::vector<DWORD>& values);
};

// Whether the media list shows an image of that source: never without a source; without a
// filter always; else when its size lies within the limits set and its pixel kind is one of
// the filter's.
bool PassesMediaFilter(const MediaFilter* filter, const LockedBitmap* source);

} // namespace OndixCorvane
