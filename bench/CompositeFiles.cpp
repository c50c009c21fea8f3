// The four-layer composite of compare_vips_composite.sh as vips runs it: reads a base and a
// multiply, a screen and an overlay layer from vips files, blends the three over the base in
// that order as one stack and writes the result as a vips file.
//
//   composite_files BASE MULTIPLY SCREEN OVERLAY RESULT
#include "bench/VipsFile.h"
#include "platform/raster/BlendLayer.h"
#include "platform/raster/RasterMemoryBitmap.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s BASE MULTIPLY SCREEN OVERLAY RESULT\n", argv[0]);
        return 2;
    }
    CRasterMemoryBitmap target, pictures[3];
    if (!ReadVipsFile(argv[1], target)) return 1;
    const int modes[3] = {BlendMode::Multiply, BlendMode::Screen, BlendMode::Overlay};
    BlendStackLayer layers[3];
    for (int i = 0; i < 3; ++i) {
        if (!ReadVipsFile(argv[2 + i], pictures[i])) return 1;
        layers[i].source = &pictures[i];
        layers[i].settings.mode = modes[i];
    }
    return BlendLayers(target, layers) && WriteVipsFile(argv[5], target) ? 0 : 1;
}
