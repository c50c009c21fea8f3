#pragma once
// Editing one filter in a photo-workspace session: the effect command's and a filter layer's
// editor for the kinds the workspace edits. The session runs as a Filter Gallery on a copy of
// the image and starts from the parameters given.
#include "src/commands/edit/effect/EffectFilterHooks.h"

class CLayer;

// The image a session edits for a layer: a filter layer's Quenvel result, else its source;
// any other layer's pixels. Null when there is none.
const LockedBitmap* CorvaneImageOf(const CLayer& layer);
// Accepted with the session's parameters (none when it gave none back), or not accepted.
EffectEditorOutcome EditInCorvaneSession(CTavrinDoc& document, const LockedBitmap& image, const CFilterParams& start);
