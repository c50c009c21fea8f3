#include "platform/geom2d/O2DFloodFill.h"

namespace {
std::uint64_t PixelIndex(const CRect& r, LONG x, LONG y)
{
    return std::uint64_t(y - r.top) * std::uint64_t(r.Width()) + std::uint64_t(x - r.left);
}
} // namespace

O2DFloodFill::State O2DFloodFill::GetState(LONG x, LONG y) const
{
    const std::uint64_t bit = PixelIndex(m_rect, x, y) * 2;
    return State((m_states[bit / 64] >> (bit % 64)) & 3);
}

void O2DFloodFill::SetState(LONG x, LONG y, State s)
{
    const std::uint64_t bit = PixelIndex(m_rect, x, y) * 2;
    std::uint64_t& word = m_states[bit / 64];
    word = (word & ~(std::uint64_t(3) << (bit % 64))) | (std::uint64_t(s) << (bit % 64));
}

bool O2DFloodFill::Accepts(LONG x, LONG y)
{
    const State state = GetState(x, y);
    if (state != Unknown) return state == Accepted;
    const bool ok = IsFillable(x, y);
    SetState(x, y, ok ? Accepted : Rejected);
    return ok;
}

std::int64_t O2DFloodFill::DoFill(LONG x, LONG y)
{
    if (m_rect.IsRectEmpty() || !m_rect.PtInRect({x, y})) return 0;
    const std::uint64_t pixels = std::uint64_t(m_rect.Width()) * std::uint64_t(m_rect.Height());
    m_states.assign((pixels * 2 + 63) / 64, 0);
    m_stack.clear();
    std::int64_t filled = 0;
    if (!Accepts(x, y)) return 0;
    m_stack.push_back({x, y});
    while (!m_stack.empty()) {
        const Seed seed = m_stack.back();
        m_stack.pop_back();
        if (GetState(seed.x, seed.y) == Filled) continue;
        // The seeds on the stack were accepted when pushed; widen to the whole run.
        LONG left = seed.x;
        while (left > m_rect.left && Accepts(left - 1, seed.y)) --left;
        LONG right = seed.x;
        while (right + 1 < m_rect.right && Accepts(right + 1, seed.y)) ++right;
        for (LONG i = left; i <= right; ++i) {
            SetState(i, seed.y, Filled);
            FillPixel(i, seed.y);
        }
        filled += right - left + 1;
        if (seed.y > m_rect.top) PushRunsOfRow(seed.y - 1, left, right);
        if (seed.y + 1 < m_rect.bottom) PushRunsOfRow(seed.y + 1, left, right);
    }
    m_states = {};
    return filled;
}

// Pushes one seed for each run of acceptable pixels of row y between left and right.
void O2DFloodFill::PushRunsOfRow(LONG y, LONG left, LONG right)
{
    bool inRun = false;
    for (LONG x = left; x <= right; ++x) {
        const bool ok = Accepts(x, y);
        if (ok && !inRun) m_stack.push_back({x, y});
        inRun = ok;
    }
}
