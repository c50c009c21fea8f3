// The panels from Add Noise to Kaleidoscope: their specs and their few rules of their own.
#include "src/filterdialogs/panels/FilterPanels.h"
#include "src/filterdialogs/panels/PanelFamilies.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/EffectParams.h"

#include <cmath>

namespace {

// Each panel is a table of pairs, a table of choices, or both, tied together by a layout. The
// tables need static storage because the entries at the end of the file keep pointers to the
// layouts. Within a pair come the two control ids, the label, the parameter's name and the lowest
// and highest value.
constexpr PanelPair kFfAddNoisePairs[] = {{1602, 1603, "&Percentage:", "Amount", 0, 100}};
// Radio ids and texts go together by position: 2032 is Uniform and 2033 is Gaussian. A list has a
// single id, followed by its entries in order.
constexpr PanelChoice kFfAddNoiseChoices[] = {
    {PanelChoice::Radios, "Distribution:", "Distribution", {2032, 2033}, {"&Uniform", "&Gaussian"}, kPanelDeferred},
    {PanelChoice::List, "&Channel:", "Channel", {1059}, {"All", "Red", "Green", "Blue"}, kPanelImmediate},
};
// Designated initialisers must keep the order in which PanelLayout declares its members, so a new
// one cannot simply go at the end. Members left out take their defaults.
constexpr PanelLayout kFfAddNoise{.templateId = 651, .height = 51, .sectionId = 16521, .sectionText = "Preferences\\AddNoise",
                                .restoresPane = true, .pairs = kFfAddNoisePairs, .choices = kFfAddNoiseChoices};

constexpr PanelPair kFfAverageBlurPairs[] = {{1600, 1598, "&Radius:", "Radius", 0, 999}};
constexpr PanelLayout kFfAverageBlur{.templateId = 764, .height = 13, .sectionId = 16522,
                                   .sectionText = "Preferences\\AverageBlur", .restoresPane = true,
                                   .pairs = kFfAverageBlurPairs};

// Both ranges are symmetric, so 0 lies in the middle and the sign chooses between the two colours
// of the label.
constexpr PanelPair kFfChromaticPairs[] = {{2286, 2285, "Red/Cyan:", "RedCyan", -100, 100},
                                           {2288, 2287, "Blue/Yellow:", "BlueYellow", -100, 100}};
constexpr PanelLayout kFfChromatic{.templateId = 1491, .height = 27, .sectionId = 16542,
                                 .sectionText = "Preferences\\ChromaticAberration", .restoresPane = true,
                                 .pairs = kFfChromaticPairs, .sliderPreview = kPanelDeferred};

// Starts at 1, so unlike most amounts here 0 cannot be set.
constexpr PanelPair kFfClarityPairs[] = {{1607, 1606, "&Clarity:", "Clarity", 1, 100, 1, 1}};
constexpr PanelLayout kFfClarity{.templateId = 1472, .height = 14, .sectionId = 61244, .sectionText = "Preferences\\Clarity",
                               .hasDefault = false, .resize = PanelResize::None, .pairs = kFfClarityPairs};

constexpr PanelPair kFfComicBookPairs[] = {{1290, 2034, "Levels:", "Levels", 2, 8}};
// Names no registry section, as do Film Grain, Glass, Greyscale and Kaleidoscope below.
// FilterPanelStrings skips such layouts when it collects the section names.
constexpr PanelLayout kFfComicBook{.templateId = 1171, .height = 13, .pairs = kFfComicBookPairs};

constexpr PanelPair kFfCylinderPairs[] = {{1137, 1136, "&Intensity:", "Intensity", -100, 100}};
// The ids run downwards here: 1678 is Horizontal and 1677 Vertical. Sorting them would swap the
// two modes, since only the position links an id to its text.
constexpr PanelChoice kFfCylinderChoices[] = {
    {PanelChoice::Radios, "Mode:", "Mode", {1678, 1677}, {"&Horizontal", "&Vertical"}, kPanelDeferred}};
constexpr PanelLayout kFfCylinder{.templateId = 762, .height = 28, .sectionId = 16536, .sectionText = "Preferences\\Cylinder",
                                .pairs = kFfCylinderPairs, .sliderStore = kStoreAlways, .choices = kFfCylinderChoices};

// Both groups are radios of the same panel, and their ids interleave: 1743 and 1740 belong to the
// first, 1741 and 1742 to the second. Ids must therefore not be taken as consecutive within a
// group.
constexpr PanelChoice kFfDeInterlaceChoices[] = {
    {PanelChoice::Radios, "Eliminate", "Eliminate", {1743, 1740}, {"&Odd Scanlines", "&Even Scanlines"}, kPanelDeferred},
    {PanelChoice::Radios, "Replacement Method", "Replacement", {1741, 1742}, {"&Duplication", "&Interpolation"}, kPanelDeferred},
};
constexpr PanelLayout kFfDeInterlace{.templateId = 748, .height = 44, .sectionId = 16567,
                                   .sectionText = "Preferences\\DeInterlace", .hasDefault = false,
                                   .resize = PanelResize::None, .choices = kFfDeInterlaceChoices};

// Two rows carry the label "Blend:", so a row is told apart by its parameter name, LuminanceBlend
// or ColourBlend. The strengths reach 200 while the blends stop at 100.
constexpr PanelPair kFfDenoisePairs[] = {
    {2279, 2274, "Luminance:", "LuminanceStrength", 0, 200}, {2280, 2275, "Blend:", "LuminanceBlend", 0, 100},
    {2281, 2276, "Colour:", "ColourStrength", 0, 200},       {2282, 2277, "Blend:", "ColourBlend", 0, 100},
    {2283, 2278, "Quality:", "Quality", 1, 4},
};
constexpr PanelLayout kFfDenoise{.templateId = 1487, .height = 77, .sectionId = 16551,
                               .sectionText = "Preferences\\NoiseReduction", .restoresPane = true, .pairs = kFfDenoisePairs};

// Cylinder uses 1137 and 1136 for its intensity as well. Ids have to be unique within one panel
// only, and the same numbers may have other limits elsewhere: -100 to 100 there, 0 to 100 here.
constexpr PanelPair kFfDiffuseGlowPairs[] = {
    {1358, 1705, "&Blur:", "Blur", 0, 50},
    {1137, 1136, "&Intensity:", "Intensity", 0, 100},
    {1027, 1982, "&Opacity:", "Opacity", 0, 100},
    {1347, 1599, "&Threshold:", "Threshold", 0, 255},
};
// The one layout in this family that sets ownsOkCancel.
constexpr PanelLayout kFfDiffuseGlow{.templateId = 304, .height = 55, .sectionId = 16553,
                                   .sectionText = "Preferences\\DiffuseGlow", .hasDefault = false,
                                   .pairs = kFfDiffuseGlowPairs, .sliderStore = kStoreAlways, .ownsOkCancel = true};

// Only the two scales are number pairs. The scale mode and the undefined areas are choices, and
// the displacement map is named by the layout's pattern member.
constexpr PanelPair kFfDisplacePairs[] = {{1783, 1782, "&Horizontal:", "HorizontalScale", 0, 100},
                                          {2104, 2103, "&Vertical:", "VerticalScale", 0, 100}};
constexpr PanelChoice kFfDisplaceChoices[] = {
    {PanelChoice::Radios, "Scale Mode", "ScaleMode", {1780, 1779}, {"&Tile", "&Stretch to Fit"}, kPanelImmediate},
    {PanelChoice::Radios, "Undefined Areas", "UndefinedAreas", {1770, 1781}, {"&Wrap Around", "&Repeat Edge"}, kPanelImmediate},
};
constexpr PanelLayout kFfDisplace{.templateId = 773, .height = 88, .sectionId = 16545, .sectionText = "Preferences\\Displace",
                                .hasDefault = false, .resize = PanelResize::None, .pairs = kFfDisplacePairs,
                                .sliderStore = kStoreAlways, .choices = kFfDisplaceChoices,
                                .pattern = {"DisplacementMap"}};

constexpr PanelPair kFfDustPairs[] = {{1600, 1598, "&Radius:", "Radius", 0, 50}, {1601, 1599, "&Threshold:", "Threshold", 0, 255}};
// The section text is a registry key, so it has to be kept letter for letter: another spelling
// would name another section.
constexpr PanelLayout kFfDust{.templateId = 746, .height = 28, .sectionId = 16530,
                            .sectionText = "Preferences\\DustAndSratchRemover", .restoresPane = true, .hasDefault = false,
                            .pairs = kFfDustPairs, .sliderStore = kStoreAlways};

// The angle is missing from this table because the layout names it in its own angle member. Code
// that goes through the pairs alone sees just depth and amount.
constexpr PanelPair kFfEmbossPairs[] = {{1605, 1604, "&Depth:", "Depth", 1, 100}, {1607, 1606, "A&mount:", "Amount", 1, 500}};
constexpr PanelLayout kFfEmboss{.templateId = 650, .height = 56, .sectionId = 16527, .sectionText = "Preferences\\Emboss",
                              .pairs = kFfEmbossPairs, .angle = {"Angle"}};

// Shadows, highlights and midtones share one panel, so labels repeat. The & marks a different
// letter in each of the seven rows, I, R, A, N, E, D and C, which keeps the keyboard shortcuts
// distinct; a new row needs a letter of its own. Note also that 1600 is the second id of the
// contrast row but the first in other panels: the place in the row gives an id its role.
constexpr PanelPair kFfFillFlashPairs[] = {
    {1888, 1887, "&Intensity:", "ShadowIntensity", 0, 100},    {1892, 1891, "&Range:", "ShadowRange", 0, 100},
    {1896, 1895, "R&adius:", "ShadowRadius", 0, 100},          {1890, 1889, "I&ntensity:", "HighlightIntensity", 0, 100},
    {1894, 1893, "Rang&e:", "HighlightRange", 0, 100},         {1601, 1599, "Ra&dius:", "HighlightRadius", 0, 100},
    {1602, 1600, "&Contrast:", "MidtoneContrast", -100, 100},
};
constexpr PanelLayout kFfFillFlash{.templateId = 1020, .height = 137, .sectionId = 16541,
                                 .sectionText = "Preferences\\ShadowHighlightMidtone", .resize = PanelResize::None,
                                 .pairs = kFfFillFlashPairs};

// Opacity may go down to 0, while amount and grain size start at 1.
constexpr PanelPair kFfFilmGrainPairs[] = {{1607, 1606, "Amount:", "Amount", 1, 100},
                                           {2128, 2127, "Size:", "GrainSize", 1, 100},
                                           {2130, 1982, "Opacity:", "Opacity", 0, 100}};
constexpr PanelLayout kFfFilmGrain{.templateId = 1229, .height = 42, .restoresPane = true, .pairs = kFfFilmGrainPairs};

constexpr PanelPair kFfFragmentPairs[] = {{1600, 1598, "&Intensity:", "Intensity", 0, 100}};
constexpr PanelLayout kFfFragment{.templateId = 752, .height = 13, .sectionId = 16533, .sectionText = "Preferences\\Fragment",
                                .pairs = kFfFragmentPairs, .sliderStore = kStoreAlways};

// The radius is fractional and starts at 0.1, so 0 cannot be chosen. High Pass below uses the same
// limits and the same segments for its radius, under other control ids.
constexpr PanelPair kFfGaussianPairs[] = {{1057, 1052, "&Radius:", "Radius", 0.1, 250, 0.1, 1, kPanelRadiusSegments}};
constexpr PanelLayout kFfGaussian{.templateId = 282, .height = 12, .sectionId = 16519, .sectionText = "Preferences\\GaussianBlur",
                                .restoresPane = true, .hasDefault = false, .pairs = kFfGaussianPairs,
                                .sliderPreview = kPanelDeferred, .sliderStore = kStoreScrolled};

// Glass and Glowing Edges use the same two ids for smoothness, but the limit is 25 here and 10
// there. A limit belongs to its table, not to the id.
constexpr PanelPair kFfGlassPairs[] = {{1890, 1889, "&Refraction:", "Refraction", 0, 500},
                                       {2100, 1010, "&Smoothness:", "Smoothness", 0, 25}};
constexpr PanelLayout kFfGlass{.templateId = 1021, .height = 27, .pairs = kFfGlassPairs};

constexpr PanelPair kFfGlowingPairs[] = {{1757, 1701, "&Brightness:", "Brightness", 0, 100},
                                         {2100, 1010, "&Smoothness:", "Smoothness", 0, 10}};
constexpr PanelLayout kFfGlowing{.templateId = 759, .height = 28, .sectionId = 16558, .sectionText = "GlowingEdges",
                               .hasDefault = false, .pairs = kFfGlowingPairs};

// Weights may be negative or exceed 100, so a channel can be subtracted or counted twice: -200 to
// 200.
constexpr PanelPair kFfGreyscalePairs[] = {{1864, 1355, "&Red:", "Red", -200, 200},
                                           {1865, 1357, "&Green:", "Green", -200, 200},
                                           {1866, 1356, "&Blue:", "Blue", -200, 200}};
// Sets a width as well as a height; the other layouts in this file leave the width at its default.
constexpr PanelLayout kFfGreyscale{.templateId = 1153, .width = 200, .height = 43, .restoresPane = true,
                                 .resize = PanelResize::None, .pairs = kFfGreyscalePairs, .sliderPreview = kPanelDeferred};

// The angles end at 359 because 360 would be the same direction as 0.
constexpr PanelPair kFfHalftonePairs[] = {{1600, 1598, "R&adius:", "DotRadius", 5, 100},
                                          {1864, 1355, "Red:", "RedAngle", 0, 359},
                                          {1865, 1357, "Green:", "GreenAngle", 0, 359},
                                          {1866, 1356, "Blue:", "BlueAngle", 0, 359}};
constexpr PanelLayout kFfHalftone{.templateId = 747, .height = 65, .sectionId = 16554, .sectionText = "Preferences\\Halftone",
                                .restoresPane = true, .hasDefault = false, .pairs = kFfHalftonePairs};

constexpr PanelPair kFfHighPassPairs[] = {{1600, 1598, "&Radius:", "Radius", 0.1, 250, 0.1, 1, kPanelRadiusSegments}};
constexpr PanelLayout kFfHighPass{.templateId = 776, .height = 14, .sectionId = 16526, .sectionText = "Preferences\\HighPass",
                                .restoresPane = true, .hasDefault = false, .pairs = kFfHighPassPairs,
                                .sliderPreview = kPanelDeferred, .sliderStore = kStoreScrolled};

// The order of these rows matters: AdjustTyped knows them by index, 0 for the image count and 1
// for the system angle. Inserting a row before them would apply its rules to the wrong values.
constexpr PanelPair kFfKaleidoscopePairs[] = {{2138, 2137, "Image Count:", "ImageCount", 4, 360, 2},
                                              {2140, 2139, "System Angle:", "SystemAngle", 0, 359}};
constexpr PanelChoice kFfKaleidoscopeChoices[] = {
    {PanelChoice::List, "Undefined Areas:", "UndefinedAreas", {2201}, {"Background Colour", "Transparent", "Image"}, kPanelDeferred}};
constexpr PanelLayout kFfKaleidoscope{.templateId = 1233, .height = 45, .restoresPane = true, .pairs = kFfKaleidoscopePairs,
                                    .choices = kFfKaleidoscopeChoices};

} // namespace

