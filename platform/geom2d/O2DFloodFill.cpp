/*
 * Runs a fill by giving the scanline fill a row adapter that passes its tests and writes on to the
 * subclass's virtual methods. Two bits per pixel remember the answers, so repeated questions do
 * not reach the subclass. This grid is sized from the rectangle when a fill starts and released
 * when it ends, so the rectangle must not change in between.
 */
#include "platform/geom2d/O2DFloodFill.h"

#include "platform/geom2d/O2DScanlineFill.h"

namespace {
std::uint64_t PixelIndex(const CRect& r, LONG x, LONG y)
{
    return std::uint64_t(y - r.top) * std::uint64_t(r.Width()) + std::uint64_t(x - r.left);
}
} // namespace

class O2DFloodFill::CRows {
public:
    explicit CRows(O2DFloodFill& fill) : m_fill(fill) {}

    class CRow {
    public:
        CRow(O2DFloodFill& fill, LONG y) : m_fill(fill), m_y(y) {}
        bool IsOpen(LONG x) const { return m_fill.Accepts(x, m_y); }
        // Both ends are included. Marking the pixel as filled makes later tests of it fail.
        void Fill(LONG left, LONG right)
        {
            for (LONG x = left; x <= right; ++x) {
                m_fill.SetState(x, m_y, Filled);
                m_fill.FillPixel(x, m_y);
            }
        }

    private:
        O2DFloodFill& m_fill;
        LONG m_y;
    };
    CRow Row(LONG y) { return CRow(m_fill, y); }

private:
    O2DFloodFill& m_fill;
};

O2DFloodFill::State O2DFloodFill::GetState(LONG x, LONG y) const
{
    // Pixel 35 starts at bit 70: word 1, shift 6. An entry does not straddle two words, since 64
    // is even.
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
    // Rounds up to whole words, so 100 pixels take 4; zero bits mean Unknown.
    m_states.assign((pixels * 2 + 63) / 64, 0);
    CRows rows(*this);
    const std::int64_t filled = O2DScanlineFill(m_rect, CPoint(x, y), rows);
    m_states = {};
    return filled;
}
