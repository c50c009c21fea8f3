#pragma once
// CTypeLayerLayout: the text engine layout of one text layer. It links back to its layer (not
// owned) and drops the layer's rendered bitmap whenever the engine reflows or redraws it.
#include "platform/prosel/Prosel.h"

class CTypeLayer;

class CTypeLayerLayout : public Prosel::CLayout {
    DECLARE_SERIAL(CTypeLayerLayout)
public:
    static constexpr int kSchema = 10;

    CTypeLayerLayout() = default;
    explicit CTypeLayerLayout(CTypeLayer* owner) : m_owner(owner) {}

    CTypeLayer* GetOwnerLayer() const { return m_owner; }
    void SetOwnerLayer(CTypeLayer* owner) { m_owner = owner; }

    // A schema number, the engine layout, then the owner as an object reference. Reading
    // accepts only a text layer read before in the same archive (or none).
    void Serialize(CArchive& ar) override;
    Prosel::CLayout* BaseClone(bool withColumns) const override;
    void OnArtisticFlowBoxChanged(Prosel::CColumn* column) override;
    // The engine drew the layout: the layer renders again and its effects follow.
    void OnLayoutDrawn();

private:
    CTypeLayerLayout(const CTypeLayerLayout& other, bool withColumns) : Prosel::CLayout(other, withColumns), m_owner(other.m_owner) {}
    CTypeLayer* m_owner = nullptr;
};
