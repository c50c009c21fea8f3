#pragma once
// CStyleItem: one style of the styles gallery, a named set of layer effects with a small
// (32 x 32) and a large (48 x 48) thumbnail that show the effects on a sample shape.
#include "src/effects/TavrinLayerEffects.h"
#include "src/galleries/core/GalleryItem.h"
#include "src/util/bitmap/LockedBitmap.h"

class CStyleItem : public CGalleryItem {
    DECLARE_SERIAL(CStyleItem)
public:
    // The sample shapes.
    static constexpr int kRectangle = 0;
    static constexpr int kText = 1;
    static constexpr int kSphere = 2;
    static constexpr int kSmallIconSide = 32;
    static constexpr int kLargeIconSide = 48;
    // The cell size at which the small icon is drawn.
    static constexpr int kSmallCellSide = 31;
    static constexpr double kDefaultScale = 5.0;

    CStyleItem() = default;
    CStyleItem(const CStyleItem& other);

    const CLayerEffects& GetEffects() const { return m_effects; }
    int GetShape() const { return m_shape; }
    void SetShape(int shape) { m_shape = shape; }
    double GetScale() const { return m_scale; }
    void SetScale(double scale) { m_scale = scale; }
    const Kernel::CPtr<LockedBitmap>& GetSmallIcon() const { return m_smallIcon; }
    const Kernel::CPtr<LockedBitmap>& GetLargeIcon() const { return m_largeIcon; }

    // Takes a layer's effects: the stroke's letter shape when the stroke is on, else the rectangle.
    void SetFromLayerEffects(const CLayerEffects& effects);
    // Renders both icons: the effects on the shape, on a canvas of 48 x min(scale, 4) pixels
    // with the effects scaled by min(scale, 4) / scale, reduced to the icon sizes.
    void RenderThumbnails();
    // The side of the canvas the thumbnails are rendered on.
    static int CanvasSide(double scale);

    void Assign(const CGalleryItem& other) override;
    void AssignStyle(const CStyleItem& other);
    // Exchanges everything but the reference count.
    void Swap(CStyleItem& other);
    void DrawItem(IGalleryCanvas& canvas, const CRect& cell, const CRect& visible) const override;
    Kernel::CPtr<CGalleryItem> Clone() const override { return new CStyleItem(*this); }
    // Archive form: int32 11, the base item, the effects, int32 shape, double scale, the large
    // and the small icon as objects. Schema 10 and below held a byte for the shape and no
    // small icon; such a record is rendered afresh.
    void Serialize(CArchive& ar) override;
    // Property form: "Name", "Fx" (the effects), "Shape", "Scale", "LargeIcon", "SmallIcon".
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    CTavrinLayerEffects m_effects;
    Kernel::CPtr<LockedBitmap> m_smallIcon;
    Kernel::CPtr<LockedBitmap> m_largeIcon;
    int m_shape = kRectangle;
    double m_scale = kDefaultScale;
};
