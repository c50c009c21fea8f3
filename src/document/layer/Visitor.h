#pragma once
// CVisitor: walks the layer tree and the document's guide lists. Each visit answers an
// integer: 0 goes on; a layer's non-zero answer ends the walk, and so does a guide list's 2.
// A layer visits its children first, then itself; adjustment, text and QuickShape layers
// call their own visit, which by default is the visit of an ordinary layer.
class CGuides;
class CLayer;

class CVisitor {
public:
    virtual ~CVisitor() = default;
    virtual int VisitLayer(CLayer&) { return 0; }
    virtual int VisitAdjustmentLayer(CLayer& layer) { return VisitLayer(layer); }
    // Not called by the walk: the default of the text and QuickShape layers' visits.
    virtual int VisitVectorLayer(CLayer& layer) { return VisitLayer(layer); }
    virtual int VisitTypeLayer(CLayer& layer) { return VisitVectorLayer(layer); }
    virtual int VisitQuickShapeLayer(CLayer& layer) { return VisitVectorLayer(layer); }
    virtual int VisitGuides(CGuides&) { return 0; }
};
