#pragma once
// The adapter that lets the graphics library's filters work on the program's bitmaps without
// copying: LvxFilterWrapper is an OndixGDI::CBitmap that describes a wrapped bitmap, and
// tagLvxFilterImportInfo names the bitmap an import filter is to decode into.
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/filters/Filter.h"
#include "src/util/bitmap/LockedBitmap.h"

class LvxFilterWrapper : public OndixGDI::CBitmap {
    DECLARE_DYNAMIC(LvxFilterWrapper)
public:
    ~LvxFilterWrapper() override;

    // Holds one reference on the new bitmap and releases the one held before.
    void SetBitmap(Kernel::CBaseBitmap* bitmap);
    // The wrapped bitmap with a reference for the caller; none without one.
    Kernel::CPtr<Kernel::CBaseBitmap> GetBitmap() const { return m_bitmap; }

    // The wrapper has no pixels of its own and makes none.
    bool Create(int, int, int, int, int) override { return false; }
    void Serialize(CArchive& ar) override { Kernel::CBaseBitmap::Serialize(ar); }

    // The wrapped bitmap's description (0, colour order 1 and no bits without one).
    int Width() const override { return m_bitmap ? m_bitmap->Width() : 0; }
    int Height() const override { return m_bitmap ? m_bitmap->Height() : 0; }
    int GetBitsPerPixel() const override { return m_bitmap ? m_bitmap->GetBitsPerPixel() : 0; }
    int GetScanlinePadding() const override { return m_bitmap ? m_bitmap->GetScanlinePadding() : 0; }
    int GetColourOrder() const override { return m_bitmap ? m_bitmap->GetColourOrder() : Kernel::ColourOrder::BGR; }
    int GetBitmapOrigin() const override { return m_bitmap ? m_bitmap->GetBitmapOrigin() : 0; }
    using Kernel::CBaseBitmap::GetBits;
    const BYTE* GetBits() const override
    {
        return m_bitmap ? static_cast<const Kernel::CBaseBitmap&>(*m_bitmap).GetBits() : nullptr;
    }
    // Filters only read through the wrapper.
    BYTE* GetBits() override { return nullptr; }
    Kernel::CPtr<OndixGDI::CBitmap> Clone() const override { return nullptr; }

private:
    Kernel::CPtr<Kernel::CBaseBitmap> m_bitmap;
};

struct tagLvxFilterImportInfo : OndixGDI::Filter::tagImportInfo {
    // The bitmap the import decodes into; none after construction.
    Kernel::CPtr<LockedBitmap> target;
};
