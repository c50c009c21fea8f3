#pragma once
// Kernel::CBaseBitmap: the general bitmap interface every pixel store answers: size, depth,
// colour order, origin, clip rectangle and row addressing, with fills and copies built on
// them. Rows are stored top first; a row is width x bytes per pixel followed by the
// scanline padding. Bitmaps are shared by reference count (Kernel::CPtr).
#include "platform/afx/Object.h"
#include "platform/kernel/ColourOrder.h"
#include "platform/kernel/PropertyList.h"
#include "platform/kernel/RefCount.h"
#include "platform/win/Geometry.h"

namespace Kernel {

// The count comes first so that the object and its counted part share an address.
class CBaseBitmap : public CRefCount, public CObject, public IPropHandler {
    DECLARE_DYNAMIC(CBaseBitmap)
public:
    CBaseBitmap() = default;
    ~CBaseBitmap() override = default;
    CBaseBitmap(const CBaseBitmap&) = delete;
    CBaseBitmap& operator=(const CBaseBitmap&) = delete;

    // Gives the bitmap pixels; false when this kind of bitmap cannot make them.
    virtual bool Create(int width, int height, int bitsPerPixel, int colourOrder, int origin);
    // Frees the pixels; the bitmap is empty afterwards.
    virtual void Destroy() {}

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual int GetBitsPerPixel() const = 0;
    virtual int GetScanlinePadding() const = 0;
    virtual BYTE* GetBits() = 0;
    virtual const BYTE* GetBits() const = 0;
    virtual CRect GetClipRect() const = 0;
    // Sets the clip rectangle and answers the one it replaces.
    virtual CRect SetClipRect(const CRect& rect) = 0;

    virtual int GetColourOrder() const { return m_colourOrder; }
    virtual void SetColourOrder(int order) { m_colourOrder = order; }
    virtual int GetBitmapOrigin() const { return m_origin; }
    virtual void SetBitmapOrigin(int origin) { m_origin = origin; }

    // Fills the clip rectangle, narrowed to rect when one is given, with the colour
    // 0xAABBGGRR in the bitmap's own byte order (PackColour). False for a layout no
    // bitmap uses.
    virtual bool Clear(DWORD colour, const CRect* rect = nullptr);

    // Copies width x height pixels from (sourceX, sourceY) of source to (x, y) of this bitmap,
    // clipped to both; overlapping copies inside one bitmap are correct. False when there is
    // no source or the depths differ or are not whole bytes.
    virtual bool BitBlt(int x, int y, int width, int height, const CBaseBitmap* source, int sourceX, int sourceY);

    // The bitmap's own stream part (a schema number); the pixels belong to subclasses.
    void Serialize(CArchive& ar) override;

    bool GetProperties(IClassProperty&) const override { return false; }
    bool SetProperties(IClassProperty&) override { return false; }

    // Derived description.
    bool HasPixels() const { return GetBits() != nullptr; }
    PixelLayout GetLayout() const { return GetPixelLayout(GetColourOrder(), GetBitsPerPixel()); }
    int GetBytesPerPixel() const { return GetBitsPerPixel() > 0 ? GetBitsPerPixel() / 8 : 0; }
    int GetBitsPerChannel() const { return GetLayout().bitsPerChannel; }
    int GetChannels() const { return GetLayout().channels; }
    // Bytes from one row to the next: width x bytes per pixel + padding.
    int GetBytesPerScanline() const { return Width() * GetBytesPerPixel() + GetScanlinePadding(); }
    int GetRowIncrement() const { return GetBytesPerScanline(); }
    CRect GetBounds() const { return CRect(0, 0, Width(), Height()); }
    CSize GetSize() const { return CSize(Width(), Height()); }

    // Address of pixel (x, y): first row + y x bytes per scanline + x x bytes per pixel.
    BYTE* GetBits(CPoint p) { return GetBits() + Offset(p); }
    const BYTE* GetBits(CPoint p) const { return GetBits() + Offset(p); }
    BYTE* GetRow(int y) { return GetBits(CPoint(0, y)); }
    const BYTE* GetRow(int y) const { return GetBits(CPoint(0, y)); }
    BYTE* GetClipBits() { return GetBits(GetClipRect().TopLeft()); }
    const BYTE* GetClipBits() const { return GetBits(GetClipRect().TopLeft()); }

    // The kernel's masked clear: every pixel of the clip rectangle moves towards the colour
    // by the one-channel mask's value (read from the mask's clip rectangle, same depth per
    // channel); without a mask the clip rectangle is filled.
    bool ClearWithMask(const CBaseBitmap* mask, DWORD colour);

protected:
    // Fills rect (already inside the bitmap) with the colour.
    bool FillRect(const CRect& rect, DWORD colour);

private:
    std::ptrdiff_t Offset(CPoint p) const
    {
        return std::ptrdiff_t(p.y) * GetBytesPerScanline() + std::ptrdiff_t(p.x) * GetBytesPerPixel();
    }

    int m_colourOrder = ColourOrder::BGR;
    int m_origin = 0;
};

} // namespace Kernel
