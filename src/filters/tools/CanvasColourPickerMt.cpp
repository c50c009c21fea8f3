/*
 * Turns a press on the canvas into one colour for the bound dialog: the point goes from view to
 * document to layer pixels, CFilterTool::ColourOfPixel reads it, and the picking mode chooses the
 * call-back.
 */
#include "src/filters/tools/CanvasColourPickerMt.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/filters/tools/ColourPickerTool.h"
#include "src/filters/tools/FilterToolView.h"

void CCanvasColourPickerMt::PickAt(CPoint docPoint) const
{
    const CTavrinView* view = GetActiveView();
    const CTavrinDoc* document = view ? view->GetDocument() : nullptr;
    const CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    const LockedBitmap* bitmap = layer ? layer->GetBitmap() : nullptr;
    if (!m_target || !bitmap) return;
    // Bitmap pixels count from the layer's top left: with the layer at 30, 20, document point 50,
    // 50 is its pixel 20, 30.
    const CPoint origin = layer->GetTopLeft();
    const DWORD colour = CFilterTool::ColourOfPixel(*bitmap, CPoint(docPoint.x - origin.x, docPoint.y - origin.y));
    switch (m_pickMode) {
    case 0: m_target->OnPickColour(colour); break;
    case 1: m_target->OnAddColour(colour); break;
    case 2: m_target->OnSubtractColour(colour); break;
    default: break;
    }
}

bool CCanvasColourPickerMt::GetCursor(Qt::CursorShape& cursor)
{
    cursor = Qt::CrossCursor;
    return true;
}

void CCanvasColourPickerMt::BeginTracking(UINT flags, CPoint point)
{
    if (!m_target) return;
    PickAt(ActiveViewDocPixel(point));
    BeginTrackingInMode(kModePick, flags, point);
}
