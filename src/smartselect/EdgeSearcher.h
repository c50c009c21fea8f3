#pragma once
// CFibEdgeSearcher: a live-wire searcher over a bitmap. Seeding places a window (150 by 150
// unless the caller sets another size) centred on the seed and clipped to the bitmap, and
// builds the edge-cost map of that window: a step onto a pixel costs less the stronger the
// Sobel edge there, and the level (0 to 15, default 12) moves the edge strength from which a
// pixel counts as edge at all. FindPath answers the cheapest 8-connected path from the seed
// to a point of the window; a search grows the tree from the seed only until the target is
// settled, and later searches grow the same tree further until it is reset or seeded again.
// The caller keeps the bitmap alive while the searcher exists.
#include "platform/win/Geometry.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Kernel {
class CBaseBitmap;
}

class CEdgeSearcher {
public:
    virtual ~CEdgeSearcher() = default;
    // The edge model the next seeding builds its map with (the magnetic lasso passes 6).
    void SetEdgeModel(int model) { m_edgeModel = model; }
    int GetEdgeModel() const { return m_edgeModel; }

private:
    int m_edgeModel = 0;
};

class CFibEdgeSearcher : public CEdgeSearcher {
public:
    static constexpr int kMaxLevel = 15;
    static constexpr int kDefaultLevel = 12;
    static constexpr int kDefaultWindow = 150;
    static constexpr int kMaxWalkBack = 1000;

    explicit CFibEdgeSearcher(const Kernel::CBaseBitmap* source);

    // The window size that the next seeding uses.
    void SetWindowSize(CSize size) { m_windowSize = size; }
    CSize GetWindowSize() const { return m_windowSize; }
    // Forgets the search tree, so that the next FindPath searches afresh.
    void ResetSearchState() { m_searched = false; }

    // Clamped to 0 to 15; with a seed the map is built again from it.
    void SetLevel(int level);
    void IncreaseLevel() { SetLevel(m_level + 1); }
    void DecreaseLevel() { SetLevel(m_level - 1); }
    int GetLevel() const { return m_level; }

    void SetSeedPoint(CPoint seed);
    bool HasSeed() const { return m_hasSeed; }
    CPoint GetSeedPoint() const { return m_seed; }
    CRect GetWindow() const { return m_window; }

    // -1 for a target outside the window; otherwise the path from the seed (first) to the
    // target, and its number of points. When no path is found the list is the seed and the
    // target.
    int FindPath(CPoint target, std::vector<CPoint>& path);

private:
    void BuildCostMap();
    void StartSearch();
    // Grows the tree until the pixel at the index is settled (or the window is exhausted).
    void ExpandUntil(int index);
    int Index(CPoint p) const { return (p.y - m_window.top) * m_window.Width() + (p.x - m_window.left); }

    const Kernel::CBaseBitmap* m_source;
    int m_level = kDefaultLevel;
    CSize m_windowSize{kDefaultWindow, kDefaultWindow};
    bool m_hasSeed = false;
    bool m_searched = false;
    CPoint m_seed;
    CRect m_window;
    std::vector<std::uint16_t> m_strength; // Sobel magnitude of each window pixel
    std::vector<std::uint32_t> m_cost;     // cost of stepping onto each window pixel
    std::vector<std::int32_t> m_from;      // predecessor index of each reached pixel, -1 none
    std::vector<std::uint32_t> m_distance; // cheapest cost found so far to each window pixel
    std::vector<bool> m_settled;           // whether a pixel's cost and predecessor are final
    std::vector<std::pair<std::uint32_t, std::int32_t>> m_open; // min-heap of (cost, index)
};
