#pragma once
// A gradient sampled once into a ramp of colours, so that a render looks colours up instead
// of evaluating the gradient at every pixel.
#include "platform/kernel/Gradient.h"

#include <algorithm>
#include <cmath>
#include <vector>

class CGradientRamp {
public:
    // count colours (at least 2) from the gradient's start to its end.
    CGradientRamp(const Kernel::CGradient& gradient, int count) : m_colours(size_t(std::max(count, 2)))
    {
        Kernel::CGradientTable().OutputDwords(gradient, m_colours.data(), int(m_colours.size()));
    }
    // The colour 0xAABBGGRR of the entry nearest to the position (clamped to 0..1).
    DWORD At(double position) const
    {
        const double last = double(m_colours.size() - 1);
        return m_colours[size_t(std::lround(std::clamp(position, 0.0, 1.0) * last))];
    }

private:
    std::vector<DWORD> m_colours;
};
