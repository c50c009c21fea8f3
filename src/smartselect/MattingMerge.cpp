/*
 * Joins a freshly computed matte with an earlier one, so that the returned trimap and the
 * rewritten result describe both. The trimaps are laid over each other first; then each unknown
 * pixel of the merged trimap takes its values from the new result, the old result or its own
 * colour. Three raster numberings must agree with their vectors: that of the work trimap, of the
 * previous trimap and of the merged one.
 */
#include "src/smartselect/MattingMerge.h"

#include "src/smartselect/IndexGrid.h"
#include "src/smartselect/RunGrid.h"

#include <cstdint>

std::unique_ptr<Trimap> MergeWithPreviousMatte(const MattingPixels& pixels, const PreviousMatte& previous,
                                               const Trimap& work, MatteResult* result)
{
    auto merged = std::make_unique<Trimap>(previous.trimap);
    merged->CopyLabel(previous.marks, TrimapForeground, nullptr);
    merged->CopyLabel(previous.marks, TrimapBackground, nullptr);
    // Copied last, so that pixels just computed stay unknown even where a mark covers them.
    merged->CopyLabel(work, TrimapUnknown, nullptr);

    IndexGrid fresh(CRect(0, 0, work.GetWidth(), work.GetHeight()));
    fresh.NumberUnknownCells(work);
    RunGrid<std::int32_t> earlier(previous.trimap, -1);
    std::int32_t next = 0;
    earlier.ForEachRun([&](int, const RunGrid<std::int32_t>::Run& run, std::int32_t* values) {
        for (std::int32_t i = 0; i < run.length; ++i) values[i] = next++;
    });
    const MatteResult& old = previous.result;
    // An index the earlier vectors do not hold counts as none.
    const auto earlierIndex = [&](int x, int y) {
        const std::int32_t p = earlier.Get(x, y);
        return p >= 0 && std::size_t(p) < old.alpha.size() && std::size_t(p) < old.foreground.size() &&
                       std::size_t(p) < old.background.size()
                   ? p
                   : -1;
    };

    // Values are appended in the merged trimap's raster order, which makes their positions its
    // unknown indices. The incoming result is read until the loop ends and replaced only then;
    // confidence is not carried over and ends up empty.
    MatteResult joined;
    const auto add = [&](const MattingColour& f, const MattingColour& b, float alpha) {
        joined.foreground.push_back(f);
        joined.background.push_back(b);
        joined.alpha.push_back(alpha);
    };
    const auto own = [&](int x, int y) {
        const MattingColour c = pixels.Read(x, y);
        return MattingColour{c.c0 / 255.0f, c.c1 / 255.0f, c.c2 / 255.0f};
    };
    for (int y = 0, x = 0, end = 0; merged->NextUnknownRun(&y, &x, &end); x = end)
        for (int px = x; px < end; ++px) {
            const std::int32_t u = fresh.Get(px, y), p = earlierIndex(px, y);
            if (u < 0) {
                if (p >= 0)
                    add(old.foreground[std::size_t(p)], old.background[std::size_t(p)], old.alpha[std::size_t(p)]);
                else
                    add(own(px, y), own(px, y), previous.trimap.GetLabel(px, y) == TrimapForeground ? 1.0f : 0.0f);
                continue;
            }
            const float now = result->alpha[std::size_t(u)];
            const float before = p >= 0 ? old.alpha[std::size_t(p)]
                                        : previous.trimap.GetLabel(px, y) == TrimapForeground ? 1.0f : 0.0f;
            // Mode 1 keeps the larger alpha and mode 2 the smaller: with 0.3 now and 0.7 before
            // they give 0.7 and 0.3. On a tie mode 1 keeps the earlier colours and mode 2 takes
            // the new ones; other modes take the new values.
            const bool keep = (previous.combineMode == 1 && now <= before) || (previous.combineMode == 2 && now > before);
            if (!keep) {
                add(result->foreground[std::size_t(u)], result->background[std::size_t(u)], now);
            } else if (p >= 0) {
                add(old.foreground[std::size_t(p)], old.background[std::size_t(p)], before);
            } else {
                add(own(px, y), own(px, y), before);
            }
        }
    *result = std::move(joined);
    return merged;
}
