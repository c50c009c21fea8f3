#pragma once
// IGalleryCanvas: what a gallery item draws its picture with. The gallery window paints
// through it onto the screen; items know nothing of the window system.
#include "platform/win/Geometry.h"

#include <string>

namespace Kernel {
class CBaseBitmap;
}

class IGalleryCanvas {
public:
    virtual ~IGalleryCanvas() = default;
    // colour as 0x00BBGGRR.
    virtual void FillRect(const CRect& rect, COLORREF colour) = 0;
    // The whole bitmap scaled into dest.
    virtual void DrawBitmap(const Kernel::CBaseBitmap& bitmap, const CRect& dest) = 0;
    // One line of text in the default GUI font, left-aligned and vertically centred in rect.
    virtual void DrawText(const CRect& rect, const std::string& text) = 0;
};
