#pragma once
// CAnimationEffectRenderer: builds the frames of an animation effect. For each of n frames from
// the first index on, a copy of the active layer filtered at the tweened strength (0 to 100 %,
// or up and down again with ping-pong) takes the active layer's place in that frame, which is
// an existing frame or, when creating new frames (or past the end), a copy of the current one.
#include "platform/kernel/RefCount.h"

#include <vector>

class CFilterParams;
class CTavrinDoc;
class CUndoEvent;

class CAnimationEffectRenderer {
public:
    CAnimationEffectRenderer(CTavrinDoc* document, const CFilterParams* start, const CFilterParams* end)
        : m_document(document), m_start(start), m_end(end)
    {
    }

    // At least one frame (two with ping-pong).
    void SetFrameCount(int count) { m_count = count; }
    void SetCreateAsNewFrames(bool on) { m_createNew = on; }
    void SetPingPong(bool on) { m_pingPong = on; }
    void SetFrameDelay(int milliseconds) { m_delay = milliseconds; }
    void SetFirstFrame(int index) { m_first = index; }
    // Receives the records of the changes made: frame changed or added, layer added.
    void SetUndoList(std::vector<Kernel::CPtr<CUndoEvent>>* records) { m_records = records; }

    // The strength (percent) of frame k of n; a single frame gets 0.
    static double Strength(int k, int n, bool pingPong);
    // The smallest frame count the mode allows.
    static int LeastFrameCount(bool pingPong) { return pingPong ? 2 : 1; }

    // Nothing without a document, an active layer and a current frame, either parameter
    // object, or when the start parameters make no filter.
    void Render();

private:
    CTavrinDoc* m_document;
    const CFilterParams* m_start;
    const CFilterParams* m_end;
    int m_count = 20;
    bool m_createNew = false;
    bool m_pingPong = false;
    int m_delay = 10;
    int m_first = 0;
    std::vector<Kernel::CPtr<CUndoEvent>>* m_records = nullptr;
};
