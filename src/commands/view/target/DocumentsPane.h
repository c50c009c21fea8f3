#pragma once
// What the View menu's command target asks of the Documents tab, which it holds: the document
// changes it passes on, the refresh after a window closed, the cell size, the collapse of
// the docking field that holds the tab, and the window of the document selected in it.
#include "platform/win/WinTypes.h"

class CObject;
class CTavrinDoc;
class QMdiSubWindow;

class IDocumentsPane {
public:
    virtual ~IDocumentsPane() = default;
    virtual void OnDocumentUpdate(CTavrinDoc* document, LPARAM hint, CObject* hintObject) = 0;
    // A change held back while the document was busy or a tool was dragging: the document's
    // cells are drawn again once that is over.
    virtual void OnDocumentUpdateHeld(CTavrinDoc* document) = 0;
    virtual void RefreshCells() = 0;
    virtual void SetCellSize(int side) = 0;
    // Collapses the docking field that holds the tab, or gives it its height back.
    virtual void ToggleCollapse() = 0;
    // The document window of the selected cell; null when no cell is selected.
    virtual QMdiSubWindow* GetSelectedWindow() const = 0;
};
