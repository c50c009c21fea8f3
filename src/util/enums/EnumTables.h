#pragma once
// Options stored by name in property lists and presets: one name table per enumeration,
// indexed by value and ended by an empty string, read through Kernel::GetEnumName and
// Kernel::GetEnumFromName.
#include <string>

namespace EnumTables {

extern const char* const kBgEraserLimit[];
extern const char* const kBgEraserSampling[];
extern const char* const kShapeCombineMode[];
extern const char* const kSelectionMode[];
extern const char* const kWarpMode[];
extern const char* const kColourMode[];
extern const char* const kUnit[];
extern const char* const kBrushController[];
extern const char* const kMeshInterpolator[];
extern const char* const kMeshExtrapolator[];

// The adjustment kinds of the adjustments gallery: a name and a filter type id each.
struct AdjustmentKind {
    const char* name;
    int filterType;
};
constexpr int kAdjustmentKindCount = 15;
extern const AdjustmentKind kAdjustmentKinds[kAdjustmentKindCount];

// The kind name of a filter type id; false when the id is not an adjustment kind.
bool AdjustmentKindName(int filterType, std::string& name);
// The filter type id of a kind name; 0 when no kind has that name.
int AdjustmentKindType(const std::string& name);

} // namespace EnumTables
