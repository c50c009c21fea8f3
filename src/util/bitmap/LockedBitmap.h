#pragma once
// LockedBitmap: the program's raster bitmap. Its subclasses are the program's pixel stores
// (CMemoryBitmap, LockedDIB, CDIBSection, LockedLTB); it adds resolution and the pixel
// operations that documents, regions, brushes and filters need, a stream form for archives
// and a property form ("LockedBitmap" group) for property stores.
#include "platform/geom2d/O2DTransform.h"
#include "platform/kernel/RefCount.h"
#include "platform/raster/BlendLayer.h"
#include "platform/raster/RasterMemoryBitmap.h"

#include <string>

// Decides which pixels a histogram counts (a selection region, for example).
class IHistogramRegion {
public:
    virtual ~IHistogramRegion() = default;
    virtual bool Contains(CPoint pixel) const = 0;
};

class LockedBitmap : public CRasterMemoryBitmap {
    DECLARE_DYNAMIC(LockedBitmap)
public:
    static constexpr int kDefaultResolution = 96;
    // Blend mode that copies the source over the target (tiling).
    static constexpr int kCopyBlendMode = BlendMode::Copy;

    // Allocates this bitmap's pixels, zeroed, and fills them with fillColour when clear is set.
    // False for a width or height below 1, an unusable depth, or when memory runs out.
    virtual bool CreateBitmap(int width, int height, int bitsPerPixel, int colourOrder, int origin, bool clear,
                              DWORD fillColour) = 0;
    // CreateBitmap without clearing (0 bits per pixel means 8).
    bool Create(int width, int height, int bitsPerPixel, int colourOrder, int origin) override;

    // Dots per inch; 96 after construction.
    virtual void SetResolution(int x, int y);
    virtual int GetSafeXResolution() const { return m_xResolution; }
    virtual int GetSafeYResolution() const { return m_yResolution; }

    // A new bitmap of this kind holding a copy of all pixels, or of one rectangle; none when
    // it cannot be created.
    virtual Kernel::CPtr<LockedBitmap> Clone() const = 0;
    virtual Kernel::CPtr<LockedBitmap> CopyRect(const CRect& rect) const = 0;

    // True when the bitmap has alpha and some alpha value is below its maximum.
    bool IsTransparent() const;
    // One channel as a new one-channel LockedLTB (grey, origin 0): index -1 the luminance of
    // a three- or four-channel bitmap, 0..channels-1 a channel in memory order; none otherwise.
    Kernel::CPtr<LockedBitmap> GetChannel(int index) const;
    // Writes a one-channel source of the same size and sample width into channel index.
    bool SetChannel(int index, const Kernel::CBaseBitmap* source);

    // Each pixel of the clip rectangle takes the source pixel at
    // (RoundToInt((x + 0.5) x scaleX + offsetX - 0.5), likewise y) when it lies inside the
    // source; both bitmaps of the same depth (8, 16, 32 or 64 bits). Only the transform's
    // scales and offsets are used.
    bool TransformFrom(const Kernel::CBaseBitmap* source, const O2DLtBase& transform);
    // Combines a one-channel source (same depth, 8 or 16 bits) into this one-channel bitmap:
    // 0 subtract, 1 intersect, 2 add, 3 average, 4 and, 5 or, 6 xor, 7 multiply.
    bool CombineChannel(int x, int y, int width, int height, const Kernel::CBaseBitmap* source, int sourceX,
                        int sourceY, int operation);
    // Reduces alpha by a one-channel mask laid over the clip rectangle (a x (max - m) / max
    // where m is not 0), or sets every alpha to the value without a mask (x 257 at 16 bits).
    bool MaskAlpha(const Kernel::CBaseBitmap* mask, int alpha);
    // 32-bit bitmaps: the alpha byte of every pixel in rect becomes alpha.
    void SetAlphaInRect(const CRect& rect, int alpha);
    // The smallest rectangle holding every pixel whose alpha (or only sample) differs from
    // background, inside limit when one is given; empty when there is none.
    CRect GetContentBounds(int background, const CRect* limit = nullptr) const;
    // One pixel as 0xAABBGGRR; 0 outside the bitmap.
    DWORD GetPixelColour(CPoint point) const;
    // The alpha of a 32- or 64-bit colour bitmap, or of grey with alpha, as a new one-channel
    // bitmap; none for other layouts.
    virtual Kernel::CPtr<LockedBitmap> ExtractAlpha() const;
    // True when every alpha sample is at its maximum (also without alpha).
    bool IsFullyOpaque() const;
    // Resamples the pixels to a new size; quality 1 bicubic, 2 Lanczos, other bilinear.
    // The base keeps its pixels and answers false.
    virtual bool Resize(CSize size, int quality);
    // Adds the pixels of every step-th row and column to 256 counts: a channel's sample
    // (/ 257 at 16 bits) or, for channel -1, the luminance. Pixels with alpha 0 and pixels
    // outside the histogram region are skipped. False for a channel the bitmap lacks.
    bool GetChannelHistogram(unsigned counts[256], int channel, int step) const;
    void SetHistogramRegion(const IHistogramRegion* region) { m_histogramRegion = region; }

    // Copies one 8-bit channel (red 0, green 1, blue 2) from a source of the same size and layout.
    bool CopyChannel(const LockedBitmap* source, int sourceChannel, int channel);
    // Paints a colour into the clip rectangle through an optional one-channel mask on the
    // selected channels (bit 1 red, 2 green, 4 blue; in CMYK bit 1 cyan, 2 magenta, 4 yellow,
    // 8 black); 7 is every channel, alpha included. The colour goes into CMYK as Clear packs it.
    bool ClearMasked(const Kernel::CBaseBitmap* mask, DWORD colour, int channels);
    // The raster library's layer blending with this bitmap as the target.
    bool BlendLayer(const CRect& destRect, const Kernel::CBaseBitmap* source, const CRect& sourceRect,
                    const BlendSettings& settings);
    bool BlendLayer(const Kernel::CBaseBitmap* source, const BlendSettings& settings);
    // Through a transform (source pixels to this bitmap's), without ranges, on all channels.
    bool BlendLayerTransformed(const Kernel::CBaseBitmap* source, const O2DLtBase& transform, int opacity,
                               int blendMode);
    // Covers the bitmap with copies of tile, the first at (-offset.x, -offset.y).
    bool TileFrom(const Kernel::CBaseBitmap* tile, CPoint offset);
    // An 8-bit bitmap takes, in its clip rectangle, the grey level of a 24- or 32-bit source
    // mapped linearly onto low..high.
    bool MapGreyFrom(const Kernel::CBaseBitmap* source, int low, int high);

    // The kernel's enumeration name of a colour order ("BGR" for 1); empty for an unknown one.
    static std::string GetColourOrderName(int order);

    // Stream form: the int32 -100, the version 10 and the kernel's bitmap part.
    void Serialize(CArchive& ar) override;
    // Property form: group "LockedBitmap" with "ColourOrder" and, for CMYK, the raw rows or,
    // for the other orders, the bitmap as PNG.
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    int m_xResolution = kDefaultResolution;
    int m_yResolution = kDefaultResolution;
    const IHistogramRegion* m_histogramRegion = nullptr;
};

// Reads a LockedBitmap object reference (any subclass) from an archive into a counted slot;
// a stored object of another class raises the archive's bad-class exception.
CArchive& LoadLockedBitmap(CArchive& ar, LockedBitmap*& slot);
