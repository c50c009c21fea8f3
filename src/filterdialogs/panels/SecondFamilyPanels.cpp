// The panels from Lens Distortion to Zoom Blur (Shear has its own panel): their specs and
// their few rules of their own.
#include "src/filterdialogs/panels/FilterPanels.h"
#include "src/filterdialogs/panels/PanelFamilies.h"

#include "platform/raster/filters/EffectParams.h"
#include "src/filters/tools/FilterToolIds.h"

namespace {

// Zoom Blur's origin button has an id of its own; the other panels' take their tool's.
constexpr UINT kSfZoomBlurToolButton = 2273;

// Lens Distortion, Pinch Punch and Sphere share this row, so a new range or id reaches all three.
// The field name is looked up at run time: a misspelt one still compiles, reads as 0 and is
// written as a whole number.
constexpr PanelPair kSfIntensity100[] = {{1137, 1136, "&Intensity:", "Intensity", -100, 100}};
constexpr PanelPair kSfRadius100[] = {{1600, 1598, "&Radius:", "Radius", 0, 100}};
// Same ids as the Radius row above but bound to Intensity; Radial Blur and Zoom Blur use it.
constexpr PanelPair kSfIntensity0To100[] = {{1600, 1598, "&Intensity:", "Intensity", 0, 100}};

// sliderStore stays at IfChanged, so a slider notification that leaves the value as it was stores
// nothing.
constexpr PanelLayout kSfLensDistortion{.templateId = 1095, .height = 13, .sectionId = 16543,
                                      .sectionText = "Preferences\\LensDistortion", .pairs = kSfIntensity100,
                                      .sliderPreview = kPanelDeferred};

// Low and high are in shown units: 0 to 200 on the slider is 0 to 2 in the field, and a shown 150
// is stored as 1.5.
constexpr PanelPair kSfLensFlarePairs[] = {
    {1278, 1046, "&Brightness:", "Brightness", 0, 200, 1, 0, {}, PanelScale::Hundred}};
constexpr PanelChoice kSfLensFlareChoices[] = {
    {PanelChoice::Radios, "Lens Type:", "LensType", {1275, 1276, 1277}, {"&Normal", "&35mm", "&105mm"}, kPanelImmediate}};
// The tool's id serves as the button's id too, so template 1206 needs a button with that id to
// bring the origin tool back.
constexpr PanelLayout kSfLensFlare{.templateId = 1206, .height = 29, .sectionId = 61269, .sectionText = "Preferences\\LensFlare",
                                 .resize = PanelResize::Pairs, .pairs = kSfLensFlarePairs, .choices = kSfLensFlareChoices,
                                 .originTool = {ID_TOOL_LENS_FLARE_ORIGIN, ID_TOOL_LENS_FLARE_ORIGIN}};

constexpr PanelPair kSfLensVignettePairs[] = {{1137, 1136, "&Intensity:", "Intensity", -100, 100},
                                              {1139, 1138, "&Mid Point:", "MidPoint", 0, 100}};
constexpr PanelLayout kSfLensVignette{.templateId = 1107, .height = 27, .sectionId = 16544,
                                    .sectionText = "Preferences\\LensVignette", .pairs = kSfLensVignettePairs,
                                    .sliderPreview = kPanelDeferred};

// Stores on every slider notification, even when the radius has not changed. Minimum does the
// same, while Median keeps the IfChanged default.
constexpr PanelLayout kSfMaximum{.templateId = 996, .sectionId = 16528, .sectionText = "Preferences\\Maximum",
                               .restoresPane = true, .hasDefault = false, .pairs = kSfRadius100, .sliderStore = kStoreAlways};
constexpr PanelLayout kSfMedian{.templateId = 998, .sectionId = 16531, .sectionText = "Preferences\\Median",
                              .restoresPane = true, .pairs = kSfRadius100};
constexpr PanelLayout kSfMinimum{.templateId = 997, .sectionId = 16529, .sectionText = "Preferences\\Minimum",
                               .restoresPane = true, .hasDefault = false, .pairs = kSfRadius100, .sliderStore = kStoreAlways};

constexpr PanelPair kSfMosaicPairs[] = {{1766, 1765, "&Cell Size:", "CellSize", 2, 250}};
constexpr PanelLayout kSfMosaic{.templateId = 763, .height = 14, .sectionId = 16523, .sectionText = "Preferences\\Mosaic",
                              .pairs = kSfMosaicPairs, .sliderStore = kStoreAlways};

// Single steps up to 99, then tens from 100: 98, 99, 100, 110. These segments take the place of
// the row's own 0 to 999.
constexpr PanelSegment kSfDistanceSegments[] = {{0, 99, 1}, {100, 999, 10}};
constexpr PanelPair kSfMotionBlurPairs[] = {{1753, 1752, "&Distance:", "Distance", 0, 999, 1, 0, kSfDistanceSegments}};
// The angle is not a pair: it is bound to the fixed edit 2105 and round control 1348, so template
// 751 needs that edit and placeholder 1037.
constexpr PanelLayout kSfMotionBlur{.templateId = 751, .height = 43, .sectionId = 16532, .sectionText = "Preferences\\MotionBlur",
                                  .restoresPane = true, .resize = PanelResize::Pairs, .pairs = kSfMotionBlurPairs,
                                  .angle = {"Angle"}};

constexpr PanelPair kSfNoiseReductionPairs[] = {{1600, 1598, "Strength:", "Strength", 0, 100}};
constexpr PanelLayout kSfNoiseReduction{.templateId = 1228, .height = 16, .sectionId = 16551,
                                      .sectionText = "Preferences\\NoiseReduction", .restoresPane = true,
                                      .pairs = kSfNoiseReductionPairs};

constexpr PanelPair kSfOffsetPairs[] = {{1768, 2095, "&Horizontal:", "Horizontal", -999, 999},
                                        {1769, 2096, "&Vertical:", "Vertical", -999, 999}};
// An item's data is its index, so the order of the texts decides the stored value: Wrap Around is
// 0 and Transparent is 3. The four texts fill PanelChoice::texts; a fifth needs a larger array.
constexpr PanelChoice kSfOffsetChoices[] = {
    {PanelChoice::List, "Undefined Areas:", "UndefinedAreas", {2200},
     {"Wrap Around", "Repeat Edges", "Background Colour", "Transparent"}, kPanelDeferred}};
// The one panel here with a rule of its own: OnParamsStored, further down, sets m_further to 0.
// Its static_cast relies on the panel holding COffsetParams, the class its macro line names.
constexpr PanelLayout kSfOffset{.templateId = 767, .height = 45, .sectionId = 16546, .sectionText = "Preferences\\Offset",
                              .hasDefault = false, .pairs = kSfOffsetPairs, .sliderStore = kStoreAlways,
                              .choices = kSfOffsetChoices};

// Both radii set textKept, so a half-typed number is not rewritten until the edit loses the focus.
// Radius 2 also names its label, 2136, which the Taper box needs; the other rows keep the default
// labelId.
constexpr PanelPair kSfPageCurlPairs[] = {
    {2132, 2095, "Horizontal:", "Horizontal", 1, 100},
    {1605, 2096, "Vertical:", "Vertical", 1, 100},
    {2134, 2133, "Radius 1:", "Radius1", 0, 100, 1, 0, {}, PanelScale::None, false, true},
    {1601, 1599, "Radius 2:", "Radius2", 0, 100, 1, 0, {}, PanelScale::None, false, true, 2136},
};
// Taper's dependants 2136, 1599 and 1601 are the label, slider and edit of Radius 2. If those ids
// change in the pair they must change here too, or part of the row stays enabled with Taper
// unchecked.
constexpr PanelChoice kSfPageCurlChoices[] = {
    {PanelChoice::List, "Curl Origin:", "CurlOrigin", {2202}, {"Top Left", "Top Right", "Bottom Left", "Bottom Right"},
     kPanelDeferred},
    {PanelChoice::Check, "Taper", "Taper", {2135}, {}, kPanelDeferred, {2136, 1599, 1601}},
};
// No registry section is given, so sectionId stays UINT(-1) and sectionText null. The colour well
// is bound to static 1653.
constexpr PanelLayout kSfPageCurl{.templateId = 1232, .height = 147, .resize = PanelResize::Pairs, .pairs = kSfPageCurlPairs,
                                .choices = kSfPageCurlChoices, .colourWell = {"Colour"}};

// Levels start at 2, so typing 10 passes through 1, which is out of range. textKept leaves that 1
// in the edit until the focus goes, so the number can be finished.
constexpr PanelPair kSfPaperCutoutsPairs[] = {
    {1290, 2034, "&Levels:", "Levels", 2, 10, 1, 0, {}, PanelScale::None, false, true},
    {1291, 2035, "&Edge Detail:", "EdgeDetail", 1, 10, 1, 0, {}, PanelScale::None, false, true},
};
constexpr PanelLayout kSfPaperCutouts{.templateId = 1109, .height = 27, .hasDefault = false, .pairs = kSfPaperCutoutsPairs};

// Shares template 284 and the pair with Sphere; in the layouts only the registry section tells the
// two apart, so an edit to the template reaches both.
constexpr PanelLayout kSfPinchPunch{.templateId = 284, .sectionId = 16535, .sectionText = "Preferences\\PinchPunch",
                                  .pairs = kSfIntensity100, .sliderStore = kStoreAlways};

constexpr PanelPair kSfPlasmaPairs[] = {{2152, 2151, "Grain:", "Grain", 1, 100}, {1605, 1604, "Seed:", "Seed", 0, 999}};
constexpr PanelLayout kSfPlasma{.templateId = 1234, .height = 28, .pairs = kSfPlasmaPairs};

constexpr PanelChoice kSfPolarChoices[] = {{PanelChoice::Radios, "", "Conversion", {1774, 1775},
                                            {"Rectangular to &Polar", "Polar to &Rectangular"}, kPanelImmediate}};
constexpr PanelLayout kSfPolar{.templateId = 769, .height = 14, .sectionId = 16547,
                             .sectionText = "Preferences\\PolarCoordinates", .hasDefault = false,
                             .resize = PanelResize::None, .choices = kSfPolarChoices};

constexpr PanelLayout kSfRadialBlur{.templateId = 749, .height = 15, .sectionId = 16548, .sectionText = "Preferences\\RadialBlur",
                                  .resize = PanelResize::Pairs, .pairs = kSfIntensity0To100, .sliderStore = kStoreAlways,
                                  .originTool = {ID_TOOL_RADIAL_BLUR_ORIGIN, ID_TOOL_RADIAL_BLUR_ORIGIN}};

constexpr PanelPair kSfRipplePairs[] = {{1148, 1147, "&Ripples:", "Ripples", 0, 200}};
constexpr PanelLayout kSfRipple{.templateId = 285, .height = 15, .sectionId = 16540, .sectionText = "Preferences\\Ripple",
                              .resize = PanelResize::Pairs, .pairs = kSfRipplePairs, .sliderStore = kStoreAlways,
                              .originTool = {ID_TOOL_RIPPLE_ORIGIN, ID_TOOL_RIPPLE_ORIGIN}};

// Threshold is shown as 0 to 100 but stored as a 0 to 255 level: 40 becomes 102. Rounding both
// ways can shift a value: a stored 100 shows as 39, and 39 converts back to 99.
constexpr PanelPair kSfSmartBlurPairs[] = {
    {1600, 1598, "&Radius:", "Radius", 0, 30},
    {1601, 1599, "&Threshold:", "Threshold", 0, 100, 1, 0, {}, PanelScale::Level255},
};
// The registry section is IntelligentBlur although the class is CSmartBlurDialog; renaming it
// would cut the panel off from settings kept there.
constexpr PanelLayout kSfSmartBlur{.templateId = 649, .height = 27, .sectionId = 16550,
                                 .sectionText = "Preferences\\IntelligentBlur", .restoresPane = true, .hasDefault = false,
                                 .pairs = kSfSmartBlurPairs};

// The top is 256, one above the 255 that ends Trace Contour's Level. Smart Blur's Threshold has
// the same ids but is scaled; this one is stored as shown.
constexpr PanelPair kSfSolarizePairs[] = {{1601, 1599, "&Threshold:", "Threshold", 0, 256}};
constexpr PanelLayout kSfSolarize{.templateId = 765, .height = 13, .sectionId = 16555, .sectionText = "Preferences\\Solarize",
                                .pairs = kSfSolarizePairs, .sliderStore = kStoreAlways};

constexpr PanelLayout kSfSphere{.templateId = 284, .sectionId = 16537, .sectionText = "Preferences\\Sphere",
                              .pairs = kSfIntensity100, .sliderStore = kStoreAlways};

constexpr PanelPair kSfStainedGlassPairs[] = {{1777, 2108, "&Cell Size:", "CellSize", 5, 100},
                                              {1778, 1776, "Border:", "Border", 1, 20}};
constexpr PanelLayout kSfStainedGlass{.templateId = 772, .height = 27, .hasDefault = false, .pairs = kSfStainedGlassPairs};

constexpr PanelPair kSfTexturePairs[] = {{1605, 1604, "Depth:", "Depth", 1, 10}, {1808, 1810, "Scale:", "Scale", 50, 200}};
// Besides its pairs this panel binds the direction control 111, in placeholder 2104, and the
// pattern swatch 1659, so the template must provide for both.
constexpr PanelLayout kSfTexture{.templateId = 1173, .height = 73, .sectionId = 16556, .sectionText = "Preferences\\Texture",
                               .resize = PanelResize::Pairs, .pairs = kSfTexturePairs, .direction = {"Direction"},
                               .pattern = {"TextureMap"}};

constexpr PanelPair kSfTileMakerPairs[] = {{1828, 1829, "&Overlap:", "Overlap", 0, 25}};
constexpr PanelChoice kSfTileMakerChoices[] = {{PanelChoice::Check, "&Resize to fit", "ResizeToFit", {1177}, {}, kPanelDeferred}};
// StepsOnly stores on every notification but asks for no preview while the thumb is being dragged;
// a step or the release of the thumb asks for it.
constexpr PanelLayout kSfTileMaker{.templateId = 770, .height = 24, .sectionId = 16569, .sectionText = "Preferences\\TileMaker",
                                 .hasDefault = false, .resize = PanelResize::None, .pairs = kSfTileMakerPairs,
                                 .sliderStore = kStoreSteps, .choices = kSfTileMakerChoices};

// 1604 is the edit here, though it is the slider in the Plasma and Texture rows. The edit comes
// first and both ids are UINT, so swapped ids still compile.
constexpr PanelPair kSfTilesPairs[] = {{1601, 1599, "&Number of Tiles:", "Tiles", 1, 100},
                                       {1604, 1603, "Maximum &Offset:", "MaximumOffset", 1, 100}};
// Also bound to a field called UndefinedAreas, yet not interchangeable with kSfOffsetChoices:
// Background Colour is 1 in this list and 2 in Offset's.
constexpr PanelChoice kSfTilesChoices[] = {
    {PanelChoice::List, "&Undefined Areas:", "UndefinedAreas", {1773},
     {"Foreground Colour", "Background Colour", "Inverse image", "Image"}, kPanelImmediate}};
constexpr PanelLayout kSfTiles{.templateId = 768, .height = 44, .sectionId = 16552, .sectionText = "Preferences\\Tiles",
                             .hasDefault = false, .resize = PanelResize::Pairs, .pairs = kSfTilesPairs,
                             .choices = kSfTilesChoices};

constexpr PanelPair kSfTraceContourPairs[] = {{1759, 1758, "&Level:", "Level", 0, 255}};
constexpr PanelChoice kSfTraceContourChoices[] = {
    {PanelChoice::Radios, "Edge:", "Edge", {1760, 1761}, {"L&ower", "&Upper"}, kPanelImmediate}};
constexpr PanelLayout kSfTraceContour{.templateId = 760, .height = 29, .sectionId = 16557,
                                    .sectionText = "Preferences\\TraceContour", .hasDefault = false,
                                    .resize = PanelResize::Pairs, .pairs = kSfTraceContourPairs,
                                    .choices = kSfTraceContourChoices};

// Angle is a plain pair with a signed range here, not the round angle control that Motion Blur
// uses, so the layout's angle field stays null.
constexpr PanelPair kSfTwirlPairs[] = {{1034, 1146, "&Angle:", "Angle", -720, 720}};
constexpr PanelLayout kSfTwirl{.templateId = 283, .sectionId = 16538, .sectionText = "Preferences\\Twirl",
                             .pairs = kSfTwirlPairs, .sliderStore = kStoreAlways};

// Counted in shown percent: 100 positions by ones, 50 by twos and 30 by tens make 180 instead of
// 500.
constexpr PanelSegment kSfAmountSegments[] = {{1, 100, 1}, {102, 200, 2}, {210, 500, 10}};
constexpr PanelSegment kSfThresholdSegments[] = {{0, 150, 1}, {155, 255, 5}};
// Amount is stored as a factor: a shown 150 becomes 1.5. Radius keeps its typed text, so "0." can
// stand on the way to 0.5. Threshold is rounded to the nearest whole number, so 7.6 gives 8 where
// SetPanelField alone would truncate it to 7.
constexpr PanelPair kSfUnsharpPairs[] = {
    {1643, 1640, "&Amount:", "Amount", 1, 500, 1, 0, kSfAmountSegments, PanelScale::Percent},
    {1057, 1641, "&Radius:", "Radius", 0.1, 250, 0.1, 1, kPanelRadiusSegments, PanelScale::None, false, true},
    {1347, 1642, "&Threshold:", "Threshold", 0, 255, 1, 0, kSfThresholdSegments, PanelScale::None, true},
};
// ScrolledOnly matters because typed values can fall between slider positions: with Threshold
// typed as 152, between the positions 150 and 155, moving the Radius slider stores Radius alone
// and leaves 152 in place.
constexpr PanelLayout kSfUnsharp{.templateId = 3154, .height = 43, .sectionId = 16524, .sectionText = "Preferences\\UnsharpMask",
                               .restoresPane = true, .hasDefault = false, .resize = PanelResize::None,
                               .pairs = kSfUnsharpPairs, .sliderPreview = kPanelDeferred, .sliderStore = kStoreScrolled};

constexpr PanelPair kSfVignettePairs[] = {{2099, 1705, "Blur:", "Blur", 0, 200}};
constexpr PanelLayout kSfVignette{.templateId = 1172, .height = 31, .resize = PanelResize::Pairs, .pairs = kSfVignettePairs,
                                .colourWell = {"Colour"}};

constexpr PanelPair kSfWavePairs[] = {{1137, 1136, "&Intensity:", "Intensity", 0, 100}, {1035, 1356, "&Waves:", "Waves", 0, 100}};
constexpr PanelLayout kSfWave{.templateId = 286, .height = 27, .sectionId = 16539, .sectionText = "Preferences\\Waves",
                            .pairs = kSfWavePairs, .sliderStore = kStoreAlways};

// Tool and button have different ids here, so they must not be merged; the other origin panels
// pass the tool's id twice.
constexpr PanelLayout kSfZoomBlur{.templateId = 750, .height = 15, .sectionId = 16549, .sectionText = "Preferences\\ZoomBlur",
                                .resize = PanelResize::Pairs, .pairs = kSfIntensity0To100, .sliderStore = kStoreAlways,
                                .originTool = {ID_TOOL_ZOOM_BLUR_ORIGIN, kSfZoomBlurToolButton}};

} // namespace

