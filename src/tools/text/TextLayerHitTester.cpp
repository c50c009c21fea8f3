/*
 * Notes each visited text layer that passes the test over the one before, so the last hit of the
 * visit is the result; a hidden outermost group rules out its layers.
 */
#include "src/tools/text/TextLayerHitTester.h"

#include "src/document/layer/CompositeLayer.h"
#include "src/document/text/TypeLayer.h"

int CTextLayerHitTester::VisitTypeLayer(CLayer& layer)
{
    const CCompositeLayer* outermost = layer.GetOutermostGroup();
    if ((!outermost || outermost->IsVisible()) && layer.IsVisible() && layer.GetBounds().PtInRect(m_point))
        m_result = static_cast<CTypeLayer*>(&layer);
    return 0;
}
