#pragma once
// GraphCut: labels the undecided pixels of a trimap as one known label or its opposite, guided
// by the picture's colours. Data terms come from two colour histograms (32 levels a channel),
// smoothness terms from colour differences between 8-connected neighbours. The work runs coarse
// to fine over a picture pyramid: the coarsest level (at most 80,000 pixels of the bounds) is
// cut whole, each finer level only in a band of one pixel about the boundary found above it.
// The picture has 8 or 16 bits a channel and three colour channels or one (grey).
#include "platform/kernel/BaseBitmap.h"
#include "platform/kernel/RefCount.h"
#include "src/smartselect/MaxFlowGraph.h"
#include "src/smartselect/TrimapAllocator.h"

#include <cstdint>
#include <memory>
#include <vector>

class GraphCut {
public:
    static constexpr int kBins = 32768;
    static constexpr std::int64_t kMaxLevelArea = 80000;
    static constexpr int kLikelihoodSize = 4000;
    static constexpr int kMinLevelSide = 3;

    GraphCut();
    ~GraphCut();
    GraphCut(const GraphCut&) = delete;
    GraphCut& operator=(const GraphCut&) = delete;

    // Builds the pyramid and the edge tables; false (and no picture) for a layout it cannot
    // segment. A level smaller than 3 by 3 is never added.
    bool SetImage(const Kernel::CPtr<Kernel::CBaseBitmap>& image);
    void ReleaseImage();
    int GetLevelCount() const { return int(m_pyramid.size()); }
    const Kernel::CBaseBitmap* GetLevel(int level) const { return m_pyramid[std::size_t(level)].get(); }
    TrimapAllocator& GetAllocator() { return *m_allocator; }

    // Decides label a or the opposite label for every pixel of the input that is neither known
    // (a, the opposite) nor excluded (4), and writes a into the output on the pixels decided for
    // a. Histograms of kBins counts, filled with ColourBin (an empty one, a total of 0 or a
    // count below 0 is taken as no sample of that colour); only the size
    // of the bounds counts (it chooses the number of levels). Smoothness s in [0, 1] weighs the
    // neighbour terms (s x 247.5 + 2.5), tolerance v the coarsest level's data term of the
    // opposite label ((1 / max(v, 0.000001) + 0.2) / 2.2: 1 at the default 0.5).
    void Segment(const Trimap& input, int a, const int* histogramA, int totalA, int c, const int* histogramB,
                 int totalB, const CRect& bounds, float smoothness, float tolerance, Trimap* output);

    // The histogram bin of a pixel: 32 levels of each channel, the third read most significant.
    static int ColourBin(const BYTE* pixel, const Kernel::PixelLayout& layout);
    // Levels for an area: one, and one more each time a quarter of it still exceeds 80,000.
    static int LevelsFor(std::int64_t area);
    // 1 / (1 + (i / j)^-0.2) over the classes' counts scaled to 0..3999: two likelihoods made
    // into the probability of the first.
    static float Likelihood(int i, int j);
    // The edge-table weight of neighbours at the quantised squared distance on a level.
    float EdgeWeight(int level, std::size_t index) const { return m_edgeTables[std::size_t(level)][index]; }

private:
    void BuildEdgeTable(const Kernel::CBaseBitmap& level);
    void CutLevel(int level, int a, float lambda, float dataWeight, Trimap* work);

    std::vector<Kernel::CPtr<Kernel::CBaseBitmap>> m_pyramid;
    const int* m_histogramA = nullptr;
    const int* m_histogramB = nullptr;
    float m_normA = 0, m_normB = 0;
    std::vector<std::vector<float>> m_edgeTables;
    MaxFlowGraph m_graph;
    std::unique_ptr<TrimapAllocator> m_allocator;
};
