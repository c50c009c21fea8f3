// The rows of the effect panels that are faders with, at most, a few choices: the fader-only
// effects, the artistic and stroke-painting effects, the effects without options, those with an
// option control, add noise and deinterlace.
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "src/corvane/engine/EffectPanelStrings.h"
#include "src/corvane/panels/FaderTableBinding.h"

#include <cmath>

namespace OndixCorvane {

namespace {

// Builds a table in which a panel is described by data, not by a class of its own: a row ties a
// parameter class to a dialog template, its faders and its choices. AppendEffectTableRows is the
// way in and runs the group functions one after another on the caller's vector. In a group,
// TableRow supplies the factory and type of the parameter class, BoundFader and BoundChoice supply
// accessors to its members, and small wrappers such as Artistic or WithStrokeLengths then set
// further fields on a copy of the row. Where a member needs converting or depends on the render's
// scale, the row carries a function from the anonymous namespace instead. Control IDs, ranges and
// defaults are written out per row and have to agree with the template the row names.
constexpr int kAnySpace = 3;
// The row values add up: kAnySpace (3) is kRgbOnly (1) plus kCmyk (2). The colour space handed to
// the noise channel functions is compared with kCmyk for equality, so it has to be a single space;
// a 3 there would be treated like RGB.
constexpr int kRgbOnly = 1;
constexpr int kCmyk = 2;
// Short names for the read column of BoundFader. In the rows below kScaled goes mostly with sizes
// such as radii, cell sizes and blurs, and kWhole with levels, angles and strengths.
constexpr FaderRead kWhole = FaderRead::Whole;
constexpr FaderRead kScaled = FaderRead::WholeScaled;
constexpr int kPlain = TableUnit::Plain;


// The add-noise channel: the list's index on RGB; on CMYK the single channels count from the
// other end (Cyan, the list's 1, is the effect's 4).
int NoiseChannelOf(const CFilterParams& params, int colourSpace)
{
    // The cast is unchecked. It holds because the function is set only in the row made by
    // TableRow<CAddNoiseParams>, whose factory creates that class.
    const int channel = static_cast<const CAddNoiseParams&>(params).m_channel;
    // On CMYK a stored 4 gives entry 1, 3 gives 2, 2 gives 3 and 1 gives 4. Channel 0 is left out
    // of the reversal and stays 0 in both spaces; without the test for > 0 it would become 5.
    return colourSpace == kCmyk && channel > 0 ? 5 - channel : channel;
}

// The inverse of NoiseChannelOf. Both use 5 minus the value, which undoes itself, so an index of 0
// to 4 that is written and read back in the same colour space comes back unchanged. A change to
// one function needs the same change in the other.
void SetNoiseChannel(CFilterParams& params, int index, int colourSpace)
{
    // Choosing entry 2 on CMYK stores 3; on RGB it stores 2.
    static_cast<CAddNoiseParams&>(params).m_channel = colourSpace == kCmyk && index > 0 ? 5 - index : index;
}

// The tile maker resizes only for a member of exactly 1.
int ResizeToFitOf(const CFilterParams& params, int) { return static_cast<const CTileMakerParams&>(params).m_resizeToFit == 1 ? 1 : 0; }

// Stores exactly 1 for any nonzero value, because ResizeToFitOf takes only 1 as checked. A 2
// passed in is stored as 1 and reads back as checked, while a 2 already in the member would read
// as unchecked.
void SetResizeToFit(CFilterParams& params, int value, int) { static_cast<CTileMakerParams&>(params).m_resizeToFit = value ? 1 : 0; }

// The glass bends by the render's scale: 100 at full size.
void GlassAtScale(CFilterParams& params, const O2DLtScale& scale)
{
    // The result is a whole percentage: a scale of 0.5 gives 50, and a mirrored one of -0.5 also
    // gives 50 because the sign is dropped. Below 0.005 it rounds to 0. The member is overwritten,
    // not multiplied, so calling this again for another scale does not accumulate.
    static_cast<CGlassFilterParams&>(params).m_scale = int(std::lround(100 * std::abs(scale.GetM11())));
}

// BoundFader has no argument for the steps, so they are set afterwards. The fader is taken by
// value and returned, which lets the call be nested inside a row's fader list.
FaderTableFader WithSteps(FaderTableFader fader, double steps)
{
    fader.steps = steps;
    return fader;
}

// The artistic kinds render their brushes at the preview's scale.
void PreviewScaleAtScale(CFilterParams& params, const O2DLtScale& scale)
{
    // A parameter class without CPreviewScaled is passed over without an error, since dynamic_cast
    // on a pointer gives null. The scale is stored as a fraction, 0.5 for half size, and not as
    // the percentage GlassAtScale uses.
    if (auto* scaled = dynamic_cast<CPreviewScaled*>(&params)) scaled->m_previewScale = std::abs(scale.GetM11());
}

// Takes a finished row and changes only these two fields, so faders, choices and factory pass
// through untouched. An atScale set on the row beforehand is replaced; a row that needs another
// function has to set it after this call.
FaderTableRow Artistic(FaderTableRow row)
{
    row.preview = false;
    row.atScale = &PreviewScaleAtScale;
    return row;
}

// The stroke-painting panels: two faders above the advanced part.
FaderTableRow StrokePainting(FaderTableRow row)
{
    // The number counts from the start of the row's fader list, so the order of the BoundFader
    // calls matters. In the oil row Scale and Accuracy stay above and Min is the first fader of
    // the advanced part; a fader inserted at the front would push Accuracy down into it.
    row.advancedFrom = 2;
    return Artistic(std::move(row));
}

// Minimum and maximum stroke length, kept in order.
FaderTableRow WithStrokeLengths(FaderTableRow row)
{
    // These are the slider IDs of the Min and Max faders, not their value boxes or positions in
    // the list. A row passed through here therefore needs faders on both 1258 and 1260, as the
    // expressionist, oil and pointillist rows have. The pencil row has a single stroke length and
    // is not wrapped.
    row.lowerSlider = 1258;
    row.upperSlider = 1260;
    return row;
}

// The numbers in a BoundFader call are, in order, the slider's ID, the value box's ID, the unit,
// the minimum, the maximum and the default. Control IDs are shared between rows: 1037 with box
// 1103 is a radius in several of them, and 1161 with 1165 a threshold. Range and default belong to
// the row, so the same pair may run over different values in another panel.
void AppendFaderOnlyRows(std::vector<FaderTableRow>& rows)
{
    // The parameter class appears twice, in TableRow and in the member pointer, and the two have
    // to match. FaderTableFader no longer carries the class, so a member of another class would
    // compile, and its accessor would then cast the created object to the wrong type.
    rows.push_back(TableRow<CAverageBlurParams>(
        "PluginAverageBlur", 3039, 4012, kRgbOnly,
        {BoundFader<&CAverageBlurParams::m_radius>(1037, 1103, "Radius", TableUnit::Pixels, 1, 100, 6, kScaled, "Radius:")}));
    rows.push_back(TableRow<CMedianFilterParams>(
        "PluginMedian", 3009, 4012, kAnySpace,
        {BoundFader<&CMedianFilterParams::m_radius>(1037, 1103, "Radius", TableUnit::Pixels, 1, 100, 6, kScaled, "Radius:")}));
    rows.push_back(TableRow<CSmartBlurParams>(
        "PluginIntelligentBlur", 3079, 4044, kRgbOnly,
        {BoundFader<&CSmartBlurParams::m_radius>(1037, 1103, "Radius", kPlain, 1, 30, 3, kScaled, "Radius:"),
         BoundFader<&CSmartBlurParams::m_threshold>(1161, 1165, "Threshold", kPlain, 0, 255, 30, kWhole, "Threshold:")}));
    rows.push_back(TableRow<CThresholdParams>(
        "PluginThreshold", 3036, 4030, kAnySpace,
        {BoundFader<&CThresholdParams::m_level>(1161, 1165, "Threshold", kPlain, 2, 255, 114, kWhole, "Threshold:")}));
    // Uses the same template, 4030, and the same control pair as the threshold row above; only the
    // name, parameter class, colour spaces, range and default differ. An edit to that template
    // changes both panels.
    rows.push_back(TableRow<CSolarizeParams>(
        "PluginSolarize", 3035, 4030, kRgbOnly,
        {BoundFader<&CSolarizeParams::m_threshold>(1161, 1165, "Threshold", kPlain, 0, 255, 0, kWhole, "Threshold:")}));
    rows.push_back(TableRow<CComicBookParams>(
        "PluginComicBook", 3042, 4035, kRgbOnly,
        {BoundFader<&CComicBookParams::m_levels>(1145, 1146, "Levels", kPlain, 2, 8, 8, kWhole, "Levels:")}));
    rows.push_back(TableRow<CDiffuseGlowParams>(
        "PluginDiffuseGlow", 3024, 4026, kAnySpace,
        {BoundFader<&CDiffuseGlowParams::m_intensity>(1115, 1113, "Intensity", TableUnit::Signed, 0, 100, 29, kWhole, "Intensity:"),
         BoundFader<&CDiffuseGlowParams::m_threshold>(1161, 1165, "Threshold", kPlain, 0, 255, 122, kWhole, "Threshold:"),
         BoundFader<&CDiffuseGlowParams::m_blur>(1117, 1120, "Blur", kPlain, 1, 100, 10, kScaled, "Blur:"),
         BoundFader<&CDiffuseGlowParams::m_opacity>(1164, 1166, "Opacity", TableUnit::Signed, 0, 100, 100, kWhole, "Opacity:")}));
    // Kept in a local variable because preview and atScale are not arguments of TableRow and have
    // to be set before the row goes into the table.
    FaderTableRow glass = TableRow<CGlassFilterParams>(
        "PluginGlass", 3053, 4033, kRgbOnly,
        {BoundFader<&CGlassFilterParams::m_refraction>(1191, 1192, "Refraction", kPlain, 0, 500, 12, kWhole, "Refraction:"),
         BoundFader<&CGlassFilterParams::m_smoothness>(1193, 1194, "Smoothness", kPlain, 1, 25, 5, kWhole, "Smoothness:")},
        {BoundChoice<&CGlassFilterParams::m_invert>(1140, ChoiceKind::Check, "Invert", false, 0, "Invert:")});
    glass.preview = false;
    // GlassAtScale casts to CGlassFilterParams without a check, so it fits this row alone.
    // PreviewScaleAtScale, by contrast, can be given any parameter class.
    glass.atScale = &GlassAtScale;
    rows.push_back(std::move(glass));
    rows.push_back(TableRow<CHalftoneParams>(
        "PluginHalftone", 3056, 4049, kAnySpace,
        {BoundFader<&CHalftoneParams::m_dotRadius>(1037, 1103, "Radius", TableUnit::Pixels, 5, 100, 5, kScaled, "Radius:"),
         BoundFader<&CHalftoneParams::m_redAngle>(1135, 1338, "Red", TableUnit::Degrees, 0, 360, 49, kWhole, "Red:"),
         BoundFader<&CHalftoneParams::m_greenAngle>(1136, 1339, "Green", TableUnit::Degrees, 0, 360, 24, kWhole, "Green:"),
         BoundFader<&CHalftoneParams::m_blueAngle>(1137, 1340, "Blue", TableUnit::Degrees, 0, 360, 0, kWhole, "Blue:")}));
    // Key and label are separate strings and need not agree: here the key is "Radius" while the
    // label reads "Cell Size:". Rewording a label does not call for a new key.
    rows.push_back(TableRow<CMosaicParams>(
        "PluginMosaic", 3065, 4047, kAnySpace,
        {BoundFader<&CMosaicParams::m_cellSize>(1336, 1337, "Radius", TableUnit::Pixels, 1, 100, 50, kScaled, "Cell Size:")}));
    rows.push_back(TableRow<CPaperCutoutsParams>(
        "PluginPaperCutouts", 3069, 4065, kRgbOnly,
        {BoundFader<&CPaperCutoutsParams::m_levels>(1145, 1146, "Levels", kPlain, 2, 10, 2, kWhole, "Levels:"),
         BoundFader<&CPaperCutoutsParams::m_edgeDetail>(1239, 1240, "EdgeDetail", kPlain, 1, 10, 1, kWhole, "Edge Detail:")}));
    rows.push_back(TableRow<CStainedGlassParams>(
        "PluginStainedGlass", 3081, 4064, kAnySpace,
        {BoundFader<&CStainedGlassParams::m_cellSize>(1336, 1337, "CellSize", kPlain, 5, 100, 8, kScaled, "Cell Size:"),
         BoundFader<&CStainedGlassParams::m_border>(1237, 1238, "Thickness", kPlain, 1, 20, 2, kScaled, "Border:")}));
    // Intensity runs on both sides of zero, from -100 to 100, though the same slider 1115 starts
    // at 0 in the diffuse glow row.
    rows.push_back(TableRow<CLensVignetteParams>(
        "PluginLensVignette", 3062, 4043, kRgbOnly,
        {BoundFader<&CLensVignetteParams::m_intensity>(1115, 1113, "Intensity", kPlain, -100, 100, 53, kWhole, "Intensity:"),
         BoundFader<&CLensVignetteParams::m_midPoint>(1334, 1335, "Midpoint", kPlain, 0, 100, 23, kWhole, "Mid Point:")}));
    rows.push_back(TableRow<CEmbossFilterParams>(
        "PluginEmboss", 3026, 4028, kAnySpace,
        {BoundFader<&CEmbossFilterParams::m_depth>(1167, 1173, "Depth", kPlain, 0, 100, 14, kWhole, "Depth:"),
         BoundFader<&CEmbossFilterParams::m_angle>(1168, 1171, "Direction", TableUnit::Degrees, 0, 360, 280, kWhole, "Direction:"),
         BoundFader<&CEmbossFilterParams::m_amount>(1169, 1170, "Amount", kPlain, 0, 100, 60, kWhole, "Amount:")}));
    // Without faders and choices both lists take TableRow's empty defaults, and the empty template
    // is enough.
    rows.push_back(TableRow<CFindAllEdgesParams>("PluginFindAllEdges", 3051, IDD_PANEL_EMPTY, kRgbOnly));
}

// Every row here goes through Artistic, so the preview's scale reaches its parameters through
// PreviewScaleAtScale. A new row that leaves the wrapper out keeps the table's default for preview
// and has no scale function set here.
void AppendArtisticRows(std::vector<FaderTableRow>& rows)
{
    rows.push_back(Artistic(TableRow<CTarvekParams>(
        "PluginTarvek", 3150, 4071, kRgbOnly,
        {BoundFader<&CTarvekParams::m_tendrilLength>(1259, 1261, "TendrilLength", kPlain, 1, 100, 14, kWhole, "Length:"),
         BoundFader<&CTarvekParams::m_tendrilFrequency>(1263, 1265, "TendrilFrequency", kPlain, 0, 100, 82, kWhole, "Frequency:"),
         BoundFader<&CTarvekParams::m_tendrilThickness>(1267, 1271, "TendrilThickness", kPlain, 3, 40, 3, kWhole, "Thickness:"),
         BoundFader<&CTarvekParams::m_focus>(1269, 1273, "Focus", kPlain, 0, 100, 100, kWhole, "Focus:")})));
    rows.push_back(Artistic(TableRow<CImpressionistParams>(
        "PluginImpressionist", 3148, 4086, kRgbOnly,
        {BoundFader<&CImpressionistParams::m_scale>(1195, 1196, "Scale", kPlain, 2, 40, 2, kWhole, "Scale:"),
         BoundFader<&CImpressionistParams::m_colourStrength>(1252, 1253, "ColourStrength", kPlain, 0, 255, 6, kWhole, "Colour:")})));
    rows.push_back(Artistic(TableRow<CQuorvistParams>(
        "PluginQuorvist", 3151, 4072, kRgbOnly,
        {BoundFader<&CQuorvistParams::m_brushSize>(1254, 1255, "BrushSize", kPlain, 2, 40, 2, kWhole, "Scale:"),
         BoundFader<&CQuorvistParams::m_colourStrength>(1252, 1253, "ColourStrength", kPlain, 0, 255, 148, kWhole, "Colour:")})));
    rows.push_back(Artistic(TableRow<COldMasterParams>(
        "PluginOldMaster", 3153, 4074, kRgbOnly,
        {BoundFader<&COldMasterParams::m_scale>(1195, 1196, "Scale", kPlain, 2, 40, 4, kWhole, "Scale:")})));
    rows.push_back(Artistic(TableRow<CPaintAndInkParams>(
        "PluginPaintAndInk", 3154, 4075, kRgbOnly,
        {BoundFader<&CPaintAndInkParams::m_inkLevel>(1277, 1279, "InkLevel", kPlain, 0, 20, 3, kWhole, "Ink Level:"),
         BoundFader<&CPaintAndInkParams::m_paintDetail>(1280, 1281, "PaintDetail", kPlain, 0, 100, 100, kWhole, "Paint Detail:"),
         BoundFader<&CPaintAndInkParams::m_brushSize>(1254, 1255, "BrushSize", kPlain, 2, 40, 6, kWhole, "Brush Size:")})));
    // The same controls stand for other members than in the rows above: 1254 is the scale here but
    // the brush size in the Quorvist row, and the colour strength sits on 1256 instead of 1252.
    // The IDs follow the row's template, so copying a fader line from another row needs a look at
    // both.
    rows.push_back(Artistic(TableRow<CBrellanParams>(
        "PluginBrellan", 3157, 4087, kRgbOnly,
        {BoundFader<&CBrellanParams::m_colourStrength>(1256, 1257, "ColourStrength", kPlain, 0, 255, 175, kWhole, "Colour:"),
         BoundFader<&CBrellanParams::m_scale>(1254, 1255, "Scale", kPlain, 2, 40, 3, kWhole, "Scale:")})));
    // Held in a variable since its advanced part starts at another fader than the two that
    // StrokePainting sets, and Artistic leaves that field alone.
    FaderTableRow watercolour = Artistic(TableRow<CWatercolourParams>(
        "PluginWatercolour", 3158, 4079, kRgbOnly,
        {BoundFader<&CWatercolourParams::m_detail>(1308, 1309, "Detail", kPlain, 0, 100, 70, kWhole, "Detail:"),
         BoundFader<&CWatercolourParams::m_canvas>(1310, 1311, "Canvas", kPlain, 0, 100, 40, kWhole, "Canvas:"),
         BoundFader<&CWatercolourParams::m_edges>(1312, 1313, "Edges", kPlain, 0, 100, 82, kWhole, "Edges:")}));
    // With 1, only Detail stays above the advanced part; Canvas and Edges fall into it.
    watercolour.advancedFrom = 1;
    rows.push_back(std::move(watercolour));
    rows.push_back(Artistic(TableRow<CWatercolour2Params>(
        "PluginWatercolour2", 3159, 4080, kRgbOnly,
        {BoundFader<&CWatercolour2Params::m_detail>(1274, 1275, "Detail", kPlain, 0, 100, 70, kWhole, "Accuracy:")})));
}

// The wrappers work from the inside out: TableRow makes the row, StrokePainting sets the advanced
// part and calls Artistic, and WithStrokeLengths adds the ordered pair. They write different
// fields, so their nesting order does not affect the result. The first two faders of a row are the
// ones that stay visible when the panel is collapsed, which makes the order of the list part of
// the layout.
void AppendStrokePaintingRows(std::vector<FaderTableRow>& rows)
{
    // The defaults for the stroke lengths, 11 and 54, already satisfy the order that
    // WithStrokeLengths asks for. Keep the minimum's default at or below the maximum's when
    // changing either.
    FaderTableRow expressionist = WithStrokeLengths(StrokePainting(TableRow<CExpressionistParams>(
        "PluginExpressionist", 3149, 4070, kRgbOnly,
        {BoundFader<&CExpressionistParams::m_brushSize>(1254, 1255, "BrushSize", kPlain, 2, 20, 3, kWhole, "Scale:"),
         BoundFader<&CExpressionistParams::m_colourJitter>(1256, 1257, "ColourJitter", kPlain, 0, 255, 28, kWhole, "Jitter:"),
         BoundFader<&CExpressionistParams::m_minStrokeLength>(1258, 1262, "MinStrokeLength", kPlain, 0, 200, 11, kWhole, "Min:"),
         BoundFader<&CExpressionistParams::m_maxStrokeLength>(1260, 1264, "MaxStrokeLength", kPlain, 0, 200, 54, kWhole, "Max:"),
         BoundFader<&CExpressionistParams::m_curvature>(1266, 1268, "Curvature", kPlain, 0, 100, 30, kWhole, "Curvature:"),
         BoundFader<&CExpressionistParams::m_angleOffset>(1270, 1272, "AngleOffset", kPlain, 0, 360, 43, kWhole, "Angle:")},
        {BoundChoice<&CExpressionistParams::m_curveMode>(1189, ChoiceKind::Radios, "CurveMode", false, 0, "Stroke Curve:",
                                                         {IDS_CURVE_FOLLOW, IDS_CURVE_STATIC})})));
    // This is the ID of the Curvature slider above and has to change together with it. The row's
    // one choice is CurveMode, which starts at entry 0, IDS_CURVE_FOLLOW.
    expressionist.sliderOnFirstChoice = 1266;
    rows.push_back(std::move(expressionist));
    // A list's entry index is stored in the member as it is, so the order of the string IDs is the
    // effect's own numbering: 0 is high, 1 medium, 2 low and 3 off. The default of 1 is medium.
    // Reordering the strings would change what a stored number means, not just how the list looks.
    rows.push_back(WithStrokeLengths(StrokePainting(TableRow<COilParams>(
        "PluginOil", 3152, 4073, kRgbOnly,
        {BoundFader<&COilParams::m_brushSize>(1254, 1255, "BrushSize", kPlain, 2, 20, 8, kWhole, "Scale:"),
         BoundFader<&COilParams::m_colourJitter>(1274, 1275, "ColourJitter", kPlain, 1, 100, 96, kWhole, "Accuracy:"),
         BoundFader<&COilParams::m_minStrokeLength>(1258, 1262, "MinStrokeLength", kPlain, 0, 100, 11, kWhole, "Min:"),
         BoundFader<&COilParams::m_maxStrokeLength>(1260, 1264, "MaxStrokeLength", kPlain, 0, 100, 100, kWhole, "Max:"),
         BoundFader<&COilParams::m_curvature>(1266, 1268, "Curvature", kPlain, 0, 100, 100, kWhole, "Curvature:"),
         BoundFader<&COilParams::m_weight>(1276, 1278, "Weight", kPlain, 0, 100, 80, kWhole, "Weight:"),
         BoundFader<&COilParams::m_blur>(1117, 1120, "Blur", kPlain, 0, 100, 10, kWhole, "Blur:")},
        {BoundChoice<&COilParams::m_enhance>(1070, ChoiceKind::List, "Enhance", true, 1, "Enhance:",
                                             {IDS_ENHANCE_HIGH, IDS_MEDIUM, IDS_ENHANCE_LOW, IDS_ENHANCE_OFF}),
         BoundChoice<&COilParams::m_segment>(1138, ChoiceKind::Check, "Segment", true, 1, "Segment:")}))));
    // Edge and Contrast stay above the advanced part; the four stroke faders belong to it. The nib
    // list mixes plain string numbers with IDS_MEDIUM, which is entry 1, and starts at entry 0.
    rows.push_back(StrokePainting(TableRow<CPencilParams>(
        "PluginPencil", 3155, 4076, kRgbOnly,
        {BoundFader<&CPencilParams::m_edgeStrength>(1282, 1283, "EdgeStrength", kPlain, 0, 100, 35, kWhole, "Edge:"),
         BoundFader<&CPencilParams::m_imageContrast>(1284, 1285, "ImageContrast", kPlain, 0, 127, 23, kWhole, "Contrast:"),
         BoundFader<&CPencilParams::m_strokeAngle>(1286, 1287, "StrokeAngle", kPlain, 0, 360, 45, kWhole, "Angle:"),
         BoundFader<&CPencilParams::m_strokeDirection>(1288, 1299, "StrokeDirection", kPlain, 0, 180, 10, kWhole, "Direction:"),
         BoundFader<&CPencilParams::m_strokeEmphasis>(1301, 1302, "StrokeEmphasis", kPlain, 0, 255, 20, kWhole, "Emphasis:"),
         BoundFader<&CPencilParams::m_strokeLength>(1304, 1307, "StrokeLength", kPlain, 1, 100, 12, kWhole, "Length:")},
        {BoundChoice<&CPencilParams::m_pencilNib>(1070, ChoiceKind::List, "PencilNib", true, 0, "Pencil Nib:", {3167, IDS_MEDIUM, 3168}),
         BoundChoice<&CPencilParams::m_leaveGaps>(1138, ChoiceKind::Check, "LeaveGaps", true, 1, "Gaps:")})));
    // The same enhance entries as in the oil row, but the default of 3 selects the last one, off.
    // The stroke lengths start at 0 and 38, again in order.
    rows.push_back(WithStrokeLengths(StrokePainting(TableRow<CPointillistParams>(
        "PluginPointillist", 3156, 4077, kRgbOnly,
        {BoundFader<&CPointillistParams::m_dotSize>(1303, 1305, "DotSize", kPlain, 2, 20, 6, kWhole, "Scale:"),
         BoundFader<&CPointillistParams::m_colourJitter>(1256, 1257, "ColourJitter", kPlain, 1, 100, 75, kWhole, "Jitter:"),
         BoundFader<&CPointillistParams::m_minStrokeLength>(1258, 1262, "MinStrokeLength", kPlain, 0, 100, 0, kWhole, "Min:"),
         BoundFader<&CPointillistParams::m_maxStrokeLength>(1260, 1264, "MaxStrokeLength", kPlain, 0, 100, 38, kWhole, "Max:"),
         BoundFader<&CPointillistParams::m_curvature>(1266, 1268, "Curvature", kPlain, 0, 100, 100, kWhole, "Curvature:"),
         BoundFader<&CPointillistParams::m_weight>(1276, 1278, "Weight", kPlain, 0, 100, 74, kWhole, "Weight:"),
         BoundFader<&CPointillistParams::m_blur>(1117, 1120, "Blur", kPlain, 0, 100, 5, kWhole, "Blur:")},
        {BoundChoice<&CPointillistParams::m_enhance>(1070, ChoiceKind::List, "Enhance", false, 3, "Enhance:",
                                                     {IDS_ENHANCE_HIGH, IDS_MEDIUM, IDS_ENHANCE_LOW, IDS_ENHANCE_OFF}),
         BoundChoice<&CPointillistParams::m_segment>(1138, ChoiceKind::Check, "Segment", false, 1, "Segment:")}))));
}

// None of these rows has a choice, but several do have faders; only invert and average colour use
// the empty template.
void AppendWithoutOptionsRows(std::vector<FaderTableRow>& rows)
{
    rows.push_back(TableRow<CInvertParams>("PluginInvert", 3016, IDD_PANEL_EMPTY, kAnySpace));
    rows.push_back(TableRow<CAverageColourParams>("PluginAverageColour", 3040, IDD_PANEL_EMPTY, kAnySpace));
    rows.push_back(TableRow<CFragmentParams>(
        "PluginFragment", 3052, 4039, kAnySpace,
        {BoundFader<&CFragmentParams::m_intensity>(1115, 1113, "Intensity", kPlain, 0, 100, 5, kScaled, "Intensity:")}));
    rows.push_back(TableRow<CGlowingEdgesParams>(
        "PluginGlowingEdges", 3054, 4045, kRgbOnly,
        {BoundFader<&CGlowingEdgesParams::m_brightness>(1007, 1148, "Brightness", kPlain, 0, 100, 0, kWhole, "Brightness:"),
         BoundFader<&CGlowingEdgesParams::m_smoothness>(1193, 1194, "Smoothness", kPlain, 0, 9, 0, kWhole, "Smoothness:")}));
    // Maximum and minimum share template 4012 and the radius pair with the average blur and median
    // rows, but start at a radius of 1 instead of 6.
    rows.push_back(TableRow<CMaximumParams>(
        "PluginMaximum", 3063, 4012, kAnySpace,
        {BoundFader<&CMaximumParams::m_radius>(1037, 1103, "Radius", TableUnit::Pixels, 1, 100, 1, kScaled, "Radius:")}));
    rows.push_back(TableRow<CMinimumParams>(
        "PluginMinimum", 3064, 4012, kAnySpace,
        {BoundFader<&CMinimumParams::m_radius>(1037, 1103, "Radius", TableUnit::Pixels, 1, 100, 1, kScaled, "Radius:")}));
    rows.push_back(TableRow<CPlasmaFilterParams>(
        "PluginPlasma", 3071, 4058, kAnySpace,
        {BoundFader<&CPlasmaFilterParams::m_grain>(1227, 1230, "Grain", kPlain, 1, 100, 1, kWhole, "Grain:"),
         BoundFader<&CPlasmaFilterParams::m_seed>(1228, 1231, "Seed", kPlain, 0, 999, 0, kWhole, "Seed:")}));
    // A default-constructed object supplies the defaults of the two faders below, so they follow
    // the parameter class if its constructor changes. The values are copied into the faders as
    // doubles, and the object is not needed after the row is built.
    const CMeanshiftFilterParams surface;
    rows.push_back(TableRow<CMeanshiftFilterParams>(
        "PluginMeanshiftFilter", 3185, 4091, kAnySpace,
        {WithSteps(BoundFader<&CMeanshiftFilterParams::m_radius>(1308, 1309, "Detail", TableUnit::Count, 1, 10, surface.m_radius, kScaled,
                                                                 "Radius:"),
                   4),
         WithSteps(BoundFader<&CMeanshiftFilterParams::m_blur>(1359, 1360, "Flatten", TableUnit::Count, 1, 100, surface.m_blur, kScaled, "Blur:"),
                   4)}));
}

// Choices made with BoundChoice store the entry's index unchanged, whatever the colour space, so
// the first string ID of a list or radio group stands for 0. Choices that need a conversion are
// written out as a braced FaderTableChoice with their own pair of functions.
void AppendOptionRows(std::vector<FaderTableRow>& rows)
{
    rows.push_back(TableRow<CTraceContourParams>(
        "PluginTraceContour", 3037, 4031, kRgbOnly,
        {BoundFader<&CTraceContourParams::m_level>(1105, 1108, "Threshold", kPlain, 0, 255, 127, kWhole, "Level:")},
        {BoundChoice<&CTraceContourParams::m_edge>(1189, ChoiceKind::Radios, "Edge", false, 0, "Edge:", {IDS_EDGE_LOWER, IDS_EDGE_UPPER})}));
    rows.push_back(TableRow<CCylinderParams>(
        "PluginCylinderDistort", 3044, 4020, kAnySpace,
        {BoundFader<&CCylinderParams::m_intensity>(1115, 1113, "Intensity", kPlain, 0, 100, 127, kWhole, "Intensity:")},
        {BoundChoice<&CCylinderParams::m_mode>(1189, ChoiceKind::Radios, "Mode", false, 0, "Mode:", {IDS_MODE_HORIZONTAL, IDS_MODE_VERTICAL})}));
    // The empty braces stand for the faders. They cannot be left out, because the choices are the
    // argument after them.
    rows.push_back(TableRow<CPolarCoordinatesParams>(
        "PluginPolarCoordinates", 3072, 4040, kAnySpace, {},
        {BoundChoice<&CPolarCoordinatesParams::m_conversion>(1070, ChoiceKind::List, "Mode", false, 0, "Mode:", {3092, 3093})}));
    rows.push_back(TableRow<CRemoveMatteParams>(
        "PluginRemoveMatte", 3073, 4059, kAnySpace, {},
        {BoundChoice<&CRemoveMatteParams::m_mode>(1070, ChoiceKind::List, "Mode", false, 0, "Mode:", {3121, 3117})}));
    // The check box is written out by hand so that it can use ResizeToFitOf and SetResizeToFit,
    // which hold the member to 0 or 1. The braces before the two functions are the entry list,
    // empty for a check box.
    rows.push_back(TableRow<CTileMakerParams>(
        "PluginTileMaker", 3083, 4056, kAnySpace,
        {BoundFader<&CTileMakerParams::m_overlap>(1220, 1221, "Level", TableUnit::Signed, 1, 25, 1, kWhole, "Overlap:")},
        {{1143, ChoiceKind::Check, "ResizeToFit", true, 0, "Resize to fit:", {}, &ResizeToFitOf, &SetResizeToFit}}));
    // The keys here are "Brightness" and "Contrast" although the faders set the number of tiles
    // and the maximum offset. The binding goes by the member pointer, so the key has no say in
    // which member is written.
    rows.push_back(TableRow<CTilesParams>(
        "PluginTiles", 3084, 4042, kAnySpace,
        {BoundFader<&CTilesParams::m_tiles>(1331, 1332, "Brightness", kPlain, 1, 100, 20, kWhole, "Num Tiles:"),
         BoundFader<&CTilesParams::m_maximumOffset>(1329, 1333, "Contrast", kPlain, 0, 100, 50, kWhole, "Max Offset:")},
        {BoundChoice<&CTilesParams::m_undefinedAreas>(1070, ChoiceKind::List, "Undefined", false, 0, "Undefined:", {3098, 3095, 3099, 3100})}));
}

void AppendNoiseAndDeinterlaceRows(std::vector<FaderTableRow>& rows)
{
    // The channel goes through its own functions because MemberBinding ignores the colour space.
    // The entry list is left empty: the row names no strings for a choice of the Channels kind.
    FaderTableRow noise = TableRow<CAddNoiseParams>(
        "PluginNoise", 3010, 4019, kAnySpace,
        {BoundFader<&CAddNoiseParams::m_amount>(1105, 1108, "Level", TableUnit::Signed, 1, 100, 10, kWhole, "Level:")},
        {{1110, ChoiceKind::Channels, "Channel", true, 0, "Channel:", {}, &NoiseChannelOf, &SetNoiseChannel}});
    // A stored channel has no meaning without its colour space: 4 is entry 4 on RGB but entry 1 on
    // CMYK.
    noise.locksToColourSpace = true;
    rows.push_back(std::move(noise));
    // Two lists in one panel need different control IDs, so the second uses 1076 beside the usual
    // 1070. Both defaults are 1, which selects the second entry: 3123 and 3125.
    rows.push_back(TableRow<CDeInterlaceParams>(
        "PluginDeinterlace", 3045, 4060, kAnySpace, {},
        {BoundChoice<&CDeInterlaceParams::m_eliminate>(1070, ChoiceKind::List, "Eliminate", true, 1, "Eliminate:", {3122, 3123}),
         BoundChoice<&CDeInterlaceParams::m_replacement>(1076, ChoiceKind::List, "Replace", true, 1, "Method:", {3124, 3125})}));
}

} // namespace

// Adds to the end of the vector without clearing it, so rows already there are kept and a second
// call would add the same rows again. The order of the calls is the order of the rows in the
// table. A new group function has to be called here, as the helpers above are visible only within
// this source.
void AppendEffectTableRows(std::vector<FaderTableRow>& rows)
{
    AppendFaderOnlyRows(rows);
    AppendArtisticRows(rows);
    AppendStrokePaintingRows(rows);
    AppendWithoutOptionsRows(rows);
    AppendOptionRows(rows);
    AppendNoiseAndDeinterlaceRows(rows);
}

} // namespace OndixCorvane