// These lines bind each panel class to its layout and its parameter class. The names do not always
// correspond: CFillFlashFilterDlg edits CAdjustLightingParams, and CGreyscaleDlg edits
// CGrayscaleParams. The same class and layout must be paired again in the entries below.
IMPLEMENT_FILTER_PANEL(CAddNoiseFilterDialog, kFfAddNoise, CAddNoiseParams)
IMPLEMENT_FILTER_PANEL(CAverageBlurFilterDlg, kFfAverageBlur, CAverageBlurParams)
IMPLEMENT_FILTER_PANEL(ChromaticAberrationDlg, kFfChromatic, CChromaticAberrationParams)
IMPLEMENT_FILTER_PANEL(ClarityDlg, kFfClarity, ClarityParams)
IMPLEMENT_FILTER_PANEL(CComicBookFilterDlg, kFfComicBook, CComicBookParams)
IMPLEMENT_FILTER_PANEL(CCylinderDialog, kFfCylinder, CCylinderParams)
IMPLEMENT_FILTER_PANEL(CDeInterlaceFilterDlg, kFfDeInterlace, CDeInterlaceParams)
IMPLEMENT_FILTER_PANEL(DenoiseDlg, kFfDenoise, CDenoiseParams)
IMPLEMENT_FILTER_PANEL(CDiffuseGlowDialog, kFfDiffuseGlow, CDiffuseGlowParams)
IMPLEMENT_FILTER_PANEL(CDisplaceFilterDlg, kFfDisplace, CDisplaceFilterParams)
IMPLEMENT_FILTER_PANEL(CDustAndScratchRemoverDlg, kFfDust, CDustAndScratchRemoverParams)
IMPLEMENT_FILTER_PANEL(CEmbossFilterDialog, kFfEmboss, CEmbossFilterParams)
IMPLEMENT_FILTER_PANEL(CFillFlashFilterDlg, kFfFillFlash, CAdjustLightingParams)
IMPLEMENT_FILTER_PANEL(CFilmGrainFilterDlg, kFfFilmGrain, CFilmGrainParams)
IMPLEMENT_FILTER_PANEL(CFragmentDlg, kFfFragment, CFragmentParams)
IMPLEMENT_FILTER_PANEL(CGaussianBlurDialog, kFfGaussian, CGaussianBlurParams)
IMPLEMENT_FILTER_PANEL(CGlassFilterDialog, kFfGlass, CGlassFilterParams)
IMPLEMENT_FILTER_PANEL(CGlowingEdgesDlg, kFfGlowing, CGlowingEdgesParams)
IMPLEMENT_FILTER_PANEL(CGreyscaleDlg, kFfGreyscale, CGrayscaleParams)
IMPLEMENT_FILTER_PANEL(CHalftoneFilterDlg, kFfHalftone, CHalftoneParams)
IMPLEMENT_FILTER_PANEL(CHighPassFilterDlg, kFfHighPass, CHighPassParams)
IMPLEMENT_FILTER_PANEL(CKaleidoscopeFilterDlg, kFfKaleidoscope, CKaleidoscopeParams)

