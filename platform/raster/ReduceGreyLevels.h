#pragma once
// Shrinking of 8-bit grey levels (one byte a pixel, as super-sampled text is drawn) through
// resampling taps in integers: each output's weights in 14-bit fixed point summing to exactly 1,
// down the columns first and then along the row, with the levels between the passes kept to
// 1/64. The result lies within one level of the float resampling; white stays white.
#include "platform/kernel/BaseBitmap.h"
#include "platform/raster/ResampleTaps.h"

#include <vector>

// The taps of a resampling along one axis with weights in fixed point, rounded and then
// corrected at the heaviest tap so that each output's sum to exactly 1 (as the float path
// divides by the weights' sum). With a whole number of inputs an output (the stride), the
// outputs whose taps are the middle output's moved by the stride are marked regular.
class CFixedAxisTaps {
public:
    CFixedAxisTaps(const CAxisTaps& taps, int outputs, int inputs);
    int Stride() const { return m_stride; }
    int begin(int o) const { return m_start[size_t(o)]; }
    int end(int o) const { return m_start[size_t(o) + 1]; }
    int Index(int t) const { return m_index[size_t(t)]; }
    int Weight(int t) const { return m_weight[size_t(t)]; }
    bool Regular(int o) const { return m_regular[size_t(o)] != 0; }

private:
    int m_stride;
    std::vector<int> m_start; // where each output's taps begin, and the end
    std::vector<int> m_index, m_weight;
    std::vector<unsigned char> m_regular;
};

// The area's outputs of target from source through the taps (source pixels along a row, rows
// down the bitmap); both hold one 8-bit level a pixel.
void ReduceGreyLevelRows(const Kernel::CBaseBitmap& source, Kernel::CBaseBitmap& target, const CFixedAxisTaps& columns,
                         const CFixedAxisTaps& rows, const CRect& area);
