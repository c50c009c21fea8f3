#pragma once
// CLayerEffect: one effect of a layer's effect set (shadow, glow, bevel, fill, stroke, ...).
// Every effect has a kind (0..10, one effect per kind in a set) and an enabled flag; each
// kind adds its own settings and drawing.
#include "platform/afx/Object.h"
#include "platform/kernel/PropertyList.h"

#include <memory>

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
    // True for an effect of the same kind with the same settings.
    virtual bool IsEqual(const CLayerEffect& other) const;

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

    // The common part: a schema number and the enabled flag.
    void Serialize(CArchive& ar) override;
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    bool m_enabled = false;
};
