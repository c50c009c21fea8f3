#pragma once
// What the Histogram tab counts: the composite of the visible layers or the current layer,
// inside the selection's bounds when there is a selection, with the pixels outside the
// selection left transparent (so that counting skips them).
#include "src/panels/histogram/HistogramStatistics.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <array>

class CTavrinDoc;

// The counting step of a source: 1 below 500000 pixels, else the smallest step from 2 on for
// which (height / step) x (width / step) stays below 500000.
int HistogramSamplingStep(CSize size);

// The source rectangle of the document: the selection's bounds, or the canvas.
CRect HistogramSourceRect(const CTavrinDoc& document);

// The source bitmap, or null when it cannot be made.
Kernel::CPtr<LockedBitmap> BuildHistogramSource(CTavrinDoc& document, bool wholeImage);

// What a count of the document's source asks for: the channel of the tab for the colour
// mode, counted every step-th pixel, and whether the red, green and blue counts of every
// pixel are wanted too.
struct HistogramCountRequest {
    int colourMode = 0;
    int channel = 0;
    int step = 1;
    bool colours = false;
};
struct HistogramCounts {
    CHistogramStatistics::Bins bins{};
    std::array<CHistogramStatistics::Bins, 3> colours{}; // red, green, blue
};
// Counts the document's source. At step 1, exactly as CountHistogram counts a source built
// whole, rendering it a band of rows at a time so that no bitmap of the whole source is made.
// At a larger step, every pixel of the source drawn reduced by the step, which costs a
// fraction of the whole. False when the source cannot be made.
bool CountHistogramSource(CTavrinDoc& document, bool wholeImage, const HistogramCountRequest& request,
                          HistogramCounts& counts);

// Counts every step-th pixel of the source in both directions (whole steps only, so at most
// (width / step) x (height / step) pixels) into the bins of a channel of the tab for the
// document's colour mode; false when the bitmap lacks the channel.
bool CountHistogram(LockedBitmap& source, int colourMode, int channel, int step, CHistogramStatistics::Bins& bins);
