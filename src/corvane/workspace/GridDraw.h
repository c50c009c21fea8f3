#pragma once
// Two pixel operations of the image view, run over the pixel iterator of whatever layout the
// target bitmap has (DispatchPixelKind):
// - GridDraw paints the checkerboard behind transparent pictures: 8-pixel cells of light grey
//   and white (or one colour), its phase keeping it fixed to the picture's corner. Wide areas
//   copy one prepared row per line; the row grows to the widest area painted.
// - CropShade adds an offset to the colour channels of every pixel outside a keep rectangle,
//   clamped to the channel's range, alpha untouched: the wash outside the crop frame.
// Layouts without alpha-less colour channels the operations know (CMYK) are refused (false).
#include "platform/kernel/BaseBitmap.h"

#include <vector>

namespace OndixGDI {

struct GridDraw {
    // The default colour: cells alternate light grey 0xC8C8C8 and white.
    static constexpr COLORREF kCheckerboard = 0xff000000;

    virtual ~GridDraw() = default;
    // Paints the clip rectangle of the bitmap (empty: all of it); true when the layout is known.
    bool Paint(Kernel::CBaseBitmap& bitmap);

    std::vector<BYTE> pattern; // one prepared row: whole periods of the layout's pixels
    int patternBytes = 0;      // bytes of one period
    int patternPixelBytes = 0; // bytes of a pixel of the layout the row was prepared for
    int phaseX = 0;
    int phaseY = 0;
    CRect clip;
    int cell = 8;
    int period = 16;
    COLORREF colour = kCheckerboard;
};

struct CropShade {
    int offset[3] = {64, 64, 64};
    const CRect* keepRect = nullptr; // relative to the area's first pixel; null shades all
    bool clipToRect = false;         // shade only inside keepRect instead
    // Shades the bitmap; true when the layout is known.
    bool Apply(Kernel::CBaseBitmap& bitmap) const;
};

} // namespace OndixGDI
