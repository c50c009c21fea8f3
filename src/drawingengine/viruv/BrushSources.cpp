/*
 * Gathers brush inputs without changing the context or the source: pixels are copied into a fresh
 * bitmap, while the selection's mask is only pointed at, so it must outlive the DabSelection.
 */
#include "src/drawingengine/viruv/BrushSources.h"

Kernel::CPtr<CMemoryBitmap> CopyBitmapRect(const Kernel::CBaseBitmap& source, const CRect& rect)
{
    Kernel::CPtr<CMemoryBitmap> copy(new CMemoryBitmap);
    if (rect.IsRectEmpty() ||
        !copy->CreateBitmap(rect.Width(), rect.Height(), source.GetBitsPerPixel(), source.GetColourOrder(), 0, false, 0))
        return nullptr;
    copy->BitBlt(0, 0, rect.Width(), rect.Height(), &source, rect.left, rect.top);
    return copy;
}

DabSelection GetDabSelection(const WinPaintContext& context)
{
    DabSelection selection;
    const IPaintSelection* region = context.m_selection;
    // Each early return leaves the mask null, so the result tests false and MaskRect gives an
    // empty rectangle.
    if (!region || region->IsEmpty() || !region->GetBitmap()) return selection;
    selection.mask = region->GetBitmap();
    selection.rect = context.GetBaseTransform().ApplyToMaxRect(region->GetBounds());
    return selection;
}