// Each line ties a panel class to its layout and parameter class. The macro supplies the run-time
// creation support and the constructor, so the layout must be defined above it. The compiler does
// not check that the fields named in a layout exist in the parameter class.
IMPLEMENT_FILTER_PANEL(CLensDistortionDlg, kSfLensDistortion, CLensDistortionParams)
IMPLEMENT_FILTER_PANEL(CLensFlaresDialog, kSfLensFlare, CLensFlaresParams)
IMPLEMENT_FILTER_PANEL(CLensVignetteDlg, kSfLensVignette, CLensVignetteParams)
IMPLEMENT_FILTER_PANEL(CMaximumFilterDlg, kSfMaximum, CMaximumParams)
IMPLEMENT_FILTER_PANEL(CMedianFilterDlg, kSfMedian, CMedianFilterParams)
IMPLEMENT_FILTER_PANEL(CMinimumFilterDlg, kSfMinimum, CMinimumParams)
IMPLEMENT_FILTER_PANEL(CMosaicFilterDlg, kSfMosaic, CMosaicParams)
IMPLEMENT_FILTER_PANEL(CMotionBlurDlg, kSfMotionBlur, CMotionBlurParams)
IMPLEMENT_FILTER_PANEL(CNoiseReductionFilterDlg, kSfNoiseReduction, CNoiseReductionParams)
IMPLEMENT_FILTER_PANEL(COffsetFilterDlg, kSfOffset, COffsetParams)
IMPLEMENT_FILTER_PANEL(CPageCurlDlg, kSfPageCurl, CPageCurlParams)
IMPLEMENT_FILTER_PANEL(CPaperCutoutsDlg, kSfPaperCutouts, CPaperCutoutsParams)
IMPLEMENT_FILTER_PANEL(CPinchPunchDialog, kSfPinchPunch, CPinchPunchParams)
IMPLEMENT_FILTER_PANEL(CPlasmaFilterDlg, kSfPlasma, CPlasmaFilterParams)
IMPLEMENT_FILTER_PANEL(CPolarCoordinatesFilterDlg, kSfPolar, CPolarCoordinatesParams)
IMPLEMENT_FILTER_PANEL(CRadialBlurDlg, kSfRadialBlur, CRadialBlurParams)
IMPLEMENT_FILTER_PANEL(CRippleDialog, kSfRipple, CRippleParams)
IMPLEMENT_FILTER_PANEL(CSmartBlurDialog, kSfSmartBlur, CSmartBlurParams)
IMPLEMENT_FILTER_PANEL(CSolarizeFilterDlg, kSfSolarize, CSolarizeParams)
IMPLEMENT_FILTER_PANEL(CSphereDialog, kSfSphere, CSphereParams)
IMPLEMENT_FILTER_PANEL(CStainedGlassFilterDlg, kSfStainedGlass, CStainedGlassParams)
IMPLEMENT_FILTER_PANEL(CTextureFilterDlg, kSfTexture, CTextureFilterParams)
IMPLEMENT_FILTER_PANEL(CTileMakerFilterDlg, kSfTileMaker, CTileMakerParams)
IMPLEMENT_FILTER_PANEL(CTilesFilterDlg, kSfTiles, CTilesParams)
IMPLEMENT_FILTER_PANEL(CTraceContourDlg, kSfTraceContour, CTraceContourParams)
IMPLEMENT_FILTER_PANEL(CTwirlDialog, kSfTwirl, CTwirlParams)
IMPLEMENT_FILTER_PANEL(CUnsharpMaskDialog, kSfUnsharp, CUnsharpMaskParams)
IMPLEMENT_FILTER_PANEL(CVignetteFilterDlg, kSfVignette, CVignetteParams)
IMPLEMENT_FILTER_PANEL(CWaveDialog, kSfWave, CWaveParams)
IMPLEMENT_FILTER_PANEL(CZoomBlurDlg, kSfZoomBlur, CZoomBlurParams)

