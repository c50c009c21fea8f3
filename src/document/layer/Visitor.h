#pragma once
// CVisitor: walks the layer tree. Layers answer a visit with an integer; a non-zero answer
// ends the walk.
class CLayer;

class CVisitor {
public:
    virtual ~CVisitor() = default;
    virtual int VisitLayer(CLayer& layer) = 0;
};
