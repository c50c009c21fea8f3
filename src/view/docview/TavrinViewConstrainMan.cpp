/*
 * Answers the questions of a constraint manager by asking the view and its document afresh on each
 * call, so a changed switch, grid or zoom counts at once and no copy can go stale. The view
 * supplies the switches, grid and transform. Canvas size and guides come from the document;
 * without one they are a default size and a null pointer, which callers must expect.
 */
#include "src/view/docview/TavrinViewConstrainMan.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/view/docview/TavrinView.h"

// The view may get its document after the manager was made.
CTavrinDoc* CTavrinViewConstrainMan::Document() const { return m_document ? m_document : m_view->GetDocument(); }

bool CTavrinViewConstrainMan::AreGuidesVisible() const { return m_view->AreGuidesVisible(); }
bool CTavrinViewConstrainMan::IsSnapEnabled() const { return m_view->IsSnapping(); }
bool CTavrinViewConstrainMan::SnapToGrid() const { return m_view->GetSnapToGrid(); }
bool CTavrinViewConstrainMan::SnapToGuides() const { return m_view->GetSnapToGuides(); }
bool CTavrinViewConstrainMan::SnapToEdges() const { return m_view->GetSnapToEdges(); }

CSize CTavrinViewConstrainMan::GetCanvasSize() const
{
    const CTavrinDoc* document = Document();
    return document ? document->GetSize() : CSize();
}

const CGuides* CTavrinViewConstrainMan::GetGuides(bool vertical) const
{
    const CTavrinDoc* document = Document();
    return document ? &document->GetGuides(vertical) : nullptr;
}

const CSnapGrid* CTavrinViewConstrainMan::GetSnapGrid() const { return &m_view->GetSnapGrid(); }
O2DLtGeneral CTavrinViewConstrainMan::GetViewTransform() const { return m_view->GetDocToViewTransform(); }
