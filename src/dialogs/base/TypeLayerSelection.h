#pragma once
// The text selection of the active type layer, which the Character tab shows and edits.
namespace Prosel {
class CSelection;
} // namespace Prosel

// The current selection of the active document's active layer when that is a type layer;
// null otherwise. The program has no type layers yet, so there is never one.
Prosel::CSelection* GetActiveTypeLayerSelection();
