#pragma once
// Kernel::CMemoryBaseBitmap: a CBaseBitmap whose pixels live in its own pixel block; the
// common base of the memory bitmaps of the raster and graphics libraries.
#include "platform/kernel/BaseBitmap.h"
#include "platform/kernel/PixelBlock.h"

namespace Kernel {

class CMemoryBaseBitmap : public CBaseBitmap {
    DECLARE_DYNAMIC(CMemoryBaseBitmap)
public:
    CMemoryBaseBitmap() = default;

    // Allocates zeroed pixels (0 bits per pixel means 8) and sets colour order and origin; the
    // clip rectangle becomes the whole bitmap. False for a size below 1, an unusable depth or
    // when memory runs out; the bitmap is then left as it was.
    bool Create(int width, int height, int bitsPerPixel, int colourOrder, int origin) override;
    void Destroy() override { m_block.Free(); }

    int Width() const override { return m_block.Width(); }
    int Height() const override { return m_block.Height(); }
    int GetBitsPerPixel() const override { return m_block.BitsPerPixel(); }
    int GetScanlinePadding() const override { return m_block.Padding(); }
    using CBaseBitmap::GetBits;
    BYTE* GetBits() override { return m_block.Data(); }
    const BYTE* GetBits() const override { return m_block.Data(); }
    CRect GetClipRect() const override { return m_block.Clip(); }
    CRect SetClipRect(const CRect& rect) override { return m_block.SetClip(rect); }

    // Exchanges the pixels with a block of the same size and depth (a decoder's, filled
    // before it knew the data was sound), so that they need not be copied; false, and
    // nothing exchanged, for a block of another shape.
    bool ExchangePixels(CPixelBlock& block);
    // The same with another bitmap's pixels (a fresh bitmap's, never touched, costs no pass
    // over the memory).
    bool ExchangePixels(CMemoryBaseBitmap& other) { return ExchangePixels(other.m_block); }
    // A new size and depth within the pixel memory the bitmap has, without clearing it (see
    // CPixelBlock::Reshape); false, and nothing changed, when it does not fit.
    bool Reshape(int width, int height, int bitsPerPixel) { return m_block.Reshape(width, height, bitsPerPixel); }

private:
    CPixelBlock m_block;
};

} // namespace Kernel
