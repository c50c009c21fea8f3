/*
 * Builds the effects as a small hierarchy: one base holds the blur radius and intensity, a second
 * adds the angle and distance of shadows, and the four serializable classes at the ends choose the
 * kind, the name and the drawing. A class with settings of its own derives through CEffectFields,
 * naming itself and its base, and describes them in a static Fields; one without derives directly.
 * Other code can work with the effects through the CLayerEffect overrides.
 */
#pragma once
// The effects made from the layer's blurred coverage: drop and inner shadow (shifted by a
// distance along an angle, 0 to the right, counter-clockwise) and outer and inner glow.
// Intensity multiplies the blurred coverage (1 leaves it).
#include "platform/raster/layereffects/EffectPlane.h"
#include "src/effects/LayerEffect.h"

class CBlurredAlphaEffect : public CEffectFields<CBlurredAlphaEffect, CLayerEffect> {
    DECLARE_DYNAMIC(CBlurredAlphaEffect)
public:
    static const CParamSchema<CBlurredAlphaEffect>& Fields();

    double GetRadius() const { return m_radius; }
    // The setters store what they are given; the allowed ranges, 0 to 500 here and 1 to 10 for the
    // intensity, are written in Fields.
    void SetRadius(double radius) { m_radius = radius; }
    double GetIntensity() const { return m_intensity; }
    void SetIntensity(double intensity) { m_intensity = intensity; }
    // Intensity is not among the sizes, since it is a factor and not a length.
    std::vector<ScaledSize> Sizes() override;

protected:
    CBlurredAlphaEffect(DWORD colour, int opacity, int mode, double radius);
    // The blurred coverage times the intensity, at the output shifted by (dx, dy).
    CEffectPlane Spread(CEffectsRender& render, int dx, int dy) const;

private:
    double m_radius = 5.0;
    double m_intensity = 1.0;
};

class CShadowEffect : public CEffectFields<CShadowEffect, CBlurredAlphaEffect> {
    DECLARE_DYNAMIC(CShadowEffect)
public:
    static const CParamSchema<CShadowEffect>& Fields();

    double GetAngle() const { return m_angle; }
    void SetAngle(double radians) { m_angle = radians; }
    double GetDistance() const { return m_distance; }
    void SetDistance(double distance) { m_distance = distance; }
    // Adds the distance to the base's radius; the angle is left out, as scaling keeps directions.
    std::vector<ScaledSize> Sizes() override;
    int GetReach() const override;
    int GetInputReach() const override { return GetReach(); }

protected:
    CShadowEffect();
    // The shift of the shadow in whole pixels, y downwards.
    CPoint Offset() const;

private:
    double m_angle = 5.497787143782138; // 315°: down and to the right
    double m_distance = 5.0;
};

class CDropShadowEffect : public CShadowEffect {
    DECLARE_SERIAL(CDropShadowEffect)
public:
    CDropShadowEffect() = default;
    int GetKind() const override { return DropShadow; }
    // The copy constructor takes along the settings of the base classes, and the caller owns the
    // new object.
    std::unique_ptr<CLayerEffect> Clone() const override { return std::make_unique<CDropShadowEffect>(*this); }
    std::string GetName() const override;
    void Render(CEffectsRender& render) const override;
};

class CInnerShadowEffect : public CShadowEffect {
    DECLARE_SERIAL(CInnerShadowEffect)
public:
    CInnerShadowEffect() = default;
    int GetKind() const override { return InnerShadow; }
    std::unique_ptr<CLayerEffect> Clone() const override { return std::make_unique<CInnerShadowEffect>(*this); }
    std::string GetName() const override;
    int GetReach() const override { return 0; }
    void Render(CEffectsRender& render) const override;
};

class COuterGlowEffect : public CBlurredAlphaEffect {
    DECLARE_SERIAL(COuterGlowEffect)
public:
    COuterGlowEffect();
    int GetKind() const override { return OuterGlow; }
    std::unique_ptr<CLayerEffect> Clone() const override { return std::make_unique<COuterGlowEffect>(*this); }
    std::string GetName() const override;
    int GetReach() const override;
    // Without a shift the blur carries coverage as far outwards as it reads inwards, so one number
    // serves both.
    int GetInputReach() const override { return GetReach(); }
    void Render(CEffectsRender& render) const override;
};

class CInnerGlowEffect : public CEffectFields<CInnerGlowEffect, CBlurredAlphaEffect> {
    DECLARE_SERIAL(CInnerGlowEffect)
public:
    // Neighbouring numbers, because Fields accepts the whole range from one to the other. The int
    // itself is the setting, so renumbering would change the meaning of stored values.
    static constexpr int kCentre = 0;
    static constexpr int kEdge = 1;
    static const CParamSchema<CInnerGlowEffect>& Fields();

    CInnerGlowEffect();
    int GetKind() const override { return InnerGlow; }
    std::unique_ptr<CLayerEffect> Clone() const override { return std::make_unique<CInnerGlowEffect>(*this); }
    std::string GetName() const override;
    // The blur at the output's border needs coverage from beyond it.
    int GetInputReach() const override;
    void Render(CEffectsRender& render) const override;

    int GetSource() const { return m_source; }
    void SetSource(int source) { m_source = source; }

private:
    int m_source = kEdge;
};
