#pragma once
// CLayerEffects: a layer's effect set, at most one effect of each kind, with the state the
// layer keeps around rendering: the cache mode and, while open, the input rectangle and the
// origin in effects coordinates (document coordinates plus the layer's effects origin).
// A fresh set has no effects, so nothing is enabled and the visible area of the layer is
// its own.
#include "src/effects/LayerEffect.h"
#include "platform/win/Geometry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CLayerEffects : public CObject, public IPropHandler {
    DECLARE_SERIAL(CLayerEffects)
public:
    // Cache modes: 0 after construction, 2 once the input has been invalidated.
    static constexpr int kCacheNone = 0;
    static constexpr int kCacheIndividual = 2;

    CLayerEffects() = default;
    // Copies the effects; the copy is closed and its cache mode is 0.
    CLayerEffects(const CLayerEffects& other);
    CLayerEffects& operator=(const CLayerEffects& other);
    ~CLayerEffects() override;

    // True when both sets are at the same scale and hold equal effects of the same kinds, both
    // as drawn and with their sizes at scale 1 (sizes clamped to their ranges at this scale
    // may draw alike yet come back apart at another).
    bool operator==(const CLayerEffects& other) const;

    // The effect of a kind, or null.
    const CLayerEffect* GetEffect(int kind) const;
    // Stores a copy of the effect in place of the one of its kind; answers the area (in
    // effects coordinates) whose output changes: the visible area of the input while open,
    // else empty. An effect of an unknown kind is ignored.
    CRect SetEffect(const CLayerEffect& effect);
    // Replaces every effect by a copy of the other set's; answers the changed area as SetEffect.
    CRect SetEffects(const CLayerEffects& other);
    bool IsAnyEnabled() const;
    // True when an effect paints with a bitmap (a pattern).
    bool UsesTextureBitmaps() const;
    // True when an enabled effect reads heights (the bevels), so a render needs the height plane.
    bool UsesHeights() const;
    // Bytes held by the set and its effects.
    std::int64_t GetMemoryUsage() const;

    int GetCacheMode() const { return m_cacheMode; }
    void SetCacheMode(int mode) { m_cacheMode = mode; }

    // Rendering brackets: Open keeps the input rectangle and origin until Close.
    void Open(const CRect& input, CPoint origin);
    void Close();
    bool IsOpen() const { return m_open; }
    const CRect& GetInputRect() const { return m_input; }
    CPoint GetOrigin() const { return m_origin; }

    // The area the effects draw for input in the rectangle (effects coordinates): the input
    // grown by the farthest reach of an enabled effect.
    CRect GetVisibleArea(const CRect& input) const;
    // How far around an output pixel the enabled effects read their input.
    int GetInputReach() const;
    // The scale the effects' sizes are at (1 as made): setting another derives every size
    // from its size at scale 1, so that sizes clamped to their ranges at one scale come back
    // at another. Scales outside 0.01..100 and non-finite ones are ignored.
    static constexpr double kMinScale = 0.01;
    static constexpr double kMaxScale = 100.0;
    double GetScale() const { return m_scale; }
    void SetScale(double scale);
    // True when both sets hold equal effects with their sizes at scale 1, whatever their scales.
    bool IsEqualWithoutScale(const CLayerEffects& other) const;
    // The output area that changes when all of, or a changed part of, the input does.
    CRect InvalidateInput(const CRect& bounds);
    CRect InvalidateInputRect(const CRect& changed, const CRect& bounds);

    // Archive form: schema 11, the number of effects, each effect as an object, then the
    // scale (schema 10 has no scale: 1). Where the sizes at scale 1 do not follow from the
    // drawn ones (a size clamped to its range at this scale), schema 12 adds, after the
    // scale, the effects at scale 1 in the same form as the drawn ones.
    void Serialize(CArchive& ar) override;
    // Property form: one item per effect, each holding the effect object, and the "Scale"
    // value (absent: 1), and where schema 12 would be written the effects at scale 1 as the
    // items of a child "AtScaleOne"; reading replaces the whole set by the listed effects and
    // refuses a scale out of range.
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    void CopyEffectsFrom(const CLayerEffects& other);
    // Stores an effect read from a file, its sizes at scale 1 worked out from the present
    // scale; false for an unknown kind.
    bool Adopt(std::unique_ptr<CLayerEffect> effect);
    CRect ChangedArea() const;
    // True when the sizes at scale 1 are not those the drawn sizes give at the present scale.
    bool KeepsOwnSizesAtScaleOne() const;
    // Takes the sizes at scale 1 of the effects of the same kinds as the drawn ones.
    void TakeSizesAtScaleOne(const std::vector<std::unique_ptr<CLayerEffect>>& atOne);

    std::array<std::unique_ptr<CLayerEffect>, CLayerEffect::kKindCount> m_effects;
    // The effects with their sizes at scale 1, from which those of m_effects are derived.
    std::array<std::unique_ptr<CLayerEffect>, CLayerEffect::kKindCount> m_unscaled;
    double m_scale = 1.0;
    int m_cacheMode = kCacheNone;
    bool m_open = false;
    CRect m_input;
    CPoint m_origin;
};
