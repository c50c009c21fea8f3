#pragma once
// LockedBitmap: the program's raster bitmap. Its subclasses are the program's pixel stores
// (CMemoryBitmap, LockedDIB, CDIBSection, LockedLTB); it adds resolution and the pixel
// operations that documents, regions, brushes and filters need.
#include "platform/kernel/RefCount.h"
#include "platform/raster/RasterMemoryBitmap.h"

#include <string>

class LockedBitmap : public CRasterMemoryBitmap {
    DECLARE_DYNAMIC(LockedBitmap)
public:
    static constexpr int kDefaultResolution = 96;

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

    // The kernel's enumeration name of a colour order ("BGR" for 1); empty for an unknown one.
    static std::string GetColourOrderName(int order);

private:
    int m_xResolution = kDefaultResolution;
    int m_yResolution = kDefaultResolution;
};
