/*
 * Overwrites the result at each hit, so the last one wins. Alpha is the pixel's top byte, and any
 * nonzero value counts.
 */
#include "src/document/doc/LayerHitTester.h"

#include "src/document/layer/CompositeLayer.h"
#include "src/document/layer/Layer.h"

int CLayerHitTester::VisitLayer(CLayer& layer)
{
    const CCompositeLayer* outermost = layer.GetOutermostGroup();
    if ((!outermost || outermost->IsVisible()) && layer.IsVisible() && !layer.IsGroup() && !layer.IsAdjustmentLayer() &&
        (layer.GetPixelAt(m_point) >> 24) != 0)
        m_result = &layer;
    return 0;
}
