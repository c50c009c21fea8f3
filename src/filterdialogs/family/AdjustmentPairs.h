#pragma once
// A slider-and-edit pair of an adjustment dialog bound to one whole-number field of its
// parameters, with the range the pair keeps the value in.
#include "platform/win/WinTypes.h"

#include <span>

class CFilterParams;

struct AdjustmentPair {
    UINT editId = 0;
    UINT sliderId = 0;
    const char* label = "";
    int low = 0;
    int high = 0;
    int& (*field)(CFilterParams&) = nullptr;
};

// Clamps a typed or slid value to the pair's range and stores it; answers the value stored.
int StorePairValue(const AdjustmentPair& pair, CFilterParams& params, int value);
// The pair with the edit or slider id, or null.
const AdjustmentPair* FindPair(std::span<const AdjustmentPair> pairs, UINT id);
