#pragma once
// Effects that move pixels (Twirl, Ripple, Zoom Blur) need room beyond a layer smaller than the
// canvas: the animation effects grow such a layer to cover the canvas for the effect and trim
// it back to its content afterwards.
#include "platform/win/Geometry.h"

class CLayer;

// Grows the layer's pixels to the union of its bounds and the canvas; a transparent layer
// grows transparent, another with the preferences' background colour. True when it grew.
bool GrowLayerToCanvas(CLayer& layer, const CRect& canvas);
// Trims the layer's pixels to their content; a layer with no content keeps its pixels.
void TrimLayerToItsContent(CLayer& layer);
