#pragma once
// CMemoryBitmap: the plain in-memory LockedBitmap, the usual store of layer pixels, masks,
// selection regions, coverage maps and clones.
#include "src/util/bitmap/LockedBitmap.h"

class CMemoryBitmap : public LockedBitmap {
    DECLARE_SERIAL(CMemoryBitmap)
public:
    bool CreateBitmap(int width, int height, int bitsPerPixel, int colourOrder, int origin, bool clear,
                      DWORD fillColour) override;
    Kernel::CPtr<LockedBitmap> Clone() const override;
    Kernel::CPtr<LockedBitmap> CopyRect(const CRect& rect) const override;

    // Stream form: schema 10, LockedBitmap's part, then the clip rectangle's width and height,
    // bits per pixel, colour order and rows. Reading refuses a size or depth that no bitmap
    // can have and a stream shorter than the rows it announces.
    void Serialize(CArchive& ar) override;

    // Recreates this bitmap in the source's size, depth and colour order (origin 0) and copies
    // the source's rows; false when there is no source or creation fails.
    bool CopyFrom(const Kernel::CBaseBitmap* source);
};
