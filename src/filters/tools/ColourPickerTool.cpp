/*
 * Reads colours from the active layer and feeds them to the dialog's colour range. A view point is
 * mapped to the document, then to the layer's own pixels, and read there as 0x00BBGGRR. The picker
 * does this at the press, at each drag step and at the release, but refreshes the preview only at
 * the release.
 */
#include "src/filters/tools/ColourPickerTool.h"

#include "platform/kernel/Colour.h"
#include "platform/kernel/ColourOrder.h"
#include "platform/raster/filters/OwnParams.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <cstdio>

DWORD CFilterTool::ColourOfPixel(const Kernel::CBaseBitmap& bitmap, CPoint pixel)
{
    // The bounds must be checked before GetBits takes the address of the pixel.
    if (!bitmap.HasPixels() || !bitmap.GetBounds().PtInRect(pixel)) return 0;
    const Kernel::PixelLayout layout = bitmap.GetLayout();
    if (layout.bitsPerChannel != 8) return 0;
    const BYTE* p = bitmap.GetBits(pixel);
    switch (bitmap.GetColourOrder()) {
    case Kernel::ColourOrder::BGR:
        // Blue comes first in memory and goes to the high byte: bytes 0x10, 0x20, 0x30 give
        // 0x102030, whose red is 0x30.
        return layout.ColourChannels() == 3 ? DWORD(p[0]) << 16 | DWORD(p[1]) << 8 | p[2] : 0;
    case Kernel::ColourOrder::CMYK:
        return Kernel::UnpackColour(Kernel::ColourOrder::CMYK, layout, p) & 0xFFFFFF;
    case Kernel::ColourOrder::Grey:
    // The grey byte is copied into all three channels, 0x80 becoming 0x808080; an alpha byte is
    // ignored.
    case Kernel::ColourOrder::GreyAlpha: return DWORD(p[0]) * 0x010101u;
    default: return 0;
    }
}

std::string CFilterTool::ReadOut(CPoint docPoint, DWORD colour)
{
    char text[96];
    std::snprintf(text, sizeof text, "Pos: %d, %d   RGB: %u %u %u", int(docPoint.x), int(docPoint.y), unsigned(colour & 0xFF),
                  unsigned((colour >> 8) & 0xFF), unsigned((colour >> 16) & 0xFF));
    return text;
}

DWORD CFilterTool::GetColourAt(CPoint viewPoint) const
{
    const CTavrinDoc* document = m_view ? m_view->GetToolDocument() : nullptr;
    const CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    const LockedBitmap* bitmap = layer ? layer->GetBitmap() : nullptr;
    if (!bitmap) return 0;
    const CPoint doc = m_view->ViewToDoc(viewPoint), origin = layer->GetTopLeft();
    return ColourOfPixel(*bitmap, CPoint(doc.x - origin.x, doc.y - origin.y));
}

bool CFilterTool::GetStatusText(std::string& text) const
{
    text.clear();
    const CTavrinDoc* document = m_view ? m_view->GetToolDocument() : nullptr;
    // The result is true even with no text, so the caller must look at the text itself to see
    // whether there is a read-out.
    if (!document) return true;
    const CPoint pointer = m_view->GetPointerPosition();
    const CPoint doc = m_view->ViewToDoc(pointer);
    if (CRect(CPoint(0, 0), document->GetSize()).PtInRect(doc)) text = ReadOut(doc, GetColourAt(pointer));
    return true;
}

bool CColourPickerTool::GetCursor(Qt::CursorShape& cursor)
{
    if (m_pickMode < Set || m_pickMode > Subtract) return false;
    cursor = Qt::CrossCursor;
    return true;
}

void CColourPickerTool::PickAt(CPoint viewPoint)
{
    CReplaceColourParams* params = View() ? View()->GetColourRangeParams() : nullptr;
    if (!params) return;
    const DWORD colour = GetColourAt(viewPoint);
    float l, a, b;
    // Red is the low byte of the colour, so the channels are unpacked from the bottom up.
    Kernel::RGBToLab(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF), l, a, b);
    switch (m_pickMode) {
    case Set: params->SetRange(l, a, b); break;
    case Add: params->ExtendRange(l, a, b); break;
    case Subtract: params->TrimRange(l, a, b); break;
    default: break;
    }
}

void CColourPickerTool::EndTrack(UINT)
{
    // The release point is picked too, before the refresh, so that the preview includes it.
    PickAt(GetCurrentPoint());
    if (View()) View()->RefreshPreview();
}
