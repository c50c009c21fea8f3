/*
 * Computes how pixel size, print size and resolution follow one another. Start stores the old
 * values and Reset copies them into the new ones; after that an edit step reads the shown fields
 * with ShownToInternal, changes the new values and writes the shown fields back with
 * InternalToShown. Internally pixels are whole numbers, print sizes are inches and the resolution
 * is pixels per inch, whatever units are shown. The shown fields are the input of the next step,
 * so they must be up to date before one runs.
 */
#include "src/dialogs/imagesize/ImageSizeModel.h"

#include "platform/win/MulDiv.h"
#include "src/dialogs/imagesize/SizeDialogStrings.h"
#include "src/util/units/UnitTable.h"

#include <cmath>

namespace {

// Indexed by slider position, with the method number as the value: position 1 gives method 2 and
// position 3 gives method 4. The order must match kSizeMethodNames.
constexpr int kSizeMethods[] = {0, 2, 3, 4};
constexpr UINT kSizeMethodNames[] = {SizeDialogStrings::IDS_NEAREST, SizeDialogStrings::IDS_BILINEAR,
                                     SizeDialogStrings::IDS_BICUBIC, SizeDialogStrings::IDS_LANCZOS};

// lround takes halves away from zero, so 12.5 becomes 13 where a plain cast gives 12.
int SizeRoundAway(double value) { return int(std::lround(value)); }

} // namespace

void ImageSizeModel::Start(CSize size, double resolution, int preferredUnit)
{
    m_preferredUnit = preferredUnit == kPixels ? kInches : preferredUnit;
    oldWidth = size.cx;
    oldHeight = size.cy;
    // Reset divides by this, so a resolution of zero or less is replaced by 96.
    oldResolution = resolution > 0 ? resolution : 96;
    Reset();
}

void ImageSizeModel::Reset()
{
    newWidth = oldWidth;
    newHeight = oldHeight;
    newResolution = oldResolution;
    // Print sizes are kept in inches: 400 pixels at 96 per inch are 4.1667.
    oldPrintWidth = newPrintWidth = oldWidth / oldResolution;
    oldPrintHeight = newPrintHeight = oldHeight / oldResolution;
    pixelUnit = kPixels;
    printUnit = m_preferredUnit;
    resolutionUnit = kInches;
    resizeLayers = true;
    keepAspect = true;
    widthEditedLast = true;
    method = kBilinear;
    InternalToShown();
}

void ImageSizeModel::ShownToInternal()
{
    if (pixelUnit == kPercent) {
        // Percentages refer to the old size and not to the current one, so 50 with an old width of
        // 400 gives 200 however often it is read.
        newWidth = SizeRoundAway(shownPixelWidth * double(oldWidth) / 100);
        newHeight = SizeRoundAway(shownPixelHeight * double(oldHeight) / 100);
    } else {
        newWidth = shownPixelWidth;
        newHeight = shownPixelHeight;
    }
    if (printUnit == kPercent) {
        newPrintWidth = shownPrintWidth * oldPrintWidth / 100;
        newPrintHeight = shownPrintHeight * oldPrintHeight / 100;
    } else {
        newPrintWidth = shownPrintWidth / GetUnitFactor(printUnit);
        newPrintHeight = shownPrintHeight / GetUnitFactor(printUnit);
    }
    // The factor is units per inch, so a length is divided by it and a resolution multiplied:
    // 37.795 per centimetre times 2.54 is 96 per inch.
    newResolution = shownResolution * GetUnitFactor(resolutionUnit);
}

void ImageSizeModel::InternalToShown()
{
    if (pixelUnit == kPercent) {
        // A zero old size has no percentage and shows 0 instead of being divided by. The result is
        // a whole number, so 133 of 400 shows as 33.
        shownPixelWidth = oldWidth ? SizeRoundAway(newWidth * 100.0 / oldWidth) : 0;
        shownPixelHeight = oldHeight ? SizeRoundAway(newHeight * 100.0 / oldHeight) : 0;
    } else {
        shownPixelWidth = newWidth;
        shownPixelHeight = newHeight;
    }
    if (printUnit == kPercent) {
        shownPrintWidth = oldPrintWidth > 0 ? newPrintWidth * 100 / oldPrintWidth : 0;
        shownPrintHeight = oldPrintHeight > 0 ? newPrintHeight * 100 / oldPrintHeight : 0;
    } else {
        shownPrintWidth = newPrintWidth * GetUnitFactor(printUnit);
        shownPrintHeight = newPrintHeight * GetUnitFactor(printUnit);
    }
    shownResolution = newResolution / GetUnitFactor(resolutionUnit);
}

