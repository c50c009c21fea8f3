#pragma once
// The items of a vector path: each is a drawing object whose area joins the areas of the
// items before it by its combine mode. A curve item holds a Bézier outline, a quick-shape
// item a parametric shape fitted to its bounding box. Item coordinates are document units
// of 1/32 pixel; the path's owner carries them into document pixels.
#include "platform/geom2d/O2DCurve.h"
#include "platform/geom2d/O2DQuickShape.h"
#include "src/util/drawobject/DrawObject.h"

#include <cstdint>
#include <memory>

// How an item's area joins the areas before it.
namespace PathCombine {
enum : std::uint32_t { Add = 0, Subtract = 1, Intersect = 2, Exclude = 3, None = 4 };
} // namespace PathCombine

class CPathItem : public CDrawObject {
    DECLARE_SERIAL(CPathItem)
public:
    static constexpr int kSchema = 10;

    CPathItem() = default;
    // The transform and combine mode; the copy has no parent.
    CPathItem(const CPathItem& other) : CDrawObject(other), m_combineMode(other.m_combineMode) {}

    // Copies the transform and the combine mode.
    virtual void CopyFrom(const CPathItem& other);
    virtual bool IsCurveItem() const { return false; }
    void Assign(const CDrawObject& other) override;
    CDrawObject* Clone() const override { return new CPathItem(*this); }

    std::uint32_t GetCombineMode() const { return m_combineMode; }
    void SetCombineMode(std::uint32_t mode) { m_combineMode = mode; }

    // Schema 10, the drawing-object part, the combine mode.
    void Serialize(CArchive& ar) override;
    // The transform and "CombineMode" by name.
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

protected:
    // Keeps the item's place after its geometry was doubled: scale by 0.5, then the transform.
    void HalveTransform();

private:
    std::uint32_t m_combineMode = PathCombine::Add;
};

class CCurveItem : public CPathItem {
    DECLARE_SERIAL(CCurveItem)
public:
    static constexpr int kSchema = 11;
    // Tolerance of a hit on a document path's curve: 5 pixels in document units.
    static constexpr double kHitTolerance = 5 * 32;

    CCurveItem() = default;
    explicit CCurveItem(std::unique_ptr<O2DCurve> curve) : m_curve(std::move(curve)) {}
    CCurveItem(const CCurveItem& other);
    CDrawObject* Clone() const override { return new CCurveItem(*this); }
    bool IsCurveItem() const override { return true; }

    O2DCurve* GetCurve() const { return m_curve.get(); }
    void SetCurve(std::unique_ptr<O2DCurve> curve) { m_curve = std::move(curve); }

    // The flattened curve, closed, as one polygon; nothing without a curve.
    void GetOutline(O2DOutline& outline) const override;
    // Inside the closed curve for a layer's vector mask; within 5 pixels of the curve for a
    // document path.
    int HitTestLocal(O2DDblPoint point) const override;

    // Schema 11, the path-item record, the curve as an object. Schema 10 held half the
    // coordinates: the curve is doubled and the transform halves it back.
    void Serialize(CArchive& ar) override;
    // "Curve32" holding the curve; the older "Curve" is read as schema 10 was.
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    void DoubleCoordinates();

    std::unique_ptr<O2DCurve> m_curve;
};

class CQuickShapeItem : public CPathItem {
    DECLARE_SERIAL(CQuickShapeItem)
public:
    static constexpr int kSchema = 11;

    CQuickShapeItem() = default;
    CQuickShapeItem(std::unique_ptr<O2DQuickShape> shape, const CRect& box) : m_shape(std::move(shape)), m_box(box) {}
    CQuickShapeItem(const CQuickShapeItem& other);
    CDrawObject* Clone() const override { return new CQuickShapeItem(*this); }
    void CopyFrom(const CPathItem& other) override;
    // The path-item part, a copy of the shape (or none) and the box.
    void CopyFrom(const CQuickShapeItem& other);

    O2DQuickShape* GetShape() const { return m_shape.get(); }
    void SetShape(std::unique_ptr<O2DQuickShape> shape) { m_shape = std::move(shape); }
    const CRect& GetBox() const { return m_box; }
    void SetBox(const CRect& box) { m_box = box; }

    CRect GetLocalRect() const override { return m_box; }
    void GetOutline(O2DOutline& outline) const override;

    // Schema 11, the path-item record, the box, the shape as an object. Schema 10 held half
    // the coordinates: the box is doubled and the transform halves it back.
    void Serialize(CArchive& ar) override;
    // "BBox32" and "QuickShape"; the older "BBox" is read as schema 10 was.
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    // Doubles the box when that keeps it within stored coordinates; false otherwise.
    bool DoubleBox();

    std::unique_ptr<O2DQuickShape> m_shape;
    CRect m_box;
};
