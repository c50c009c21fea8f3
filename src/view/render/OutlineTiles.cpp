/*
 * Finds which tiles of a view the selection's dashes touch. Each edge point of the region becomes
 * a block of view pixels, the block marks the tiles it overlaps in a row-by-row grid, and
 * neighbouring marked tiles in a row are joined into one rectangle.
 */
#include "src/view/render/OutlineTiles.h"

#include "platform/geom2d/O2DTransform.h"
#include "src/util/region/Region.h"

#include <algorithm>
#include <cmath>

std::vector<CRect> OutlineTiles(CRegion& region, const O2DLtBase& docToView, const CRect& client, int tile)
{
    std::vector<CRect> rects;
    if (region.IsEmpty() || client.IsRectEmpty() || tile < 1) return rects;
    const LONG columns = (client.Width() + tile - 1) / tile, rows = (client.Height() + tile - 1) / tile;
    std::vector<bool> marked(size_t(columns) * size_t(rows), false);
    // The dashes' pixel blocks, placed as CRegion::DrawMarchingAnts places them.
    const double sx = docToView.GetM11(), sy = docToView.GetM22();
    // The move is rounded once, before it is added to each scaled point; another rounding would
    // shift the blocks off the drawn dashes.
    const LONG tx = LONG(std::round(docToView.GetM13())), ty = LONG(std::round(docToView.GetM23()));
    // A zoomed-out point still covers one pixel: a scale of 0.25 rounds to 0 and is raised to 1.
    const LONG w = std::max(LONG{1}, LONG(std::round(sx))), h = std::max(LONG{1}, LONG(std::round(sy)));
    const auto mark = [&](const CPoint& p) {
        const LONG x = LONG(std::round(p.x * sx + tx)) - client.left, y = LONG(std::round(p.y * sy + ty)) - client.top;
        // With 16-pixel tiles, x = 15 and w = 3 cover pixels 15 to 17, so left is 0 and right is
        // 17 / 16 = 1.
        const LONG left = std::max(LONG{0}, x) / tile, right = std::min(columns * tile - 1, x + w - 1) / tile;
        const LONG top = std::max(LONG{0}, y) / tile, bottom = std::min(rows * tile - 1, y + h - 1) / tile;
        // Division truncates towards zero, so a block wholly left of or above the client could
        // otherwise pass for tile 0: x = -5 with w = 1 gives -5 / 16 = 0.
        if (x + w <= 0 || y + h <= 0 || left > right || top > bottom) return;
        for (LONG r = top; r <= bottom; ++r)
            for (LONG c = left; c <= right; ++c) marked[size_t(r) * size_t(columns) + size_t(c)] = true;
    };
    // Brings the edge lists up to date before they are read below.
    region.UpdateEdges();
    for (const CPoint& p : region.GetRowEdges()) mark(p);
    for (const CPoint& p : region.GetColumnEdges()) mark(p);
    for (LONG r = 0; r < rows; ++r)
        for (LONG c = 0; c < columns;) {
            if (!marked[size_t(r) * size_t(columns) + size_t(c)]) {
                ++c;
                continue;
            }
            const LONG first = c;
            while (c < columns && marked[size_t(r) * size_t(columns) + size_t(c)]) ++c;
            CRect run(client.left + first * tile, client.top + r * tile, client.left + c * tile, client.top + (r + 1) * tile);
            run.InflateRect(1, 1);
            rects.push_back(run);
        }
    return rects;
}
