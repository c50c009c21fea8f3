/*
 * Loads and stores the adjustment objects of older documents and turns each into a current filter
 * parameter object. The extraction operator lets the archive create the object, whose Serialize
 * reads the schema words and then the fields; CreateParams afterwards copies those fields into a
 * new parameter object. One Serialize serves both directions, so the order of its statements is
 * the stored layout. Where a class has an older layout, the schema word returned by LegacyHeader
 * picks the branch.
 */
#include "src/document/layer/LegacyAdjustmentFilters.h"

#include "platform/afx/Archive.h"
#include "platform/afx/Exceptions.h"
#include "platform/common/ResString.h"
#include "platform/kernel/ArchiveMaps.h"
#include "platform/kernel/Gradient.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/LevelsParams.h"
#include "platform/schema/OCFF.h"
#include "src/util/KArray.h"

#include <vector>

// Each schema number here equals the one that the class's Serialize passes as its own to
// LegacySchema or LegacyHeader.
IMPLEMENT_SERIAL(CAdjustmentFilter, CObject, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CHueSaturationFilter, CAdjustmentFilter, VERSIONABLE_SCHEMA | 11)
IMPLEMENT_SERIAL(CBrightnessContrastFilter, CAdjustmentFilter, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CChannelMixerFilter, CAdjustmentFilter, VERSIONABLE_SCHEMA | 11)
IMPLEMENT_SERIAL(CColourBalanceFilter, CAdjustmentFilter, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CCurvesFilter, CAdjustmentFilter, VERSIONABLE_SCHEMA | 11)
IMPLEMENT_SERIAL(CGradientMapFilter, CAdjustmentFilter, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CInvertFilter, CAdjustmentFilter, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CLevelsFilter, CAdjustmentFilter, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CPosterizeFilter, CAdjustmentFilter, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CSelectiveColourFilter, CAdjustmentFilter, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CThresholdFilter, CAdjustmentFilter, VERSIONABLE_SCHEMA | 10)

namespace {

// The names live in the program's string table with the filter kinds' names.
enum LegacyNameId : UINT {
    kLegacyInvertName = 126,
    kLegacyPosterizeName = 127,
    kLegacyChannelMixerName = 625,
    kLegacyCurvesName = 626,
    kLegacyLevelsName = 627,
    kLegacyColourBalanceName = 628,
    kLegacyBrightnessContrastName = 629,
    kLegacyHueSaturationName = 630,
    kLegacyGradientMapName = 740,
    kLegacySelectiveColourName = 741,
    kLegacyThresholdName = 16256,
};

// The member's own schema word: stored as the class's, read and refused when newer than it.
int LegacySchema(CArchive& ar, int own)
{
    // When storing, the class's own number is written and returned, so a lower result can only
    // come from loading. With own = 11, a stored 10 is returned and selects the older layout,
    // while a stored 12 throws before any field is read.
    int schema = own;
    OCFF::SerializeSchema(ar, schema);
    if (ar.IsLoading() && schema > own) throw CArchiveException(CArchiveException::badSchema);
    return schema;
}

// The base's part, then the member's schema word.
int LegacyHeader(CArchive& ar, CAdjustmentFilter& filter, int own)
{
    // The qualified name bypasses virtual dispatch. A plain filter.Serialize(ar) would enter the
    // derived class's Serialize, which called this function, and recurse without end.
    filter.CAdjustmentFilter::Serialize(ar);
    return LegacySchema(ar, own);
}

// Passes the number through a LONG in either direction. When storing, the last assignment puts the
// same number back.
void LegacyInt(CArchive& ar, int& value)
{
    LONG v = value;
    if (ar.IsStoring())
        ar << v;
    else
        ar >> v;
    value = v;
}

// The older curve form: the nodes of the list, scaled from 0..255 to the unit square.
Kernel::CSpline LegacyCurveFromNodes(const CCurveNodeList& list)
{
    // Both coordinates are scaled alike: a node at (51, 255) becomes about (0.2, 1.0).
    constexpr double kScale = 0.00392156862745098; // 1 / 255
    std::vector<double> x, y;
    // Stops at the shorter of the two arrays, so each index is valid in both nodes and flags.
    for (int i = 0; i < list.nodes.GetSize() && i < list.flags.GetSize(); ++i) {
        // Entries that are not nodes are dropped, so x and y can end up shorter than the list,
        // even empty.
        if (!list.IsNode(i)) continue;
        x.push_back(list.nodes[i].x * kScale);
        y.push_back(list.nodes[i].y * kScale);
    }
    Kernel::CSpline curve;
    if (!curve.Set(x.data(), y.data(), int(x.size()))) {
        // Fewer than two nodes: the curve keeps exactly those.
        curve.GetKnots().clear();
        // The knots are written directly because Set refused them; UpdateFromKnots must follow, as
        // the curve is otherwise not told of the change.
        for (size_t i = 0; i < x.size(); ++i) curve.GetKnots().push_back({x[i], y[i]});
        curve.UpdateFromKnots();
    }
    return curve;
}

} // namespace

