#pragma once
// Palette reduction shared by the palette writers (GIF, 8-bit PNG): a picture of few enough
// colours keeps them exactly, others are reduced by median-cut quantisation. Pixels with
// alpha below half become one transparent entry when transparency is written; otherwise alpha
// is composited on the canvas colour.
#include "platform/gdi/filters/ImportLib.h"
#include "platform/kernel/BaseBitmap.h"

#include <vector>

namespace OndixIMG::Palette {

struct Colour {
    BYTE red = 0, green = 0, blue = 0;
};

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
