#pragma once
// CTavrinLayerEffects: the effect set that every layer holds, tied to its owner layer. It
// reports, archives and reads back as a CLayerEffects; copies have no owner, and assigning
// another set keeps this object's owner.
#include "src/effects/LayerEffects.h"

class CLayer;

class CTavrinLayerEffects : public CLayerEffects {
public:
    explicit CTavrinLayerEffects(CLayer* owner = nullptr) : m_owner(owner) {}
    CTavrinLayerEffects(const CTavrinLayerEffects& other) : CLayerEffects(other) {}
    CTavrinLayerEffects& operator=(const CLayerEffects& other)
    {
        CLayerEffects::operator=(other);
        return *this;
    }
    CTavrinLayerEffects& operator=(const CTavrinLayerEffects& other)
    {
        CLayerEffects::operator=(other);
        return *this;
    }

    CLayer* GetOwner() const { return m_owner; }

private:
    CLayer* m_owner = nullptr;
};
