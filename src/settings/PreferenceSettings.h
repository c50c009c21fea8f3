/*
 * Defines each shared setting once, as a constant that joins section, value name, default and,
 * where needed, the rule and limits for a stored number. Readers and writers pass these constants
 * to ReadSetting and WriteSetting, so they cannot disagree on a name or default. A scaled setting
 * is a real number in the program and a scaled whole number in the registry: a resolution of 96.0
 * with factor 65536 is stored as 6291456. The constants hold no current value; CPreferences and
 * other users keep that themselves.
 */
#pragma once
// The typed registry values that several parts of the program share, with their defaults and
// the corrections applied on reading. The "Preferences" values are listed in the order in
// which the preferences read them.
#include "src/settings/RegistryKeys.h"
#include "src/settings/SettingTypes.h"

#include <climits>
#include <span>

// The ranges numbers read from the user's file are held to, so that no stored value can
// overflow the sizes and counts made from it.
inline constexpr int kLastUnit = 26;          // the unit table's 27 units
// These two limits serve the six tab item heights below: a stored 4 is read as 8, and a stored
// 1000 as 256.
inline constexpr int kFewestItemPixels = 8;   // studio-tab cells and thumbnails
inline constexpr int kMostItemPixels = 256;
// This is 131072. A width and height both at the limit make 2^34 pixels, more than a 32-bit int
// holds, so code that multiplies them needs a wider type.
inline constexpr int kMostImageSide = 1 << 17; // as the codecs' largest side

// Section "Preferences".
inline constexpr BoolSetting kShowRulers{kSectionPreferences, RegistryName{15638}, false};
// As with the rulers and the pixel grid, CPreferences answers with the active view's state when
// there is one, and saves that state.
inline constexpr BoolSetting kShowGrid{kSectionPreferences, RegistryName{15640}, false};
inline constexpr BoolSetting kShowPixelGrid{kSectionPreferences, RegistryName{16571}, true};
// The three bytes are equal, so the default is the same light grey whichever end red is stored at.
inline constexpr IntSetting kPixelGridColour{kSectionPreferences, RegistryName{16572}, 0xDFDFDF, ValueRule::Clamp, 0, 0xFFFFFF};
// The rule is not Clamp: a number outside 0 to 100 becomes 100, so a stored -5 gives 100 where
// Clamp would give 0. The 50 applies only when nothing is stored.
inline constexpr IntSetting kPixelGridOpacity{kSectionPreferences, RegistryName{16328},
    50, ValueRule::OutsideRangeGivesHigh, 0, 100};
