#pragma once
// The procedural functions that drive the textures of the three-dimensional effect: Perlin
// noise (0), its fractal sum (1), the sum of absolute octaves, turbulence (2), the sine of
// a coordinate disturbed by turbulence, marble (3), a chequerboard (4) and stripes across a
// tilted plane (5). Values run from 0 to 1.
#include <array>
#include <cstdint>

struct CTextureFunctionParams {
    int kind = 1;
    int seed = 0;            // 0..32767
    double amplitude = 1.0;  // 1.0 = 100%
    double wavelength = 32;  // pixels
    int clipping = 0;        // 0 saturate, 1 signed, 2 unsigned
    double lacunarity = 2.0; // frequency step between octaves
    double persistence = 0.5;
    int octaves = 4; // 1..12
    double turbulence = 5.0;
    double phaseScale = 0.1;
    double angle = 0.0;                    // stripes: radians
    double elevation = 0.7853981633974483; // stripes: radians

    bool operator==(const CTextureFunctionParams&) const = default;
};

class CTextureFunction {
public:
    explicit CTextureFunction(const CTextureFunctionParams& params);
    double operator()(double x, double y) const;

private:
    double Noise(double x, double y) const; // -1..1
    double Octaves(double x, double y, bool absolute) const;
    double Clip(double value) const;

    CTextureFunctionParams m_params;
    std::array<std::uint8_t, 512> m_permutation{};
};

// Perlin's bias and gain of a value in 0..1, with b and g kept in 0.001..0.999.
double TextureBias(double b, double t);
double TextureGain(double g, double t);
