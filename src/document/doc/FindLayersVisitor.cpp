/*
 * Tests each visited layer against the chosen kind and appends matches to the caller's vector in
 * walk order, without clearing it first.
 */
#include "src/document/doc/FindLayersVisitor.h"

#include "src/document/layer/CompositeLayer.h"

int CFindLayersVisitor::VisitLayer(CLayer& layer)
{
    if (Accepts(layer)) m_found.push_back(&layer);
    return 0;
}

bool CFindLayersVisitor::Accepts(const CLayer& layer) const
{
    const CCompositeLayer* parent = layer.GetParentGroup();
    switch (m_kind) {
    case AllLayers:
        return true;
    case VisibleTopLevel:
        return !parent && layer.IsVisible();
    case HiddenInVisibleGroups:
        return !layer.IsVisible() && (!parent || parent->IsVisible(true));
    case LinkGroupRoots: {
        // The outermost group stands for its layers when it shares their link group.
        const CCompositeLayer* outermost = layer.GetOutermostGroup();
        // A negative value matches nothing, even layers whose link group equals it. Nested layers
        // are judged by their outermost group, not their direct parent.
        return m_value >= 0 && layer.GetLinkGroup() == m_value && (!outermost || outermost->GetLinkGroup() != m_value);
    }
    }
    return false;
}
