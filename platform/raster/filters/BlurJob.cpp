/*
 * Runs an index range as one or two blocking parallel loops, so progress is reported only while no
 * piece is running.
 */
#include "platform/raster/filters/BlurJob.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

bool RunBlurParts(int count, const std::function<void(int begin, int end)>& work, CEffectFilterProgress* progress,
                  int from, int to)
{
    const int parts = progress ? 2 : 1;
    for (int part = 0; part < parts; ++part) {
        // Multiplied in 64 bits against overflow; a count of 5 splits into [0, 2) and [2, 5).
        const int begin = int(std::int64_t(count) * part / parts);
        const int end = int(std::int64_t(count) * (part + 1) / parts);
        tbb::parallel_for(tbb::blocked_range<int>(begin, end, 1),
                          [&](const tbb::blocked_range<int>& range) { work(range.begin(), range.end()); });
        // A stop requested after the last part also returns false, although all the work is done.
        if (progress && !progress->SetProgress(from + (to - from) * (part + 1) / parts)) return false;
    }
    return true;
}
