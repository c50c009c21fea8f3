/*
 * Gives the mesh tool's texts and controls their numbers. Text takes such a number and looks it up
 * in the table that Module returns.
 */
#pragma once
// Texts and control ids of the mesh warp tool.
#include "platform/common/ResString.h"

namespace MeshToolStrings {
// A number that has an entry in Module's table must change together with that entry.
enum : UINT {
    UndoName = 123,
    Nearest = 185,
    Bilinear = 188,
    Bicubic = 189,
    MeshLabel = 1201,
    ResamplingLabel = 1128,
    Setup = 1225,
    Applied = 1226,
    SynchronizeTip = 1429,
    SynchronizeDescription = 1431,
    ResamplingCombo = 1919,
    Synchronize = 4206,
    ModeCombo = 4207,
    Sharp = 597,
    Smooth = 598,
    Symmetric = 599,
    AddNode = 600,
    DeleteNodes = 601,
    ResetMesh = 602,
    HideShowMesh = 603,
    DeformMesh = 12063,
};
const OCResourceModule* Module();
std::string Text(UINT id);
} // namespace MeshToolStrings