void CGreyscaleDlg::OnParamsStored() { GetParams()->SetMuted(false, true); }

// Pair 1, the angle, loses its fraction: 45.9 becomes 45. Any other pair is treated as the image
// count, which is cut to a whole number and, if odd, raised by one: 7 and 7.9 both give 8, while 8
// stays. The upper limit of 360 is even, so rounding up from within the range cannot pass it: 359
// gives 360.
double CKaleidoscopeFilterDlg::AdjustTyped(size_t pair, double value)
{
    if (pair == 1) return std::trunc(value);
    const int count = int(value);
    return count % 2 ? count + 1 : count;
}

// The array is static because the returned span only refers to it. A new panel needs its layout,
// its IMPLEMENT_FILTER_PANEL line and a row here. Without the row, RegisterFilterPanels would
// neither install its template nor make it the dialog of its filter type.
std::span<const FilterPanelEntry> FirstFamilyPanelEntries()
{
    // Class, layout and filter type must belong together in each row. A layout from another row
    // would still compile, but the wrong template would be installed.
    static const FilterPanelEntry entries[] = {
        {RUNTIME_CLASS(CAddNoiseFilterDialog), &kFfAddNoise, FilterType::AddNoise},
        {RUNTIME_CLASS(CAverageBlurFilterDlg), &kFfAverageBlur, FilterType::AverageBlur},
        {RUNTIME_CLASS(ChromaticAberrationDlg), &kFfChromatic, FilterType::ChromaticAberration},
        {RUNTIME_CLASS(ClarityDlg), &kFfClarity, FilterType::Clarity},
        {RUNTIME_CLASS(CComicBookFilterDlg), &kFfComicBook, FilterType::ComicBook},
        {RUNTIME_CLASS(CCylinderDialog), &kFfCylinder, FilterType::Cylinder},
        {RUNTIME_CLASS(CDeInterlaceFilterDlg), &kFfDeInterlace, FilterType::DeInterlace},
        {RUNTIME_CLASS(DenoiseDlg), &kFfDenoise, FilterType::Denoise},
        {RUNTIME_CLASS(CDiffuseGlowDialog), &kFfDiffuseGlow, FilterType::DiffuseGlow},
        {RUNTIME_CLASS(CDisplaceFilterDlg), &kFfDisplace, FilterType::Displace},
        {RUNTIME_CLASS(CDustAndScratchRemoverDlg), &kFfDust, FilterType::DustAndScratchRemover},
        {RUNTIME_CLASS(CEmbossFilterDialog), &kFfEmboss, FilterType::Emboss},
        {RUNTIME_CLASS(CFillFlashFilterDlg), &kFfFillFlash, FilterType::AdjustLighting},
        {RUNTIME_CLASS(CFilmGrainFilterDlg), &kFfFilmGrain, FilterType::FilmGrain},
        {RUNTIME_CLASS(CFragmentDlg), &kFfFragment, FilterType::Fragment},
        {RUNTIME_CLASS(CGaussianBlurDialog), &kFfGaussian, FilterType::GaussianBlur},
        {RUNTIME_CLASS(CGlassFilterDialog), &kFfGlass, FilterType::Glass},
        {RUNTIME_CLASS(CGlowingEdgesDlg), &kFfGlowing, FilterType::GlowingEdges},
        {RUNTIME_CLASS(CGreyscaleDlg), &kFfGreyscale, FilterType::Greyscale},
        {RUNTIME_CLASS(CHalftoneFilterDlg), &kFfHalftone, FilterType::Halftone},
        {RUNTIME_CLASS(CHighPassFilterDlg), &kFfHighPass, FilterType::HighPass},
        {RUNTIME_CLASS(CKaleidoscopeFilterDlg), &kFfKaleidoscope, FilterType::Kaleidoscope},
    };
    return entries;
}
