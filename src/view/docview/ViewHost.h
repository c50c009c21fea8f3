#pragma once
// What a document view and its frame ask of the windows around them. The program's main
// window keeps the hint listeners (studio tabs and command targets) that hear every view's
// hints; the main frame implements IDocumentViewHost and views reach it as the application's
// main window. The frame around a view rebuilds its
// caption when the view asks.
#include "platform/win/Geometry.h"

#include <QPoint>

#include <filesystem>
#include <vector>

class CObject;
class IDocumentView;

class IDocumentViewHost {
public:
    virtual ~IDocumentViewHost() = default;
    // Passes a hint to every listener, the most recently registered first.
    virtual void NotifyHintListeners(IDocumentView* sender, LPARAM hint, CObject* hintObject) = 0;
    // The value typed into the Layers tab's opacity box; false without the tab.
    virtual bool GetLayersTabOpacity(int& opacity) const = 0;
    // Shows the views' default context menu ("LumivexView") at a screen point; its commands
    // go through the main window's routing.
    virtual void TrackViewContextMenu(CPoint screenPoint) = 0;
    // Files dropped from the desktop onto a view, at a point of the main window; false when the
    // host takes none, and the view adds them itself.
    virtual bool DropFiles(const std::vector<std::filesystem::path>& files, QPoint framePoint) = 0;
};

// What a document view asks of the frame around it.
class IDocumentViewFrame {
public:
    virtual ~IDocumentViewFrame() = default;
    // The caption shows the document's name, zoom, size and mode: build it again.
    virtual void OnUpdateFrameTitle(bool addToTitle) = 0;
};

// The application's main window as view host, or null.
IDocumentViewHost* GetDocumentViewHost();
