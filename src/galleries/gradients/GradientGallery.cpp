/*
 * Makes, draws and stores gallery items that each hold a gradient of their own. DoCreateItem asks
 * the sending window for the gradient being edited and SetGradient clones it, so later edits there
 * do not reach the item. DrawItem paints the visible part of a cell by calling CellPixel for each
 * pixel. An item may have no gradient, and copying, drawing and writing all allow for that.
 */
#include "src/galleries/gradients/GradientGallery.h"

#include "platform/afx/Archive.h"
#include "platform/kernel/MemoryBaseBitmap.h"
#include "src/galleries/core/GalleryCanvas.h"
#include "src/settings/Preferences.h"

#include <algorithm>

IMPLEMENT_SERIAL(CGradientItem, CGalleryItem, 1)

namespace {

// Stored ahead of the item's data and separate from the class schema given to IMPLEMENT_SERIAL.
constexpr LONG kGradientItemSchema = 10;

} // namespace

CGradientManager& GetGradientManager()
{
    static CGradientManager manager;
    return manager;
}

Kernel::CPtr<CGalleryItem> CGradientManager::DoCreateItem(CGalleryGroup&, CGalleryObserver* sender)
{
    // The sender is an observer that may also be a source. A null sender or another kind of window
    // casts to null, and no item is made.
    const auto* source = dynamic_cast<const IGradientItemSource*>(sender);
    const Kernel::CGradient* gradient = nullptr;
    if (!source || !source->GetEditedGradient(gradient)) return nullptr;
    Kernel::CPtr<CGradientItem> item = new CGradientItem;
    item->SetGradient(gradient);
    return item;
}

CGradientItem::CGradientItem(const CGradientItem& other) : CGalleryItem(other) { SetGradient(other.GetGradient()); }

void CGradientItem::SetGradient(const Kernel::CGradient* gradient)
{
    // The clone is made before the old gradient is let go, so passing the item's own gradient
    // works.
    m_gradient = gradient ? gradient->Clone() : nullptr;
}

DWORD CGradientItem::CellPixel(const Kernel::CGradient* gradient, const CRect& cell, CPoint point, COLORREF checker1,
                               COLORREF checker2)
{
    const int x = point.x - cell.left, y = point.y - cell.top;
    // Counted from the cell's corner: offset (4, 0) gives 4 and the second colour, (4, 4) gives 0
    // and the first.
    const COLORREF checker = ((x ^ y) & 4) ? checker2 : checker1;
    const DWORD quad = [&] {
        // A zero value is fully transparent, so only the checker colour shows.
        if (!gradient) return DWORD(0);
        // The parameter of the closest point on the line from the top-left to the bottom-right corner.
        const double dx = cell.Width() - 1, dy = cell.Height() - 1, length = dx * dx + dy * dy;
        // In a 32 by 32 cell, offset (10, 3) gives 13 * 31 / 1922, about 0.21. A cell of one pixel
        // has length 0 and takes the start, which avoids dividing by zero.
        const double t = length > 0 ? std::clamp((x * dx + y * dy) / length, 0.0, 1.0) : 0;
        return gradient->GetQuadValueDword(t);
    }();
    return Kernel::BlendOverBackground(quad, checker);
}

void CGradientItem::DrawItem(IGalleryCanvas& canvas, const CRect& cell, const CRect& visible) const
{
    CRect area;
    if (!area.IntersectRect(cell, visible)) return;
    Kernel::CMemoryBaseBitmap bitmap;
    if (!bitmap.Create(area.Width(), area.Height(), 32, Kernel::ColourOrder::BGR, 0)) return;
    const CPreferences& prefs = GetPreferences();
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            // The bitmap starts at the visible area's corner, while CellPixel gets the whole cell,
            // so clipping does not shift the colours.
            const CRect pixel(x - area.left, y - area.top, x - area.left + 1, y - area.top + 1);
            bitmap.Clear(CellPixel(m_gradient.get(), cell, {x, y}, prefs.GetCheckerColour1(), prefs.GetCheckerColour2()),
                         &pixel);
        }
    canvas.DrawBitmap(bitmap, area);
}

void CGradientItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kGradientItemSchema;
        CGalleryItem::Serialize(ar);
        ar.WriteObject(m_gradient.get());
        return;
    }
    LONG schema = 0;
    ar >> schema;
    if (schema != kGradientItemSchema) throw CArchiveException(CArchiveException::badSchema);
    CGalleryItem::Serialize(ar);
    Kernel::CGradient* gradient = nullptr;
    ar >> gradient;
    // Replaced only after the read has succeeded; an exception before this leaves the old gradient
    // in place.
    m_gradient = gradient;
}

bool CGradientItem::GetProperties(IClassProperty& list) const
{
    CGalleryItem::GetProperties(list);
    if (m_gradient || list.WritesDefaults()) {
        IClassProperty* node = list.AddChild("Gradient");
        if (m_gradient) node->WriteObject(*m_gradient);
    }
    return true;
}

bool CGradientItem::SetProperties(IClassProperty& list)
{
    if (!CGalleryItem::SetProperties(list)) return false;
    // Without this child, or with one that cannot be read, the item keeps its present gradient and
    // the call still succeeds.
    if (IClassProperty* node = list.GetChild("Gradient")) {
        IPropHandler* handler = nullptr;
        void* cookie = nullptr;
        // The object may be of any class. One that is not a gradient is discarded here, since the
        // item does not keep it.
        if (node->ReadObject(handler, nullptr, cookie)) {
            if (auto* gradient = dynamic_cast<Kernel::CGradient*>(handler)) m_gradient = gradient;
            else IClassProperty::DiscardObject(cookie, handler);
        }
    }
    return true;
}
