#pragma once
// ILayerDocument: what a layer asks of the document that owns it. The document object
// implements it; layers, frames and the layer selection reach their document only through it.
#include "platform/win/Geometry.h"
#include "platform/win/Guid.h"
#include "platform/win/Geometry.h"

class CArchive;
class CLayer;
class CRegion;
namespace Prosel {
class CRoot;
}

class ILayerDocument {
public:
    virtual ~ILayerDocument() = default;

    // The layer directly above (next) or below (previous) in the same list: its group's
    // children or the top-level list; null at the end of the list.
    virtual CLayer* GetNextLayer(const CLayer* layer) const = 0;
    virtual CLayer* GetPrevLayer(const CLayer* layer) const = 0;
    // The top-level layer at an index (0 is the bottom layer), or null.
    virtual CLayer* GetLayer(int index) const = 0;
    // The layer with that id at any depth, or null (always null for the all-zero id).
    virtual CLayer* FindLayerById(const GUID& id) const = 0;

    // The canvas size in pixels.
    virtual CSize GetCanvasSize() const = 0;
    // 0 RGB, 1 CMYK, 2 HSV, 3 greyscale, 4 HSB.
    virtual int GetColourMode() const = 0;
    // 8 or 16.
    virtual int GetBitsPerChannel() const = 0;
    // The plane edits act on: -1 pixels, -2 mask, -3 height map, -4 filter mask, -5 channel.
    virtual int GetEditTarget() const = 0;
    // The current selection region, or null.
    virtual CRegion* GetSelectionRegion() const = 0;
    // Pixels per inch.
    virtual double GetResolution() const { return 96.0; }
    // The text engine's root that holds the text layers' flows; null for documents without text.
    virtual Prosel::CRoot* GetTextRoot() const { return nullptr; }

    // The document an archive is read or written for: its m_pDocument, which holds the
    // document object (a CObject), or null.
    static ILayerDocument* FromArchive(const CArchive& ar);
};
