/*
 * Checks and converts the size held in BatchSettings, and picks the labels and the resampling
 * entry that go with it. The functions keep no state and work on what they are passed. A resize
 * should pass CheckSize before ToPixels, which scales by the resolution without checking it.
 */
#include "src/dialogs/batch/BatchSizeRules.h"

#include "src/commands/file/commands/BatchCmd.h"
#include "src/dialogs/imagesize/SizeDialogStrings.h"
#include "src/util/Helpers.h"
#include "src/util/units/UnitTable.h"

#include <algorithm>

namespace BatchSizeRules {

namespace {
// Zero passes, since it stands for a side not given.
bool OutsideSide(double value) { return value < 0 || value > kMaxSide; }
} // namespace

std::optional<Refusal> CheckSize(const BatchSettings& settings)
{
    if (!settings.resize) return std::nullopt;
    const double width = settings.width, height = settings.height, resolution = settings.resolution;
    if (OutsideSide(width)) return Refusal{kNumberRangeMessage, 1, kMaxSide, Field::Width, true};
    if (OutsideSide(height)) return Refusal{kNumberRangeMessage, 1, kMaxSide, Field::Height, true};
    if (width > 0 && height == 0) return Refusal{kNumberPrompt, 0, 0, Field::Height};
    if (height > 0 && width == 0) return Refusal{kNumberPrompt, 0, 0, Field::Width};
    const bool sizeGiven = width != 0 || height != 0;
    // A size of 2 by 3 pixels leaves the resolution unchecked, the same size in inches needs 1 to
    // 5000, and with no size 0 passes too.
    const bool needsResolution = sizeGiven && (settings.units == kInches || settings.units == kCentimetres);
    const double lowest = needsResolution ? 1 : 0;
    if ((!sizeGiven || needsResolution) && (resolution < lowest || resolution > kMaxResolution))
        return Refusal{kNumberRangeMessage, 1, kMaxResolution, Field::Resolution};
    return std::nullopt;
}

void ToPixels(BatchSettings& settings)
{
    if (settings.units == kInches || settings.units == kCentimetres) {
        // Pixels per unit: 254 per inch at 2.54 centimetres to the inch is 100 per centimetre, so
        // 10 cm become 1000.
        const double perInch = settings.resolution / GetUnitFactor(settings.units);
        settings.width *= perInch;
        settings.height *= perInch;
        // Keeps a second call from scaling the sides again.
        settings.units = kPixels;
    }
    // Rounding comes after scaling: 2.5 inches at 300 make 750, where 3 would make 900.
    settings.width = RoundToInt(settings.width);
    settings.height = RoundToInt(settings.height);
}

std::array<UINT, 2> SizeLabels(bool keepProportions, int unit)
{
    if (keepProportions && unit != kPercent) return {kMaxWidthLabel, kMaxHeightLabel};
    return {kWidthLabel, kHeightLabel};
}

void MatchPercentSides(double& width, double& height)
{
    if (width != 0) height = width;
    else if (height != 0) width = height;
}

int ResampleEntry(int& method)
{
    const auto at = std::find(kResampleMethods.begin(), kResampleMethods.end(), method);
    if (at != kResampleMethods.end()) return int(at - kResampleMethods.begin());
    // The caller's method changes too, to agree with the entry returned; 1 is the position of 2 in
    // kResampleMethods.
    method = 2;
    return 1;
}

std::string ResampleMethodName(int method)
{
    const UINT id = method == 0   ? SizeDialogStrings::IDS_NEAREST
                    : method == 3 ? SizeDialogStrings::IDS_BICUBIC
                    : method == 4 ? SizeDialogStrings::IDS_LANCZOS
                                  : SizeDialogStrings::IDS_BILINEAR;
    return OCResString(id, SizeDialogStrings::Module()).str();
}

} // namespace BatchSizeRules
