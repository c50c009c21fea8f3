/*
 * Evaluates a procedural texture at a point. The constructor shuffles a permutation from the seed;
 * the call operator then picks a pattern by kind, and the noise kinds go through Noise or Octaves
 * and end in Clip. Nothing changes after construction, so equal parameters give equal textures.
 */
#include "platform/raster/layereffects/TextureFunction.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace {
constexpr double kTexturePi = 3.141592653589793;

double Fade(double t)
{
    // Rises from 0 to 1 with zero slope and curvature at both ends, so neighbouring noise cells
    // join without creases.
    return t * t * t * (t * (t * 6 - 15) + 10);
}

double Gradient(std::uint8_t hash, double x, double y)
{
    switch (hash & 7) {
    case 0: return x + y;
    case 1: return x - y;
    case 2: return -x + y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
    }
}
} // namespace

CTextureFunction::CTextureFunction(const CTextureFunctionParams& params) : m_params(params)
{
    std::array<std::uint8_t, 256> order;
    std::iota(order.begin(), order.end(), std::uint8_t(0));
    std::mt19937 random(std::uint32_t(std::clamp(params.seed, 0, 32767)));
    // The standard fixes the output of mt19937 but not how std::shuffle uses it, so this loop ties
    // the order to the seed alone.
    for (int i = 255; i > 0; --i) std::swap(order[size_t(i)], order[size_t(random() % std::uint32_t(i + 1))]);
    // Doubled so that Noise can index up to 255 + 255 + 1 = 511 without wrapping.
    for (size_t i = 0; i < 512; ++i) m_permutation[i] = order[i & 255];
}

double CTextureFunction::Noise(double x, double y) const
{
    const double fx = std::floor(x), fy = std::floor(y);
    // The mask also wraps negative cells, -1 to 255; the pattern repeats after 256 cells.
    const int xi = int(fx) & 255, yi = int(fy) & 255;
    x -= fx;
    y -= fy;
    const double u = Fade(x), v = Fade(y);
    const auto& p = m_permutation;
    const int a = p[size_t(xi)] + yi, b = p[size_t(xi + 1)] + yi;
    const double bottom = std::lerp(Gradient(p[size_t(a)], x, y), Gradient(p[size_t(b)], x - 1, y), u);
    const double top = std::lerp(Gradient(p[size_t(a + 1)], x, y - 1), Gradient(p[size_t(b + 1)], x - 1, y - 1), u);
    return std::clamp(std::lerp(bottom, top, v), -1.0, 1.0);
}

double CTextureFunction::Octaves(double x, double y, bool absolute) const
{
    double sum = 0, weight = 1, total = 0, frequency = 1;
    for (int octave = 0; octave < std::clamp(m_params.octaves, 1, 12); ++octave) {
        const double n = Noise(x * frequency, y * frequency);
        sum += weight * (absolute ? std::abs(n) : n);
        total += weight;
        weight *= m_params.persistence;
        frequency *= m_params.lacunarity;
    }
    // Dividing by the weights keeps the range of one octave; four at persistence 0.5 weigh 1.875.
    return total > 0 ? sum / total : 0.0;
}

double CTextureFunction::Clip(double value) const
{
    const double a = value * m_params.amplitude;
    switch (m_params.clipping) {
    case 1: return 0.5 + 0.5 * std::tanh(a);
    case 2: return std::clamp(std::abs(a), 0.0, 1.0);
    default: return std::clamp(0.5 + 0.5 * a, 0.0, 1.0);
    }
}

double CTextureFunction::operator()(double x, double y) const
{
    const double wavelength = std::max(1.0, m_params.wavelength);
    const double u = x / wavelength, v = y / wavelength;
    switch (m_params.kind) {
    case 0: return Clip(Noise(u, v));
    case 1: return Clip(Octaves(u, v, false));
    // Spreads 0..1 over the -1..1 that Clip expects; at amplitude 1, clipping 0 returns the sum
    // itself.
    case 2: return Clip(2.0 * Octaves(u, v, true) - 1.0);
    case 3: return Clip(std::sin(x * m_params.phaseScale + m_params.turbulence * Octaves(u, v, true)));
    case 4: return (int(std::floor(u)) + int(std::floor(v))) & 1 ? 1.0 : 0.0;
    default: {
        // The tilt widens the stripes: wavelength 32 at the default elevation repeats after 32 /
        // 0.707, about 45 pixels.
        const double along = std::cos(m_params.elevation) * (u * std::cos(m_params.angle) - v * std::sin(m_params.angle));
        return 0.5 + 0.5 * std::sin(2 * kTexturePi * along);
    }
    }
}

double TextureBias(double b, double t)
{
    b = std::clamp(b, 0.001, 0.999);
    // The exponent is chosen so that t = 0.5 gives b, while 0 and 1 stay put.
    return std::pow(std::clamp(t, 0.0, 1.0), std::log(b) / std::log(0.5));
}

double TextureGain(double g, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    // Both halves meet at 0.5, and g = 0.5 changes nothing.
    return t < 0.5 ? TextureBias(1 - g, 2 * t) / 2 : 1 - TextureBias(1 - g, 2 - 2 * t) / 2;
}
