#pragma once
// CVectorLayer: a layer whose pixels are generated from its path (the shape) and a fill. The
// layer's transform scales by 1/32, so the path and the fill's points are in document units.
// The bitmap is a cache over the shape's bounds: built on first use under the layer's mutex
// and discarded whenever the shape, the fill or the geometry changes. CQuickShapeLayer is a
// vector layer of quick-shape items, combined by their combine modes.
#include "src/document/layer/Layer.h"

#include <memory>


class CVectorLayer : public CLayer {
    DECLARE_SERIAL(CVectorLayer)
public:
    static constexpr int kSchema = 13;
    // The shape bounds reach at most this many canvas sizes from their left or top edge.
    static constexpr int kMaxCanvasSpan = 4;

    CVectorLayer();
    ~CVectorLayer() override;

    // --- Drawing-object part ---
    // Schema 13, the layer base's record without the pixels, then the fill. Records before
    // schema 12 (old fill objects) and records with a deformer are refused.
    void Serialize(CArchive& ar) override;
    void Assign(const CDrawObject& other) override;
    // With a path: the bounds of its outline; without: the canvas in layer units.
    CRect GetLocalRect() const override;
    void GetOutline(O2DOutline& outline) const override;
    int HitTestLocal(O2DDblPoint point) const override;
    CRect GetBounds() const override { return GetShapeBounds(); }
    bool GetQuad(O2DDblQuad& quad) const override;
    // Shapes defined by path items keep their bitmap and move it; others build it again.
    void Offset(CPoint distance) override;
    // Combines the transform into the layer's, so the shape is transformed exactly.
    bool Transform(const O2DLtBase& transform, bool parentSpace) override;
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

    // --- Layer operations ---
    CLayer& CopyFrom(const CLayer& other) override;
    LockedBitmap* GetBitmap(int plane = LayerPlane::Pixels) const override;
    std::unique_ptr<CPath> DetachPath() override;
    // Moves the layer by minus the rectangle's top-left; the shape is not cut.
    void Crop(const CRect& rect, bool cut) override;
    bool IsVectorLayer() const override { return true; }
    bool IsRasterLayer() const override { return false; }
    // The pixels are never stored.
    bool GetBitmapProperties(IClassProperty& list) const override;
    bool SetBitmapProperties(IClassProperty& list) override;
    void RenderRectInto(int x, int y, int width, int height, CLayer& target, int sourceX, int sourceY) override;
    void RenderIntoLayer(CLayer& target) override;
    void RenderInto(CLayer& target, const O2DLtBase& transform, bool withAttachment) override;
    void RenderIntoRegion(CRegion& region, const O2DLtBase& transform) override;
    void RenderIntoInsideRegion(CLayer& target, const CRegion& region) override;
    void CopyInto(CLayer& target, const O2DLtBase& transform) override;

    // --- Path owner ---
    void SetPath(std::unique_ptr<CPath> path) override;
    void OnPathChanged() override;

    // --- Vector layer ---
    // The fill descriptor (a CFill of the drawing engine), or null.
    CObject* GetFill() const { return m_fill.get(); }
    bool IsAntialiased() const { return true; }
    // Keeps a copy of the fill (none for null or an object that is no fill) and discards the
    // bitmap.
    void SetFill(const CObject* fill);
    // The layer base's copy, a clone of the other's fill, then the bitmap is discarded.
    void CopyVector(const CVectorLayer& other);
    // The document rectangle the bitmap covers, cached; not computed without a document.
    CRect GetShapeBounds() const;
    // Builds the bitmap when there is none.
    void Rasterise() const;
    // Releases the bitmap and its paint context and marks the bounds for recomputation.
    void DiscardBitmap();
    // The shape's area in document pixels at the bit depth; null when it cannot be made.
    virtual std::unique_ptr<CRegion> CreateRegion(int bitsPerChannel) const;

protected:
    // Builds the bitmap, with the layer's mutex held.
    virtual void RasteriseLocked();
    // Reads the deformer of older records; one that is present cannot be read here.
    static void SkipAbsentDeformer(CArchive& ar);

private:
    // Fills the document rectangle of the bitmap (whose top-left lies at origin) with the
    // fill, through the region (bitmap pixels) antialiased when there is one.
    void FillArea(const CRect& area, CPoint origin, const CRegion* region);
    bool HasItems() const;
    // An empty path that leaves the canvas visible.
    bool RevealsCanvas() const;

    std::unique_ptr<CObject> m_fill;
    mutable CRect m_shapeBounds{0, 0, -1, -1};
};

class CQuickShapeLayer : public CVectorLayer {
    DECLARE_SERIAL(CQuickShapeLayer)
public:
    // Schema 13, then the vector layer's record. A schema-12 record then holds the shape's
    // rectangle in pixels and the shape, which become the path's one item.
    void Serialize(CArchive& ar) override;
    void Assign(const CDrawObject& other) override;
    int Accept(CVisitor& visitor) override;
    // The path's region: each item joins the others by its combine mode; null without items.
    std::unique_ptr<CRegion> CreateRegion(int bitsPerChannel) const override;
};
