#pragma once
// Texts of the HDR workers: the names of their stages, which the progress windows show and the
// mesh warp tool's alignment shares.
#include "platform/common/ResString.h"

#include <string>

namespace HdrStrings {
enum : UINT {
    Aligning = 124,
    Inferring = 280,
    Building = 136,
    ToneMapping = 326,
};
const OCResourceModule* Module();
std::string Text(UINT id);
// The text of a worker's stage (CHdrThread's numbering); empty for any other number.
std::string StageText(int stage);
} // namespace HdrStrings
