#pragma once
// The live wire: CFibEdgeSearcher answers the cheapest 8-connected path from a seed to a point
// of a window about the seed (150 by 150 unless the caller sets another size, clipped to the
// picture), over the window's edge-strength map. A step onto a pixel costs its edge class,
// (255 - strength) >> 4, 0 on the strongest edges; a class above the level (0 to 15, default
// 12) costs 66, and diagonal steps a quarter more. The search is an incremental Dijkstra over a
// radix heap: each FindPath grows the same tree only until the target is settled, and answers
// settled targets by walking back the 4-bit direction map. The caller keeps the picture alive.
#include "platform/win/Geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kernel {
class CBaseBitmap;
}
class CEdger;

class CRadixNode {
public:
    virtual ~CRadixNode() = default;
    int m_key = -1;
    int m_bucket = -1;
    CRadixNode* m_prev = nullptr;
    CRadixNode* m_next = nullptr;
};

class CEdgerRadixNode : public CRadixNode {
public:
    int m_direction = 8;
    bool m_settled = false;
    int m_index = 0;
};

// A radix heap for keys that grow monotonically by steps of at most C.
class CRHeap {
public:
    virtual ~CRHeap();
    void SetRange(int maxArcCost, int elements);
    void Reset();
    void Insert(CRadixNode* node);
    void DecreaseKey(CRadixNode* node, int key);
    CRadixNode* ExtractMin();
    bool IsEmpty() const;

private:
    void InsertFrom(int bucket, CRadixNode* node);
    static void Unlink(CRadixNode* node);

    int m_maxArcCost = 0;
    int m_elements = 0;
    int m_buckets = 0;
    std::vector<std::unique_ptr<CRadixNode>> m_heads; // list heads, key -1
    std::vector<std::int64_t> m_bounds;
};

class CEdgeSearcher {
public:
    explicit CEdgeSearcher(const Kernel::CBaseBitmap* image);
    virtual ~CEdgeSearcher() = default;
    // The edge model the next seeding builds its map with (the magnetic lasso passes 6).
    virtual void SetEdgeModel(int model) { m_edgeModel = model; }
    virtual void SetSeedPoint(CPoint seed) = 0;
    // -1 for a target outside the window; otherwise the path from the seed's neighbour to the
    // target (the seed itself left out) and its number of points, 0 for the seed.
    virtual int FindPath(CPoint target, std::vector<CPoint>& path) = 0;
    virtual void IncreaseLevel() {}
    virtual void DecreaseLevel() {}
    virtual void SetLevel(int) {}
    virtual int GetLevel() const = 0;

    int GetEdgeModel() const { return m_edgeModel; }
    // The window size that the next seeding uses.
    void SetWindowSize(CSize size) { m_windowSize = size; }
    CSize GetWindowSize() const { return m_windowSize; }

protected:
    const Kernel::CBaseBitmap* m_image;
    CSize m_windowSize;
    int m_edgeModel = 0;
};

class CFibEdgeSearcher : public CEdgeSearcher {
public:
    static constexpr int kMaxLevel = 15;
    static constexpr int kDefaultLevel = 12;
    static constexpr int kDefaultWindow = 150;
    static constexpr int kMaxWalkBack = 1000;
    static constexpr int kMaxArcCost = 100;
    // The cost of a pixel whose edge class is above the level.
    static constexpr int kOffEdgeCost = 66;

    explicit CFibEdgeSearcher(const Kernel::CBaseBitmap* image);
    ~CFibEdgeSearcher() override;

    void SetSeedPoint(CPoint seed) override;
    int FindPath(CPoint target, std::vector<CPoint>& path) override;
    // Clamped to 0 to 15; with a seed the search starts again from it over the same map.
    void SetLevel(int level) override;
    void IncreaseLevel() override;
    void DecreaseLevel() override;
    int GetLevel() const override { return m_level; }

    bool HasSeed() const { return m_seedSet; }
    CPoint GetSeedPoint() const { return m_seed; }
    CRect GetWindow() const { return m_window; }
    // The cost of stepping onto a pixel of the given edge strength at a level.
    static int StepCost(int strength, int level, bool diagonal);

private:
    void StartSearch();
    void Settle(CEdgerRadixNode* node);
    CEdgerRadixNode* NewNode();
    void FreeNodes();
    int Direction(int index) const;

    std::unique_ptr<CEdger> m_edger;
    bool m_seedSet = false;
    int m_level = kDefaultLevel;
    CRect m_window;
    CPoint m_seed;
    std::unique_ptr<CRHeap> m_heap;
    std::vector<CEdgerRadixNode*> m_nodes;
    std::vector<CEdgerRadixNode*> m_freeNodes;
    std::vector<std::uint8_t> m_directions;
    std::unique_ptr<CEdgerRadixNode> m_done;
};
