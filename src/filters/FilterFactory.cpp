/*
 * Builds a table of filter kinds once, from a static list of rows, and answers questions about a
 * kind by its type id. The constructor turns each row into an entry holding a prototype object,
 * and the lookups then go through one linear search over those prototypes. Dialog classes are not
 * in the rows: they are filled in later through SetDialogClass, so the order is construction, then
 * dialog registration, then dialog lookup. The choice of editor stands apart, as a fixed mapping
 * over id numbers that never reads the table. The factory also owns one further parameter object,
 * the last filter applied.
 */
#include "src/filters/FilterFactory.h"

#include "platform/common/ResString.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/raster/filters/LevelsParams.h"
#include "platform/raster/filters/OwnParams.h"
#include "platform/raster/filters/SpatialParams.h"
#include "src/filters/FilterStrings.h"

#include <functional>

namespace {

// Short names for the format bits, typed as DWORD so that the rows and SupportsFormat combine and
// test them as plain masks.
constexpr DWORD kRgb8 = FilterFormat::Rgb8, kRgb16 = FilterFormat::Rgb16, kGrey8 = FilterFormat::Grey8,
                kGrey16 = FilterFormat::Grey16, kCmyk8 = FilterFormat::Cmyk8;
// The five bits together make 0x1CC. There is no bit for 16-bit CMYK, so even a row with this mask
// does not accept that format.
constexpr DWORD kAllFormats = kRgb8 | kRgb16 | kGrey8 | kGrey16 | kCmyk8;

// The recipe for one entry. The constructor reads it once and copies all but the maker into a
// FilterFactoryEntry.
struct FactoryRow {
    // A maker rather than a finished object: a braced vector list copies its elements, which a
    // std::function allows and a unique_ptr member would not. The type id is not stored in the
    // row; it is known only by making the object and asking it.
    std::function<std::unique_ptr<CFilterParams>()> make;
    // Mask of FilterFormat bits. Colour Balance, for example, has 0x4 | 0x8 | 0x100 = 0x10C, which
    // leaves out both greyscale bits.
    DWORD formats;
    // Resource id of the display name, resolved by GetFilterName. It does not identify a kind,
    // since several rows share one: 4272 and 1653 each appear with two different parameter
    // classes.
    UINT name;
    // Help id, or -1 for a row without one, such as Equalize.
    int help;
    // Icon id, or -1 for a row without one. Neither help nor icon ids are unique to a row.
    int icon;
};

// Every kind in registration order: the first row of a type id wins.
const std::vector<FactoryRow>& FactoryRows()
{
    // The values after the maker are positional: formats, name, help, icon. Name, help and icon
    // are all plain integers, so swapping two of them can still compile and would show only as a
    // wrong text, help page or picture. Where two makers produce objects with the same type id,
    // moving a row changes which one supplies the prototype, the formats and the ids.
    static const std::vector<FactoryRow> rows = {
        {[] { return std::make_unique<CLevelsParams>(FilterType::Levels); }, kAllFormats, 627, 76, 1212}, // Levels
        {[] { return std::make_unique<CLevelsParams>(FilterType::AutoLevels); }, kAllFormats, 850, 76, 1212}, // Auto Levels
        {[] { return std::make_unique<CLevelsParams>(FilterType::AutoContrast); }, kAllFormats, 851, 76, 1212}, // Auto Contrast
        {[] { return std::make_unique<CCurvesParams>(); }, kAllFormats, 626, 255, 1213}, // Curves
        {[] { return std::make_unique<CColourBalanceParams>(); }, kRgb8 | kRgb16 | kCmyk8, 628, 259, 1214}, // Colour Balance
        {[] { return std::make_unique<CBrightnessContrastParams>(); }, kAllFormats, 629, 89, 1215}, // Brightness/Contrast
        {[] { return std::make_unique<CHSLParams>(); }, kRgb8 | kRgb16 | kCmyk8, 630, 90, 1216}, // Hue/Saturation/Lightness
        {[] { return std::make_unique<ColourizeParams>(); }, kRgb8 | kRgb16 | kCmyk8, 61234, 228, 1489}, // Colourize
        {[] { return std::make_unique<VibranceParams>(); }, kRgb8 | kRgb16 | kCmyk8, 61237, 229, 1490}, // Vibrance
        {[] { return std::make_unique<CSelectiveColourParams>(); }, kRgb8 | kRgb16 | kCmyk8, 741, 260, 1217}, // Selective Colour
        {[] { return std::make_unique<CChannelMixerParams>(); }, kRgb8 | kRgb16 | kCmyk8, 625, 77, 1218}, // Channel Mixer
        {[] { return std::make_unique<CGradientMapParams>(); }, kRgb8 | kRgb16, 740, 114, 1219}, // Gradient Map
        {[] { return std::make_unique<CThresholdParams>(); }, kAllFormats, 16256, 93, 1221}, // Threshold Filter
        {[] { return std::make_unique<CPosterizeParams>(); }, kAllFormats, 127, 102, 1222}, // Posterize
        {[] { return std::make_unique<CInvertParams>(); }, kAllFormats, 126, 238, 1223}, // Negative Image
        {[] { return std::make_unique<CBlackAndWhiteFilmParams>(); }, kRgb8 | kRgb16, 16400, 134, 1224}, // Black and White Film
        {[] { return std::make_unique<CReplaceColourParams>(); }, kRgb8 | kCmyk8, 16253, 102, -1}, // Replace Colour Filter
        {[] { return std::make_unique<CCalculationsFilterParams>(); }, kAllFormats, 655, 23, -1}, // Calculations
        {[] { return std::make_unique<CLensFilterParams>(); }, kRgb8 | kRgb16, 12512, 241, 1225}, // Lens Filter
        {[] { return std::make_unique<CAdjustLightingParams>(); }, kRgb8 | kRgb16 | kGrey8 | kGrey16, 1245, 256, -1}, // Shadow/Highlight/Midtone
        {[] { return std::make_unique<ClarityParams>(); }, kRgb8 | kRgb16 | kGrey8 | kGrey16, 61243, 230, -1}, // Clarity
        {[] { return std::make_unique<CAddNoiseParams>(); }, kAllFormats, 16242, 214, -1}, // Add Noise
        {[] { return std::make_unique<CDustAndScratchRemoverParams>(); }, kRgb8 | kRgb16 | kGrey8 | kGrey16, 921, 215, -1}, // Dust and Scratch Remover
        {[] { return std::make_unique<CDeInterlaceParams>(); }, kRgb8 | kRgb16 | kGrey8 | kGrey16, 16326, 253, -1}, // Deinterlace
        {[] { return std::make_unique<CHalftoneParams>(); }, kRgb8 | kGrey8, 16325, 247, -1}, // Halftone
        {[] { return std::make_unique<CAverageBlurParams>(); }, kAllFormats, 803, 209, -1}, // Average Blur
        {[] { return std::make_unique<CAverageColourParams>(); }, kAllFormats, 4250, 209, -1}, // Average Colour
        {[] { return std::make_unique<CSmartBlurParams>(); }, kRgb8 | kGrey8, 804, 238, -1}, // Intelligent Blur
        {[] { return std::make_unique<CDepthOfFieldParams>(); }, kRgb8 | kRgb16 | kGrey8 | kGrey16, 1386, 237, -1}, // Depth of Field
        {[] { return std::make_unique<CBlurParams>(); }, kAllFormats, 16243, 238, -1}, // Blur
        {[] { return std::make_unique<CBlurMoreParams>(); }, kAllFormats, 798, 238, -1}, // Blur More
        {[] { return std::make_unique<CSharpenParams>(); }, kAllFormats, 16247, 238, -1}, // Sharpen
        {[] { return std::make_unique<CSharpenMoreParams>(); }, kAllFormats, 799, 238, -1}, // Sharpen More
        {[] { return std::make_unique<CSharpenEdgesParams>(); }, kRgb8 | kRgb16 | kGrey8 | kGrey16, 1251, 238, -1}, // Sharpen Edges
        {[] { return std::make_unique<CFindEdgesParams>(0); }, kAllFormats, 1250, 238, -1}, // Find Edges
        {[] { return std::make_unique<CFindEdgesParams>(1); }, kAllFormats, 1250, 238, -1}, // Find Edges
        {[] { return std::make_unique<CFindAllEdgesParams>(); }, kAllFormats, 1024, 238, -1}, // Find All Edges
        {[] { return std::make_unique<CMaximumParams>(); }, kAllFormats, 800, 224, -1}, // Maximum
        {[] { return std::make_unique<CMinimumParams>(); }, kAllFormats, 801, 225, -1}, // Minimum
        {[] { return std::make_unique<COffsetParams>(); }, kRgb8 | kRgb16 | kGrey8 | kGrey16, 16321, 202, -1}, // Offset
        {[] { return std::make_unique<CTilesParams>(); }, kRgb8 | kRgb16 | kGrey8 | kGrey16, 16322, 252, -1}, // Tiles
        {[] { return std::make_unique<CPolarCoordinatesParams>(); }, kAllFormats, 16320, 204, -1}, // Polar Coordinates
        {[] { return std::make_unique<CHighPassParams>(); }, kRgb8 | kRgb16 | kGrey8 | kGrey16, 16329, 223, -1}, // High Pass
        {[] { return std::make_unique<CPaperCutoutsParams>(); }, kRgb8, 1377, 250, -1}, // Paper Cutouts
        {[] { return std::make_unique<CComicBookParams>(); }, kRgb8, 16391, 245, -1}, // Comic Book
        {[] { return std::make_unique<CNoiseReductionParams>(); }, kRgb8, 4272, 223, -1}, // Noise Reduction
        {[] { return std::make_unique<CDenoiseParams>(); }, kRgb8, 4272, 243, -1}, // Noise Reduction
        {[] { return std::make_unique<CFilmGrainParams>(); }, kRgb8 | kGrey8, 4278, 246, -1}, // Film Grain
        {[] { return std::make_unique<CShearParams>(); }, kRgb8 | kRgb16 | kGrey8 | kGrey16, 16448, 223, -1}, // Shear
        {[] { return std::make_unique<CPageCurlParams>(); }, kRgb8 | kRgb16 | kGrey8 | kGrey16, 4282, 249, -1}, // Page Curl
        {[] { return std::make_unique<CKaleidoscopeParams>(); }, kRgb8 | kRgb16 | kGrey8 | kGrey16, 4280, 223, -1}, // Kaleidoscope
        {[] { return std::make_unique<CPlasmaFilterParams>(); }, kRgb8 | kGrey8, 16460, 254, -1}, // Plasma
        {[] { return std::make_unique<CTextureFilterParams>(); }, kRgb8 | kGrey8, 16393, 226, -1}, // Texture
        {[] { return std::make_unique<CVignetteParams>(); }, kRgb8, 16392, 257, -1}, // Vignette
        {[] { return std::make_unique<CTileMakerParams>(); }, kRgb8 | kGrey8, 4293, 227, -1}, // Tile Maker
        {[] { return std::make_unique<CStainedGlassParams>(); }, kRgb8, 4285, 251, -1}, // Stained Glass
        {[] { return std::make_unique<CDisplaceFilterParams>(); }, kRgb8 | kRgb16 | kGrey8 | kGrey16, 16311, 201, -1}, // Displace
        {[] { return std::make_unique<CGlassFilterParams>(); }, kRgb8 | kGrey8, 1058, 231, -1}, // Glass
        {[] { return std::make_unique<CMedianFilterParams>(); }, kRgb8 | kRgb16 | kGrey8 | kGrey16, 16244, 216, -1}, // Median
        {[] { return std::make_unique<CUnsharpMaskParams>(); }, kRgb8 | kRgb16 | kGrey8 | kGrey16, 774, 213, -1}, // Unsharp Mask
        {[] { return std::make_unique<CSolarizeParams>(); }, kAllFormats, 16248, 221, -1}, // Solarize
        {[] { return std::make_unique<CMosaicParams>(); }, kAllFormats, 16245, 220, -1}, // Pixelate
        {[] { return std::make_unique<CTraceContourParams>(); }, kRgb8 | kRgb16 | kGrey8 | kGrey16, 4268, 242, -1}, // Trace Contour
        {[] { return std::make_unique<CMotionBlurParams>(); }, kRgb8 | kRgb16 | kGrey8 | kGrey16, 868, 212, -1}, // Motion Blur
        {[] { return std::make_unique<CRadialBlurParams>(); }, kRgb8 | kRgb16 | kGrey8 | kGrey16, 869, 239, -1}, // Radial Blur
        {[] { return std::make_unique<CZoomBlurParams>(); }, kRgb8 | kRgb16 | kGrey8 | kGrey16, 870, 240, -1}, // Zoom Blur
        {[] { return std::make_unique<CFragmentParams>(); }, kRgb8 | kRgb16 | kGrey8 | kGrey16, 871, 210, -1}, // Fragment
        {[] { return std::make_unique<CDiffuseGlowParams>(); }, kRgb8 | kRgb16 | kGrey8 | kGrey16, 16236, 217, -1}, // Diffuse Glow
        {[] { return std::make_unique<CGaussianBlurParams>(); }, kRgb8 | kRgb16 | kGrey8 | kGrey16, 16240, 211, -1}, // Gaussian Blur
        {[] { return std::make_unique<CTwirlParams>(); }, kAllFormats, 16257, 207, -1}, // Twirl
        {[] { return std::make_unique<CRippleParams>(); }, kAllFormats, 16254, 205, -1}, // Ripple
        {[] { return std::make_unique<CWaveParams>(); }, kAllFormats, 16258, 208, -1}, // Wave
        {[] { return std::make_unique<CPinchPunchParams>(); }, kAllFormats, 16252, 203, -1}, // Pinch/Punch
        {[] { return std::make_unique<CLensDistortionParams>(); }, kRgb8 | kRgb16 | kGrey8 | kGrey16, 16332, 234, -1}, // Lens Distortion
        {[] { return std::make_unique<CLensVignetteParams>(); }, kRgb8 | kRgb16 | kGrey8 | kGrey16, 1371, 235, -1}, // Lens Vignette
        {[] { return std::make_unique<CChromaticAberrationParams>(); }, kRgb8, 1378, 258, -1}, // Chromatic Aberration Remover
        {[] { return std::make_unique<CSphereParams>(); }, kAllFormats, 16239, 206, -1}, // Sphere
        {[] { return std::make_unique<CCylinderParams>(); }, kAllFormats, 16319, 200, -1}, // Cylinder
        {[] { return std::make_unique<CGlowingEdgesParams>(); }, kRgb8 | kRgb16 | kGrey8 | kGrey16, 4267, 241, -1}, // Glowing Edges
        {[] { return std::make_unique<CGrayscaleParams>(); }, kRgb8 | kRgb16, 444, 241, -1}, // Greyscale
        {[] { return std::make_unique<CWhiteBalanceParams>(); }, kRgb8, 1401, 241, -1}, // White Balance
        {[] { return std::make_unique<CLensFlaresParams>(); }, kRgb8, 16249, 244, -1}, // Lens Flare
        {[] { return std::make_unique<CLightingFilterParams>(); }, kRgb8, 16250, 218, -1}, // Lighting Effects
        {[] { return std::make_unique<CRedEyeParams>(); }, kRgb8 | kRgb16, 533, -1, 105}, // Fix Red Eye
        {[] { return std::make_unique<CEqualizeParams>(); }, kAllFormats, 1244, -1, -1}, // Equalize
        {[] { return std::make_unique<CEmbossFilterParams>(); }, kAllFormats, 16241, 219, -1}, // Emboss
        {[] { return std::make_unique<CRemoveMatteParams>(); }, kRgb8, 61259, -1, -1}, // Remove Matte
        {[] { return std::make_unique<CCustomParams>(); }, kAllFormats, 16235, 32, -1}, // Custom
        {[] { return std::make_unique<CCompositeFilterParams>(); }, kRgb8 | kRgb16 | kGrey8 | kGrey16, 1653, 238, -1}, // Filter Gallery
        {[] { return std::make_unique<CExpressionistParams>(); }, kRgb8, 690, 238, -1}, // Expressionist
        {[] { return std::make_unique<CTarvekParams>(); }, kRgb8, 707, 238, -1}, // Tarvek
        {[] { return std::make_unique<CImpressionistParams>(); }, kRgb8, 691, 238, -1}, // Impressionist
        {[] { return std::make_unique<CQuorvistParams>(); }, kRgb8, 692, 238, -1}, // Quorvist
        {[] { return std::make_unique<COilParams>(); }, kRgb8, 687, 238, -1}, // Oil
        {[] { return std::make_unique<COldMasterParams>(); }, kRgb8, 699, 238, -1}, // Old Master
        {[] { return std::make_unique<CPaintAndInkParams>(); }, kRgb8, 808, 238, -1}, // Paint and Ink
        {[] { return std::make_unique<CPencilParams>(); }, kRgb8, 708, 238, -1}, // Pencil
        {[] { return std::make_unique<CPointillistParams>(); }, kRgb8, 689, 238, -1}, // Pointillist
        {[] { return std::make_unique<CBrellanParams>(); }, kRgb8, 809, 238, -1}, // Brellan
        {[] { return std::make_unique<CWatercolourParams>(); }, kRgb8, 688, 238, -1}, // Watercolour
        {[] { return std::make_unique<CWatercolour2Params>(); }, kRgb8, 700, 238, -1}, // Watercolour II
        {[] { return std::make_unique<CMeanshiftFilterParams>(); }, kRgb8 | kGrey8, 1653, 238, -1}, // Filter Gallery
    };
    return rows;
}

} // namespace

