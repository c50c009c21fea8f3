/*
 * Keeps a brush tip together with a picture of it, and draws, stores and reloads the pair. A new
 * or edited tip passes through MakeIcon, which paints the dab, the caption and the sample stroke
 * into a fresh bitmap; drawing a gallery cell then only copies that bitmap. Loading from an
 * archive or a property list takes the stored icon instead of painting one. Either pointer may be
 * null, and the methods that use them check for it.
 */
#include "src/galleries/brushes/BrushItem.h"

#include "platform/afx/Archive.h"
#include "platform/gdi/text/BitmapRC.h"
#include "platform/gdi/text/GDIFont.h"
#include "platform/kernel/ArchiveMaps.h"
#include "platform/kernel/ColourOrder.h"
#include "platform/raster/BlendBrush.h"
#include "src/drawingengine/viruv/SampleStroke.h"
#include "src/drawingengine/viruv/VirUVBrush.h"
#include "src/galleries/core/GalleryCanvas.h"
#include "src/util/Helpers.h"
#include "src/util/bitmap/LockedLTB.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The 1 here is the class's schema for the serial macros; the layout of the item's data is
// governed by kSchema, which Serialize writes itself.
IMPLEMENT_SERIAL(CBrushItem, CGalleryItem, 1)

namespace {

constexpr DWORD kBiOpaqueWhite = 0xFFFFFFFF;
// The dab square's height leaves the bottom third for the caption.
constexpr int kBiDabBottom = CBrushItem::kIconHeight - CBrushItem::kIconHeight / 3;
// The largest size a dab is drawn at in the square.
constexpr int kBiMaxDab = kBiDabBottom - 5;
// The caption's type: 5 points at 96 dots per inch, the dialogs' face.
constexpr LONG kBiCaptionPixels = -7;
constexpr char16_t kBiCaptionFace[] = u"MS Shell Dlg";

// Makes a 32-bit white bitmap, or gives null when it cannot be created. The class matters:
// Serialize and SetProperties read the icon back as a LockedLTB.
Kernel::CPtr<LockedBitmap> BiWhiteBitmap(int width, int height)
{
    Kernel::CPtr<LockedBitmap> bitmap = new LockedLTB;
    if (!bitmap->CreateBitmap(width, height, 32, Kernel::ColourOrder::BGR, 0, true, kBiOpaqueWhite)) return nullptr;
    return bitmap;
}

} // namespace

// The icon can be shared because MakeIcon replaces the bitmap instead of painting over it, so a
// later change to one item leaves its copies' pictures alone.
CBrushItem::CBrushItem(const CBrushItem& other) : CGalleryItem(other), m_icon(other.m_icon)
{
    if (other.m_tip) m_tip = other.m_tip->Clone();
}

void CBrushItem::SetBrushTip(const VirUVBrushTip* tip)
{
    m_tip = tip ? tip->Clone() : nullptr;
    MakeIcon();
}

// Changes the existing tip in place, so a pointer from GetBrushTip stays valid, unlike after
// SetBrushTip. An item without a tip stays without one.
void CBrushItem::CopyTipFrom(const VirUVBrushTip& tip)
{
    if (!m_tip) return;
    m_tip->Copy(tip);
    MakeIcon();
}

void CBrushItem::MakeIcon()
{
    m_icon = nullptr;
    if (!m_tip) return;
    Kernel::CPtr<LockedBitmap> icon = BiWhiteBitmap(kIconWidth, kIconHeight);
    if (!icon) return;
    m_icon = icon;
    const int size = m_tip->GetDiameter();
    // The item's own tip is shrunk for the drawing, so both ways out below must restore the size.
    // A tip of 50 is drawn at 17 but captioned 50.
    m_tip->SetDiameter(std::min(size, kBiMaxDab));
    const Kernel::CPtr<CMemoryBitmap> dab = m_tip->GetDabBitmap(8);
    if (!dab) {
        m_tip->SetDiameter(size);
        return;
    }
    PaintDabCentred(*icon, *dab, CRect(0, 0, kIconHeight, kBiDabBottom));
    DrawIconCaption(icon.get(), CRect(0, kBiDabBottom, kIconHeight, kIconHeight), std::to_string(size));

    VirUVBrush brush(m_tip.get());
    // The brush works on the same tip, so the size is restored only after the stroke. With a dab
    // 17 pixels wide the stroke runs from x = 32 + 8 = 40 to 201.
    PaintSampleStroke(*icon, brush, CPoint(kIconHeight + dab->Width() / 2, kIconHeight / 2),
                      CPoint(kIconWidth - 5, kIconHeight / 2));
    m_tip->SetDiameter(size);
}

void CBrushItem::PaintDabCentred(LockedBitmap& bitmap, const CMemoryBitmap& dab, const CRect& square)
{
    const int left = square.left + RoundToInt((square.Width() - dab.Width()) * 0.5);
    const int top = square.top + RoundToInt((square.Height() - dab.Height()) * 0.5);
    CRect target(left, top, left + dab.Width(), top + dab.Height());
    target &= square;
    if (target.IsRectEmpty()) return;
    // The part cut off the target is skipped in the dab as well. A dab 40 wide in a square from 0
    // to 32 has left = -4, so columns 4 to 36 of it are used.
    const CRect source(target.left - left, target.top - top, target.right - left, target.bottom - top);
    BlendSolidBrush(bitmap, target, dab, source, 0, 255, nullptr, CRect(), 0, false);
}