// An index into the unit table. The limits keep a damaged value from pointing past its last entry.
inline constexpr IntSetting kUnits{kSectionPreferences, RegistryName{372}, 7, ValueRule::Clamp, 0, kLastUnit};
// CPreferences returns this as a COLORREF, whose layout is 0x00BBGGRR; the upper limit keeps the
// top byte zero.
inline constexpr IntSetting kForeColour{kSectionPreferences, RegistryName{16216}, 0, ValueRule::Clamp, 0, 0xFFFFFF};
inline constexpr IntSetting kBackColour{kSectionPreferences, RegistryName{16217}, 0xFFFFFF, ValueRule::Clamp, 0, 0xFFFFFF};
// Given without a rule or limits, unlike its neighbours, so code that picks a case by it needs a
// branch for unknown numbers.
inline constexpr IntSetting kColourMode{kSectionPreferences, RegistryName{1047}, 0};
// Masks start painted black on white, as layer pixels do: black hides, white reveals.
inline constexpr IntSetting kMaskForegroundColour{kSectionPreferences, RegistryName{16289}, 0, ValueRule::Clamp, 0, 0xFFFFFF};
// The mask pair is separate from kForeColour and kBackColour, so painting on a mask does not
// disturb the colours chosen for layer pixels.
inline constexpr IntSetting kMaskBackgroundColour{kSectionPreferences, RegistryName{16331}, 0xFFFFFF, ValueRule::Clamp, 0, 0xFFFFFF};
inline constexpr IntSetting kLayerTabItemHeight{kSectionPreferences, RegistryName{1392}, 36, ValueRule::Clamp, kFewestItemPixels, kMostItemPixels};
inline constexpr IntSetting kChannelsTabItemHeight{kSectionPreferences, RegistryName{1393}, 36, ValueRule::Clamp, kFewestItemPixels, kMostItemPixels};
inline constexpr IntSetting kPathsTabItemHeight{kSectionPreferences, RegistryName{1394}, 36, ValueRule::Clamp, kFewestItemPixels, kMostItemPixels};
inline constexpr IntSetting kSwatchesTabItemHeight{kSectionPreferences, RegistryName{1395}, 16, ValueRule::Clamp, kFewestItemPixels, kMostItemPixels};
inline constexpr IntSetting kStylesTabItemHeight{kSectionPreferences, RegistryName{1396}, 31, ValueRule::Clamp, kFewestItemPixels, kMostItemPixels};
inline constexpr IntSetting kDocumentsTabItemHeight{kSectionPreferences, RegistryName{16518}, 96, ValueRule::Clamp, kFewestItemPixels, kMostItemPixels};
// The lowest value is 1, so a stored 0 cannot shrink the print to nothing.
inline constexpr IntSetting kPrintZoom{kSectionPreferences, RegistryName{363}, 100, ValueRule::Clamp, 1, 1000};
// One number for both directions: CPreferences copies it into the width and the height of its
// overlap.
inline constexpr IntSetting kPrintTileOverlap{kSectionPreferences, RegistryName{364}, 0, ValueRule::Clamp, 0, 10000};
inline constexpr BoolSetting kPrintToFit{kSectionPreferences, RegistryName{365}, false};
inline constexpr BoolSetting kPrintFileInfo{kSectionPreferences, RegistryName{366}, false};
inline constexpr BoolSetting kPrintCropMarks{kSectionPreferences, RegistryName{367}, false};
inline constexpr BoolSetting kPrintTile{kSectionPreferences, RegistryName{368}, false};
inline constexpr StringSetting kScreen{kSectionPreferences, RegistryName{1195}, ""};
inline constexpr BoolSetting kStartupWizard{kSectionPreferences, RegistryName{376}, true};
inline constexpr BoolSetting kShowFilePreview{kSectionPreferences, RegistryName{408}, true};
// The lower limit of 1 here and for the height keeps a stored zero or negative size from
// describing an image without pixels.
inline constexpr IntSetting kImageWidth{kSectionPreferences, RegistryName{414}, 400, ValueRule::Clamp, 1, kMostImageSide};
inline constexpr IntSetting kImageHeight{kSectionPreferences, RegistryName{415}, 400, ValueRule::Clamp, 1, kMostImageSide};
inline constexpr IntSetting kImageUnits{kSectionPreferences, RegistryName{418}, 7, ValueRule::Clamp, 0, kLastUnit};
inline constexpr IntSetting kImageBackground{kSectionPreferences, RegistryName{417}, 0};
// Pixels per inch in 16.16 fixed point, read as a whole number.
inline constexpr ScaledSetting kImageResolution{kSectionPreferences, RegistryName{416},
    96.0, 65536, ValueRule::NotPositiveGivesDefault, true};
// Chooses a unit for resolutions and is not an index limited by kLastUnit, as the image and ruler
// units are.
inline constexpr IntSetting kResolutionUnits{kSectionPreferences, RegistryName{419}, 1};
inline constexpr IntSetting kImageColourMode{kSectionPreferences, RegistryName{16457}, 0};
inline constexpr IntSetting kImageBitsPerChannel{kSectionPreferences, RegistryName{16458}, 8};
// -1 is both the default and the lowest value, and INT_MAX leaves the top open. The limits
// therefore do not show that such a category exists; a user of the number has to check it against
// its own list. The same holds for the item below.
inline constexpr IntSetting kNewImagePresetCategory{kSectionPreferences, RegistryName{16398}, -1, ValueRule::Clamp, -1, INT_MAX};
inline constexpr IntSetting kNewImagePresetItem{kSectionPreferences, RegistryName{16399}, -1, ValueRule::Clamp, -1, INT_MAX};
inline constexpr BoolSetting kUndoEnabled{kSectionPreferences, RegistryName{525}, true};
// Zero steps cannot be used to turn undo off, as it is read as 1; kUndoEnabled is the switch for
// that.
inline constexpr IntSetting kUndoSteps{kSectionPreferences, RegistryName{529}, 25, ValueRule::Clamp, 1, 99};
// At least 1, so the size can serve as a divisor when the squares are counted out.
inline constexpr IntSetting kCheckerSize{kSectionPreferences, RegistryName{542}, 8, ValueRule::Clamp, 1, 64};
inline constexpr IntSetting kCheckerColour1{kSectionPreferences, RegistryName{543}, 0xFFFFFF, ValueRule::Clamp, 0, 0xFFFFFF};
inline constexpr IntSetting kCheckerColour2{kSectionPreferences, RegistryName{544}, 0xCCCCCC, ValueRule::Clamp, 0, 0xFFFFFF};
// Ruler units in thousandths.
inline constexpr ScaledSetting kSnapgridSpacingX{kSectionPreferences, RegistryName{571},
    10.0, 1000, ValueRule::NotPositiveGivesDefault, false, 1000.0};
// Spacing 10.0 is stored as 10000. A stored zero or negative number gives the default again, so
// the grid cannot get a step of zero.
inline constexpr ScaledSetting kSnapgridSpacingY{kSectionPreferences, RegistryName{572},
    10.0, 1000, ValueRule::NotPositiveGivesDefault, false, 1000.0};