void CAdjustmentFilter::Serialize(CArchive& ar)
{
    LegacySchema(ar, kSchema);
}

CArchive& operator>>(CArchive& ar, CAdjustmentFilter*& filter)
{
    // The static_cast checks nothing itself; it relies on the class given to ReadOwnedObject to
    // keep the result within this family.
    filter = static_cast<CAdjustmentFilter*>(ar.ReadOwnedObject(RUNTIME_CLASS(CAdjustmentFilter)));
    return ar;
}

// --- Hue/Saturation/Lightness ---

CHueSaturationFilter::CHueSaturationFilter()
{
    // Entry 0 belongs to the whole picture and spans the full circle; the loop below fills the six
    // colour ranges.
    m_limits[0] = {0, 0, 360, 360};
    for (int r = 1; r < kRanges; ++r) {
        const int shift = (r - 1) * 60;
        // Each range lies 60 degrees after the one before, wrapped at 360. Range 1 gets 315, 345,
        // 15, 45, so its limits pass through 0 and are not in ascending order; range 2 gets 15,
        // 45, 75, 105, and range 6 gets 255, 285, 315, 345.
        m_limits[size_t(r)] = {(315 + shift) % 360, (345 + shift) % 360, (15 + shift) % 360, (45 + shift) % 360};
    }
}

std::string CHueSaturationFilter::GetName() const { return OCResString(kLegacyHueSaturationName); }

// The plain names take on their meaning here: m_flag is the colourize switch, and m_values holds
// the colourize hue, saturation and lightness in that order.
std::unique_ptr<CFilterParams> CHueSaturationFilter::CreateParams() const
{
    auto params = std::make_unique<CHSLParams>();
    params->m_hue = m_hue;
    params->m_saturation = m_saturation;
    params->m_lightness = m_lightness;
    params->m_bounds = m_limits;
    params->m_colourize = m_flag;
    params->m_colourizeHue = m_values[0];
    params->m_colourizeSaturation = m_values[1];
    params->m_colourizeLightness = m_values[2];
    return params;
}

void CHueSaturationFilter::Serialize(CArchive& ar)
{
    // Only loading can take this branch. It fills entry 0 and the flag; the other ranges, the
    // limits and m_values keep what they held, which in a new object is the constructor's and the
    // header's defaults.
    if (LegacyHeader(ar, *this, 11) < 11) {
        OCFF::SerializeAsDWord(ar, m_hue[0]);
        OCFF::SerializeAsDWord(ar, m_saturation[0]);
        OCFF::SerializeAsDWord(ar, m_lightness[0]);
        OCFF::SerializeAsBool(ar, m_flag);
        return;
    }
    // The values are interleaved by range: hue, saturation, lightness, then four limits. That
    // makes 7 numbers for each of 7 ranges, 49 in all, before the flag and the three colourize
    // values.
    for (size_t r = 0; r < kRanges; ++r) {
        LegacyInt(ar, m_hue[r]);
        LegacyInt(ar, m_saturation[r]);
        LegacyInt(ar, m_lightness[r]);
        for (int& limit : m_limits[r]) LegacyInt(ar, limit);
    }
    OCFF::SerializeAsBool(ar, m_flag);
    for (int& value : m_values) LegacyInt(ar, value);
}

// --- Brightness/Contrast ---

std::string CBrightnessContrastFilter::GetName() const { return OCResString(kLegacyBrightnessContrastName); }

std::unique_ptr<CFilterParams> CBrightnessContrastFilter::CreateParams() const
{
    auto params = std::make_unique<CBrightnessContrastParams>();
    params->m_brightness = m_brightness;
    params->m_contrast = m_contrast;
    // Documents of the older format were drawn with the linear arithmetic.
    params->m_modern = false;
    return params;
}

