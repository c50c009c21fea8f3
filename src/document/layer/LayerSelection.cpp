/*
 * Carries a selection outline together with the pixels under it, either the layer's own or those
 * of its mask or height map. Attach borrows these parts while Clone fills owned copies, but both
 * end in the same three raw pointers, so the other methods treat the two kinds alike. Transform
 * moves the outline first, then the pixels, working from the old and the new outline.
 */
#include "src/document/layer/LayerSelection.h"

#include "platform/raster/filters/Deformer.h"
#include "src/document/layer/Layer.h"
#include "src/document/layer/LayerDocument.h"
#include "src/document/layer/SelectedPixels.h"
#include "src/util/region/Region.h"

IMPLEMENT_DYNAMIC(CLayerSelection, CDrawObject)

CLayerSelection::CLayerSelection() = default;

// Defined here, where Layer.h and Region.h complete the types that the owning pointers delete.
CLayerSelection::~CLayerSelection() = default;

void CLayerSelection::Release()
{
    m_layer = nullptr;
    m_target = nullptr;
    m_selection = nullptr;
    m_ownedLayer.reset();
    m_ownedTarget.reset();
    m_ownedSelection.reset();
}

void CLayerSelection::Attach(ILayerDocument* document, CLayer* layer, int plane)
{
    Release();
    m_layer = layer;
    m_selection = document ? document->GetSelectionRegion() : nullptr;
    // Without a document a negative plane stays negative, so m_target stays null and Transform
    // turns to the layer itself.
    if (plane < 0 && document) plane = document->GetEditTarget();
    if (!layer) return;
    if (plane == LayerPlane::Mask) m_target = layer->GetMask();
    else if (plane == LayerPlane::HeightMap) m_target = layer->GetHeightMap();
}

CRect CLayerSelection::GetBounds() const
{
    return m_selection ? m_selection->GetBounds() : CRect();
}

CRect CLayerSelection::GetLocalRect() const
{
    const CRect bounds = GetBounds();
    return bounds - bounds.TopLeft();
}

bool CLayerSelection::GetQuad(O2DDblQuad& quad) const
{
    const CRect bounds = GetBounds();
    if (bounds.IsRectEmpty()) return false;
    quad.SetQuad(bounds);
    return true;
}

bool CLayerSelection::Transform(const O2DLtBase& transform, bool parentSpace)
{
    if (!m_selection) return true;
    CDeformer& deformer = CDeformer::Instance();
    deformer.SetDivisions(m_target || (m_layer && m_layer->IsRasterLayer()) ? 2 : 1);
    // The region is transformed in place, so its old shape is copied first: the pixel step needs
    // both.
    const CRegion oldSelection(*m_selection);
    m_selection->Transform(transform, parentSpace);
    if (m_target) {
        // The default value is widened for 16-bit channels, 255 * 257 = 65535. Without a bitmap
        // only the outline moves.
        if (LockedBitmap* mask = m_target->GetBitmap())
            MoveSelectedPixels(*mask, m_target->GetTopLeft(), oldSelection, *m_selection, transform,
                               m_target->GetDefaultValue() * (mask->GetBitsPerChannel() == 16 ? 257u : 1u));
    } else if (m_layer && m_layer->IsRasterLayer()) {
        m_layer->TransformSelectedPixels(oldSelection, *m_selection, transform);
    }
    // The deformer is a shared instance, so the 2 divisions set for pixels do not outlast this
    // call.
    deformer.SetDivisions(1);
    return true;
}

CDrawObject* CLayerSelection::Clone() const
{
    auto clone = std::make_unique<CLayerSelection>();
    if (m_layer) clone->m_ownedLayer.reset(m_layer->Duplicate());
    if (m_selection) clone->m_ownedSelection = std::make_unique<CRegion>(*m_selection);
    if (m_target) clone->m_ownedTarget = std::make_unique<CRegion>(*m_target);
    clone->m_layer = clone->m_ownedLayer.get();
    clone->m_selection = clone->m_ownedSelection.get();
    clone->m_target = clone->m_ownedTarget.get();
    return clone.release();
}

void CLayerSelection::Assign(const CDrawObject& other)
{
    if (const auto* selection = dynamic_cast<const CLayerSelection*>(&other)) CopyFrom(*selection);
}

// Writes through the pointers: on an attached object the layer and regions it refers to change
// themselves.
void CLayerSelection::CopyFrom(const CLayerSelection& other)
{
    if (&other == this) return;
    if (m_target && other.m_target) m_target->Assign(*other.m_target);
    else if (m_layer && other.m_layer) m_layer->CopyFrom(*other.m_layer);
    if (m_selection && other.m_selection) m_selection->Assign(*other.m_selection);
}
