#pragma once
// An import that may show no window: previews, thumbnails and batches load through it, so a
// filter that could ask the user something (camera raw development) takes its direct road.
#include "platform/gdi/filters/Filter.h"

namespace OndixGDI {

struct tagQuietImportInfo : Filter::tagImportInfo {};

inline bool IsQuietImport(const Filter::tagImportInfo& info) { return dynamic_cast<const tagQuietImportInfo*>(&info) != nullptr; }

} // namespace OndixGDI
