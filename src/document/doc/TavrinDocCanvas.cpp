// The tools' canvas policy: painting tools grow the edited layer to the canvas, the other
// tools trim it back to its content.
#include "src/document/doc/TavrinDoc.h"

#include "src/document/layer/Layer.h"

bool CTavrinDoc::IsEditTargetSmallerThanCanvas(const CLayer& layer) const
{
    // Layer pixels are measured on the layer passed in, while mask targets are measured on the
    // document's own edit target.
    const CRect bounds = m_editTarget == EditTarget::LayerPixels ? layer.GetBounds() : GetEditTargetBounds();
    const CRect canvas = GetCanvasRect();
    // Compares the overlap, not the sizes: a 200x200 layer at (50, 50) on a 100x100 canvas
    // overlaps just its lower right quarter, so it still counts as smaller.
    return (bounds & canvas) != canvas;
}

void CTavrinDoc::ExpandEditTargetToCanvas(CLayer& layer)
{
    if (m_editTarget != EditTarget::LayerPixels || !layer.GetBitmap()) return;
    const CRect bounds = layer.GetBounds();
    CRect grown;
    grown.UnionRect(bounds, GetCanvasRect());
    if (grown == bounds) return;
    layer.Resize(grown.Size(), false, CPoint(bounds.TopLeft() - grown.TopLeft()), CPoint(0, 0), RGB(255, 255, 255));
}

void CTavrinDoc::TrimLayerToContent(CLayer& layer)
{
    if (m_editTarget != EditTarget::LayerPixels || !layer.IsRasterLayer() || !layer.GetTrimToContent() ||
        !layer.GetBitmap())
        return;
    const CRect bounds = layer.GetBounds();
    // Clipping to the bounds keeps the source offset passed to Resize from going negative.
    const CRect content = layer.GetContentBounds() & bounds;
    // An empty layer keeps its bitmap.
    if (content.IsRectEmpty() || content == bounds) return;
    layer.Resize(content.Size(), false, CPoint(0, 0), CPoint(content.TopLeft() - bounds.TopLeft()), RGB(255, 255, 255));
}
