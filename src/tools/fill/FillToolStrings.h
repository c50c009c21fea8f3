#pragma once
// String-table ids and texts of the gradient and flood fill tools and their bars.
#include "platform/common/ResString.h"

#include <string>

namespace FillToolStrings {
constexpr UINT OpacityLabel = 988;
constexpr UINT PercentLabel = 1450;
constexpr UINT BarGap = 4444;
// The gradient fill bar.
constexpr UINT GradientBlendCombo = 4224;
constexpr UINT GradientOpacity = 4223;
constexpr UINT GradientPreview = 1654;
constexpr UINT GradientTypeCombo = 4226;
constexpr UINT GradientReverse = 4227;
constexpr UINT GradientTransparency = 4228;
// The flood fill bar.
constexpr UINT FloodBlendCombo = 1951;
constexpr UINT FloodOpacity = 1949;
constexpr UINT ToleranceLabel = 1441;
constexpr UINT FloodTolerance = 1950;
constexpr UINT FloodAntialias = 2025;
constexpr UINT FloodContiguous = 1953;
constexpr UINT FloodAllLayers = 1952;
constexpr UINT FillLabel = 1470;
constexpr UINT FloodSourceCombo = 4221;
// The flood eraser bar.
constexpr UINT EraserTolerance = 1956;
constexpr UINT EraserOpacity = 1957;
constexpr UINT EraserAllLayers = 1958;
constexpr UINT EraserContiguous = 1959;
constexpr UINT EraserAntialias = 1960;
// Texts of this module.
constexpr UINT GradientReadout = 42430; // "Gradient Fill: Pos(%dpix,%dpix), Length %dpix, Angle %.2f"
constexpr UINT FirstFillTypeName = 42431; // "Linear", "Radial", "Conical", "Square"
constexpr UINT Foreground = 42435;
constexpr UINT Pattern = 42436;
// The vector fill bar.
constexpr UINT VectorTypeCombo = 2128;
constexpr UINT VectorFillWell = 4238;
constexpr UINT VectorReverse = 4236;
constexpr UINT VectorTransparency = 4237;
constexpr UINT SolidFillName = 42440; // "Solid", before the gradient types' names
constexpr UINT VectorReverseDescription = 42441;
constexpr UINT VectorTransparencyDescription = 42442;
// Descriptions of the flood eraser's check boxes.
constexpr UINT AllLayersDescription = 42437;
constexpr UINT ContiguousDescription = 42438;
constexpr UINT AntialiasDescription = 42439;

const OCResourceModule* Module();
std::string Text(UINT id);
} // namespace FillToolStrings
