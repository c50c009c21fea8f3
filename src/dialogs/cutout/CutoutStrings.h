/*
 * Numbers the texts of the cutout dialog, counting from 1, and looks one up by its number.
 */
#pragma once
// Texts of Cutout Studio.
#include "platform/common/ResString.h"

#include <string>

namespace CutoutStrings {
enum : UINT {
    Caption = 1,
    KeepBrush,
    DropBrush,
    BrushSize,
    Smoothness,
    EdgeWidth,
    ShowMarks,
    ClearMarks,
    Hint,
    CannotCut,
};
std::string Text(UINT id);
} // namespace CutoutStrings
