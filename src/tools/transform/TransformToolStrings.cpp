// Texts of the crop and deform tools.
#include "src/tools/transform/TransformToolStrings.h"

#include "platform/raster/filters/Deformer.h"

// The table is built on the first call and shared by all later ones, so the returned pointer stays
// valid after the call. Some entries hold two texts split by a newline; Text returns both, and a
// caller that wants one part must cut it out.
const OCResourceModule* TransformToolStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {384, "Deform"},
        {987, "x"},
        {1128, "Resampling:"},
        {1131, "Selections:"},
        {1305, "Select mode of resampling when image is modified"},
        {1312, "Set selection to cut or copy when the deform tool is used"},
        {42401, "Nearest pixel"},
        {42402, "Bilinear interpolation"},
        {42403, "Bicubic interpolation"},
        {42404, "Cut"},
        {42405, "Copy"},
        {42410, "Drag to move; Shift keeps to one direction"},
        {42411, "Drag corner to scale; Shift keeps the aspect ratio"},
        {42412, "Drag edge to scale; Ctrl skews"},
        {42413, "Drag to rotate about the centre; Shift turns in 15 degree steps"},
        {1857, "Shade discard area\nShading"},
        {1868, "Choose from unconstrained, custom or preset crop dimensions"},
        {1869, "Set the width of the crop selection"},
        {1870, "Set the height of the crop selection"},
        {42420, "Unconstrained"},
        {42421, "Custom"},
        {1948, "Set the opacity of the shading on the discard area"},
        {2065, "Set the measurement units"},
        {1530, "Set the colour of the shading on the discard area"},
        {12402, "Rule of thirds grid\nThirds grid"},
        {12593, "Apply crop"},
        {12594, "Cancel crop"},
        {12818, "Destructive"},
        {1054, "Canvas:"},
        {12592, "Set the resulting canvas of the straightened image"},
        {2052, "Rotate all layers\nRotate All Layers"},
        {42422, "Crop"},
        {42423, "Expand to Fit"},
        {42424, "Original Size"},
        {42425, "Toggle between rotating all layers and only rotating the active layer"},
    });
    return &module;
}

std::string TransformToolStrings::Text(UINT id) { return OCResString(id, Module()).str(); }

std::string TransformToolStrings::QuadHint(int state)
{
    // States 1 to 4: inside, corner, edge, rotate.
    return state >= 1 && state <= 4 ? Text(FirstQuadHint + UINT(state - 1)) : std::string();
}

// The lists are function-local statics, so the returned pointers outlive the call. Null tells
// FillBarChoices to leave the control as it is, which is how labels and buttons pass through it
// unharmed.
const std::vector<TransformToolStrings::Choice>* TransformToolStrings::BarChoices(UINT comboId)
{
    static const std::vector<Choice> resampling = {
        {NearestPixel, CDeformer::kNearest}, {Bilinear, CDeformer::kBilinear}, {Bicubic, CDeformer::kBicubic}};
    static const std::vector<Choice> selections = {{Cut, CDeformer::kSelectionCut}, {Copy, CDeformer::kSelectionCopy}};
    if (comboId == ResamplingCombo) return &resampling;
    // These numbers must equal kCrop, kExpandToFit and kOriginalSize in CStraightenMt: the bar
    // hands them unchanged to SetCanvasOption, and EndTrack passes them on to the command maker.
    // The deform lists above take their values from CDeformer's constants instead.
    static const std::vector<Choice> canvas = {{StraightenCrop, 0}, {StraightenExpand, 1}, {StraightenOriginalSize, 2}};
    if (comboId == SelectionsCombo) return &selections;
    if (comboId == StraightenCanvasCombo) return &canvas;
    return nullptr;
}
