#pragma once
// CLayerEffect: one effect of a layer's effect set (shadow, glow, bevel, fill, stroke, ...).
// Every effect has a kind (0..10, one effect per kind in a set), an enabled flag, a colour
// (24 bits, red in bits 16-23, blue in bits 0-7), an opacity 0..255 and a blend mode; each
// kind adds its own settings and what it draws.
#include "platform/afx/Object.h"
#include "platform/kernel/PropertyList.h"
#include "platform/schema/ParamSchema.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class CEffectsRender;

class CLayerEffect : public CObject, public IPropHandler {
    DECLARE_DYNAMIC(CLayerEffect)
public:
    // Kinds of effect; a set holds at most one of each.
    enum Kind {
        DropShadow = 0,
        InnerShadow = 1,
        OuterGlow = 2,
        InnerGlow = 3,
        BevelEmboss = 4,
        PhongBevel = 5,
        ColourFill = 6,
        Stroke = 8,
    };
    static constexpr int kKindCount = 11;

    virtual int GetKind() const = 0;
    virtual std::unique_ptr<CLayerEffect> Clone() const = 0;
    // The name the effect list shows.
    virtual std::string GetName() const { return std::string(); }
    // True for an effect of the same kind with the same settings.
    virtual bool IsEqual(const CLayerEffect& other) const;

    // How far beyond its input the effect draws, in pixels, and how far around an output
    // pixel it reads its input.
    virtual int GetReach() const { return 0; }
    virtual int GetInputReach() const { return 0; }
    // A size that follows the set's scale (a blur, a distance, a width), with the range it is kept in.
    struct ScaledSize {
        double* value;
        double least;
        double most;
    };
    // Its sizes, in a fixed order.
    virtual std::vector<ScaledSize> Sizes() { return {}; }
    std::vector<double> GetSizes() const;
    // Multiplies its sizes by the factor, each kept in its range.
    void Scale(double factor);
    // Adds what it draws over the render's output rectangle to the render.
    virtual void Render(CEffectsRender&) const {}
    // True when it paints with a bitmap (a pattern) rather than colours alone.
    virtual bool UsesTextureBitmaps() const { return false; }
    // The bytes of the bitmaps it holds (shared between its copies).
    virtual std::size_t GetTextureMemory() const { return 0; }

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    DWORD GetColour() const { return m_colour; }
    void SetColour(DWORD colour) { m_colour = colour & 0xFFFFFFu; }
    int GetOpacity() const { return m_opacity; }
    void SetOpacity(int opacity) { m_opacity = opacity < 0 ? 0 : opacity > 255 ? 255 : opacity; }
    int GetBlendMode() const { return m_blendMode; }
    void SetBlendMode(int mode) { m_blendMode = mode; }

    // The common part: a schema number, the enabled flag, then (schema 11) colour, opacity
    // and blend mode.
    void Serialize(CArchive& ar) override;
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

protected:
    CLayerEffect() = default;
    CLayerEffect(DWORD colour, int opacity, int mode) : m_colour(colour), m_opacity(opacity), m_blendMode(mode) {}
    CLayerEffect(const CLayerEffect&) = default;
    CLayerEffect& operator=(const CLayerEffect&) = default;

private:
    static const CParamSchema<CLayerEffect>& Schema();

    bool m_enabled = false;
    DWORD m_colour = 0;
    int m_opacity = 255;
    int m_blendMode = 0;
};

// The fields a level of the effect classes adds, handled after its base's: Self declares
// them in a static Fields() schema.
template <class Self, class Base>
class CEffectFields : public Base {
public:
    using Base::Base;

    void Serialize(CArchive& ar) override
    {
        Base::Serialize(ar);
        Self::Fields().Serialize(ar, static_cast<Self&>(*this));
    }
    bool GetProperties(IClassProperty& list) const override
    {
        Self::Fields().GetProperties(list, static_cast<const Self&>(*this));
        return Base::GetProperties(list);
    }
    bool SetProperties(IClassProperty& list) override
    {
        return Base::SetProperties(list) && Self::Fields().SetProperties(list, static_cast<Self&>(*this));
    }
    bool IsEqual(const CLayerEffect& other) const override
    {
        const Self* same = dynamic_cast<const Self*>(&other);
        return same && Base::IsEqual(other) && Self::Fields().Equal(static_cast<const Self&>(*this), *same);
    }
};

// A new effect of the kind with its defaults, or null for a kind no effect has.
std::unique_ptr<CLayerEffect> CreateLayerEffect(int kind);
