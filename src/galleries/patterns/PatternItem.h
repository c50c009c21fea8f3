#pragma once
// CPatternItem: one tiling pattern of the pattern gallery. The gallery draws its small icon;
// the full bitmap is read from the group file only when first asked for, and then kept in the
// pattern manager's cache under the group file and the item's position.
#include "src/galleries/core/GalleryItem.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <string>

class CPatternItem : public CGalleryItem {
    DECLARE_SERIAL(CPatternItem)
public:
    // Icons fit in this square and are never enlarged.
    static constexpr int kIconSide = 64;
    // The header of an archive-form pixel block: version, width, height, bits per pixel.
    static constexpr DWORD kBlockHeaderBytes = 16;
    // The prefix of an image-stream reference before the stream's name.
    static constexpr std::string_view kStreamPrefix = "blob:";

    CPatternItem() = default;
    CPatternItem(const CPatternItem& other);

    // The full pattern, loaded on first use; null when it cannot be loaded.
    Kernel::CPtr<LockedBitmap> GetBitmap();
    // Replaces the pattern, rebuilds the icon and forgets where the pattern was stored.
    void SetBitmap(Kernel::CPtr<LockedBitmap> bitmap);
    const Kernel::CPtr<LockedBitmap>& GetIcon() const { return m_icon; }
    DWORD GetPosition() const { return m_position; }
    bool HasBitmapInMemory() const { return bool(m_bitmap); }

    // The size of the icon of a bitmap: scaled to fit kIconSide, halves rounded up.
    static CSize IconSize(CSize bitmap);
    // Where an image of that size is drawn in a cell: fitted, never enlarged, centred.
    static CRect FitInto(CSize image, const CRect& cell);

    void DrawItem(IGalleryCanvas& canvas, const CRect& cell, const CRect& visible) const override;
    Kernel::CPtr<CGalleryItem> Clone() const override { return new CPatternItem(*this); }
    void Serialize(CArchive& ar) override;
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    void MakeIcon();
    Kernel::CPtr<LockedBitmap> LoadArchiveBlock(const std::string& path) const;
    Kernel::CPtr<LockedBitmap> LoadImageStream(const std::string& path) const;
    void CopyStoredBlock(CArchive& ar) const;

    Kernel::CPtr<LockedBitmap> m_bitmap;
    Kernel::CPtr<LockedBitmap> m_icon;
    DWORD m_position = 0;
    DWORD m_length = 0;
    bool m_archiveForm = false;
    std::string m_bitmapClass;
    std::string m_imageStream;
};