// One subdivision leaves the grid cell whole, and no lower count is let through.
inline constexpr IntSetting kSnapgridSubdivisionsX{kSectionPreferences, RegistryName{16446}, 1, ValueRule::Clamp, 1, 100};
inline constexpr IntSetting kSnapgridSubdivisionsY{kSectionPreferences, RegistryName{16447}, 1, ValueRule::Clamp, 1, 100};
// Taken as a COLORREF, like the fore colour, 0xFF0000 is pure blue and not red.
inline constexpr IntSetting kSnapgridColour{kSectionPreferences, RegistryName{573}, 0xFF0000, ValueRule::Clamp, 0, 0xFFFFFF};
// CPreferences lets the active view override this and the three switches below when they are asked
// for, but saves its own stored values of them.
inline constexpr BoolSetting kSnapping{kSectionPreferences, RegistryName{925}, true};
inline constexpr BoolSetting kSnapToGrid{kSectionPreferences, RegistryName{922}, true};
inline constexpr BoolSetting kSnapToGuides{kSectionPreferences, RegistryName{923}, true};
inline constexpr BoolSetting kSnapToDocument{kSectionPreferences, RegistryName{924}, true};
inline constexpr BoolSetting kExpandFullBar{kSectionPreferences, RegistryName{815}, false};
inline constexpr IntSetting kFlyoutStyle{kSectionPreferences, RegistryName{1151}, 0x40000};
// Zero is allowed and gives an empty list, unlike the undo count, which starts at 1.
inline constexpr IntSetting kMRUFiles{kSectionPreferences, RegistryName{1155}, 4, ValueRule::Clamp, 0, 16};
inline constexpr BoolSetting kLayerEffectsAutoPreview{kSectionPreferences, RegistryName{125}, true};
inline constexpr IntSetting kBrushCursorStyle{kSectionPreferences, RegistryName{749}, 1};
inline constexpr IntSetting kPaintToSelectMode{kSectionPreferences, RegistryName{396}, 0};
inline constexpr IntSetting kPaintToSelectOpacity{kSectionPreferences, RegistryName{397}, 50, ValueRule::Clamp, 0, 100};
// The second colour of the checkerboard; its default grey has equal bytes and so does not depend
// on byte order.
inline constexpr IntSetting kPaintToSelectColour{kSectionPreferences, RegistryName{398}, 255, ValueRule::Clamp, 0, 0xFFFFFF};
// Uses the same unit table as kUnits but starts at unit 1 instead of 7.
inline constexpr IntSetting kPrintLayoutPageUnits{kSectionPreferences, RegistryName{469}, 1, ValueRule::Clamp, 0, kLastUnit};
inline constexpr IntSetting kMIPUnits{kSectionPreferences, RegistryName{930}, 1, ValueRule::Clamp, 0, kLastUnit};
// The factor is 1, so 720.0 is stored as 720. Neither MIP spacing names the rule that replaces
// zero or negative numbers, which the snap grid spacings above do.
inline constexpr ScaledSetting kMIPSnapGridSpacingX{kSectionPreferences, RegistryName{927}, 720.0, 1};
inline constexpr ScaledSetting kMIPSnapGridSpacingY{kSectionPreferences, RegistryName{928}, 720.0, 1};
inline constexpr BoolSetting kMIPShowGrid{kSectionPreferences, RegistryName{16487}, false};
inline constexpr IntSetting kPrintResolution{kSectionPreferences, RegistryName{16505}, 300, ValueRule::Clamp, 1, 10000};
inline constexpr IntSetting kMIPSnapGridColour{kSectionPreferences, RegistryName{929}, 0xFF0000, ValueRule::Clamp, 0, 0xFFFFFF};
inline constexpr BoolSetting kAddLayerToEachNewFrame{kSectionPreferences, RegistryName{1140}, false};
inline constexpr BoolSetting kShowHistogramStatistics{kSectionPreferences, RegistryName{1248}, false};
inline constexpr BoolSetting kShowHistogramChannelsInColour{kSectionPreferences, RegistryName{16432}, false};
inline constexpr BoolSetting kShowChannelsInColour{kSectionPreferences, RegistryName{1421}, false};
inline constexpr IntSetting kBatchResampleMethod{kSectionPreferences, RegistryName{16418}, 2};
// Only 0 and 1 get through, so a stored 5 is read as 1.
inline constexpr IntSetting kAutoAdjustMethod{kSectionPreferences, RegistryName{61245}, 0, ValueRule::Clamp, 0, 1};
// Percentages of the pixels clipped.
inline constexpr DoubleSetting kAutoAdjustClipMin{kSectionPreferences, RegistryName{61246}, 0.5, 0.0, 100.0};
// Each percentage is held to 0 to 100 on its own. Nothing here relates the two: 60 and 60 both
// pass although together they exceed 100.
inline constexpr DoubleSetting kAutoAdjustClipMax{kSectionPreferences, RegistryName{61247}, 0.5, 0.0, 100.0};

