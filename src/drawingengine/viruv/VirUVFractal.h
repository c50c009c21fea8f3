#pragma once
// The fractal texture of the fractal fill and transparency: a square tile of plasma (recursive
// midpoint displacement from a seed and a roughness), coloured through a ramp and mapped onto
// the target through a centre and two axis points, wrapped or mirrored at the tile's edges.
// Each descriptor family keeps its last texture so that a render of the same size can reuse it.
// The pseudo-random numbers come from a fixed linear-congruential generator, so a seed gives
// the same texture on every run and machine. One thread at a time.
#include "platform/kernel/BaseBitmap.h"
#include "src/drawingengine/viruv/VirUVShapes.h"

#include <vector>

struct VirUVStops;

// Which family's cached texture a render uses.
enum class FractalCache { Fill, Trans };

struct FractalParams {
    int seed = 0;
    int roughness = 40;
    int tileSize = 128;
    int mapping = 0; // 0 wrapped tiling, otherwise mirrored
};

// The classic generator: srand sets the state, rand answers 0 to 32767.
class FractalRandom {
public:
    explicit FractalRandom(unsigned seed) : m_state(seed) {}
    int Next();

private:
    unsigned m_state;
};

// Plasma grey levels 1 to 255 in width x height bytes (rows of width bytes).
std::vector<BYTE> GeneratePlasma(int width, int height, int seed, int roughness);
// Fills the 32-bit destination's clip with the tile mapped through the three points.
void MapTexture(Kernel::CBaseBitmap& target, const std::vector<BYTE>& tile, int tileSize, int bytesPerPixel,
                CPoint centre, CPoint axis1, CPoint axis2, int mapping);
// A plasma tile coloured through the stops' ramp and mapped into the 32-bit destination.
void GenerateFractalTexture(Kernel::CBaseBitmap& target, const FractalParams& params, const VirUVControlPoints& points,
                            const VirUVStops& stops);
// The black-to-white texture in the target, from the family's cache when reuse is asked and
// the cache has the target's size; otherwise generated anew into the cache.
void RenderFractalGrey(FractalCache cache, Kernel::CBaseBitmap& target, const FractalParams& params,
                       const VirUVControlPoints& points, bool reuse);
// Whether both axes lie at least 50 units from the centre and more than 2 degrees from a line
// through it.
bool FractalAxesUsable(CPoint centre, CPoint axis1, CPoint axis2);