void ImageSizeModel::PixelWidthChanged()
{
    ShownToInternal();
    widthEditedLast = true;
    // The ratio comes from the old size, so rounding does not build up over repeated edits. Width
    // 200 of 400 by 300 gives 200 * 300 / 400 = 150.
    if (keepAspect) newHeight = MulDiv(newWidth, oldHeight, oldWidth);
    // A pixel edit holds the resolution and lets the print size follow: 200 / 96 = 2.083 inches.
    newPrintWidth = newWidth / newResolution;
    newPrintHeight = newHeight / newResolution;
    InternalToShown();
}

void ImageSizeModel::PixelHeightChanged()
{
    ShownToInternal();
    widthEditedLast = false;
    if (keepAspect) newWidth = MulDiv(newHeight, oldWidth, oldHeight);
    newPrintWidth = newWidth / newResolution;
    newPrintHeight = newHeight / newResolution;
    InternalToShown();
}

void ImageSizeModel::PrintWidthChanged()
{
    ShownToInternal();
    // With resizing the resolution is held and the pixels follow the print size; without it the
    // pixels are held and the resolution follows.
    if (resizeLayers) {
        if (keepAspect && oldWidth) newPrintHeight = oldHeight * newPrintWidth / oldWidth;
        newWidth = int(newResolution * newPrintWidth);
        newHeight = int(newResolution * newPrintHeight);
    } else {
        // The pixels are fixed here, so the print size keeps their proportions even with
        // keepAspect off. For 400 by 300, a width of 2 inches gives a height of 1.5 and a
        // resolution of 200.
        if (oldWidth) newPrintHeight = oldHeight * newPrintWidth / oldWidth;
        if (newPrintWidth > 0) newResolution = newWidth / newPrintWidth;
    }
    InternalToShown();
}

void ImageSizeModel::PrintHeightChanged()
{
    ShownToInternal();
    if (resizeLayers) {
        if (keepAspect && oldHeight) newPrintWidth = oldWidth * newPrintHeight / oldHeight;
        newWidth = int(newResolution * newPrintWidth);
        newHeight = int(newResolution * newPrintHeight);
    } else {
        if (oldHeight) newPrintWidth = oldWidth * newPrintHeight / oldHeight;
        // A print width of 0 leaves the resolution as it was.
        if (newPrintWidth > 0) newResolution = newWidth / newPrintWidth;
    }
    InternalToShown();
}

void ImageSizeModel::ResolutionChanged()
{
    ShownToInternal();
    // Leaves before the divisions below and without rewriting the shown fields.
    if (newResolution <= 0) return;
    if (resizeLayers) {
        // The cast drops the fraction: 4.1667 inches at 100 per inch give 416, not 417.
        newWidth = int(newResolution * newPrintWidth);
        newHeight = int(newResolution * newPrintHeight);
    } else {
        newPrintWidth = newWidth / newResolution;
        newPrintHeight = newHeight / newResolution;
    }
    InternalToShown();
}

void ImageSizeModel::SetPixelUnit(int unit)
{
    // The shown fields are written but not read here: read under the new unit, 400 pixels would be
    // taken for 400 percent.
    pixelUnit = unit;
    InternalToShown();
}

void ImageSizeModel::SetPrintUnit(int unit)
{
    printUnit = unit;
    InternalToShown();
}

void ImageSizeModel::SetResolutionUnit(int unit)
{
    resolutionUnit = unit;
    InternalToShown();
}

void ImageSizeModel::SetKeepAspect(bool on)
{
    keepAspect = on;
    if (!on) return;
    newWidth = oldWidth;
    newHeight = oldHeight;
    newResolution = oldResolution;
    InternalToShown();
}

void ImageSizeModel::SetResizeLayers(bool on)
{
    // Takes in the shown resolution first, because the print size below is the old pixel size
    // divided by it.
    ShownToInternal();
    resizeLayers = on;
    if (!on && newResolution > 0) {
        newWidth = oldWidth;
        newHeight = oldHeight;
        newPrintWidth = oldWidth / newResolution;
        newPrintHeight = oldHeight / newResolution;
    }
    InternalToShown();
}

void ImageSizeModel::SetSliderPosition(int position)
{
    // A position outside 0 to 3 leaves the method unchanged.
    if (position >= 0 && position < 4) method = kSizeMethods[position];
}

int ImageSizeModel::SliderPosition() const
{
    for (int position = 0; position < 4; ++position)
        if (kSizeMethods[position] == method) return position;
    // A method that is not in the table counts as bilinear, so MethodName gets a valid index in
    // every case.
    return 1;
}

std::string ImageSizeModel::MethodName() const
{
    return OCResString(kSizeMethodNames[SliderPosition()], SizeDialogStrings::Module()).str();
}
