#pragma once
// CDocumentCell: one cell of the Documents tab: a view of an open document, drawn as a picture
// of the document with its title below. Selecting the cell activates the view's window; its
// menu closes, minimises, maximises or restores that window.
#include "platform/ui/dialog/SwatchWnd.h"

#include <functional>

class CTavrinDoc;
class CTavrinView;
class QMdiSubWindow;

class CDocumentCell : public OUISwatchCell {
public:
    // isOpen tells whether a document is still open in the program.
    CDocumentCell(CTavrinView* view, CTavrinDoc* document, std::function<bool(const CTavrinDoc*)> isOpen);

    CTavrinView* GetView() const { return m_view; }
    CTavrinDoc* GetDocument() const { return m_document; }
    // The cell's picture area: the cell inset by 5 pixels, its bottom raised by 15 for the title.
    static CRect PictureArea(const CRect& cell);

    void Draw(QPainter& painter, const CRect& rect) override;
    bool GetToolTip(std::string& text) const override;
    void OnContextMenu(QPoint global) override;
    void Selected(bool selected) override;

private:
    CTavrinView* m_view;
    CTavrinDoc* m_document;
    std::function<bool(const CTavrinDoc*)> m_isOpen;
};

// The document window around a view, made the active one.
void ActivateViewWindow(CTavrinView& view);
// The document window around a view; null for a view outside the document area.
QMdiSubWindow* ViewWindow(CTavrinView& view);