void CBrushItem::DrawIconCaption(LockedBitmap* icon, const CRect& strip, const std::string& text)
{
    if (!icon || strip.IsRectEmpty()) return;
    OndixGDI::CBitmapRC rc;
    if (!rc.Create(strip.Width(), strip.Height())) return;
    LOGFONTW logFont{};
    logFont.lfHeight = kBiCaptionPixels;
    logFont.lfWeight = FW_NORMAL;
    // The copy includes the array's closing zero, which ends the face name.
    std::copy(std::begin(kBiCaptionFace), std::end(kBiCaptionFace), logFont.lfFaceName);
    OndixGDI::CGDIFont font;
    if (font.SetFont(logFont)) {
        // Each byte becomes one character, which suits the digits MakeIcon passes.
        const std::u32string characters(text.begin(), text.end());
        const std::vector<OndixGDI::ShapedGlyph> glyphs = font.GetFace()->Shape(characters, font.GetEmSize(), false);
        std::vector<int> advances(characters.size(), 0);
        // Glyph widths are added to the character they came from, since shaping need not give one
        // glyph per character; a character without a glyph keeps width 0.
        for (const OndixGDI::ShapedGlyph& glyph : glyphs)
            if (glyph.cluster >= 0 && size_t(glyph.cluster) < advances.size())
                advances[size_t(glyph.cluster)] += int(std::lround(glyph.advance));
        int width = 0;
        for (int advance : advances) width += advance;
        const OndixGDI::CFontFace& face = *font.GetFace();
        const double em = font.GetEmSize();
        // Centres the span from ascent to descent. For a strip 10 high, an em of 7, ascent 0.9 and
        // descent 0.2 this is (10 + 4.9) / 2, rounded to 7.
        const int baseline = int(std::lround((strip.Height() + (face.GetAscent() - face.GetDescent()) * em) / 2));
        rc.SetBrush(0, 255);
        rc.SelectFont(&font);
        rc.TextOutW((strip.Width() - width) / 2, baseline, characters, advances, 0, nullptr, false, true);
    }
    const Kernel::CPtr<OndixGDI::CLtBitmap> caption = rc.Detach();
    if (!caption || !caption->HasPixels()) return;
    CRect place = strip;
    place &= icon->GetBounds();
    for (int y = place.top; y < place.bottom; ++y) {
        // The strip is clipped to the icon, so source positions are counted from the strip's own
        // corner. Both bitmaps must have 4 bytes per pixel.
        const BYTE* from = caption->GetRow(y - strip.top) + (place.left - strip.left) * 4;
        BYTE* to = icon->GetRow(y) + place.left * 4;
        for (int x = 0; x < place.Width(); ++x) {
            std::memcpy(to + x * 4, from + x * 4, 3);
            // The fourth byte is set rather than copied, which keeps the icon opaque under the
            // caption.
            to[x * 4 + 3] = 255;
        }
    }
}

void CBrushItem::DrawItem(IGalleryCanvas& canvas, const CRect& cell, const CRect&) const
{
    if (!m_icon) return;
    canvas.DrawBitmap(*m_icon, CRect(cell.left, cell.top, cell.left + m_icon->Width(), cell.top + m_icon->Height()));
}

void CBrushItem::Serialize(CArchive& ar)
{
    Persist::CArchiveMapsScope maps(ar);
    if (ar.IsStoring()) {
        ar << kSchema;
        CGalleryItem::Serialize(ar);
        ar.WriteObject(m_tip.get());
        ar.WriteObject(m_icon.get());
        return;
    }
    LONG schema = 0;
    ar >> schema;
    CGalleryItem::Serialize(ar);
    m_tip = static_cast<VirUVBrushTip*>(ar.ReadOwnedObject(RUNTIME_CLASS(VirUVBrushTip)));
    // Reading must follow the order of writing: schema, base part, tip, icon. For schema 10
    // nothing more may be read, and the item draws nothing until MakeIcon runs.
    m_icon = schema > 10 ? static_cast<LockedBitmap*>(ar.ReadOwnedObject(RUNTIME_CLASS(LockedLTB))) : nullptr;
}

bool CBrushItem::GetProperties(IClassProperty& list) const
{
    CGalleryItem::GetProperties(list);
    if (m_tip) list.AddChild("Brush")->WriteObject(*m_tip);
    else if (list.WritesDefaults()) list.AddChild("Brush");
    if (m_icon) list.AddChild("Icon")->WriteObject(*m_icon);
    else if (list.WritesDefaults()) list.AddChild("Icon");
    return true;
}

bool CBrushItem::SetProperties(IClassProperty& list)
{
    if (!CGalleryItem::SetProperties(list)) return false;
    // A child that is missing or cannot be read leaves the present value in place. The icon is not
    // redrawn from a newly read tip. Each release hands the object over to the item's pointer.
    if (IClassProperty* brush = list.GetChild("Brush")) {
        if (std::unique_ptr<VirUVBrushTip> tip = brush->ReadObjectOf<VirUVBrushTip>()) m_tip = tip.release();
    }
    if (IClassProperty* icon = list.GetChild("Icon")) {
        if (std::unique_ptr<LockedLTB> read = icon->ReadObjectOf<LockedLTB>()) m_icon = read.release();
    }
    return true;
}
