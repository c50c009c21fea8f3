#pragma once
// The batch dialog's rules for the size it hands over, apart from its window: which size
// values OK refuses (the message, its range and the field to correct), how inches and
// centimetres become pixels, the labels of the size fields, the percent rule and the
// resampling methods the dialog offers.
#include "platform/win/WinTypes.h"
#include "src/dialogs/batch/BatchDlgStrings.h"

#include <array>
#include <optional>
#include <string>

struct BatchSettings;

namespace BatchSizeRules {

// The fields a refused value sends the focus to.
enum class Field { Width, Height, Resolution };

constexpr UINT kNumberRangeMessage = BatchDlgStrings::IDS_NUMBER_RANGE;
constexpr UINT kNumberPrompt = BatchDlgStrings::IDS_NUMBER_PROMPT;
constexpr UINT kWidthLabel = BatchDlgStrings::IDS_WIDTH, kHeightLabel = BatchDlgStrings::IDS_HEIGHT;
constexpr UINT kMaxWidthLabel = BatchDlgStrings::IDS_MAX_WIDTH, kMaxHeightLabel = BatchDlgStrings::IDS_MAX_HEIGHT;
constexpr int kMaxSide = 30000;
constexpr int kMaxResolution = 5000;

constexpr int kPixels = 7, kInches = 1, kCentimetres = 0, kPercent = 10;
// The units the dialog offers, in its order.
constexpr std::array<int, 4> kUnits = {kPixels, kInches, kCentimetres, kPercent};

struct Refusal {
    UINT message;
    int low = 0, high = 0; // the range the message names
    Field focus;
    bool exclamation = false;
};

// Why OK keeps the dialog open for the settings' size, or nothing; sizes are checked only
// when the settings resize.
std::optional<Refusal> CheckSize(const BatchSettings& settings);
// Inches and centimetres become pixels at the resolution; then width and height are rounded
// to whole numbers, halves up.
void ToPixels(BatchSettings& settings);

// The labels of the width and height fields: the maxima while proportions are kept in a unit
// other than percent.
std::array<UINT, 2> SizeLabels(bool keepProportions, int unit);
// Choosing percent with proportions kept makes both sides one percentage: the width's when it
// is given, else the height's.
void MatchPercentSides(double& width, double& height);

// The resampling methods in the dialog's order, and the entry showing a method; a method not
// offered becomes bilinear (2).
constexpr std::array<int, 4> kResampleMethods = {0, 2, 3, 4};
int ResampleEntry(int& method);
// The name the list shows for a method.
std::string ResampleMethodName(int method);

} // namespace BatchSizeRules
