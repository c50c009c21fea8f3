#pragma once
// Joins a new matte with the one before it. The joined matte's cells are the earlier matte's,
// less the cells the user marked known, plus the new run's unknown cells. A cell the new run
// solved takes the new entry unless the combine mode keeps the earlier alpha (1 keeps the
// larger, 2 the smaller, 0 always takes the new); an earlier cell the run did not solve keeps
// its entry. Where the earlier alpha wins on a cell that was not matted before, it is 1 or 0 by
// the earlier trimap's label and both colours are the pixel's own.
#include "src/smartselect/MattingEstimate.h"
#include "src/smartselect/MattingPixels.h"
#include "src/smartselect/Trimap.h"

#include <memory>

struct PreviousMatte {
    const Trimap& trimap;      // its label-0 cells, in raster order, index the result's entries
    const MatteResult& result; // colours 0 to 1
    const Trimap& marks;       // labels 1 and 2: what the user marked known
    int combineMode;
};

// Returns the joined matte's trimap and replaces *result (the new run's, in the order of the
// label-0 cells of work) by the joined entries.
std::unique_ptr<Trimap> MergeWithPreviousMatte(const MattingPixels& pixels, const PreviousMatte& previous,
                                               const Trimap& work, MatteResult* result);
