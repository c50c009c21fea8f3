// Contour tracing: the boundary of the pixels marked 127 around a start pixel, as the corner
// points of a polygon.
#include "src/util/region/Region.h"

#include "platform/common/Assert.h"
#include "platform/win/Debug.h"
#include "src/util/region/MaskPixels.h"

namespace {
constexpr unsigned kMarked = 127;
// Directions run clockwise on screen from 0, up, to 7, up and left; adding 4 turns back, adding 6
// makes a quarter turn anticlockwise.
constexpr int kStepX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kStepY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

// The corner points added where the contour turns from direction i to direction o; a turn
// that cannot happen has no points and the line it is reported under.
struct Turn {
    int count;
    int dx[2];
    int dy[2];
    int line = 0;
};
// clang-format off
constexpr Turn kTurns[8][8] = {
    {{0,{},{},161}, {1,{0},{0}}, {1,{0},{0}}, {1,{0},{-1}}, {2,{0,1},{0,0}}, {0,{},{},182}, {1,{0},{0}}, {1,{0},{0}}},
    {{1,{0},{0}}, {0,{},{},203}, {1,{0},{0}}, {1,{0},{-1}}, {1,{1},{-2}}, {2,{0,1},{-1,0}}, {0,{},{},224}, {1,{-1},{0}}},
    {{1,{-1},{-1}}, {1,{1},{0}}, {0,{},{},245}, {1,{1},{0}}, {1,{1},{0}}, {1,{2},{0}}, {2,{1,1},{0,1}}, {0,{},{},266}},
    {{0,{},{},275}, {1,{0},{-1}}, {1,{0},{0}}, {0,{},{},287}, {1,{1},{0}}, {1,{1},{0}}, {1,{2},{1}}, {2,{1,0},{0,1}}},
    {{2,{1,0},{1,1}}, {0,{},{},318}, {1,{1},{-1}}, {1,{1},{0}}, {0,{},{},330}, {1,{1},{1}}, {1,{1},{1}}, {1,{1},{2}}},
    {{1,{-1},{2}}, {2,{0,-1},{1,0}}, {0,{},{},360}, {1,{1},{0}}, {1,{1},{0}}, {0,{},{},372}, {1,{1},{1}}, {1,{0},{1}}},
    {{1,{0},{1}}, {1,{-1},{1}}, {2,{0,0},{1,0}}, {0,{},{},402}, {1,{1},{1}}, {1,{0},{1}}, {0,{},{},414}, {1,{0},{1}}},
    {{1,{0},{1}}, {1,{-1},{0}}, {1,{-1},{0}}, {2,{-1,0},{0,-1}}, {0,{},{},444}, {1,{0},{1}}, {1,{0},{1}}, {0,{},{},456}},
};
// clang-format on

struct VirUVBitmapTracer {
    // TraceContour sets both fields before it reads them, so this default plays no part in a
    // trace.
    unsigned outside = 255;
    CRect rect;
};

void AddContourCorners(const VirUVBitmapTracer&, std::vector<CPoint>& list, CPoint p, int incoming, int outgoing)
{
    // -1, firstMarked's answer when no neighbour is marked, must not index the table.
    if (incoming < 0 || incoming > 7 || outgoing < 0 || outgoing > 7) return;
    const Turn& turn = kTurns[incoming][outgoing];
    if (turn.count == 0) {
        if (OCAssertFailed("Verify failed", "VirUV", "VirUVBitmapTracer", turn.line)) DebugBreakIfAttached();
        return;
    }
    for (int k = 0; k < turn.count; ++k) list.push_back({p.x + turn.dx[k], p.y + turn.dy[k]});
}

// Walks from marked pixel to marked pixel and appends corners at each change of direction. For
// marked pixels (0, 0) and (1, 0) traced from (0, 0), it goes right, turns back at (1, 0) adding
// (2, 0) and (2, 1), then closes at the start with (0, 1) and (0, 0).
void TraceContour(VirUVBitmapTracer& state, const Kernel::CBaseBitmap& bitmap, unsigned outside, CPoint s,
                  std::vector<CPoint>& list)
{
    state.outside = outside;
    state.rect = bitmap.GetBounds();
    const auto value = [&](CPoint p) {
        return state.rect.PtInRect(p) ? ReadMaskSample(bitmap, p.x, p.y) : state.outside;
    };
    const auto step = [](CPoint p, int d) { return CPoint(p.x + kStepX[d], p.y + kStepY[d]); };
    const auto firstMarked = [&](CPoint c, int from) {
        for (int k = 0; k < 8; ++k)
            if (value(step(c, (from + k) % 8)) == kMarked) return (from + k) % 8;
        return -1;
    };
    const int d0 = firstMarked(s, 6);
    // A pixel with no marked neighbour has no walk; its own four corners are the contour.
    if (d0 < 0) {
        list.insert(list.end(), {s, {s.x + 1, s.y}, {s.x + 1, s.y + 1}, {s.x, s.y + 1}});
        return;
    }
    CPoint c = step(s, d0);
    int previous = d0;
    int d = (d0 + 6) % 8;
    // A contour visits each boundary pixel from at most eight sides.
    const std::int64_t limit = 8 * std::int64_t(state.rect.Width()) * state.rect.Height() + 8;
    for (std::int64_t steps = 0; steps < limit; ++steps) {
        const int direction = firstMarked(c, d);
        if (direction != previous) AddContourCorners(state, list, c, previous, direction);
        previous = direction;
        c = step(c, direction);
        if (c == s) break;
        // Searching from a quarter turn anticlockwise keeps the unmarked side on the left. The
        // pixel just left lies at direction + 4, so it is found before direction + 5 is tried;
        // that is why those turns have no points in the table.
        d = (direction + 6) % 8;
    }
    // The loop stops on reaching s, before the turn there is added; the way out of it is the first
    // step, d0.
    if (previous != d0) AddContourCorners(state, list, s, previous, d0);
}
} // namespace

// Appends to corners without clearing it, and adds nothing when there is no mask. start has to be
// a marked pixel, as the walk relies on finding the pixel it came from.
void CRegion::TraceOutline(CPoint start, std::vector<CPoint>& corners) const
{
    if (!m_mask) return;
    VirUVBitmapTracer state;
    TraceContour(state, *m_mask, m_defaultValue, start, corners);
}
