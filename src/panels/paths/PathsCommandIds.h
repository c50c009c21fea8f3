#pragma once
// Commands of the Paths tab's context menu ("Path Manager"): the path commands, which the path
// command target handles, and the tab's own thumbnail sizes.
#include "src/commands/paths/PathCommandIds.h"

constexpr UINT ID_PATHS_SMALL_THUMBNAILS = 12537;
constexpr UINT ID_PATHS_LARGE_THUMBNAILS = 12538;
