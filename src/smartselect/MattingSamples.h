#pragma once
// The samples border matting draws its colours from, and the nearest of them to each unknown
// pixel. Samples are the known pixels right beside a boundary between labels of the sampling
// trimap (the hints plus the sample region's unknown cells); a sample is foreground where the
// work trimap says 1 and background otherwise. Each list is sorted by its second colour
// component, so that near indices hold similar colours. The nearest sample of a list is found
// along the picture: a step costs √(0.1 × squared colour difference + its squared length), in
// one forward and one backward sweep over cells of the distance grid factor.
#include "src/smartselect/MattingPixels.h"
#include "src/smartselect/RunGrid.h"
#include "src/smartselect/Trimap.h"

#include <memory>
#include <vector>

struct MattingSampleLists {
    std::vector<MattingSample> foreground, background;
    // Over the boundary: each sample's index in its own list.
    std::unique_ptr<RunGrid<std::int64_t>> index;
};

// The samples of the sampling trimap's boundary, sorted, with their index grid.
MattingSampleLists CollectSamples(const MattingPixels& pixels, const Trimap& sampling, const Trimap& work);
// Writes the nearest sample of the sorted list and its distance into the grid at every label-0
// cell of the work trimap that the grid covers.
void PropagateNearestSamples(const MattingPixels& pixels, const std::vector<MattingSample>& samples,
                             const Trimap& work, RunGrid<NearestSample>& nearest);
