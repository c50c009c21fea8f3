#pragma once
// CSetLayerPropertiesForFrameVisitor: gives every layer it visits the state its item holds in
// one animation frame. A layer without an item is hidden; a layer whose item is hidden is
// hidden and otherwise left as it is.
#include "src/document/layer/Visitor.h"

class CFrame;

class CSetLayerPropertiesForFrameVisitor : public CVisitor {
public:
    explicit CSetLayerPropertiesForFrameVisitor(const CFrame& frame) : m_frame(frame) {}
    int VisitLayer(CLayer& layer) override;

private:
    const CFrame& m_frame;
};
