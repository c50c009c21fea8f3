#pragma once
// CLayerSelection: the drawing object through which the selected pixels of a layer (or of its
// mask or height map) move and transform together with the selection outline. It refers to
// the layer and the document's selection region, or, as a clone, owns copies of them.
#include "src/util/drawobject/DrawObject.h"

#include <memory>

class CLayer;
class CRegion;
class ILayerDocument;

class CLayerSelection : public CDrawObject {
    DECLARE_DYNAMIC(CLayerSelection)
public:
    CLayerSelection();
    CLayerSelection(const CLayerSelection&) = delete;
    CLayerSelection& operator=(const CLayerSelection&) = delete;
    ~CLayerSelection() override;

    // Refers to the layer and the document's selection. A negative plane stands for the
    // document's edit target; Mask and HeightMap move that region of the layer, any other
    // plane the layer's pixels.
    void Attach(ILayerDocument* document, CLayer* layer, int plane);

    CLayer* GetLayer() const { return m_layer; }
    CRegion* GetSelection() const { return m_selection; }
    CRegion* GetTargetRegion() const { return m_target; }

    // The selection's bounds (empty without one); the local rectangle is them at (0, 0).
    CRect GetBounds() const override;
    CRect GetLocalRect() const override;
    bool GetQuad(O2DDblQuad& quad) const override;
    // Moves the selection outline and the selected pixels through the transform. Always true.
    bool Transform(const O2DLtBase& transform, bool parentSpace) override;
    // A selection object owning a duplicate of the layer and copies of both regions.
    CDrawObject* Clone() const override;
    void Assign(const CDrawObject& other) override;
    // Copies the other object's target region, else its layer, then its selection region.
    virtual void CopyFrom(const CLayerSelection& other);

private:
    void Release();

    CLayer* m_layer = nullptr;
    CRegion* m_target = nullptr;
    CRegion* m_selection = nullptr;
    // Set only on clones, which own their parts.
    std::unique_ptr<CLayer> m_ownedLayer;
    std::unique_ptr<CRegion> m_ownedTarget;
    std::unique_ptr<CRegion> m_ownedSelection;
};
