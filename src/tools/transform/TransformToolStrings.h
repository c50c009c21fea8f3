#pragma once
// String-table ids and texts of the crop, deform and straighten tools and their bars.
#include "platform/common/ResString.h"

#include <string>
#include <vector>

namespace TransformToolStrings {
// The deform tool's undo step.
constexpr UINT DeformStep = 384; // "Deform"
// Deform bar controls (labels and combo boxes; the combos' tooltips).
constexpr UINT NoOptionsLabel = 1138;
constexpr UINT ResamplingLabel = 1128;
constexpr UINT ResamplingCombo = 1305;
constexpr UINT SelectionsLabel = 1131;
constexpr UINT SelectionsCombo = 1312;
constexpr UINT NearestPixel = 42401;
constexpr UINT Bilinear = 42402;
constexpr UINT Bicubic = 42403;
constexpr UINT Cut = 42404;
constexpr UINT Copy = 42405;
// Hint lines of the transform quadrilateral, by state: inside, corner, edge, rotate.
constexpr UINT FirstQuadHint = 42410;
// Crop bar controls.
constexpr UINT CropSizeCombo = 1868;
constexpr UINT CropWidth = 1869;
constexpr UINT CropTimesLabel = 987;
constexpr UINT CropHeight = 1870;
constexpr UINT CropUnitCombo = 2065;
constexpr UINT CropShading = 1857;
constexpr UINT CropColourWell = 1530;
constexpr UINT CropOpacityLabel = 988;
constexpr UINT CropOpacity = 1948;
constexpr UINT CropPercentLabel = 1450;
constexpr UINT CropRevealAll = 12820;
constexpr UINT CropDestructive = 12818;
constexpr UINT CropThirds = 12402;
constexpr UINT CropApply = 12593;
constexpr UINT CropCancel = 12594;
constexpr UINT Unconstrained = 42420;
constexpr UINT Custom = 42421;
constexpr UINT BarGap = 4444;
// Straighten bar controls.
constexpr UINT StraightenCanvasLabel = 1054;
constexpr UINT StraightenCanvasCombo = 12592;
constexpr UINT StraightenAllLayers = 2052;
constexpr UINT StraightenCrop = 42422;
constexpr UINT StraightenExpand = 42423;
constexpr UINT StraightenOriginalSize = 42424;
constexpr UINT StraightenAllLayersDescription = 42425;

// One item of a bar's combo box: its text and the value it stands for.
struct Choice {
    UINT text;
    int value;
};
// The items of the deform or straighten bar's combo box with the id, null for another id.
const std::vector<Choice>* BarChoices(UINT comboId);

const OCResourceModule* Module();
std::string Text(UINT id);
// The hint line of a transform quadrilateral state; empty for none.
std::string QuadHint(int state);
} // namespace TransformToolStrings