// The preferences manager's own switches, in section "Preferences".
inline constexpr BoolSetting kSaveOnExit{kSectionPreferences, RegistryName{15639}, true};
// CPreferences::SaveAll writes this switch and kSaveOnExit even when they are off; otherwise the
// choice not to save would be lost at the next start.
inline constexpr BoolSetting kSavePreferences{kSectionPreferences, RegistryName{15645}, true};
// Named by its text instead of a number. LoadAll reads it, while SaveAll does not write it.
inline constexpr BoolSetting kPressureInput{kSectionPreferences, RegistryName{"Pressure Input"}, true};

// Section "Directories".
inline constexpr StringSetting kPluginRootDir{kSectionDirectories, kValuePluginRootDir, ""};
// Also the fallback of ReadHdrSourcesDir while no folder for HDR sources is stored.
inline constexpr StringSetting kOpenDir{kSectionDirectories, kValueOpenDir, ""};
// Empty has a meaning here: ReadHdrSourcesDir then gives kOpenDir.
inline constexpr StringSetting kHdrSourcesDir{kSectionDirectories, kValueHdrSourcesDir, ""};
inline constexpr StringSetting kSaveDir{kSectionDirectories, kValueSaveDir, ""};

// Section "XTP": the theme settings.
inline constexpr IntSetting kXtpTheme{kSectionXtp, RegistryName{"Theme"}, 0};
// On by default and given without limits, like the theme number.
inline constexpr IntSetting kXtpGlass{kSectionXtp, RegistryName{"Glass"}, 1};

// Values that tools share.
inline constexpr IntSetting kFloodFillTolerance{kSectionFloodFill, kValueTolerance, 31, ValueRule::Clamp, 0, 255};
// Full opacity is the default, and the limits keep it a percentage.
inline constexpr IntSetting kFloodFillOpacity{kSectionFloodFill, kValueOpacity, 100, ValueRule::Clamp, 0, 100};
inline constexpr IntSetting kFloodFillBlendMode{kSectionFloodFill, kValueBlendMode, 0};
inline constexpr BoolSetting kFloodFillSampleMerged{kSectionFloodFill, kValueSampleMerged, false};
inline constexpr BoolSetting kFloodFillAntiAliased{kSectionFloodFill, kValueAntiAliased, true};
inline constexpr BoolSetting kFloodFillContiguous{kSectionFloodFill, kValueContiguous, true};
// The value name is the one flood fill uses; the section alone keeps the two tolerances apart, so
// it must never be dropped when reading.
inline constexpr IntSetting kFloodEraserTolerance{kSectionFloodEraser, kValueTolerance, 20, ValueRule::Clamp, 0, 255};
inline constexpr IntSetting kFloodEraserOpacity{kSectionFloodEraser, kValueOpacity, 100, ValueRule::Clamp, 0, 100};
inline constexpr BoolSetting kFloodEraserSampleMerged{kSectionFloodEraser, kValueSampleMerged, false};
inline constexpr BoolSetting kFloodEraserLimitType{kSectionFloodEraser, kValueLimitType, false};
inline constexpr BoolSetting kFloodEraserAntiAliased{kSectionFloodEraser, kValueAntiAliased, true};
// The limits match the span of an 8-bit channel. The default equals that of flood fill but is
// stored separately, so changing one tool leaves the other alone.
inline constexpr IntSetting kMagicWandTolerance{kSectionMagicWand, kValueTolerance, 31, ValueRule::Clamp, 0, 255};
inline constexpr BoolSetting kMagicWandSampleMerged{kSectionMagicWand, kValueSampleMerged, false};
inline constexpr BoolSetting kMagicWandContiguous{kSectionMagicWand, kValueContiguous, true};
inline constexpr BoolSetting kMagicWandAntiAliased{kSectionMagicWand, kValueAntiAliased, true};
// Starts at the same method number as kBatchResampleMethod, though the two are stored and changed
// independently.
inline constexpr IntSetting kDeformResampleMethod{kSectionDeformTool, kValueResampleMethod, 2};
inline constexpr IntSetting kDeformSelectionMode{kSectionDeformTool, kValueSelectionMode, 0};

// Every setting above, by type.
std::span<const IntSetting> AllIntSettings();
// These lists are filled by hand in the source file: a new setting above has to be added to the
// array of its type as well.
std::span<const BoolSetting> AllBoolSettings();
std::span<const DoubleSetting> AllDoubleSettings();
std::span<const StringSetting> AllStringSettings();
std::span<const ScaledSetting> AllScaledSettings();
