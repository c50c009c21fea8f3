#include "platform/raster/filters/Membrane.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace OndixRaster {

namespace {

// Grids no larger than this are solved directly.
constexpr int kCoarsest = 8;

} // namespace

CMembrane::CMembrane(int width, int height, int channels)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)), m_channels(std::max(channels, 1)),
      m_cells(size_t(m_width) * size_t(m_height), Out), m_values(m_cells.size() * size_t(m_channels), 0.0f)
{
}

void CMembrane::Solve(float tolerance)
{
    if (m_width > kCoarsest || m_height > kCoarsest) {
        CMembrane coarse = Halved();
        coarse.Solve(tolerance);
        StartFrom(coarse);
    }
    // Enough sweeps to carry a value across the grid many times over; the tolerance ends
    // them much sooner once the coarse start is close.
    Relax(tolerance, 20 * (m_width + m_height) + 100);
}

CMembrane CMembrane::Halved() const
{
    CMembrane coarse((m_width + 1) / 2, (m_height + 1) / 2, m_channels);
    for (int y = 0; y < coarse.m_height; ++y)
        for (int x = 0; x < coarse.m_width; ++x) {
            int fixed = 0;
            bool free = false;
            float* values = coarse.ValuesAt(x, y);
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const int fx = 2 * x + dx, fy = 2 * y + dy;
                    if (fx >= m_width || fy >= m_height) continue;
                    const Cell cell = CellAt(fx, fy);
                    free = free || cell == Free;
                    if (cell != Fixed) continue;
                    const float* fine = &m_values[Index(fx, fy) * size_t(m_channels)];
                    for (int c = 0; c < m_channels; ++c) values[c] += fine[c];
                    ++fixed;
                }
            if (fixed > 0) {
                coarse.CellAt(x, y) = Fixed;
                for (int c = 0; c < m_channels; ++c) values[c] /= float(fixed);
            } else if (free) {
                coarse.CellAt(x, y) = Free;
            }
        }
    return coarse;
}

void CMembrane::StartFrom(const CMembrane& coarse)
{
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            if (CellAt(x, y) != Free) continue;
            const float* from = &coarse.m_values[coarse.Index(x / 2, y / 2) * size_t(m_channels)];
            std::copy_n(from, m_channels, ValuesAt(x, y));
        }
}

void CMembrane::Relax(float tolerance, int maxSweeps)
{
    std::vector<size_t> free;
    for (size_t i = 0; i < m_cells.size(); ++i)
        if (m_cells[i] == Free) free.push_back(i);
    if (free.empty()) return;
    // The over-relaxation factor that suits a grid of this size.
    const double n = std::max(m_width, m_height) + 1;
    const float omega = float(std::min(1.95, 2.0 / (1.0 + std::sin(std::numbers::pi / n))));
    const size_t width = size_t(m_width), channels = size_t(m_channels);
    std::vector<float> sum(channels);
    for (int sweep = 0; sweep < maxSweeps; ++sweep) {
        float moved = 0;
        for (const size_t i : free) {
            const size_t x = i % width;
            size_t neighbours[4];
            int count = 0;
            if (x > 0 && m_cells[i - 1] != Out) neighbours[count++] = i - 1;
            if (x + 1 < width && m_cells[i + 1] != Out) neighbours[count++] = i + 1;
            if (i >= width && m_cells[i - width] != Out) neighbours[count++] = i - width;
            if (i + width < m_cells.size() && m_cells[i + width] != Out) neighbours[count++] = i + width;
            if (count == 0) continue;
            std::fill(sum.begin(), sum.end(), 0.0f);
            for (int k = 0; k < count; ++k)
                for (size_t c = 0; c < channels; ++c) sum[c] += m_values[neighbours[k] * channels + c];
            float* value = &m_values[i * channels];
            for (size_t c = 0; c < channels; ++c) {
                const float step = omega * (sum[c] / float(count) - value[c]);
                value[c] += step;
                moved = std::max(moved, std::abs(step));
            }
        }
        if (moved <= tolerance) return;
    }
}

} // namespace OndixRaster
