#pragma once
// CBrushItem: one named brush tip of the brush gallery with its ready-drawn 206 x 32 icon: the
// tip's dab at most 17 pixels across, captioned with the tip's size, and a stroke sample
// beside it. The item always holds its own copy of the tip, never one a tool can change; an
// item read from a file keeps the icon the file holds.
#include "src/drawingengine/viruv/VirUVBrushTip.h"
#include "src/galleries/core/GalleryItem.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <string>

class CBrushItem : public CGalleryItem {
    DECLARE_SERIAL(CBrushItem)
public:
    static constexpr int kIconWidth = 206;
    static constexpr int kIconHeight = 32;
    // The archive form this build writes; schema 10 items carry no icon.
    static constexpr LONG kSchema = 11;

    CBrushItem() = default;
    // A copy holds a copy of the tip and shares the (never changed) icon.
    CBrushItem(const CBrushItem& other);

    VirUVBrushTip* GetBrushTip() const { return m_tip.get(); }
    // Takes a private copy of the tip (none for null) and rebuilds the icon.
    void SetBrushTip(const VirUVBrushTip* tip);
    // Copies an edited tip's settings into the item's own tip and rebuilds the icon.
    void CopyTipFrom(const VirUVBrushTip& tip);
    const Kernel::CPtr<LockedBitmap>& GetIcon() const { return m_icon; }
    // Draws the icon anew from the tip; without a tip or when the bitmap cannot be made the
    // item keeps no icon.
    void MakeIcon();
    // Paints black through the dab centred in the square of the bitmap.
    static void PaintDabCentred(LockedBitmap& bitmap, const CMemoryBitmap& dab, const CRect& square);
    // Writes the text centred in 5-point type into the strip of the icon, on white.
    static void DrawIconCaption(LockedBitmap* icon, const CRect& strip, const std::string& text);

    void DrawItem(IGalleryCanvas& canvas, const CRect& cell, const CRect& visible) const override;
    Kernel::CPtr<CGalleryItem> Clone() const override { return new CBrushItem(*this); }
    // Schema 11: the item's part, the tip, the icon; schema 10 has no icon.
    void Serialize(CArchive& ar) override;
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    Kernel::CPtr<VirUVBrushTip> m_tip;
    Kernel::CPtr<LockedBitmap> m_icon;
};
