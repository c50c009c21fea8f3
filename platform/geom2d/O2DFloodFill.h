#pragma once
// Contiguous fill through virtual calls: from a seed, visits every 4-connected pixel of the fill
// rectangle that the subclass's test accepts and hands each one, exactly once, to the
// subclass's set. The test is asked at most once per pixel and need not look at what has been
// set. Coordinates are 32-bit. Fills over pixels of a known type use O2DScanlineFill directly.
#include "platform/win/Geometry.h"

#include <cstdint>
#include <vector>

class O2DFloodFill {
public:
    virtual ~O2DFloodFill() = default;

    // The pixels the fill may reach (half-open, as every rectangle here).
    void SetRect(const CRect& r) { m_rect = r; }
    const CRect& GetRect() const { return m_rect; }

    // Fills from the seed; answers the number of pixels set (0 when the seed lies outside the
    // rectangle or fails the test).
    std::int64_t DoFill(LONG x, LONG y);

protected:
    virtual bool IsFillable(LONG x, LONG y) = 0;
    virtual void FillPixel(LONG x, LONG y) = 0;

private:
    enum State : std::uint8_t { Unknown = 0, Accepted = 1, Rejected = 2, Filled = 3 };
    State GetState(LONG x, LONG y) const;
    void SetState(LONG x, LONG y, State s);
    // True for a pixel not yet filled that passes the test; each pixel is tested once.
    bool Accepts(LONG x, LONG y);

    class CRows; // the rows as O2DScanlineFill sees them

    CRect m_rect;
    std::vector<std::uint64_t> m_states; // two bits per pixel of the rectangle
};
