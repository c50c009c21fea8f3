#pragma once
// CTextLayerHitTester: finds the topmost visible text layer whose text box holds a document
// point.
#include "src/document/layer/Visitor.h"

#include "platform/win/Geometry.h"

class CTypeLayer;

class CTextLayerHitTester : public CVisitor {
public:
    explicit CTextLayerHitTester(CPoint point) : m_point(point) {}
    int VisitTypeLayer(CLayer& layer) override;
    CTypeLayer* GetResult() const { return m_result; }

private:
    CPoint m_point;
    CTypeLayer* m_result = nullptr;
};
