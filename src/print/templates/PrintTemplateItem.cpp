/*
 * Keeps a page layout as a gallery item, draws it as a small outlined page and stores it in an
 * archive. Each item owns its layout alone: copying and Assign both go through TemplateLayoutOf,
 * so no two items share one. The layout's m_storeImages flag decides whether pictures are listed
 * when it is written; TemplateLayoutOf turns it on in the source, and Serialize turns it off
 * before writing. Drawing works in page units and maps them to the cell at the end.
 */
#include "src/print/templates/PrintTemplateItem.h"

#include "platform/afx/Archive.h"
#include "platform/afx/Exceptions.h"
#include "src/galleries/core/GalleryCanvas.h"
#include "src/print/LayoutGeometry.h"
#include "src/print/PrintLayoutDoc.h"

// The 10 is the same number Serialize writes ahead of its own data; change both together.
IMPLEMENT_SERIAL(CPrintTemplateItem, CGalleryItem, VERSIONABLE_SCHEMA | 10)

namespace {

constexpr COLORREF kWhite = 0xFFFFFF, kBlack = 0;
constexpr int kInset = 3, kCaptionHeight = 15;
COLORREF g_defaultBackground = 0xF0F0F0; // the classic button face

// Draws the frame inside the rectangle as four one-pixel strips. Right and bottom are exclusive,
// so a rectangle with bottom 5 gets its lower line at 4.
void FrameRect(IGalleryCanvas& canvas, const CRect& rect, COLORREF colour)
{
    canvas.FillRect(CRect(rect.left, rect.top, rect.right, rect.top + 1), colour);
    canvas.FillRect(CRect(rect.left, rect.bottom - 1, rect.right, rect.bottom), colour);
    canvas.FillRect(CRect(rect.left, rect.top, rect.left + 1, rect.bottom), colour);
    canvas.FillRect(CRect(rect.right - 1, rect.top, rect.right, rect.bottom), colour);
}

// The outlines a template shows, in page coordinates: the first page's cells of a contact
// sheet, the single image's place, the free layout's pictures.
std::vector<CRect> Outlines(const CPrintLayoutDoc& layout)
{
    std::vector<CRect> outlines;
    switch (layout.m_mode) {
    case CPrintLayoutDoc::ContactSheet:
        for (int i = 0; i < layout.GetCellCount(); ++i) outlines.push_back(layout.GetCellRect(i));
        break;
    case CPrintLayoutDoc::SingleImage: {
        const CSize page = layout.GetPageSize(), size = layout.m_singleImageSize;
        // A page 12240 wide with an image 2880 wide puts the left edge at 4680. An image larger
        // than the page gets a negative offset and sticks out on both sides.
        const CPoint at = layout.m_centreImage ? CPoint((page.cx - size.cx) / 2, (page.cy - size.cy) / 2)
                                               : layout.m_singleImagePosition;
        outlines.emplace_back(at, size);
        break;
    }
    default:
        // A free layout without spreads gives no outlines, and spreads after the first are not
        // shown.
        if (layout.GetSpreadCount() > 0)
            for (int i = 0; i < layout.GetSpread(0)->GetCount(); ++i)
                outlines.push_back(layout.GetSpread(0)->GetAt(i)->GetPageFrame());
    }
    return outlines;
}

} // namespace

std::unique_ptr<CPrintLayoutDoc> TemplateLayoutOf(CPrintLayoutDoc& layout)
{
    auto copy = std::make_unique<CPrintLayoutDoc>();
    copy->CopyLayoutFrom(layout);
    // Set on the source, not on the copy.
    layout.m_storeImages = true;
    return copy;
}

CPrintTemplateItem::CPrintTemplateItem() : m_layout(std::make_unique<CPrintLayoutDoc>()), m_background(g_defaultBackground) {}

// Takes over the layout, which must not be null: GetLayout and DrawItem use it unchecked.
CPrintTemplateItem::CPrintTemplateItem(std::string name, std::unique_ptr<CPrintLayoutDoc> layout)
    : m_layout(std::move(layout)), m_background(g_defaultBackground)
{
    SetName(std::move(name));
}

CPrintTemplateItem::CPrintTemplateItem(const CPrintTemplateItem& other)
    : CGalleryItem(other), m_layout(TemplateLayoutOf(*other.m_layout)), m_background(other.m_background)
{
}

CPrintTemplateItem::~CPrintTemplateItem() = default;

void CPrintTemplateItem::SetDefaultBackground(COLORREF colour) { g_defaultBackground = colour; }

void CPrintTemplateItem::Assign(const CGalleryItem& other)
{
    CGalleryItem::Assign(other);
    const auto* item = dynamic_cast<const CPrintTemplateItem*>(&other);
    // An item of another class has passed on only its base part by now; layout and background
    // stay. Assigning an item to itself stops here too.
    if (!item || item == this) return;
    m_layout = TemplateLayoutOf(*item->m_layout);
    m_background = item->m_background;
}

void CPrintTemplateItem::DrawItem(IGalleryCanvas& canvas, const CRect& cell, const CRect&) const
{
    canvas.FillRect(cell, m_background);
    // In a cell of 200 by 100 the area runs from 3 to 197 across and from 3 to 82 down, which
    // leaves 82 to 97 for the caption.
    const CRect area(cell.left + kInset, cell.top + kInset, cell.right - kInset, cell.bottom - kInset - kCaptionHeight);
    const CSize size = m_layout->GetPageSize();
    const CRect page = LayoutGeometry::KeepAspectRatio(area, size);
    canvas.FillRect(page, kWhite);
    FrameRect(canvas, page, kBlack);
    const O2DLtGeneral toCell = LayoutGeometry::RectToRect(CRect(CPoint(), size), page);
    for (const CRect& outline : Outlines(*m_layout)) FrameRect(canvas, LayoutGeometry::MapRect(toCell, outline), kBlack);
    canvas.DrawText(CRect(area.left, area.bottom, area.right, area.bottom + kCaptionHeight), GetName());
}

void CPrintTemplateItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << LONG(10);
        CGalleryItem::Serialize(ar);
        // Cleared at every save, because cloning this item or assigning from it turns the flag on
        // again.
        m_layout->m_storeImages = false;
        ar.WriteObject(m_layout.get());
        return;
    }
    LONG schema = 0;
    ar >> schema; // every schema reads alike
    CGalleryItem::Serialize(ar);
    std::unique_ptr<CPrintLayoutDoc> layout(static_cast<CPrintLayoutDoc*>(ar.ReadOwnedObject(RUNTIME_CLASS(CPrintLayoutDoc))));
    // A null object is refused before m_layout is replaced, so the item keeps a usable layout when
    // reading fails.
    if (!layout) AfxThrowArchiveException(CArchiveException::badClass, {});
    m_layout = std::move(layout);
}