// Runs each maker once and keeps the results as prototypes. This is the only place where entries
// are added, so the set of kinds, their order and their addresses stay fixed for the life of the
// factory.
CFilterFactory::CFilterFactory()
{
    for (const FactoryRow& row : FactoryRows()) {
        // The object has to be made before its id can be checked, so the maker of a repeated id
        // runs too and its object is dropped at the end of this pass.
        auto prototype = row.make();
        // The search covers only the entries added so far, which is what makes the earlier row
        // win. It also keeps ids unique in the table, so a registration loop over GetEntries meets
        // each id once.
        if (FindIndex(prototype->GetType()) != -1) continue;
        // The order here must follow the members of FilterFactoryEntry. The null is the dialog
        // class, which stays unset until SetDialogClass names one. The prototype is moved, so it
        // cannot be asked for its type after this line.
        m_entries.push_back({std::move(prototype), nullptr, row.formats, row.name, row.help, row.icon});
    }
}

// Releases the prototypes and the last filter kept, so pointers obtained from GetLastFilter or
// GetEntries end with the factory.
CFilterFactory::~CFilterFactory() = default;

// Asks each prototype in turn for its id. The index is a position in the table and has no relation
// to the type id.
int CFilterFactory::FindIndex(int type) const
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].prototype->GetType() == type) return int(i);
    return -1;
}

