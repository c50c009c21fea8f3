#pragma once
// CTypeLayer: a vector layer whose shape is text of the text engine. It holds one flow, one
// layout of it (CTypeLayerLayout) and one column, and is the column's frame; its pixels are a
// cache rendered from the column through the layer's world transform (1/32 pixel units), in
// the layer's fill. Quality is the edge quality: 0 aliased, 1 sharp, 2 smooth, 3 super-sampled.
#include "platform/prosel/Prosel.h"
#include "src/document/layer/VectorLayer.h"

class CTypeLayerLayout;

class CTypeLayer : public CVectorLayer, public Prosel::CFrame {
    DECLARE_SERIAL(CTypeLayer)
public:
    static constexpr int kSchema = 12;

    CTypeLayer();
    ~CTypeLayer() override;

    // Reading refuses, as damaged, text that its transform carries outside the stored
    // coordinates (so does SetProperties, answering false).
    void Serialize(CArchive& ar) override;
    // Copies the text as well (CopyFrom copies only the layer and the fill).
    void Assign(const CDrawObject& other) override;
    // The composed column's box; empty without a column.
    CRect GetLocalRect() const override;
    int HitTestLocal(O2DDblPoint point) const override;
    CRect GetBounds() const override { return CDrawObject::GetBounds(); }
    bool GetQuad(O2DDblQuad& quad) const override { return CDrawObject::GetQuad(quad); }
    // While text is being edited, the text is drawn straight into the target too.
    void RenderInto(CLayer& target, const O2DLtBase& transform, bool withAttachment) override;
    bool IsTextLayer() const override { return true; }
    int Accept(CVisitor& visitor) override;
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

    // Gives a new layer an empty flow (in the root when there is one), with its glyph size (1/32 pixel; 0 keeps
    // the engine's) and colour.
    void InitProsel(Prosel::CRoot* root, int size, COLORREF colour);
    // Moves a new layer so that its first line's box ends at a document point: the text starts
    // one line height above it.
    void PlaceFirstLineBottomAt(CPoint point);
    // Gives a new layer an existing flow.
    void AttachProsel(Prosel::CProsel* prosel, Prosel::CRoot* root);
    // The vector layer's copy, the quality, and an independent copy of the text.
    void CopyText(const CTypeLayer& other);
    void SetQuality(int quality);
    int GetQuality() const { return m_quality; }
    // Renders the text with its selection into another layer's bitmap (quality 1).
    void RenderTextInto(CLayer& target, const O2DLtBase& transform);

    CTypeLayerLayout* GetLayout() const { return m_layout.get(); }
    Prosel::CColumn* GetColumn() const { return m_column.get(); }
    Prosel::CProsel* GetProsel() const { return m_prosel.get(); }

    // Raised while a view draws with the text tool on a text layer: RenderInto then also
    // draws the text directly, with its selection.
    static void SetTextEditingDraw(bool on);
    static bool IsTextEditingDraw();

protected:
    void RasteriseLocked() override;

private:
    // Layout and column for the held flow.
    void BuildLayout(Prosel::CRoot* root);
    void LoadOldFormat(CArchive& ar, int schema);
    void RefuseTextOutsideStoredCoordinates() const;

    Kernel::CPtr<Prosel::CProsel> m_prosel;
    Kernel::CPtr<Prosel::CColumn> m_column;
    Kernel::CPtr<CTypeLayerLayout> m_layout;
    int m_quality = 1;
};
