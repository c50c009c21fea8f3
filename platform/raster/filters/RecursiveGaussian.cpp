#include "platform/raster/filters/RecursiveGaussian.h"

#include "platform/raster/TargetClones.h"

#include <cmath>
#include <complex>
#include <cstring>

namespace {

// From a reach of this many taps on, the recursion costs less than the kernel.
constexpr int kRecursiveFromReach = 48;
// The largest difference from the kernel's blur accepted, in levels of the depth.
constexpr double kRecursiveTolerance = 0.45;

// Deriche's fitted weights and exponents of the fourth-order approximation: the causal half
// of the Gaussian is the real part of sum alpha_k exp(-lambda_k n / sigma) / (sigma sqrt(2 pi)).
const std::complex<double> kAlpha[4] = {{0.84, 1.8675}, {0.84, -1.8675}, {-0.34015, -0.1299}, {-0.34015, 0.1299}};
const std::complex<double> kLambda[4] = {{1.783, 0.6318}, {1.783, -0.6318}, {1.723, 1.997}, {1.723, -1.997}};

using DoubleX4 = double __attribute__((vector_size(32)));
using FloatX4 = float __attribute__((vector_size(16)));

// Four lanes at a time as one vector of doubles; LanesX1 takes one.
template <typename Doubles, typename FloatsOfSameWidth> struct LanesOf {
    using T = Doubles;
    using Floats = FloatsOfSameWidth;
    [[gnu::always_inline]] static void Load(const float* p, T& v)
    {
        Floats f;
        std::memcpy(&f, p, sizeof f);
        v = __builtin_convertvector(f, T);
    }
    [[gnu::always_inline]] static void Store(float* p, const T& v)
    {
        const Floats f = __builtin_convertvector(v, Floats);
        std::memcpy(p, &f, sizeof f);
    }
};

struct LanesX1 {
    using T = double;
    [[gnu::always_inline]] static void Load(const float* p, T& v) { v = *p; }
    [[gnu::always_inline]] static void Store(float* p, const T& v) { *p = float(v); }
};

struct RecursionCoefficients {
    double b[4], bm[5], a[5], causalGain, anticausalGain;
};

// Both recursions down the lanes of one vector; the anticausal one adds its response to the causal one's
// in out. The term with the previous output comes last, so that the chain from one line to
// the next is a single multiply-add.
template <class Lanes>
[[gnu::always_inline]] inline void FilterLanes(const RecursionCoefficients& k, const float* in, std::ptrdiff_t inStride,
                                               float* out, std::ptrdiff_t outStride, int lines, bool extend)
{
    using T = typename Lanes::T;
    T x1{}, x2{}, x3{}, x4{}, y1{}, y2{}, y3{}, y4{};
    if (extend) {
        Lanes::Load(in, x1);
        x2 = x3 = x1;
        y1 = y2 = y3 = y4 = k.causalGain * x1;
    }
    for (int n = 0; n < lines; ++n) {
        T x0;
        Lanes::Load(in + n * inStride, x0);
        const T t = k.b[0] * x0 + k.b[1] * x1 + k.b[2] * x2 + k.b[3] * x3 - k.a[4] * y4 - k.a[3] * y3 - k.a[2] * y2;
        const T y0 = t - k.a[1] * y1;
        Lanes::Store(out + n * outStride, y0);
        x3 = x2, x2 = x1, x1 = x0;
        y4 = y3, y3 = y2, y2 = y1, y1 = y0;
    }
    x1 = x2 = x3 = x4 = y1 = y2 = y3 = y4 = T{};
    if (extend) {
        Lanes::Load(in + (lines - 1) * inStride, x1);
        x2 = x3 = x4 = x1;
        y1 = y2 = y3 = y4 = k.anticausalGain * x1;
    }
    for (int n = lines - 1; n >= 0; --n) {
        const T t = k.bm[1] * x1 + k.bm[2] * x2 + k.bm[3] * x3 + k.bm[4] * x4 - k.a[4] * y4 - k.a[3] * y3 - k.a[2] * y2;
        const T y0 = t - k.a[1] * y1;
        T causal;
        Lanes::Load(out + n * outStride, causal);
        Lanes::Store(out + n * outStride, causal + y0);
        x4 = x3, x3 = x2, x2 = x1;
        Lanes::Load(in + n * inStride, x1);
        y4 = y3, y3 = y2, y2 = y1, y1 = y0;
    }
}

ONDIX_TARGET_CLONES("arch=x86-64-v3", "default") void FilterAllLanes(const RecursionCoefficients& k,
                                                                          const float* in, std::ptrdiff_t inStride,
                                                                          float* out, std::ptrdiff_t outStride,
                                                                          int lines, int lanes, bool extend)
{
    int lane = 0;
    for (; lane + 4 <= lanes; lane += 4)
        FilterLanes<LanesOf<DoubleX4, FloatX4>>(k, in + lane, inStride, out + lane, outStride, lines, extend);
    for (; lane < lanes; ++lane) FilterLanes<LanesX1>(k, in + lane, inStride, out + lane, outStride, lines, extend);
}

} // namespace

