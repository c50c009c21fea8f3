#pragma once
// From the best pairs to a matte: each unknown pixel takes a foreground and a background colour,
// an alpha and a confidence from its cheapest pair (a hinted pixel its same-kind pair when that
// is cheaper); a second pass smooths them over an 11 by 11 window, weighting neighbours by
// distance, confidence and alpha difference, and estimates alpha again from the smoothed colours.
#include "src/smartselect/MattingPairs.h"

#include <vector>

struct MatteEstimate {
    MattingColour foreground, background; // 0 to 255
    float alpha = 0, confidence = 0, spread = 0;
};

// The results per unknown pixel: colours 0 to 1.
struct MatteResult {
    std::vector<MattingColour> foreground, background;
    std::vector<float> alpha, confidence;
};

// How well F, B and alpha explain a colour.
double MatteConfidence(float residual);

std::vector<MatteEstimate> EstimateFromPairs(const MattingContext& context, const MattingPairSearch& pairs);
MatteResult SmoothEstimates(const MattingContext& context, const std::vector<MatteEstimate>& estimates);
