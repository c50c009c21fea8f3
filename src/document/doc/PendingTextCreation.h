#pragma once
// Pending text creation: new text typed in a frame that is not a layer yet, because it will
// become a selection, or because quick mask is on or colour channels are hidden. The document
// holds at most one such text; visitors of the document meet it first and the views show it
// over the active layer's edit target.
#include "platform/win/Geometry.h"

#include <functional>
#include <memory>

class CTavrinDoc;
class CTypeLayer;

// Makes the frame's text layer at a document point (its first line's box ends there) with a
// glyph size (1/32 pixel; 0 keeps the default): black, or white when it paints into the quick
// mask. True, also when text was pending already.
bool BeginTextCreation(CTavrinDoc& document, CPoint bottomLeft, int size, bool asSelection);
// With cancel the text is dropped; without, the installed commit turns it into a selection or
// a text layer as one undo step. True, also when nothing was pending.
bool EndTextCreation(CTavrinDoc& document, bool cancel);
bool HasPendingTextCreation(const CTavrinDoc& document);
bool IsTextCreationSelection(const CTavrinDoc& document);
CTypeLayer* GetTextCreationLayer(const CTavrinDoc& document);
// Forgets the pending text of a document that goes.
void DropTextCreation(const CTavrinDoc& document);

// The commit runs a command, and commands build on the document: the program installs it.
// It makes the layer's text a selection (asSelection) or adds the layer, as one step.
using TextCreationCommit = std::function<void(CTavrinDoc&, std::unique_ptr<CTypeLayer>, bool asSelection)>;
void SetTextCreationCommit(TextCreationCommit commit);
