#pragma once
// CRasterMemoryBitmap: a bitmap whose pixels live in the raster library's own memory; the
// base of the program's locked bitmaps.
#include "platform/kernel/BaseBitmap.h"
#include "platform/kernel/PixelBlock.h"

class CRasterMemoryBitmap : public Kernel::CBaseBitmap {
    DECLARE_DYNAMIC(CRasterMemoryBitmap)
public:
    CRasterMemoryBitmap() = default;

    // Allocates zeroed pixels (0 bits per pixel means 8) and sets colour order and origin; the
    // clip rectangle becomes the whole bitmap. False for a size below 1, an unusable depth or
    // when memory runs out; the bitmap is then left as it was.
    bool Create(int width, int height, int bitsPerPixel, int colourOrder, int origin) override;
    void Destroy() override { m_block.Free(); }

    // Fills this bitmap, already created at its new size in the source's colour model, with
    // the source scaled to fit (ResampleMode::Type). False when the formats do not match.
    bool Resample(const Kernel::CBaseBitmap* source, int mode);

    int Width() const override { return m_block.Width(); }
    int Height() const override { return m_block.Height(); }
    int GetBitsPerPixel() const override { return m_block.BitsPerPixel(); }
    int GetScanlinePadding() const override { return m_block.Padding(); }
    using Kernel::CBaseBitmap::GetBits;
    BYTE* GetBits() override { return m_block.Data(); }
    const BYTE* GetBits() const override { return m_block.Data(); }
    CRect GetClipRect() const override { return m_block.Clip(); }
    CRect SetClipRect(const CRect& rect) override { return m_block.SetClip(rect); }

private:
    Kernel::CPixelBlock m_block;
};
