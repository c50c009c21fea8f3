#include "src/drawingengine/viruv/SoftDabRow.h"

#include "platform/raster/TargetClones.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Entries of the values past the falloff table's 256.
constexpr int kOutside = 256;
constexpr int kCore = 257;

// Each pixel's index into the values. Below 255 hardness; the falloff position is rounded half
// up and held to the table.
[[gnu::always_inline]] inline void SoftIndicesOf(const double* u, const double* v, int count, double core,
                                                 int hardness, int* index)
{
    const double h = hardness, ring = 255 - hardness;
    for (int i = 0; i < count; ++i) {
        // Written without branches and in doubles up to the last step (the root is taken
        // everywhere), so that the loop vectorises.
        const double squared = u[i] * u[i] + v[i] * v[i];
        const double root = std::sqrt(squared);
        const double e = squared < core ? 0 : root;
        double t = (e - h) * 255 / ring;
        t = t > 0 ? t : 0;
        t = t < 255 ? t : 255;
        const double whole = std::trunc(t);
        const double rounded = t - whole >= 0.5 ? whole + 1 : whole;
        const double inside = e < h ? kCore : rounded;
        index[i] = int(e <= 255 ? inside : kOutside);
    }
}

void SoftIndices(const double* u, const double* v, int count, double core, int hardness, int* index)
{
    SoftIndicesOf(u, v, count, core, hardness, index);
}

// The same with 32-byte vectors (AVX2): four pixels a step.
[[gnu::target("arch=x86-64-v3")]]
void SoftIndicesAvx2(const double* u, const double* v, int count, double core, int hardness, int* index)
{
    SoftIndicesOf(u, v, count, core, hardness, index);
}

// The same with 64-byte vectors: eight pixels a step.
[[gnu::target("arch=x86-64-v4")]]
void SoftIndicesWide(const double* u, const double* v, int count, double core, int hardness, int* index)
{
    SoftIndicesOf(u, v, count, core, hardness, index);
}

using SoftIndicesKernel = void (*)(const double*, const double*, int, double, int, int*);

// The widest version the processor runs (the plain one when a test asks for it).
SoftIndicesKernel ChosenSoftIndices()
{
    if (RunsX86_64V4()) return SoftIndicesWide;
    return RunsX86_64V3() ? SoftIndicesAvx2 : SoftIndices;
}

} // namespace

SoftDabRows8::SoftDabRows8(double core, int hardness, const std::array<BYTE, 256>& falloff)
    : m_core(core), m_hardness(hardness)
{
    std::copy(falloff.begin(), falloff.end(), m_values.begin());
    m_values[kOutside] = 0;
    m_values[kCore] = 255;
}

void SoftDabRows8::Row(const double* u, const double* v, int count, BYTE* row) const
{
    if (m_hardness >= 255) {
        for (int i = 0; i < count; ++i) row[i] = std::sqrt(u[i] * u[i] + v[i] * v[i]) <= 255 ? 255 : 0;
        return;
    }
    thread_local std::vector<int> index;
    index.resize(size_t(count));
    ChosenSoftIndices()(u, v, count, m_core, m_hardness, index.data());
    for (int i = 0; i < count; ++i) row[i] = m_values[size_t(index[size_t(i)])];
}
