/*
 * Gathers the shared settings into one constant array per setting type and hands each array out as
 * a span, so that code can walk all settings of a type without naming them. The arrays are kept by
 * hand: a setting added to the header is missing from the walk until it is added here too, and the
 * compiler does not notice.
 */
#include "src/settings/PreferenceSettings.h"

namespace {

// Several sections are mixed here, as the flood fill, magic wand and theme values show, so a
// caller has to use each entry's own section.
const IntSetting kAllIntSettings[] = {
    kPixelGridColour, kPixelGridOpacity, kUnits, kForeColour, kBackColour, kColourMode, kMaskForegroundColour,
    kMaskBackgroundColour, kLayerTabItemHeight, kChannelsTabItemHeight, kPathsTabItemHeight, kSwatchesTabItemHeight,
    kStylesTabItemHeight, kDocumentsTabItemHeight, kPrintZoom, kPrintTileOverlap, kImageWidth, kImageHeight,
    kImageUnits, kImageBackground, kResolutionUnits, kImageColourMode, kImageBitsPerChannel,
    kNewImagePresetCategory, kNewImagePresetItem, kUndoSteps, kCheckerSize, kCheckerColour1, kCheckerColour2,
    kSnapgridSubdivisionsX, kSnapgridSubdivisionsY, kSnapgridColour,
    kFlyoutStyle, kMRUFiles, kBrushCursorStyle, kPaintToSelectMode, kPaintToSelectOpacity, kPaintToSelectColour,
    kPrintLayoutPageUnits, kMIPUnits, kPrintResolution,
    kMIPSnapGridColour, kBatchResampleMethod, kAutoAdjustMethod, kXtpTheme, kXtpGlass, kFloodFillTolerance,
    kFloodFillOpacity, kFloodFillBlendMode, kFloodEraserTolerance, kFloodEraserOpacity, kMagicWandTolerance,
    kDeformResampleMethod, kDeformSelectionMode,
};

// kSaveOnExit, kSavePreferences and kPressureInput are listed here although the CPreferences
// schema leaves them out; CPreferences::LoadAll reads those three itself.
const BoolSetting kAllBoolSettings[] = {
    kShowRulers, kShowGrid, kShowPixelGrid, kPrintToFit, kPrintFileInfo, kPrintCropMarks, kPrintTile, kStartupWizard,
    kShowFilePreview, kUndoEnabled, kSnapping, kSnapToGrid, kSnapToGuides, kSnapToDocument, kExpandFullBar,
    kLayerEffectsAutoPreview, kMIPShowGrid, kAddLayerToEachNewFrame, kShowHistogramStatistics,
    kShowHistogramChannelsInColour, kShowChannelsInColour, kSaveOnExit, kSavePreferences, kPressureInput,
    kFloodFillSampleMerged, kFloodFillAntiAliased, kFloodFillContiguous, kFloodEraserSampleMerged,
    kFloodEraserLimitType, kFloodEraserAntiAliased, kMagicWandSampleMerged, kMagicWandContiguous,
    kMagicWandAntiAliased,
};

const DoubleSetting kAllDoubleSettings[] = {
    kAutoAdjustClipMin, kAutoAdjustClipMax,
};

// The empty default of kPluginRootDir is not the folder in use: ReadPluginRootDir derives one when
// nothing is stored.
const StringSetting kAllStringSettings[] = {
    kScreen, kPluginRootDir, kOpenDir, kHdrSourcesDir, kSaveDir,
};

const ScaledSetting kAllScaledSettings[] = {
    kImageResolution, kSnapgridSpacingX, kSnapgridSpacingY, kMIPSnapGridSpacingX, kMIPSnapGridSpacingY,
};

} // namespace

// The span takes its length from the array, so a new entry needs no count changed. It views static
// storage and stays valid as long as the program runs.
std::span<const IntSetting> AllIntSettings()
{
    return kAllIntSettings;
}

std::span<const BoolSetting> AllBoolSettings()
{
    return kAllBoolSettings;
}

std::span<const DoubleSetting> AllDoubleSettings()
{
    return kAllDoubleSettings;
}

std::span<const StringSetting> AllStringSettings()
{
    return kAllStringSettings;
}

std::span<const ScaledSetting> AllScaledSettings()
{
    return kAllScaledSettings;
}
