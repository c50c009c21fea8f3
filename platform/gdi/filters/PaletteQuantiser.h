#pragma once
// Palette reduction shared by the palette writers (GIF, 8-bit PNG), by the options' palette
// kind: an optimised palette keeps a picture of few enough colours exactly and reduces
// others by median-cut quantisation; a web palette takes entries of the 6 x 6 x 6 cube (the
// most used of them when more are used than allowed); a greyscale palette evenly spaced
// greys of the pixels' luminance. Pixels take their nearest entry or are dithered by error
// diffusion, as the options say. Pixels with alpha below half become one transparent entry
// when transparency is written; otherwise alpha is composited on the canvas colour.
#include "platform/gdi/filters/ImportLib.h"
#include "platform/gdi/filters/PaletteMapping.h"
#include "platform/kernel/BaseBitmap.h"

#include <vector>

namespace OndixIMG::Palette {

struct CIndexedPicture {
    std::vector<Colour> colours;
    // One entry of colours per pixel, rows top to bottom.
    std::vector<BYTE> indices;
    // The entry of transparent pixels, or -1 when none is.
    int transparentIndex = -1;
};

// At most options.numColours entries (2 to 256), the transparent one included; false when
// the quantiser fails.
bool IndexPicture(const Kernel::CBaseBitmap& bitmap, const ImportLib::ExportOptions& options, CIndexedPicture& picture);

} // namespace OndixIMG::Palette
