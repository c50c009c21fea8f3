#pragma once
// The rules of the histogram graph and its scale bar without their windows: the count drawn at
// full height, which bin a column shows, which level the pointer is at, the range a drag
// selects, the overlap of three channels and the colours of a scale bar.
#include "platform/win/WinTypes.h"

#include <optional>
#include <span>
#include <vector>

// The largest bin, or four times the mean of the non-empty bins when that mean is below a
// quarter of it, so that a few spikes do not flatten the rest.
int HistogramDisplayMaximum(std::span<const int> bins);
// The bin a client column shows: x × bins ÷ width, rounded (halves away from zero), at most
// the last bin.
int HistogramColumnBin(int x, int width, int binCount);
// The level under a client column: (bins − 1) × x ÷ (width − 1), kept within 0 … bins − 1.
// None for a graph narrower than two columns or without bins.
std::optional<int> HistogramLevelAt(int x, int width, int binCount);
// Bin by bin the smallest of three channels.
std::vector<int> HistogramOverlap(std::span<const int> red, std::span<const int> green, std::span<const int> blue);
// One colour per step from start to end in 16.16 fixed point; none for no steps.
std::vector<COLORREF> ScaleBarColours(COLORREF start, COLORREF end, int steps);

// The pointed-at level or the dragged range of levels (start ≤ end).
class CHistogramRange {
public:
    void Press(int level);
    // The pointer moved to a level: the range runs from the drag's start while dragging.
    void Move(int level);
    // The button was released: the range collapses to the level.
    void Release(int level);
    bool IsDragging() const { return m_dragging; }
    int GetStart() const { return m_start; }
    int GetEnd() const { return m_end; }

private:
    int m_start = 0;
    int m_end = 0;
    int m_dragStart = 0;
    bool m_dragging = false;
};
