#pragma once
// The source taps of a resampling along one axis: for every output position the source
// indices it reads and their weights, normalised to a sum of 1. Source indices are clamped to
// the axis, so the edge pixel repeats beyond it.
#include <vector>

struct ResampleTap {
    int index;
    float weight;
};

class CAxisTaps {
public:
    // The taps of outputs positions over inputs pixels with a ResampleMode filter, which widens
    // when shrinking so that every source pixel counts.
    CAxisTaps(int mode, int outputs, int inputs);
    const ResampleTap* begin(int o) const { return m_taps.data() + m_start[size_t(o)]; }
    const ResampleTap* end(int o) const { return m_taps.data() + m_start[size_t(o) + 1]; }
    // The first and last source index the outputs [from, to) read.
    int FirstIndex(int from) const { return begin(from) == end(from) ? 0 : begin(from)->index; }
    int LastIndex(int to) const { return begin(to - 1) == end(to - 1) ? 0 : (end(to - 1) - 1)->index; }

private:
    std::vector<int> m_start; // where each output's taps begin, and the end
    std::vector<ResampleTap> m_taps;
};
