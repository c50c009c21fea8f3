/*
 * Sizes the storage of effect planes and spreads work on their rows over TBB threads. Work for
 * different rows may run at once and in any order.
 */
#include "platform/raster/layereffects/EffectPlane.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

CEffectPlane::CEffectPlane(const CRect& area, float fill)
    : rect(area), values(area.IsRectEmpty() ? 0 : size_t(area.Width()) * size_t(area.Height()), fill)
{
}

CEffectPlane CEffectPlane::Uncleared(const CRect& area)
{
    CEffectPlane plane;
    plane.rect = area;
    // The vector's allocator makes this resize leave the floats unset; an empty area gets none.
    plane.values.resize(area.IsRectEmpty() ? 0 : size_t(area.Width()) * size_t(area.Height()));
    return plane;
}

void ForEachPlaneRow(int top, int bottom, void (*work)(void* context, int y), void* context)
{
    if (bottom <= top) return;
    tbb::this_task_arena::isolate([&] {
        tbb::parallel_for(tbb::blocked_range<int>(top, bottom, 8), [&](const tbb::blocked_range<int>& rows) {
            for (int y = rows.begin(); y < rows.end(); ++y) work(context, y);
        });
    });
}
