/*
 * Names the control ids that templates and panel code use to find the same control, grouped by
 * panel. An id has to be unique within one template only, so numbers recur between groups: 1070 is
 * the channel list in CurvesIds and the depth map list in DepthIds.
 */
#pragma once
// Control ids of the panels' templates.
#include "platform/win/WinTypes.h"

namespace OndixCorvane {

namespace DenoiseIds {
// In this group each box has the number after its slider, as 1415 and 1416; other groups do not
// keep to that.
constexpr UINT kLumaSlider = 1415, kLumaBox = 1416;
constexpr UINT kBlendLumaSlider = 1419, kBlendLumaBox = 1420;
constexpr UINT kChromaSlider = 1413, kChromaBox = 1414;
constexpr UINT kBlendChromaSlider = 1421, kBlendChromaBox = 1422;
constexpr UINT kComplexitySlider = 1417, kComplexityBox = 1418;
} // namespace DenoiseIds

namespace RawIds {
constexpr UINT kBitDepth = 1409;
constexpr UINT kColour = 1071;
// The same number as kChromaSlider in DenoiseIds, so the two groups cannot share a template.
constexpr UINT kHighlightMode = 1413;
constexpr UINT kWhiteBalanceMode = 1410;
constexpr UINT kStrengthSlider = 1411, kStrengthBox = 1412, kStrengthLabel = 4122;
constexpr UINT kExposureSlider = 1008, kExposureBox = 1149;
constexpr UINT kBlackSlider = 1026, kBlackBox = 1106;
constexpr UINT kRedCyanSlider = 1197, kRedCyanBox = 1198;
constexpr UINT kBlueYellowSlider = 1199, kBlueYellowBox = 1320;
} // namespace RawIds

namespace CurvesIds {
constexpr UINT kChannel = 1070;
constexpr UINT kBlackPicker = 1011, kGreyPicker = 1408, kWhitePicker = 1019;
constexpr UINT kSpline = 1087;
constexpr UINT kRange = 1350;
constexpr UINT kOutputBox = 1206, kInputBox = 1212, kInputLabel = 1396;
} // namespace CurvesIds

} // namespace OndixCorvane

namespace OndixCorvane {

namespace PlainCurvesIds {
constexpr UINT kChannel = 1070, kCurve = 1087, kMidpoint = 1109;
// The shadows and highlights pairs recur as plain numbers in the lighting template.
constexpr UINT kShadowsSlider = 1099, kShadowsBox = 1101;
constexpr UINT kMidtonesSlider = 1017, kMidtonesBox = 1102;
constexpr UINT kHighlightsSlider = 1024, kHighlightsBox = 1104;
} // namespace PlainCurvesIds

namespace FilmIds {
// Only the sliders are named; the template gives their boxes as the numbers 1344 and 1346.
constexpr UINT kTint = 1213, kHueSlider = 1229, kSaturationSlider = 1345;
} // namespace FilmIds

namespace MixerIds {
constexpr UINT kMonochrome = 1315, kChannel = 1070, kConstantSlider = 1144;
} // namespace MixerIds

namespace SelectiveIds {
constexpr UINT kRangeList = 1070, kRelative = 1188;
} // namespace SelectiveIds

namespace LensIds {
constexpr UINT kPresetList = 1070, kColourBox = 1093, kDensitySlider = 1233, kPreserveLightness = 1235;
} // namespace LensIds

namespace DepthIds {
constexpr UINT kDepthMap = 1070, kGradientText = 1323, kPathButton = 1324;
} // namespace DepthIds

namespace KaleidoscopeIds {
constexpr UINT kExterior = 1226;
} // namespace KaleidoscopeIds

namespace OriginIds {
// OriginPickPanel declares the same two numbers as kOriginLabel and kOriginButton, so a change has
// to be made in both places.
constexpr UINT kOriginText = 1111, kOriginButton = 1112;
} // namespace OriginIds

namespace ShearIds {
constexpr UINT kDirection = 1070, kInterpolation = 1076, kUndefinedAreas = 1090, kCurve = 1232;
} // namespace ShearIds

} // namespace OndixCorvane