CRecursiveGaussian::CRecursiveGaussian(double sigma) : m_sigma(sigma)
{
    // The causal part as one fraction: sum alpha_k / (1 + beta_k z^-1) = b(z) / a(z).
    std::complex<double> beta[4];
    for (int k = 0; k < 4; ++k)
        beta[k] = -std::exp(-kLambda[k].real() / sigma) *
                  std::complex<double>(std::cos(kLambda[k].imag() / sigma), -std::sin(kLambda[k].imag() / sigma));
    std::complex<double> b[4] = {kAlpha[0]}, a[5] = {1.0, beta[0]};
    for (int k = 1; k < 4; ++k) {
        // b <- b (1 + beta_k z^-1) + alpha_k a;  a <- a (1 + beta_k z^-1)
        for (int j = k; j > 0; --j) b[j] += beta[k] * b[j - 1];
        for (int j = 0; j <= k; ++j) b[j] += kAlpha[k] * a[j];
        for (int j = k + 1; j > 0; --j) a[j] += beta[k] * a[j - 1];
    }
    const double scale = 1.0 / (sigma * std::sqrt(2.0 * M_PI));
    for (int k = 0; k < 4; ++k) m_b[k] = b[k].real() * scale;
    for (int k = 1; k <= 4; ++k) m_a[k] = a[k].real();
    // The anticausal part mirrors the causal one without its centre tap.
    for (int k = 1; k < 4; ++k) m_bm[k] = m_b[k] - m_a[k] * m_b[0];
    m_bm[4] = -m_a[4] * m_b[0];

    double denominator = 1, causal = 0, anticausal = 0;
    for (int k = 1; k <= 4; ++k) denominator += m_a[k];
    for (int k = 0; k < 4; ++k) causal += m_b[k];
    for (int k = 1; k <= 4; ++k) anticausal += m_bm[k];
    // Scaled so that a constant passes unchanged.
    const double total = (causal + anticausal) / denominator;
    for (double& v : m_b) v /= total;
    for (double& v : m_bm) v /= total;
    m_causalGain = causal / denominator / total;
    m_anticausalGain = anticausal / denominator / total;
}

double CRecursiveGaussian::DistanceFrom(const std::vector<float>& kernel) const
{
    const int r = int(kernel.size() / 2);
    const int last = r + int(std::ceil(15 * m_sigma)) + 8; // the response has died away well before
    double y[5] = {}; // y[0] newest
    double distance = 0;
    for (int n = 0; n <= last; ++n) {
        double h = n < 4 ? m_b[n] : 0;
        for (int k = 1; k <= 4; ++k) h -= m_a[k] * y[k - 1];
        for (int k = 4; k > 0; --k) y[k] = y[k - 1];
        y[0] = h;
        const double tap = n <= r ? double(kernel[size_t(r + n)]) : 0.0;
        distance += (n == 0 ? 1 : 2) * std::fabs(h - tap);
    }
    return distance;
}

void CRecursiveGaussian::Filter(const float* in, std::ptrdiff_t inStride, float* out, std::ptrdiff_t outStride,
                                int lines, int lanes, bool extend) const
{
    if (lines <= 0) return;
    const RecursionCoefficients k{{m_b[0], m_b[1], m_b[2], m_b[3]},
                                  {0, m_bm[1], m_bm[2], m_bm[3], m_bm[4]},
                                  {0, m_a[1], m_a[2], m_a[3], m_a[4]},
                                  m_causalGain,
                                  m_anticausalGain};
    FilterAllLanes(k, in, inStride, out, outStride, lines, lanes, extend);
}

bool PreferRecursiveGaussian(const std::vector<float>& kernel, double sigma, float maxValue)
{
    if (int(kernel.size() / 2) < kRecursiveFromReach || !(sigma > 0)) return false;
    return CRecursiveGaussian(sigma).DistanceFrom(kernel) * maxValue < kRecursiveTolerance;
}