void COffsetFilterDlg::OnParamsStored() { static_cast<COffsetParams*>(GetParams())->m_further = 0; }

// Returns a view, not a copy: the array is static so that the span stays valid after the return.
std::span<const FilterPanelEntry> SecondFamilyPanelEntries()
{
    // A row must name the same layout that the class's macro line passes to its constructor; a
    // mismatch still compiles. A new panel needs a layout, a macro line and a row here. The rows
    // are in alphabetical order of filter type.
    static const FilterPanelEntry entries[] = {
        {RUNTIME_CLASS(CLensDistortionDlg), &kSfLensDistortion, FilterType::LensDistortion},
        {RUNTIME_CLASS(CLensFlaresDialog), &kSfLensFlare, FilterType::LensFlare},
        {RUNTIME_CLASS(CLensVignetteDlg), &kSfLensVignette, FilterType::LensVignette},
        {RUNTIME_CLASS(CMaximumFilterDlg), &kSfMaximum, FilterType::Maximum},
        {RUNTIME_CLASS(CMedianFilterDlg), &kSfMedian, FilterType::Median},
        {RUNTIME_CLASS(CMinimumFilterDlg), &kSfMinimum, FilterType::Minimum},
        {RUNTIME_CLASS(CMosaicFilterDlg), &kSfMosaic, FilterType::Mosaic},
        {RUNTIME_CLASS(CMotionBlurDlg), &kSfMotionBlur, FilterType::MotionBlur},
        {RUNTIME_CLASS(CNoiseReductionFilterDlg), &kSfNoiseReduction, FilterType::NoiseReduction},
        {RUNTIME_CLASS(COffsetFilterDlg), &kSfOffset, FilterType::Offset},
        {RUNTIME_CLASS(CPageCurlDlg), &kSfPageCurl, FilterType::PageCurl},
        {RUNTIME_CLASS(CPaperCutoutsDlg), &kSfPaperCutouts, FilterType::PaperCutouts},
        {RUNTIME_CLASS(CPinchPunchDialog), &kSfPinchPunch, FilterType::PinchPunch},
        {RUNTIME_CLASS(CPlasmaFilterDlg), &kSfPlasma, FilterType::Plasma},
        {RUNTIME_CLASS(CPolarCoordinatesFilterDlg), &kSfPolar, FilterType::PolarCoordinates},
        {RUNTIME_CLASS(CRadialBlurDlg), &kSfRadialBlur, FilterType::RadialBlur},
        {RUNTIME_CLASS(CRippleDialog), &kSfRipple, FilterType::Ripple},
        {RUNTIME_CLASS(CSmartBlurDialog), &kSfSmartBlur, FilterType::SmartBlur},
        {RUNTIME_CLASS(CSolarizeFilterDlg), &kSfSolarize, FilterType::Solarize},
        {RUNTIME_CLASS(CSphereDialog), &kSfSphere, FilterType::Sphere},
        {RUNTIME_CLASS(CStainedGlassFilterDlg), &kSfStainedGlass, FilterType::StainedGlass},
        {RUNTIME_CLASS(CTextureFilterDlg), &kSfTexture, FilterType::Texture},
        {RUNTIME_CLASS(CTileMakerFilterDlg), &kSfTileMaker, FilterType::TileMaker},
        {RUNTIME_CLASS(CTilesFilterDlg), &kSfTiles, FilterType::Tiles},
        {RUNTIME_CLASS(CTraceContourDlg), &kSfTraceContour, FilterType::TraceContour},
        {RUNTIME_CLASS(CTwirlDialog), &kSfTwirl, FilterType::Twirl},
        {RUNTIME_CLASS(CUnsharpMaskDialog), &kSfUnsharp, FilterType::UnsharpMask},
        {RUNTIME_CLASS(CVignetteFilterDlg), &kSfVignette, FilterType::Vignette},
        {RUNTIME_CLASS(CWaveDialog), &kSfWave, FilterType::Wave},
        {RUNTIME_CLASS(CZoomBlurDlg), &kSfZoomBlur, FilterType::ZoomBlur},
    };
    return entries;
}