void CBrightnessContrastFilter::Serialize(CArchive& ar)
{
    LegacyHeader(ar, *this, 10);
    LegacyInt(ar, m_brightness);
    LegacyInt(ar, m_contrast);
}

// --- Channel Mixer ---

std::string CChannelMixerFilter::GetName() const { return OCResString(kLegacyChannelMixerName); }

std::unique_ptr<CFilterParams> CChannelMixerFilter::CreateParams() const
{
    auto params = std::make_unique<CChannelMixerParams>();
    params->m_monochrome = m_flag;
    // Rows and columns keep their positions: row is the output channel, column the source weight
    // or the fourth value.
    for (size_t row = 0; row < m_matrix.size(); ++row)
        for (size_t column = 0; column < m_matrix[row].size(); ++column) params->m_values[row][column] = m_matrix[row][column];
    return params;
}

void CChannelMixerFilter::Serialize(CArchive& ar)
{
    // The flag comes before the matrix. Schema 10 has none, so reading it there would shift every
    // weight that follows; m_flag then keeps its value, false in a new object.
    if (LegacyHeader(ar, *this, 11) >= 11) OCFF::SerializeAsBool(ar, m_flag);
    for (auto& row : m_matrix)
        for (int& value : row) LegacyInt(ar, value);
}

// --- Colour Balance ---

std::string CColourBalanceFilter::GetName() const { return OCResString(kLegacyColourBalanceName); }

std::unique_ptr<CFilterParams> CColourBalanceFilter::CreateParams() const
{
    auto params = std::make_unique<CColourBalanceParams>();
    params->m_values = m_groups;
    // The stored integer becomes a switch: 0 turns luminosity preservation off, and any other
    // number turns it on.
    params->m_preserveLuminosity = m_further != 0;
    return params;
}

void CColourBalanceFilter::Serialize(CArchive& ar)
{
    LegacyHeader(ar, *this, 10);
    // The outer loop runs over the position within a group and the inner one over the groups, so
    // the order is [0][0], [1][0], [2][0], [0][1] and so on. Swapping the loops would transpose
    // the table on loading.
    for (size_t i = 0; i < 3; ++i)
        for (auto& group : m_groups) LegacyInt(ar, group[i]);
    LegacyInt(ar, m_further);
}

// --- Curves ---

std::string CCurvesFilter::GetName() const { return OCResString(kLegacyCurvesName); }

std::unique_ptr<CFilterParams> CCurvesFilter::CreateParams() const
{
    auto params = std::make_unique<CCurvesParams>();
    // A curve of fewer than two knots cannot be stored again: it becomes the straight line.
    for (size_t i = 0; i < kCurves; ++i)
        params->m_curves[i] = m_curves[i].GetKnots().size() < 2 ? Kernel::CSpline() : m_curves[i];
    return params;
}

void CCurvesFilter::Serialize(CArchive& ar)
{
    // Current data holds the four splines one after another, each reading or writing itself.
    if (LegacyHeader(ar, *this, 11) >= 11) {
        for (Kernel::CSpline& curve : m_curves) curve.Serialize(ar);
        return;
    }
    // Only loading reaches here: storing always writes the current schema.
    for (Kernel::CSpline& curve : m_curves) {
        // A new list for each curve keeps the nodes of one from carrying over into the next.
        CCurveNodeList list;
        list.Read(ar);
        curve = LegacyCurveFromNodes(list);
    }
}

// --- Gradient Map ---

CGradientMapFilter::CGradientMapFilter() : m_gradient(new Kernel::CGradientSolid(0xff000000, 0xffffffff)) {}
// Defined here, where Gradient.h completes the gradient type that the header only declares.
CGradientMapFilter::~CGradientMapFilter() = default;

std::string CGradientMapFilter::GetName() const { return OCResString(kLegacyGradientMapName); }

std::unique_ptr<CFilterParams> CGradientMapFilter::CreateParams() const
{
    auto params = std::make_unique<CGradientMapParams>();
    params->SetGradient(m_gradient.get());
    params->m_reverse = m_reverse;
    return params;
}

