#pragma once
// CLayerHitTester: finds the topmost layer with a pixel at a document point. A layer counts
// when it is visible, its outermost group (if any) is visible, it is neither a group nor an
// adjustment layer, and its pixel there is not fully transparent.
#include "src/document/layer/Visitor.h"

#include "platform/win/Geometry.h"

class CLayerHitTester : public CVisitor {
public:
    explicit CLayerHitTester(CPoint point) : m_point(point) {}
    int VisitLayer(CLayer& layer) override;
    // The last layer of the walk that counted, or null.
    CLayer* GetResult() const { return m_result; }

private:
    CPoint m_point;
    CLayer* m_result = nullptr;
};
