#pragma once
// The sample-pair search of border matting. For every unknown pixel it looks for the cheapest
// pair of samples of three kinds: foreground and background (a mixed pixel), two foreground, two
// background. A pair costs more the further its samples lie from the pixel, the worse their
// mixture explains the pixel's colour and the less its alpha agrees with the pixel's prior (from
// the nearest-sample distances and the hints). The search starts from the nearest samples and
// one random pair, then takes over neighbours' pairs in a forward and a backward scan, each step
// followed by a shrinking random search in the lists (sorted by green, so near indices hold
// similar colours).
#include "src/smartselect/IndexGrid.h"
#include "src/smartselect/MattingSamples.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

// What the matting stages share: the unknown pixels (label 0 of the work trimap, numbered in
// raster order), the hints (1 foreground, 2 background) and the samples.
struct MattingContext {
    const MattingPixels& pixels;
    const Trimap& work;
    const Trimap& hints;
    const IndexGrid& unknown;
    std::int32_t count;
    const MattingSampleLists& samples;
};

struct SamplePair {
    std::int32_t first = 0, second = 0;
    float cost = 0;
};

// The prior alpha of a pixel and the weights of its same-kind pairs.
struct PairPrior {
    float prior = 0.5f, sameForegroundWeight = 0, sameBackgroundWeight = 0;
};

enum PairKind { ForegroundBackground = 0, ForegroundForeground = 1, BackgroundBackground = 2 };

// A linear congruential generator: each draw is 15 bits.
struct MattingRandom {
    std::uint32_t state = 0;
    int Draw()
    {
        state = 1664525u * state + 1013904223u;
        return int((state >> 16) & 0x7FFF);
    }
    // An index into a list of n samples, from two draws.
    int Index(int n)
    {
        const int r = Draw();
        return int((std::int64_t(r) * 32767 + Draw()) % n);
    }
};

// Where a colour lies between B (0) and F (1), clamped; 0 for a degenerate pair.
float PairAlpha(const MattingColour& c, const MattingColour& f, const MattingColour& b);

class MattingPairSearch {
public:
    // Both sample lists must hold samples.
    explicit MattingPairSearch(const MattingContext& context) : m_context(context) {}

    // The pixels' colours, priors and first pairs, from the nearest samples and the hint weight
    // (0 to 1: how little the hints count).
    void InitialPass(const RunGrid<NearestSample>& nearestForeground, const RunGrid<NearestSample>& nearestBackground,
                     float hintWeight);
    // One forward and one backward scan for a kind; progress grows by 500 after each.
    void SearchPass(int kind, std::atomic<int>* progress);

    float PairCost(int kind, const SamplePair& pair, int x, int y, const MattingColour& c, const PairPrior& prior) const;

    const std::vector<MattingColour>& GetColours() const { return m_colours; }
    const std::vector<PairPrior>& GetPriors() const { return m_priors; }
    const std::vector<SamplePair>& GetPairs(int kind) const { return m_pairs[std::size_t(kind)]; }

private:
    const std::vector<MattingSample>& FirstList(int kind) const;
    const std::vector<MattingSample>& SecondList(int kind) const;
    void Propagate(int kind, int x, int y, std::int32_t i, bool forward, MattingRandom& random);
    void RandomSearch(int kind, std::int32_t i, int x, int y, MattingRandom& random);
    bool Visits(int kind, int x, int y, std::int32_t i) const;

    const MattingContext& m_context;
    std::vector<MattingColour> m_colours;
    std::vector<PairPrior> m_priors;
    std::array<std::vector<SamplePair>, 3> m_pairs;
};