void CGradientMapFilter::Serialize(CArchive& ar)
{
    LegacyHeader(ar, *this, 10);
    // The scope lasts until return, so it covers the gradient object in both directions.
    Persist::CArchiveMapsScope maps(ar);
    if (ar.IsStoring()) {
        ar.WriteObject(m_gradient.get());
        ar << BYTE(m_reverse ? 1 : 0);
        return;
    }
    Kernel::CGradient* gradient = nullptr;
    ar >> gradient;
    // Replaces the black-to-white gradient that the constructor set.
    m_gradient = gradient;
    BYTE reverse = 0;
    ar >> reverse;
    // The flag is a single byte, and any nonzero value counts as true.
    m_reverse = reverse != 0;
}

// --- Negative Image ---

std::string CInvertFilter::GetName() const { return OCResString(kLegacyInvertName); }

std::unique_ptr<CFilterParams> CInvertFilter::CreateParams() const { return std::make_unique<CInvertParams>(); }

// There are no fields of its own: the stored part is the base's schema word followed by this
// class's.
void CInvertFilter::Serialize(CArchive& ar) { LegacyHeader(ar, *this, 10); }

// --- Levels ---

std::string CLevelsFilter::GetName() const { return OCResString(kLegacyLevelsName); }

std::unique_ptr<CFilterParams> CLevelsFilter::CreateParams() const
{
    auto params = std::make_unique<CLevelsParams>(FilterType::Levels);
    for (int c = 0; c < kEntries; ++c) {
        const Entry& entry = m_entries[size_t(c)];
        params->SetInput1(c, entry.inputBlack);
        params->SetInput2(c, entry.inputWhite);
        params->m_gamma[size_t(c)] = entry.gamma;
        params->m_outputBlack[size_t(c)] = entry.outputBlack;
        params->m_outputWhite[size_t(c)] = entry.outputWhite;
    }
    // These two are not in the archive, so a filter that was just loaded hands over the defaults
    // of 0.5.
    params->m_clipBlacks = m_clipBlacks;
    params->m_clipWhites = m_clipWhites;
    return params;
}

void CLevelsFilter::Serialize(CArchive& ar)
{
    LegacyHeader(ar, *this, 10);
    for (Entry& entry : m_entries) {
        LegacyInt(ar, entry.inputBlack);
        LegacyInt(ar, entry.inputWhite);
        // Gamma is a float and goes to the archive directly; LegacyInt would cut 1.5 down to 1.
        if (ar.IsStoring())
            ar << entry.gamma;
        else
            ar >> entry.gamma;
        LegacyInt(ar, entry.outputBlack);
        LegacyInt(ar, entry.outputWhite);
    }
}

// --- Posterize and Threshold ---

std::string CPosterizeFilter::GetName() const { return OCResString(kLegacyPosterizeName); }

std::unique_ptr<CFilterParams> CPosterizeFilter::CreateParams() const
{
    auto params = std::make_unique<CPosterizeParams>();
    // The one stored integer is the number of levels here, while Threshold uses its own as the cut
    // level.
    params->m_levels = m_level;
    return params;
}

void CPosterizeFilter::Serialize(CArchive& ar)
{
    LegacyHeader(ar, *this, 10);
    LegacyInt(ar, m_level);
}

std::string CThresholdFilter::GetName() const { return OCResString(kLegacyThresholdName); }

std::unique_ptr<CFilterParams> CThresholdFilter::CreateParams() const
{
    auto params = std::make_unique<CThresholdParams>();
    params->m_level = m_level;
    return params;
}

void CThresholdFilter::Serialize(CArchive& ar)
{
    LegacyHeader(ar, *this, 10);
    LegacyInt(ar, m_level);
}

// --- Selective Colour ---

std::string CSelectiveColourFilter::GetName() const { return OCResString(kLegacySelectiveColourName); }

std::unique_ptr<CFilterParams> CSelectiveColourFilter::CreateParams() const
{
    auto params = std::make_unique<CSelectiveColourParams>();
    params->m_values = m_values;
    params->m_relative = m_relative;
    return params;
}

void CSelectiveColourFilter::Serialize(CArchive& ar)
{
    // The class's word precedes the base's, so LegacyHeader does not fit. Both numbers are 10,
    // which makes the stored bytes the same in either order; the order would show once one of them
    // was raised.
    LegacySchema(ar, 10);
    CAdjustmentFilter::Serialize(ar);
    // Range by range, four values each: 9 * 4 = 36 numbers, then the flag.
    for (auto& range : m_values)
        for (int& value : range) OCFF::SerializeAsDWord(ar, value);
    OCFF::SerializeAsBool(ar, m_relative);
}
