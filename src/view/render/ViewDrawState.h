#pragma once
// What one redraw of a document view needs to know, gathered by the view before it draws:
// the document, the transforms, the zoom, the shown channels, the selection outline state,
// the current tool's overlay and the display preferences. Drawing reads it and changes
// nothing in it, so tiles may be drawn in any order or at once.
#include "platform/gdi/colour/ColourTransform.h"
#include "platform/geom2d/O2DTransform.h"
#include "platform/win/Geometry.h"

#include <functional>
#include <set>

class CLayer;
class CPreferences;
class CSnapGrid;
class CTavrinDoc;

// The display preferences a redraw reads.
struct ViewDrawPreferences {
    bool channelsInColour = false;
    int checkerSize = 8;
    COLORREF checkerColour1 = 0xFFFFFF;
    COLORREF checkerColour2 = 0xCCCCCC;
    COLORREF quickMaskColour = 0x0000FF;
    int quickMaskOpacity = 50;
    bool quickMaskInverted = false;
    COLORREF pixelGridColour = 0xDFDFDF;
    int pixelGridOpacity = 50;

    // Reads the preferences. A checker size below 1 is read as 8 and stored back as 8.
    static ViewDrawPreferences Read(CPreferences& preferences);
};

struct ViewDrawState {
    CTavrinDoc* document = nullptr;
    O2DLtGeneral docToView;
    O2DLtGeneral viewToDoc;
    // The zoom in percent: the pixel grid shows from 800 %.
    int zoomPercent = 100;
    // Colour channels (0 and up) and overlay channels (-2 the layer mask, alpha channel ids).
    std::set<int> shownChannels{0, 1, 2};
    // The union of the canvas and every layer's bounds is shown instead of the canvas.
    bool showLayersExtent = false;
    // The view's one-pixel grid (shown from 800 %) and snap grid, each drawn while shown.
    const CSnapGrid* pixelGrid = nullptr;
    const CSnapGrid* snapGrid = nullptr;
    bool guidesShown = true;
    bool selectionOutlineShown = true;
    int selectionDisplayMode = 0;
    int dashPhase = 0;
    // The document's hotspots are tinted over the picture (while a hotspot tool is current).
    bool imageMapsShown = false;
    bool offsetOutlineShown = false;
    CSize offsetOutline;
    // The current tool's overlay over a finished tile (tile layer, document-to-view transform).
    std::function<void(CLayer& tile, const O2DLtBase& docToView)> toolOverlay;
    ViewDrawPreferences preferences;
    // The document's display colour transform, applied to every finished tile; null: none.
    Kernel::CPtr<OndixGDI::CGDIColourTransform> displayTransform;
};

// The document rectangle a view shows: the canvas, or with the layers' extent the union of
// the canvas and the layers' bounds.
CRect ShownDocumentRect(const ViewDrawState& state);
// A document rectangle in view pixels, rounded inwards (left and top up, right and bottom down).
CRect DocRectToViewRect(const CRect& rect, const O2DLtBase& docToView);
