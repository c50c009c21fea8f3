#pragma once
// Adds the selection tools, the move tool, their option-bar targets and the Smart Selection
// Brush's undo record to the program's registries.
#include "src/undo/core/UndoRecordRegistry.h"
#include "src/view/toolbase/CommandTargetRegistry.h"
#include "src/view/toolbase/MouseToolRegistry.h"

// The places of the targets in the main frame's list (counted from 0).
constexpr int kMagicWandCtPlace = 23;
constexpr int kMoveCtPlace = 29;
constexpr int kLassoCtPlace = 36;
constexpr int kMagneticLassoCtPlace = 37;
constexpr int kSmartSelectionCtPlace = 38;
constexpr int kPaintSelectionCtPlace = 39;
constexpr int kSelShapeCtPlace = 40;

void RegisterSelectionTools(MouseToolRegistry& registry);
void RegisterSelectionToolTargets(CommandTargetRegistry& registry);
void RegisterSelectionToolRecords(UndoRecordRegistry& registry);