// Shared lookup of the read-only getters. The pointer goes into the vector's storage and stays
// good because nothing is added after construction.
const FilterFactoryEntry* CFilterFactory::Find(int type) const
{
    const int index = FindIndex(type);
    // The sign has to be tested before the cast: -1 converted to size_t would be a huge index.
    return index < 0 ? nullptr : &m_entries[size_t(index)];
}

// Null has two meanings here: the id is not in the table, or the kind is there but no dialog class
// has been set for it yet.
const CRuntimeClass* CFilterFactory::GetDialogClass(int type) const
{
    const FilterFactoryEntry* entry = Find(type);
    return entry ? entry->dialogClass : nullptr;
}

std::string CFilterFactory::GetFilterName(int type) const
{
    const FilterFactoryEntry* entry = Find(type);
    // The text is fetched from the resource module at each call, because the entry holds only its
    // id.
    return entry ? OCResString(entry->name, FilterStrings::Module()).str() : std::string();
}

// A result of -1 does not prove that the id is absent, since a kind such as Fix Red Eye is in the
// table with a help id of -1.
int CFilterFactory::GetHelpId(int type) const
{
    const FilterFactoryEntry* entry = Find(type);
    return entry ? entry->help : -1;
}

// As with the help id, -1 stands both for an absent kind and for a kind whose row has no icon.
int CFilterFactory::GetIconId(int type) const
{
    const FilterFactoryEntry* entry = Find(type);
    return entry ? entry->icon : -1;
}

