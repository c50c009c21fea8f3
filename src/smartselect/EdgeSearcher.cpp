#include "src/smartselect/EdgeSearcher.h"

#include "platform/kernel/BaseBitmap.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// Step costs: 10 straight, 14 diagonal (times the cost of the pixel stepped onto).
constexpr std::uint32_t kStraightStep = 10;
constexpr std::uint32_t kDiagonalStep = 14;
// The cost of a pixel without an edge, and of one on the strongest edge of the window.
constexpr std::uint32_t kFlatCost = 64;
constexpr std::uint32_t kEdgeCost = 1;
// The edge strength (a share of the window's strongest) from which a pixel counts as edge:
// half at level 0, nothing at level 15.
constexpr double kThresholdAtLevelZero = 0.5;

int EsIntensity(const Kernel::CBaseBitmap& bitmap, int x, int y)
{
    const Kernel::PixelLayout layout = bitmap.GetLayout();
    const BYTE* pixel = bitmap.GetBits(CPoint(x, y));
    const int colours = std::clamp(layout.ColourChannels(), 1, 3);
    int sum = 0;
    for (int c = 0; c < colours; ++c)
        sum += layout.bitsPerChannel == 16 ? reinterpret_cast<const std::uint16_t*>(pixel)[c] >> 8 : pixel[c];
    return sum / colours;
}

} // namespace

CFibEdgeSearcher::CFibEdgeSearcher(const Kernel::CBaseBitmap* source) : m_source(source) {}

void CFibEdgeSearcher::SetLevel(int level)
{
    m_level = std::clamp(level, 0, kMaxLevel);
    if (m_hasSeed) SetSeedPoint(m_seed);
}

void CFibEdgeSearcher::SetSeedPoint(CPoint seed)
{
    if (!m_source || m_source->Width() <= 0 || m_source->Height() <= 0) return;
    const CRect bounds(0, 0, m_source->Width(), m_source->Height());
    const CSize size(std::max<LONG>(1, m_windowSize.cx), std::max<LONG>(1, m_windowSize.cy));
    // A seed outside the bitmap is first brought onto its nearest pixel.
    const CPoint centre(std::clamp(seed.x, bounds.left, bounds.right - 1), std::clamp(seed.y, bounds.top, bounds.bottom - 1));
    CRect window(CPoint(centre.x - size.cx / 2, centre.y - size.cy / 2), size);
    window.IntersectRect(window, bounds);
    m_window = window;
    m_seed = CPoint(std::clamp(seed.x, window.left, window.right - 1), std::clamp(seed.y, window.top, window.bottom - 1));
    m_hasSeed = true;
    BuildCostMap();
    m_searched = false;
}

void CFibEdgeSearcher::BuildCostMap()
{
    const int w = m_window.Width(), h = m_window.Height();
    const Kernel::CBaseBitmap& bitmap = *m_source;
    const int bw = bitmap.Width(), bh = bitmap.Height();
    // Intensities of the window and a one-pixel border (edge pixels repeated at the bitmap's edge).
    const int gw = w + 2, gh = h + 2;
    std::vector<int> grey(size_t(gw) * size_t(gh));
    for (int y = 0; y < gh; ++y) {
        const int sy = std::clamp(int(m_window.top) + y - 1, 0, bh - 1);
        for (int x = 0; x < gw; ++x)
            grey[size_t(y) * size_t(gw) + size_t(x)] = EsIntensity(bitmap, std::clamp(int(m_window.left) + x - 1, 0, bw - 1), sy);
    }
    m_strength.assign(size_t(w) * size_t(h), 0);
    std::uint16_t strongest = 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto g = [&](int dx, int dy) { return grey[size_t(y + 1 + dy) * size_t(gw) + size_t(x + 1 + dx)]; };
            const int gx = g(1, -1) + 2 * g(1, 0) + g(1, 1) - g(-1, -1) - 2 * g(-1, 0) - g(-1, 1);
            const int gy = g(-1, 1) + 2 * g(0, 1) + g(1, 1) - g(-1, -1) - 2 * g(0, -1) - g(1, -1);
            const auto magnitude = std::uint16_t(std::lround(std::sqrt(double(gx) * gx + double(gy) * gy)));
            m_strength[size_t(y) * size_t(w) + size_t(x)] = magnitude;
            strongest = std::max(strongest, magnitude);
        }
    const double threshold = kThresholdAtLevelZero * (kMaxLevel - m_level) / kMaxLevel;
    m_cost.resize(m_strength.size());
    for (size_t i = 0; i < m_strength.size(); ++i) {
        const double share = double(m_strength[i]) / strongest;
        const double edge = threshold >= 1 ? 0 : std::clamp((share - threshold) / (1 - threshold), 0.0, 1.0);
        m_cost[i] = std::uint32_t(std::lround(kFlatCost - (kFlatCost - kEdgeCost) * edge));
    }
}

void CFibEdgeSearcher::StartSearch()
{
    const size_t n = size_t(m_window.Width()) * size_t(m_window.Height());
    m_distance.assign(n, std::numeric_limits<std::uint32_t>::max());
    m_from.assign(n, -1);
    m_settled.assign(n, false);
    m_open.clear();
    const int start = Index(m_seed);
    m_distance[size_t(start)] = 0;
    m_open.emplace_back(0, start);
    m_searched = true;
}

void CFibEdgeSearcher::ExpandUntil(int index)
{
    const int w = m_window.Width(), h = m_window.Height();
    constexpr int kDx[] = {1, -1, 0, 0, 1, 1, -1, -1};
    constexpr int kDy[] = {0, 0, 1, -1, 1, -1, 1, -1};
    const std::greater<> later;
    while (!m_settled[size_t(index)] && !m_open.empty()) {
        std::pop_heap(m_open.begin(), m_open.end(), later);
        const auto [d, at] = m_open.back();
        m_open.pop_back();
        if (m_settled[size_t(at)] || d != m_distance[size_t(at)]) continue;
        m_settled[size_t(at)] = true;
        const int x = at % w, y = at / w;
        for (int k = 0; k < 8; ++k) {
            const int nx = x + kDx[k], ny = y + kDy[k];
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const std::int32_t next = ny * w + nx;
            const std::uint32_t step = (k < 4 ? kStraightStep : kDiagonalStep) * m_cost[size_t(next)];
            if (!m_settled[size_t(next)] && d + step < m_distance[size_t(next)]) {
                m_distance[size_t(next)] = d + step;
                m_from[size_t(next)] = at;
                m_open.emplace_back(d + step, next);
                std::push_heap(m_open.begin(), m_open.end(), later);
            }
        }
    }
}

int CFibEdgeSearcher::FindPath(CPoint target, std::vector<CPoint>& path)
{
    path.clear();
    if (!m_hasSeed || !m_window.PtInRect(target)) return -1;
    if (!m_searched) StartSearch();
    ExpandUntil(Index(target));
    const int w = m_window.Width();
    std::vector<CPoint> reversed;
    int at = Index(target);
    const int start = Index(m_seed);
    for (int steps = 0; at != start && at >= 0 && steps < kMaxWalkBack; ++steps) {
        reversed.emplace_back(m_window.left + at % w, m_window.top + at / w);
        at = m_from[size_t(at)];
    }
    if (at != start) {
        path = {m_seed, target};
        return int(path.size());
    }
    path.push_back(m_seed);
    path.insert(path.end(), reversed.rbegin(), reversed.rend());
    return int(path.size());
}
