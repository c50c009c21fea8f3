#pragma once
// CTavrinLayerEffects: the effect set that every layer holds, tied to its owner layer. It
// reports, archives and reads back as a CLayerEffects; copies have no owner, and assigning
// another set keeps this object's owner.
//
// A set may also carry a height bitmap (8 bits a pixel) over a rectangle of effects space:
// the bevels take their heights from it, ahead of the owner's height map; a set without an
// owner is drawn around a shape with it (DrawAroundShape). Copies share the bitmap; two sets
// that differ only in it compare equal.
#include "platform/kernel/BaseBitmap.h"
#include "platform/kernel/RefCount.h"
#include "src/effects/LayerEffects.h"

#include <functional>
#include <optional>

class CLayer;
struct CEffectPlane;

class CTavrinLayerEffects : public CLayerEffects {
public:
    explicit CTavrinLayerEffects(CLayer* owner = nullptr) : m_owner(owner) {}
    CTavrinLayerEffects(const CTavrinLayerEffects& other)
        : CLayerEffects(other), m_heightBitmap(other.m_heightBitmap), m_heightRect(other.m_heightRect)
    {
    }
    CTavrinLayerEffects& operator=(const CLayerEffects& other)
    {
        CLayerEffects::operator=(other);
        return *this;
    }
    CTavrinLayerEffects& operator=(const CTavrinLayerEffects& other)
    {
        CLayerEffects::operator=(other);
        m_heightBitmap = other.m_heightBitmap;
        m_heightRect = other.m_heightRect;
        return *this;
    }

    CLayer* GetOwner() const { return m_owner; }

    // The height bitmap and the rectangle it covers: the given one, else (0, 0) to the
    // bitmap's size; null takes it away. A bitmap of another depth is refused.
    bool SetHeightBitmap(Kernel::CPtr<Kernel::CBaseBitmap> bitmap, std::optional<CRect> rect = std::nullopt);
    const Kernel::CPtr<Kernel::CBaseBitmap>& GetHeightBitmap() const { return m_heightBitmap; }
    const CRect& GetHeightRect() const { return m_heightRect; }
    // The heights (0..1) of the height bitmap over the area, 0 (the lowest) where it does not
    // reach; false when there is no height bitmap.
    bool GetHeightPlane(const CRect& area, CEffectPlane& heights) const;

    // Draws the enabled effects over the output rectangle of the canvas (whose pixel (0, 0)
    // is at canvasAt in effects space) around a shape whose coverage is the input; drawShape
    // paints the shape itself between the outer and the inner effects.
    void DrawAroundShape(CEffectPlane input, const CRect& output, Kernel::CBaseBitmap& canvas, CPoint canvasAt,
                         const std::function<void()>& drawShape) const;

private:
    CLayer* m_owner = nullptr;
    Kernel::CPtr<Kernel::CBaseBitmap> m_heightBitmap;
    CRect m_heightRect;
};
