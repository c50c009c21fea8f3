#pragma once
// The final alpha of border matting: over tiles of 400 by 400 pixels, each with a margin of 20,
// a sparse system of the matting Laplacian of 3 by 3 windows plus a confidence-weighted pull
// towards each pixel's estimate is solved by a Jacobi-preconditioned conjugate gradient started
// from the estimates, with the known pixels about the unknown ones as fixed values. A tile
// writes only its own pixels; where alpha passes one half the foreground colour moves towards
// the pixel's own colour. Tiles run in parallel and read their neighbours' alpha as it stands
// (relaxed atomic accesses), so runs may differ slightly.
#include "src/smartselect/MattingEstimate.h"

#include <atomic>

namespace MattingSolve {

constexpr int kTile = 400;
constexpr int kMargin = 20;

// Tiles across a side of the picture.
inline int TileCount(int side) { return int((unsigned(side) + kTile - 1) / kTile); }
// The alpha written for a solved value (clamped; not a number gives 1), and the foreground
// colour (0 to 1) moved towards the pixel's colour (0 to 255) as alpha rises from 0.5 to 1.
float WriteBack(double solved, MattingColour& foreground, const MattingColour& pixel);

// Solves every tile into the result's alpha and foreground; progress grows by 5,000 in all.
void SolveTiles(const MattingContext& context, MatteResult& result, std::atomic<int>* progress);

} // namespace MattingSolve
