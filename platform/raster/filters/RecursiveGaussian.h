#pragma once
// Deriche's recursive approximation of the Gaussian, fourth order: a causal and an
// anticausal filter of four poles each whose responses add up to the Gaussian within about
// 5e-4 of its peak, at a cost per sample that does not grow with sigma. Coefficients and
// state are doubles: in single precision the poles of a wide Gaussian lie too close to 1.
#include <cstddef>
#include <vector>

class CRecursiveGaussian {
public:
    explicit CRecursiveGaussian(double sigma);

    // Sum over all offsets of |this filter's impulse response - kernel|, kernel being the
    // taps −r … r (0 beyond). A blur of samples up to M in both directions then lies within
    // M times this of the kernel's.
    double DistanceFrom(const std::vector<float>& kernel) const;

    // Filters `lines` lines of `lanes` floats along the lines (line i at in + i * inStride)
    // into out (line i at out + i * outStride). Beyond the first and last line samples are 0,
    // or copies of those lines when extend is set.
    void Filter(const float* in, std::ptrdiff_t inStride, float* out, std::ptrdiff_t outStride, int lines, int lanes,
                bool extend) const;

private:
    double m_b[4] = {};  // causal: x[n] … x[n-3]
    double m_bm[5] = {}; // anticausal: x[n+1] … x[n+4] at 1 … 4
    double m_a[5] = {};  // feedback of both: y[n∓1] … y[n∓4] at 1 … 4
    double m_causalGain = 0, m_anticausalGain = 0; // responses to a constant 1; they add up to 1
    double m_sigma = 0;
};

// Whether the recursive filter should stand in for kernel (from σ) on samples up to
// maxValue: the kernel is long enough that the recursion is cheaper, and the blurs differ by
// less than half a level.
bool PreferRecursiveGaussian(const std::vector<float>& kernel, double sigma, float maxValue);
