#pragma once
// LockedLTB: the LockedBitmap that keeps its pixels in the raster library's memory; the
// program's general pixel store for layer pixels, patterns, clipboard and import images and
// the one-channel bitmaps of GetChannel. Its stream form stores raw rows and, on reading,
// also accepts an embedded PNG image.
#include "platform/kernel/RawData.h"
#include "src/util/bitmap/LockedBitmap.h"

class LockedLTB : public LockedBitmap {
    DECLARE_SERIAL(LockedLTB)
public:
    bool CreateBitmap(int width, int height, int bitsPerPixel, int colourOrder, int origin, bool clear,
                      DWORD fillColour) override;
    // Recreates this bitmap as a copy of the source (size, depth, colour order, origin, pixels).
    bool CopyBitmap(const Kernel::CBaseBitmap* source);
    // Recreates this bitmap with the source's pixels, moved rather than copied; the source is
    // left with blank pixels of its size. False, both left as they were, when memory runs out
    // or the source shows pixels that are not its own block's (a wrapper of another bitmap).
    bool TakePixels(Kernel::CMemoryBaseBitmap& source);
    Kernel::CPtr<LockedBitmap> Clone() const override;
    Kernel::CPtr<LockedBitmap> CopyRect(const CRect& rect) const override;
    bool Resize(CSize size, int quality) override;
    // A new bitmap of the given size resampled from the picture (quality as for Resize),
    // read straight from it; null when it cannot be made.
    static Kernel::CPtr<LockedBitmap> CreateResizedClone(const Kernel::CBaseBitmap& picture, CSize size, int quality);
    bool HasPixelsSet() const { return m_hasPixels; }

    // Stream form: LockedBitmap's part, an embedded length (0), the marker -1 and the current
    // raw form (clip width, height, bits per pixel, rows). Reading also takes an embedded
    // image of that length (decoded when it is a PNG) and the legacy raw form; sizes, depths
    // and byte counts are checked against the stream before anything is allocated.
    void Serialize(CArchive& ar) override;

    // The bitmap encoded as a BMP file in a counted block, or none when it cannot be encoded.
    static Kernel::CPtr<Kernel::RefRawData<>> SaveAsBmpGlobal(const Kernel::CBaseBitmap* bitmap);

private:
    bool ResampleFrom(const Kernel::CBaseBitmap& picture, CSize size, int quality);
    void ReadEmbeddedImage(CArchive& ar, LONG length);
    void ReadCurrentRaw(CArchive& ar);
    void ReadLegacyRaw(CArchive& ar, LONG width);

    bool m_hasPixels = false;
};
