#pragma once
// Painting a fill into what the document edits, as the fill, outline and flood commands do:
// one difference record around the change, the edit target grown to the canvas for the paint
// and trimmed back after, the fill blended through a region (or everywhere) on the active
// colour channels with a blend mode, an opacity and the lock-transparency flag.
#include "platform/win/Geometry.h"

#include <functional>

class CCmd;
class CRegion;
class CTavrinDoc;
class IPaintFill;
class WinPaintContext;

struct PaintSettings {
    int blendMode = 0;
    int opacityPercent = 100;
    bool lockTransparency = false;
    bool antialias = true;
};

// Lets paint draw with the fill in document pixels (the context translates them to the edit
// bitmap) through the region (document pixels; none: everywhere) and records the change in the
// command. False when there is no active layer or edit bitmap.
bool PaintIntoEditTarget(CCmd& command, CTavrinDoc& document, IPaintFill& fill, const CRegion* region,
                         const PaintSettings& settings, const std::function<void(WinPaintContext&)>& paint);
// The same filling the rectangle (the edit target's bounds when empty).
bool FillEditTarget(CCmd& command, CTavrinDoc& document, IPaintFill& fill, const CRegion* region, CRect rect,
                    const PaintSettings& settings);
