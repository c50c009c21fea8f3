#pragma once
// Painting a fill into what the document edits, as the fill, outline and flood commands do:
// one difference record around the change, the edit target grown to the canvas for the paint
// and trimmed back after, the fill blended through a region (or everywhere) on the active
// colour channels with a blend mode, an opacity and the lock-transparency flag.
#include "platform/win/Geometry.h"

class CCmd;
class CRegion;
class CTavrinDoc;
class IPaintFill;

struct PaintSettings {
    int blendMode = 0;
    int opacityPercent = 100;
    bool lockTransparency = false;
};

// Paints the fill over the rectangle (document pixels; the edit target's bounds when empty)
// through the region (document pixels; none paints the whole rectangle) and records the change
// in the command. False when there is no active layer or edit bitmap.
bool PaintIntoEditTarget(CCmd& command, CTavrinDoc& document, IPaintFill& fill, const CRegion* region, CRect rect,
                         const PaintSettings& settings);