// Translates the mode and depth into a single format bit, then tests that bit in the entry's mask.
// For Colour Balance, mode 3 at 8 bits gives 0x40, and 0x10C & 0x40 is 0, so the answer is false;
// mode 1 at 8 bits gives 0x100 and the answer is true.
bool CFilterFactory::SupportsFormat(int type, int colourMode, int bitsPerChannel) const
{
    // Stays 0 for a pair the chain does not list, such as CMYK at 16 bits or an unknown mode, and
    // 0 is answered with false below whatever the entry accepts.
    DWORD bit = 0;
    if (colourMode == 0 && bitsPerChannel == 8) bit = kRgb8;
    else if (colourMode == 0 && bitsPerChannel == 16) bit = kRgb16;
    else if (colourMode == 3 && bitsPerChannel == 8) bit = kGrey8;
    else if (colourMode == 3 && bitsPerChannel == 16) bit = kGrey16;
    else if (colourMode == 1 && bitsPerChannel == 8) bit = kCmyk8;
    const FilterFactoryEntry* entry = Find(type);
    return bit != 0 && entry && (entry->formats & bit) != 0;
}

// Works on the number alone: being static it cannot see the table, so an id may have an editor
// kind without having an entry. A new kind therefore needs a decision here as well as a row.
int CFilterFactory::GetEditorKind(int type)
{
    using FilterEditor::AdjustmentDialog, FilterEditor::FilterPanel, FilterEditor::Immediate, FilterEditor::None,
        FilterEditor::PhotoWorkspace;
    // Without this bound an id outside 1..106 would reach the default branch and be reported as a
    // filter panel. An id above 106 gets None until the bound is raised.
    if (type < 1 || type > 106) return None;
    switch (type) {
    case 1: case 53: case 61: case 72:
        return PhotoWorkspace;
    case 4: case 5: case 6: case 7: case 13: case 14: case 16: case 19: case 20: case 21: case 25: case 26:
    case 28: case 55: case 69: case 103: case 104:
        return AdjustmentDialog;
    case 11: case 15: case 24: case 34: case 44: case 45: case 46: case 68: case 71: case 83: case 84: case 85:
    case 86:
        return Immediate;
    // Ids inside the range that open no editor. They must be listed, since an unlisted id does not
    // fall back to None.
    case 30: case 41: case 42: case 50: case 82: case 88: case 102:
        return None;
    default:
        // The run 89..101 shares one kind and every other unlisted id gets the panel: 95 gives
        // PhotoWorkspace, while 2 and 105 give FilterPanel.
        return type >= 89 && type <= 101 ? PhotoWorkspace : FilterPanel;
    }
}

