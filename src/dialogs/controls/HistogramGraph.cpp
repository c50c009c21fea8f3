/*
 * Does the arithmetic for a histogram display: vertical scale, mapping between columns and levels,
 * channel overlap and scale bar colours. The free functions keep no state. CHistogramRange carries
 * the selection from one pointer event to the next and expects levels, such as those from
 * HistogramLevelAt, not columns.
 */
#include "src/dialogs/controls/HistogramGraph.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

int HistogramDisplayMaximum(std::span<const int> bins)
{
    if (bins.empty()) return 0;
    const int maximum = *std::max_element(bins.begin(), bins.end());
    std::int64_t sum = 0;
    int used = 0;
    for (int count : bins)
        if (count != 0) {
            sum += count;
            ++used;
        }
    if (used == 0) return maximum;
    const std::int64_t mean = sum / used;
    // Bins 10, 10, 10, 10 and 1000 have a mean of 208, below 250, so the result is 832 and the
    // spike exceeds full height.
    return mean < maximum / 4 ? int(4 * mean) : maximum;
}

int HistogramColumnBin(int x, int width, int binCount)
{
    if (width <= 0 || binCount <= 0) return 0;
    // Rounding can reach binCount: column 99 of 100 with 10 bins gives 9.9, rounded to 10 and
    // capped at 9.
    return std::min(binCount - 1, int(std::lround(double(x) * binCount / width)));
}

std::optional<int> HistogramLevelAt(int x, int width, int binCount)
{
    if (width < 2 || binCount < 1) return std::nullopt;
    // The clamp handles positions outside the graph. The 64-bit product avoids overflow.
    return std::clamp(int(std::int64_t(binCount - 1) * x / (width - 1)), 0, binCount - 1);
}

std::vector<int> HistogramOverlap(std::span<const int> red, std::span<const int> green, std::span<const int> blue)
{
    const size_t size = std::min({red.size(), green.size(), blue.size()});
    std::vector<int> overlap(size);
    for (size_t i = 0; i < size; ++i) overlap[i] = std::min({red[i], green[i], blue[i]});
    return overlap;
}

std::vector<COLORREF> ScaleBarColours(COLORREF start, COLORREF end, int steps)
{
    std::vector<COLORREF> colours;
    if (steps <= 0) return colours;
    const BYTE from[3] = {GetRValue(start), GetGValue(start), GetBValue(start)};
    const BYTE to[3] = {GetRValue(end), GetGValue(end), GetBValue(end)};
    std::int64_t value[3], delta[3];
    for (int c = 0; c < 3; ++c) {
        value[c] = std::int64_t(from[c]) << 16;
        delta[c] = ((std::int64_t(to[c]) << 16) - value[c]) / steps;
    }
    for (int i = 0; i < steps; ++i) {
        // The end colour itself is not reached: 0 to 100 in 4 steps gives 0, 25, 50 and 75.
        colours.push_back(RGB(BYTE(value[0] >> 16), BYTE(value[1] >> 16), BYTE(value[2] >> 16)));
        for (int c = 0; c < 3; ++c) value[c] += delta[c];
    }
    return colours;
}

void CHistogramRange::Press(int level)
{
    m_dragging = true;
    m_dragStart = level;
}

void CHistogramRange::Move(int level)
{
    // The anchor is kept apart from m_start because the swap overwrites that. Pressing at 80 and
    // moving to 50 selects 50 to 80; moving on to 90 selects 80 to 90.
    m_start = m_dragging ? m_dragStart : level;
    m_end = level;
    if (m_start > m_end) std::swap(m_start, m_end);
}

void CHistogramRange::Release(int level)
{
    m_dragging = false;
    m_start = m_end = level;
}
