#pragma once
// The parameters part of the way from one filter's start to its end values: each whole-number
// and real field percent % of the way (whole numbers rounded), every other field (flags,
// colours, texts) as the start has it. Two objects of different kinds give the start's copy.
#include <memory>

class CFilterParams;

std::unique_ptr<CFilterParams> TweenParams(const CFilterParams& start, const CFilterParams& end, double percent);
