#pragma once
// Hint objects sent with the update codes. Senders build them on the stack, fill them and
// pass them by pointer; receivers never keep them.
#include "platform/afx/Object.h"
#include "platform/win/Geometry.h"

#include <vector>

class CLayer;
class CFrame;

// A changed area of the document, in document pixels.
class CDocumentRect : public CObject {
    DECLARE_DYNAMIC(CDocumentRect)
public:
    // With no rectangle the whole document changed.
    explicit CDocumentRect(const CRect* rect = nullptr);

    bool m_allLayers = false;
    bool m_toolsOwnChange = false;        // the tool keeps its own working copy current
    bool m_throughLayerEffects = true;    // recompute effects; the area grows by their spread
    bool m_updateNow = true;              // repaint at once
    bool m_wholeDocument = false;
    bool m_invalidateLayerCaches = true;
    CRect m_rect;
};

// A set of changed layers, and the animation frames the change was made in.
class CDocumentLayer : public CObject {
    DECLARE_DYNAMIC(CDocumentLayer)
public:
    void AddLayer(CLayer* layer) { m_layers.push_back(layer); }
    CLayer* GetFirstLayer();
    CLayer* GetNextLayer();

    bool m_fromMoveTool = false;
    bool m_fromBlemishTool = false;
    std::vector<CFrame*> m_frames; // empty: every frame in which a listed layer is visible
    std::vector<CLayer*> m_layers;

private:
    size_t m_cursor = 0;
};

// A set of animation frames.
class CDocumentFrame : public CObject {
    DECLARE_DYNAMIC(CDocumentFrame)
public:
    void AddFrame(CFrame* frame) { m_frames.push_back(frame); }
    CFrame* GetFirstFrame();
    CFrame* GetNextFrame();
    // Walks from the first frame with the read cursor, stopping at the first null entry or the
    // end; the cursor stays where the walk stopped.
    bool ContainsFrame(const CFrame* frame);

    std::vector<CFrame*> m_frames;

private:
    size_t m_cursor = 0;
};
