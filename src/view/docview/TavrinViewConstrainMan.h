#pragma once
// CTavrinViewConstrainMan: the constraint manager of a document view: the view's switches
// and grid, the document's guides and canvas.
#include "src/view/constrain/ConstrainMan.h"

class CTavrinDoc;
class CTavrinView;

class CTavrinViewConstrainMan : public CConstrainMan {
public:
    CTavrinViewConstrainMan(CTavrinDoc* document, CTavrinView* view) : m_document(document), m_view(view) {}

    bool AreGuidesVisible() const override;
    bool IsSnapEnabled() const override;
    bool SnapToGrid() const override;
    bool SnapToGuides() const override;
    bool SnapToEdges() const override;
    CSize GetCanvasSize() const override;
    const CGuides* GetGuides(bool vertical) const override;
    const CSnapGrid* GetSnapGrid() const override;
    O2DLtGeneral GetViewTransform() const override;

private:
    CTavrinDoc* Document() const;

    CTavrinDoc* m_document;
    CTavrinView* m_view;
};