// Clones the prototype instead of running the row's maker again. The caller owns the result and
// must check it for null when the id may be absent.
std::unique_ptr<CFilterParams> CFilterFactory::CreateParams(int type) const
{
    const FilterFactoryEntry* entry = Find(type);
    return entry ? entry->prototype->Clone() : nullptr;
}

// An id without an entry is ignored, a second call for the same id replaces the first class, and
// null clears it.
void CFilterFactory::SetDialogClass(int type, const CRuntimeClass* dialogClass)
{
    // Goes through FindIndex because Find gives only const access to an entry.
    const int index = FindIndex(type);
    if (index >= 0) m_entries[size_t(index)].dialogClass = dialogClass;
}

// The object must be one that may be deleted with delete, and the caller must not delete it
// afterwards. Passing null drops the object kept, after which GetLastFilter answers null.
// Replacing it invalidates pointers taken earlier from GetLastFilter.
void CFilterFactory::SetLastFilter(CFilterParams* params)
{
    // Applying the kept object again passes its own pointer back. Without this test reset would
    // delete it and go on holding the dead pointer.
    if (m_lastFilter.get() == params) return;
    m_lastFilter.reset(params);
}

// Dialog classes and the last filter are set on this shared instance, so a separately constructed
// CFilterFactory would not see them.
CFilterFactory& GetFilterFactory()
{
    // Constructed on the first call, which avoids depending on the order of static initialisation
    // between source files.
    static CFilterFactory factory;
    return factory;
}
