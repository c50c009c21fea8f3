#pragma once
// The border band of the Smart Selection Brush: the pixels about the selection edge whose
// selection is left undecided for border refinement. It reaches outwards from the selection as
// far as the edge-aware distance from the selected pixels allows, inwards a quarter as far, both
// limited by the border extent and by half the largest distance measured on that side; a band
// of two pixels on each side of the selection edge is always in it.
#include "src/smartselect/GeodesicThread.h"

// Writes label 0 into the band (a copy of the seed, of the picture's size) over the band's
// pixels. The maps may be at a reduced scale (the distance worker's); extent runs 0 to 1.
void ComputeBorderBand(const Trimap& seed, const DistanceMap& selectedSide, const DistanceMap& unselectedSide,
                       float extent, Trimap* band);
