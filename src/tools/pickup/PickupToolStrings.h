#pragma once
// String-table ids of the colour pickup tool and its option bar.
#include "platform/common/ResString.h"

namespace PickupToolStrings {
constexpr UINT PointSample = 853;
constexpr UINT Average3 = 854;
constexpr UINT Average5 = 855;
// The registry value of the sample size (the section is a text of the settings' module).
constexpr UINT SampleSizeValue = 857;
constexpr UINT SampleSizeLabel = 1448;
constexpr UINT SampleSizeCombo = 2662;
constexpr UINT NoOptionsLabel = 1138;

const OCResourceModule* Module();
} // namespace PickupToolStrings
