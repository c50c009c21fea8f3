/*
 * Describes the settings of picture adjustments as tables of named fields, each with a default
 * and, where it has one, a range and the schema it came in with. A table is a static inside its
 * class's Schema(), and loading and storing both run through it. A Serialize override first takes
 * the schema number and the base, and that number decides how the rest is read. Where one tone,
 * range or output channel used to be stored, a small struct with its own table reads the older
 * layout, and its values are copied into the current one. The gradient and the red-eye spots lie
 * outside the tables and follow the fields in the archive, so they must be read in the order they
 * were written.
 */
#include "platform/raster/filters/AdjustmentParams.h"

#include "platform/afx/Exceptions.h"
#include "platform/raster/filters/FilterParamsDefinition.h"
#include "platform/raster/filters/PointEffects.h"
#include "platform/schema/OCFF.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

IMPLEMENT_FILTER_PARAMS(CCurvesParams)
const CParamSchema<CCurvesParams>& CCurvesParams::Schema()
{
    // Before, one curve and the channel it applied to (read by Serialize).
    static const CParamSchema<CCurvesParams> schema =
        CParamSchema<CCurvesParams>(kSchemaParametric, {
                                                           ParamField<&CCurvesParams::m_parametric>("Parametric", false).NotStored(),
                                                       })
            .RefusingOlder(kSchemaCurves, {"Channel"});
    // The static is built on the first call, which the language makes thread-safe, and every
    // caller then shares that one table by reference. The other Schema() methods work the same
    // way.
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CColourBalanceParams)
namespace {
// One cell of a parameter class's table of whole numbers as a schema field.
template <class P, auto Table, int Row, int Column>
int CellGet(const P& p)
{
    // Table is a pointer to the member array, given as a template argument together with the
    // indices, so each cell gets a plain function of its own that needs no captured state.
    return (p.*Table)[Row][Column];
}
// Writes the value as it comes. The limits belong to the field made by CellField, not to this
// setter.
template <class P, auto Table, int Row, int Column>
void CellSet(P& p, const int& value)
{
    (p.*Table)[Row][Column] = value;
}
// Row and Column must be constants, since they choose the getter and setter at compile time. That
// is why the tables below are filled by templates and folds instead of loops.
template <class P, auto Table, int Row, int Column>
typename CParamSchema<P>::Field CellField(const char* name, int defaultValue, int low, int high)
{
    return ParamField<P, int>(name, &CellGet<P, Table, Row, Column>, &CellSet<P, Table, Row, Column>, defaultValue)
        .Range(low, high);
}

// Slider is the row (cyan-red, magenta-green, yellow-blue) and Tone the column (0 shadows, 1
// midtones, 2 highlights). BalanceField<1, 2> therefore reaches m_values[1][2], named
// MagentaGreenHighlights.
template <int Slider, int Tone>
CParamSchema<CColourBalanceParams>::Field BalanceField(const char* name)
{
    return CellField<CColourBalanceParams, &CColourBalanceParams::m_values, Slider, Tone>(name, 0, -100, 100);
}
} // namespace

namespace {
// The older form: one tone's three shifts and the tone they applied to.
struct OneToneBalance {
    int cyanRed = 0;
    int magentaGreen = 0;
    int yellowBlue = 0;
    // A column of m_values in the current form; 1 is the midtones.
    int tone = 1;
    bool preserveLuminosity = true;
};

// Expects the schema number and the base to have been read already, so that the archive stands at
// the first of the older fields.
void ReadOneToneBalance(CArchive& ar, CColourBalanceParams& params)
{
    // This table describes a layout already written to archives, so it must not follow later
    // changes to the current Schema(). The 10 is given both here and as the stored number below,
    // so one layout serves whatever older number the archive held.
    static const CParamSchema<OneToneBalance> older(10, {
        ParamField<&OneToneBalance::cyanRed>("CyanRed", 0).Range(-100, 100),
        ParamField<&OneToneBalance::magentaGreen>("MagentaGreen", 0).Range(-100, 100),
        ParamField<&OneToneBalance::yellowBlue>("YellowBlue", 0).Range(-100, 100),
        ParamField<&OneToneBalance::tone>("TonalRange", 1).Range(0, 2),
        ParamField<&OneToneBalance::preserveLuminosity>("PreserveLuminosity", true),
    });
    OneToneBalance old;
    older.SerializeFields(ar, old, 10);
    // The archive speaks of one tone only, so the other two have to come from the defaults and not
    // from what the object held before. Resetting after the copies would wipe them out.
    params.Reset();
    // The index relies on the range 0 to 2 given to TonalRange, which matches the three columns.
    // With tone 2 and cyanRed 30, m_values[0][2] becomes 30, the value now named
    // CyanRedHighlights.
    const auto tone = size_t(old.tone);
    params.m_values[0][tone] = old.cyanRed;
    params.m_values[1][tone] = old.magentaGreen;
    params.m_values[2][tone] = old.yellowBlue;
    params.m_preserveLuminosity = old.preserveLuminosity;
}
} // namespace

// The midtones keep the plain names; the other tones add theirs.
const CParamSchema<CColourBalanceParams>& CColourBalanceParams::Schema()
{
    // Before, one tone's three shifts and the tone they applied to; those archives are mapped
    // onto that tone.
    static const CParamSchema<CColourBalanceParams> schema = CParamSchema<CColourBalanceParams>(kSchemaBalance, {
        BalanceField<0, 0>("CyanRedShadows"),
        BalanceField<0, 1>("CyanRed"),
        BalanceField<0, 2>("CyanRedHighlights"),
        BalanceField<1, 0>("MagentaGreenShadows"),
        BalanceField<1, 1>("MagentaGreen"),
        BalanceField<1, 2>("MagentaGreenHighlights"),
        BalanceField<2, 0>("YellowBlueShadows"),
        BalanceField<2, 1>("YellowBlue"),
        BalanceField<2, 2>("YellowBlueHighlights"),
        ParamField<&CColourBalanceParams::m_preserveLuminosity>("PreserveLuminosity", true),
    }).RefusingOlder(kSchemaBalance, {"TonalRange"});
    return schema;
}

void CColourBalanceParams::Serialize(CArchive& ar)
{
    // Must come first: it takes the schema number and base off the archive, and its result picks
    // the layout of what follows.
    const int stored = SerializeSchemaAndBase(ar, Schema().GetSchema());
    // The older reader is for loading only, because it resets the object. Storing uses the current
    // table.
    if (ar.IsLoading() && stored < kSchemaBalance) ReadOneToneBalance(ar, *this);
    else Schema().SerializeFields(ar, *this, stored);
}

// Modern defaults to true for new objects, but pictures from before the flag need false to keep
// their look. The callback in the table supplies that difference, which the field's default alone
// could not.
IMPLEMENT_FILTER_PARAMS(CBrightnessContrastParams)
const CParamSchema<CBrightnessContrastParams>& CBrightnessContrastParams::Schema()
{
    // Archives written before the flag existed were drawn with the linear arithmetic, and keep it.
    static const CParamSchema<CBrightnessContrastParams> schema(
        kSchemaModern,
        {
            ParamField<&CBrightnessContrastParams::m_brightness>("Brightness", 0).Range(-100, 100),
            ParamField<&CBrightnessContrastParams::m_contrast>("Contrast", 0).Range(-100, 100),
            ParamField<&CBrightnessContrastParams::m_modern>("Modern", true).Since(kSchemaModern),
        },
        [](CBrightnessContrastParams& params, int) { params.m_modern = false; });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CHSLParams)
namespace {
using HslSchema = CParamSchema<CHSLParams>;
using HslValues = std::array<int, CHSLParams::kRanges> CHSLParams::*;

// Values picks the array (m_hue, m_saturation or m_lightness) and Range the element in it, so one
// pair of functions serves all three.
template <HslValues Values, int Range>
int HslGet(const CHSLParams& p)
{
    return (p.*Values)[Range];
}
template <HslValues Values, int Range>
void HslSet(CHSLParams& p, const int& value)
{
    (p.*Values)[Range] = value;
}
// Bound runs from 0 to 3 in the order outer start, inner start, inner end, outer end, the same
// order as the names and defaults in AddHslRange.
template <int Range, int Bound>
int HslBoundGet(const CHSLParams& p)
{
    return p.m_bounds[Range][Bound];
}
template <int Range, int Bound>
void HslBoundSet(CHSLParams& p, const int& value)
{
    p.m_bounds[Range][Bound] = value;
}

// The whole picture keeps the plain names; a hue range's values add the range's name.
template <int Range>
void AddHslRange(std::vector<HslSchema::Field>& fields, int since)
{
    // Indexed by Range, so the order must match the elements of m_hue, m_saturation, m_lightness
    // and m_bounds, and kRanges cannot exceed these seven entries.
    static const char* const names[] = {"", "Reds", "Yellows", "Greens", "Cyans", "Blues", "Magentas"};
    // Static, with one set for each Range, so that the pointers from c_str() stay valid after the
    // function returns. Local strings would leave a field that keeps the pointer with a dangling
    // name.
    static const std::string hue = std::string("Hue") + names[Range], saturation = std::string("Saturation") + names[Range],
                             lightness = std::string("Lightness") + names[Range];
    // The three values for the whole picture carry 0 because they are older than the hue ranges,
    // which came in with the schema passed as since.
    const int from = Range == 0 ? 0 : since;
    fields.push_back(ParamField<CHSLParams, int>(hue.c_str(), &HslGet<&CHSLParams::m_hue, Range>,
                                                 &HslSet<&CHSLParams::m_hue, Range>, 0).Range(-180, 180).Since(from));
    fields.push_back(ParamField<CHSLParams, int>(saturation.c_str(), &HslGet<&CHSLParams::m_saturation, Range>,
                                                 &HslSet<&CHSLParams::m_saturation, Range>, 0).Range(-100, 100).Since(from));
    fields.push_back(ParamField<CHSLParams, int>(lightness.c_str(), &HslGet<&CHSLParams::m_lightness, Range>,
                                                 &HslSet<&CHSLParams::m_lightness, Range>, 0).Range(-100, 100).Since(from));
    // Range 0 covers the whole picture and so has no bounds to store.
    if constexpr (Range > 0) {
        // Sixty degrees a range, centred on 0, 60, ... 300: 30 degrees fully, 30 fading on each side.
        static const char* const bounds[] = {"OuterStart", "InnerStart", "InnerEnd", "OuterEnd"};
        static const std::array<std::string, 4> boundNames = {std::string(names[Range]) + bounds[0],
                                                              std::string(names[Range]) + bounds[1],
                                                              std::string(names[Range]) + bounds[2],
                                                              std::string(names[Range]) + bounds[3]};
        const int centre = (Range - 1) * 60;
        // Adding 315 and 345 stands for taking away 45 and 15 without the remainder going
        // negative. Reds, centred on 0, get 315, 345, 15, 45; yellows, centred on 60, get 15, 45,
        // 75, 105, so yellows fade in exactly where reds fade out. A start may be larger than its
        // end when a range crosses 0, so code using the bounds must not expect them to rise.
        const int defaults[] = {(centre + 315) % 360, (centre + 345) % 360, (centre + 15) % 360, (centre + 45) % 360};
        // Written out four times because the bound's index is a template argument and cannot come
        // from a loop variable.
        fields.push_back(ParamField<CHSLParams, int>(boundNames[0].c_str(), &HslBoundGet<Range, 0>, &HslBoundSet<Range, 0>,
                                                     defaults[0]).Range(0, 359).Since(since));
        fields.push_back(ParamField<CHSLParams, int>(boundNames[1].c_str(), &HslBoundGet<Range, 1>, &HslBoundSet<Range, 1>,
                                                     defaults[1]).Range(0, 359).Since(since));
        fields.push_back(ParamField<CHSLParams, int>(boundNames[2].c_str(), &HslBoundGet<Range, 2>, &HslBoundSet<Range, 2>,
                                                     defaults[2]).Range(0, 359).Since(since));
        fields.push_back(ParamField<CHSLParams, int>(boundNames[3].c_str(), &HslBoundGet<Range, 3>, &HslBoundSet<Range, 3>,
                                                     defaults[3]).Range(0, 359).Since(since));
    }
}

template <int... Range>
std::vector<HslSchema::Field> HslRangeFields(int since, std::integer_sequence<int, Range...>)
{
    // The fold over the comma operator runs from left to right, so the fields are listed range by
    // range, starting with the whole picture.
    std::vector<HslSchema::Field> fields;
    (AddHslRange<Range>(fields, since), ...);
    return fields;
}
} // namespace

const CParamSchema<CHSLParams>& CHSLParams::Schema()
{
    // The lambda is called on the spot, so the list can be put together in several steps while the
    // static is still initialised just once.
    static const CParamSchema<CHSLParams> schema = [] {
        std::vector<HslSchema::Field> fields = HslRangeFields(kSchema + 2, std::make_integer_sequence<int, kRanges>());
        // The colourize fields are one schema older than the hue ranges, although they stand after
        // them in the list. A table at kSchema had the three plain values, kSchema + 1 brought
        // these four, and kSchema + 2 the ranges and their bounds.
        fields.push_back(ParamField<&CHSLParams::m_colourize>("Colourize", false).Since(kSchema + 1));
        fields.push_back(ParamField<&CHSLParams::m_colourizeHue>("ColourizeHue", 0).Range(0, 359).Since(kSchema + 1));
        fields.push_back(
            ParamField<&CHSLParams::m_colourizeSaturation>("ColourizeSaturation", 25).Range(0, 100).Since(kSchema + 1));
        fields.push_back(
            ParamField<&CHSLParams::m_colourizeLightness>("ColourizeLightness", 0).Range(-100, 100).Since(kSchema + 1));
        // The table's own number equals the highest Since among its fields. A field added later
        // needs both raised together.
        return CParamSchema<CHSLParams>(kSchema + 2, std::move(fields));
    }();
    return schema;
}

// Has the same ranges and defaults as the colourize fields of CHSLParams: hue 0, saturation 25,
// lightness 0.
IMPLEMENT_FILTER_PARAMS(ColourizeParams)
const CParamSchema<ColourizeParams>& ColourizeParams::Schema()
{
    static const CParamSchema<ColourizeParams> schema(kSchema, {
        ParamField<&ColourizeParams::m_hue>("Hue", 0).Range(0, 359),
        ParamField<&ColourizeParams::m_saturation>("Saturation", 25).Range(0, 100),
        ParamField<&ColourizeParams::m_lightness>("Lightness", 0).Range(-100, 100),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(VibranceParams)
const CParamSchema<VibranceParams>& VibranceParams::Schema()
{
    static const CParamSchema<VibranceParams> schema(kSchema, {
        ParamField<&VibranceParams::m_vibrance>("Vibrance", 0).Range(-100, 100),
        ParamField<&VibranceParams::m_saturation>("Saturation", 0).Range(-100, 100),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CSelectiveColourParams)
namespace {
using SelectiveSchema = CParamSchema<CSelectiveColourParams>;
// Adds one row of m_values: the four ink changes for a single colour range, named ink first, such
// as CyanReds or BlackNeutrals.
template <int Range>
void AddSelectiveRange(std::vector<SelectiveSchema::Field>& fields)
{
    static const char* const ranges[] = {"Reds", "Yellows", "Greens", "Cyans", "Blues", "Magentas", "Whites", "Neutrals", "Blacks"};
    // Static for the same reason as the names in AddHslRange: the fields are given bare pointers
    // into these strings.
    static const std::array<std::string, 4> names = {std::string("Cyan") + ranges[Range], std::string("Magenta") + ranges[Range],
                                                     std::string("Yellow") + ranges[Range], std::string("Black") + ranges[Range]};
    // Has to be constexpr to be usable as a template argument of CellField.
    constexpr auto table = &CSelectiveColourParams::m_values;
    fields.push_back(CellField<CSelectiveColourParams, table, Range, 0>(names[0].c_str(), 0, -100, 100));
    fields.push_back(CellField<CSelectiveColourParams, table, Range, 1>(names[1].c_str(), 0, -100, 100));
    fields.push_back(CellField<CSelectiveColourParams, table, Range, 2>(names[2].c_str(), 0, -100, 100));
    fields.push_back(CellField<CSelectiveColourParams, table, Range, 3>(names[3].c_str(), 0, -100, 100));
}
template <int... Range>
std::vector<SelectiveSchema::Field> SelectiveFields(std::integer_sequence<int, Range...>)
{
    std::vector<SelectiveSchema::Field> fields;
    (AddSelectiveRange<Range>(fields), ...);
    fields.push_back(ParamField<&CSelectiveColourParams::m_relative>("Relative", true));
    // A row index of m_values, hence the upper limit of kRanges - 1. The older form's Colour is
    // carried over into it.
    fields.push_back(ParamField<&CSelectiveColourParams::m_selectedRange>("SelectedRange", 0).Range(0, CSelectiveColourParams::kRanges - 1));
    return fields;
}

using MixerSchema = CParamSchema<CChannelMixerParams>;
// The diagonal holds 100 only in rows 0 to 3, so Mix11 starts at 100 and Mix10 at 0, while a row
// from 4 onwards starts with zeros throughout.
template <int Row, int Column>
void AddMixerCell(std::vector<MixerSchema::Field>& fields)
{
    // Row 0, column 1 gives Mix01. The names are unique while both indices have one digit; beyond
    // that, row 1 column 11 and row 11 column 1 would both be Mix111.
    static const std::string name = "Mix" + std::to_string(Row) + std::to_string(Column);
    // Each channel keeps itself.
    fields.push_back(CellField<CChannelMixerParams, &CChannelMixerParams::m_values, Row, Column>(
        name.c_str(), Row == Column && Row < 4 ? 100 : 0, -200, 200));
}
// The unnamed argument is there only to let the compiler deduce the columns; Row is given
// explicitly by the caller.
template <int Row, int... Column>
void AddMixerRow(std::vector<MixerSchema::Field>& fields, std::integer_sequence<int, Column...>)
{
    (AddMixerCell<Row, Column>(fields), ...);
}
template <int... Row>
std::vector<MixerSchema::Field> MixerFields(std::integer_sequence<int, Row...>)
{
    // The two folds nest, so the cells are listed row by row: Mix00, Mix01 and so on, before
    // Mix10.
    std::vector<MixerSchema::Field> fields;
    (AddMixerRow<Row>(fields, std::make_integer_sequence<int, CChannelMixerParams::kSize>()), ...);
    fields.push_back(ParamField<&CChannelMixerParams::m_monochrome>("Monochrome", false));
    return fields;
}

// The older form: one range's four changes and the range they applied to.
struct OneRangeSelective {
    int range = 0;
    std::array<int, 4> inks{};
    bool relative = true;
};

// Uses a getter and a setter because a pointer to member can name the whole array but not one
// element of it. OlderWeight does the same for the mixer.
template <int Ink>
CParamSchema<OneRangeSelective>::Field OlderInk(const char* name)
{
    return ParamField<OneRangeSelective, int>(
        name, [](const OneRangeSelective& o) { return o.inks[Ink]; },
        [](OneRangeSelective& o, const int& value) { o.inks[Ink] = value; }, 0)
        .Range(-100, 100);
}

void ReadOneRangeSelective(CArchive& ar, CSelectiveColourParams& params)
{
    static const CParamSchema<OneRangeSelective> older(10, {
        ParamField<&OneRangeSelective::range>("Colour", 0).Range(0, CSelectiveColourParams::kRanges - 1),
        OlderInk<0>("Cyan"),
        OlderInk<1>("Magenta"),
        OlderInk<2>("Yellow"),
        OlderInk<3>("Black"),
        ParamField<&OneRangeSelective::relative>("Relative", true),
    });
    OneRangeSelective old;
    older.SerializeFields(ar, old, 10);
    // Clears the ranges the archive does not mention, so it has to run before the one row is
    // filled in.
    params.Reset();
    // Works as a whole-row copy because both sides keep the inks in the order cyan, magenta,
    // yellow, black. Range 4 with 10, 0, -20, 5 gives CyanBlues 10, MagentaBlues 0, YellowBlues
    // -20 and BlackBlues 5.
    params.m_values[size_t(old.range)] = old.inks;
    params.m_relative = old.relative;
    // Leaves the one range that came from the archive as the selected one.
    params.m_selectedRange = old.range;
}

// The older form: one output channel's weights of red, green and blue and its constant.
struct OneRowMixer {
    int output = 0;
    std::array<int, 4> weights{100, 0, 0, 0};
    bool monochrome = false;
};

template <int Column>
CParamSchema<OneRowMixer>::Field OlderWeight(const char* name, int defaultValue)
{
    return ParamField<OneRowMixer, int>(
        name, [](const OneRowMixer& o) { return o.weights[Column]; },
        [](OneRowMixer& o, const int& value) { o.weights[Column] = value; }, defaultValue)
        .Range(-200, 200);
}

// Follows the pattern of the two readers above: read into a temporary, reset, then fill one row.
void ReadOneRowMixer(CArchive& ar, CChannelMixerParams& params)
{
    static const CParamSchema<OneRowMixer> older(10, {
        ParamField<&OneRowMixer::output>("OutputChannel", 0).Range(0, 3),
        OlderWeight<0>("Red", 100),
        OlderWeight<1>("Green", 0),
        OlderWeight<2>("Blue", 0),
        OlderWeight<3>("Constant", 0),
        ParamField<&OneRowMixer::monochrome>("Monochrome", false),
    });
    OneRowMixer old;
    older.SerializeFields(ar, old, 10);
    // Puts the other output channels back to keeping themselves, so that only the channel named in
    // the archive is mixed.
    params.Reset();
    // Fills columns 0 to 3 of the chosen row; a column beyond them keeps what Reset gave it. The
    // row index relies on the range 0 to 3 of OutputChannel.
    std::copy(old.weights.begin(), old.weights.end(), params.m_values[size_t(old.output)].begin());
    params.m_monochrome = old.monochrome;
}
} // namespace

const CParamSchema<CSelectiveColourParams>& CSelectiveColourParams::Schema()
{
    // Before, one range's four changes and the range they applied to; those archives are
    // mapped onto that range.
    static const CParamSchema<CSelectiveColourParams> schema =
        CParamSchema<CSelectiveColourParams>(kSchemaRanges, SelectiveFields(std::make_integer_sequence<int, kRanges>()))
            .RefusingOlder(kSchemaRanges, {"Colour"});
    return schema;
}

void CSelectiveColourParams::Serialize(CArchive& ar)
{
    const int stored = SerializeSchemaAndBase(ar, Schema().GetSchema());
    // Both layouts begin after the same schema number and base, so the choice can wait until here.
    if (ar.IsLoading() && stored < kSchemaRanges) ReadOneRangeSelective(ar, *this);
    else Schema().SerializeFields(ar, *this, stored);
}

IMPLEMENT_FILTER_PARAMS(CChannelMixerParams)
const CParamSchema<CChannelMixerParams>& CChannelMixerParams::Schema()
{
    // Before, one output channel's weights and the channel they applied to; those archives are
    // mapped onto that channel's row.
    static const CParamSchema<CChannelMixerParams> schema =
        CParamSchema<CChannelMixerParams>(kSchemaMatrix, MixerFields(std::make_integer_sequence<int, kSize>()))
            .RefusingOlder(kSchemaMatrix, {"OutputChannel"});
    return schema;
}

void CChannelMixerParams::Serialize(CArchive& ar)
{
    const int stored = SerializeSchemaAndBase(ar, Schema().GetSchema());
    // An archive from before the matrix holds a single row, which the current table could not make
    // sense of.
    if (ar.IsLoading() && stored < kSchemaMatrix) ReadOneRowMixer(ar, *this);
    else Schema().SerializeFields(ar, *this, stored);
}

// The table covers just the two flags. The gradient is an owned object, so resetting, comparing,
// archiving and the property list each handle it separately after calling the shared part.
IMPLEMENT_FILTER_PARAMS(CGradientMapParams)
const CParamSchema<CGradientMapParams>& CGradientMapParams::Schema()
{
    static const CParamSchema<CGradientMapParams> schema(kSchemaInks, {
        ParamField<&CGradientMapParams::m_reverse>("Reverse", false),
        ParamField<&CGradientMapParams::m_inks>("Inks", false).Since(kSchemaInks),
    });
    return schema;
}

namespace {
// Used for both writing and reading the property list. Changing it would make gradients in
// existing lists count as missing.
constexpr const char* kGmGradient = "Gradient";
// Colours compared along the gradients: two gradients that agree at every one are equal.
constexpr int kGmComparedColours = 256;
} // namespace

CGradientMapParams::CGradientMapParams(const CGradientMapParams& other)
    : TFilterParams(other), m_reverse(other.m_reverse), m_inks(other.m_inks)
{
    AssignOwn(other);
}

CGradientMapParams& CGradientMapParams::operator=(const CGradientMapParams& other)
{
    // Assigning an object to itself is skipped, so Assign does not have to read from the object it
    // is changing.
    if (this != &other) Assign(other);
    return *this;
}

CGradientMapParams::~CGradientMapParams() = default;

// The caller keeps its gradient, as a clone is stored. Null gives a solid gradient, so m_gradient
// is not empty after this call; an empty one can come only from elsewhere, such as a stored null.
void CGradientMapParams::SetGradient(const Kernel::CGradient* gradient)
{
    m_gradient = gradient ? gradient->Clone() : new Kernel::CGradientSolid;
}

void CGradientMapParams::Reset()
{
    // The shared reset goes by the fields of the table and the gradient is not among them, hence
    // the second step.
    TFilterParams::Reset();
    SetGradient(nullptr);
}

bool CGradientMapParams::IsEqual(const CFilterParams& other) const
{
    if (!TFilterParams::IsEqual(other)) return false;
    // The cast relies on the shared comparison having turned away objects of another class.
    const auto& map = static_cast<const CGradientMapParams&>(other);
    // Two objects without a gradient are equal, and one with and one without are not. Past this
    // line both pointers can be dereferenced.
    if (!m_gradient || !map.m_gradient) return !m_gradient && !map.m_gradient;
    const Kernel::CGradient& mine = *m_gradient;
    const Kernel::CGradient& theirs = *map.m_gradient;
    // Gradients of different classes count as different even when they would draw the same
    // colours.
    if (mine.GetRuntimeClass() != theirs.GetRuntimeClass()) return false;
    for (int i = 0; i < kGmComparedColours; ++i) {
        // Dividing by 255 makes the samples include both ends: i = 0 gives 0, i = 51 gives 0.2 and
        // i = 255 gives 1.
        const double position = double(i) / (kGmComparedColours - 1);
        if (mine.GetQuadValueDword(position) != theirs.GetQuadValueDword(position)) return false;
    }
    return true;
}

void CGradientMapParams::Serialize(CArchive& ar)
{
    const int stored = SerializeSchemaAndBase(ar, Schema().GetSchema());
    Schema().SerializeFields(ar, *this, stored);
    if (ar.IsStoring()) {
        ar.WriteObject(m_gradient.get());
        return;
    }
    // Such archives hold no gradient after the fields. Trying to read one would consume data
    // belonging to whatever comes next.
    if (stored < kSchemaGradient) {
        SetGradient(nullptr);
        return;
    }
    // From schema 12 a stored null is an object without a gradient.
    auto* gradient = static_cast<Kernel::CGradient*>(ar.ReadOwnedObject(Kernel::CGradient::GetThisClass()));
    // Between kSchemaGradient and kSchemaInks a gradient was required, so null there means a
    // damaged archive and loading stops.
    if (!gradient && stored < kSchemaInks) throw CArchiveException(CArchiveException::badIndex);
    m_gradient = gradient;
}

bool CGradientMapParams::GetProperties(IClassProperty& list) const
{
    if (!TFilterParams::GetProperties(list)) return false;
    // An object without a gradient writes no child and still succeeds. Otherwise the result is
    // that of writing the gradient.
    return !m_gradient || list.AddChild(kGmGradient)->WriteObject(*m_gradient);
}

// There are three outcomes: a gradient that was read replaces the current one; a missing child
// gives the solid gradient if the list resets missing values; in the remaining cases, including a
// child that yields no gradient, the current one stays. All three return true.
bool CGradientMapParams::SetProperties(IClassProperty& list)
{
    if (!TFilterParams::SetProperties(list)) return false;
    IClassProperty* child = list.GetChild(kGmGradient);
    std::unique_ptr<Kernel::CGradient> gradient = child ? child->ReadObjectOf<Kernel::CGradient>() : nullptr;
    if (gradient)
        m_gradient = gradient.release();
    else if (!child && list.ResetsMissing())
        SetGradient(nullptr);
    return true;
}

IMPLEMENT_FILTER_PARAMS(CThresholdParams)
const CParamSchema<CThresholdParams>& CThresholdParams::Schema()
{
    static const CParamSchema<CThresholdParams> schema(kSchema, {
        ParamField<&CThresholdParams::m_level>("Level", 128).Range(0, 255),
    });
    return schema;
}
std::unique_ptr<CEffectFilter> CThresholdParams::CreateFilter() const
{
    // A muted adjustment gives null instead of an effect, so the caller must be ready for that.
    // CInvertParams does the same.
    if (IsMuted()) return nullptr;
    return std::make_unique<CThresholdEffect>(m_level);
}

IMPLEMENT_FILTER_PARAMS(CPosterizeParams)
const CParamSchema<CPosterizeParams>& CPosterizeParams::Schema()
{
    static const CParamSchema<CPosterizeParams> schema(kSchema, {
        ParamField<&CPosterizeParams::m_levels>("Levels", 4).Range(2, 255),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CInvertParams)
const CParamSchema<CInvertParams>& CInvertParams::Schema()
{
    // There is nothing to set, so the table is empty and only carries the schema number, as it
    // also does for CEqualizeParams and CAverageColourParams.
    static const CParamSchema<CInvertParams> schema(kSchema, {});
    return schema;
}
std::unique_ptr<CEffectFilter> CInvertParams::CreateFilter() const
{
    if (IsMuted()) return nullptr;
    return std::make_unique<CInvertEffect>();
}

IMPLEMENT_FILTER_PARAMS(CBlackAndWhiteFilmParams)
namespace {
// Index follows the order of the fields in Schema(), from 0 for red to 6 for magenta. Reordering
// them would attach stored percentages to other colours.
template <int Index>
int FilmGet(const CBlackAndWhiteFilmParams& p)
{
    return p.m_percentages[Index];
}
template <int Index>
void FilmSet(CBlackAndWhiteFilmParams& p, const int& value)
{
    p.m_percentages[Index] = value;
}
template <int Index>
CParamSchema<CBlackAndWhiteFilmParams>::Field FilmField(const char* name, int defaultValue)
{
    return ParamField<CBlackAndWhiteFilmParams, int>(name, &FilmGet<Index>, &FilmSet<Index>, defaultValue).Range(-200, 200);
}
} // namespace

// Tint is off by default while its hue and saturation already hold 30 and 25, so switching it on
// has a colour to work with at once.
const CParamSchema<CBlackAndWhiteFilmParams>& CBlackAndWhiteFilmParams::Schema()
{
    // Before, weights of red, green and blue only.
    static const CParamSchema<CBlackAndWhiteFilmParams> schema = CParamSchema<CBlackAndWhiteFilmParams>(kSchemaColours, {
        FilmField<0>("Red", 40),
        FilmField<1>("Orange", 50),
        FilmField<2>("Yellow", 60),
        FilmField<3>("Green", 40),
        FilmField<4>("Cyan", 60),
        FilmField<5>("Blue", 20),
        FilmField<6>("Magenta", 80),
        ParamField<&CBlackAndWhiteFilmParams::m_tintHue>("TintHue", 30).Range(0, 359),
        ParamField<&CBlackAndWhiteFilmParams::m_tintSaturation>("TintSaturation", 25).Range(0, 100),
        ParamField<&CBlackAndWhiteFilmParams::m_tint>("Tint", false),
    }).RefusingOlder(kSchemaColours);
    return schema;
}

// Density starts at 1, so unlike most strengths in these tables it cannot be set to 0.
IMPLEMENT_FILTER_PARAMS(CLensFilterParams)
const CParamSchema<CLensFilterParams>& CLensFilterParams::Schema()
{
    static const CParamSchema<CLensFilterParams> schema(kSchema, {
        ParamField<&CLensFilterParams::m_colour>("Colour", 0x66ECFFu),
        ParamField<&CLensFilterParams::m_density>("Density", 25).Range(1, 100),
        ParamField<&CLensFilterParams::m_preserveLuminosity>("PreserveLuminosity", true),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CEqualizeParams)
const CParamSchema<CEqualizeParams>& CEqualizeParams::Schema()
{
    static const CParamSchema<CEqualizeParams> schema(kSchema, {});
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CAverageColourParams)
const CParamSchema<CAverageColourParams>& CAverageColourParams::Schema()
{
    static const CParamSchema<CAverageColourParams> schema(kSchema, {});
    return schema;
}

// Saturation and GreyWorld arrived together in kSchemaSaturation. Unlike
// CBrightnessContrastParams, no callback is passed, so nothing here gives older archives a
// different GreyWorld.
IMPLEMENT_FILTER_PARAMS(CWhiteBalanceParams)
const CParamSchema<CWhiteBalanceParams>& CWhiteBalanceParams::Schema()
{
    static const CParamSchema<CWhiteBalanceParams> schema(kSchemaSaturation, {
        ParamField<&CWhiteBalanceParams::m_temperature>("Temperature", 0).Range(-100, 100),
        ParamField<&CWhiteBalanceParams::m_tint>("Tint", 0).Range(-100, 100),
        ParamField<&CWhiteBalanceParams::m_saturation>("Saturation", 0).Range(-100, 100).Since(kSchemaSaturation),
        ParamField<&CWhiteBalanceParams::m_greyWorld>("GreyWorld", true).Since(kSchemaSaturation),
    });
    return schema;
}

// The default weights add up to 100 (30 + 59 + 11), so taken as percentages they leave a neutral
// grey at its own level. Nothing in the table holds other weights to that sum.
IMPLEMENT_FILTER_PARAMS(CGrayscaleParams)
const CParamSchema<CGrayscaleParams>& CGrayscaleParams::Schema()
{
    static const CParamSchema<CGrayscaleParams> schema(kSchema, {
        ParamField<&CGrayscaleParams::m_red>("Red", 30).Range(-200, 200),
        ParamField<&CGrayscaleParams::m_green>("Green", 59).Range(-200, 200),
        ParamField<&CGrayscaleParams::m_blue>("Blue", 11).Range(-200, 200),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CRemoveMatteParams)
const CParamSchema<CRemoveMatteParams>& CRemoveMatteParams::Schema()
{
    static const CParamSchema<CRemoveMatteParams> schema(kSchema, {
        ParamField<&CRemoveMatteParams::m_mode>("Mode", 0).Range(0, 2),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CRedEyeParams)
const CParamSchema<CRedEyeParams>& CRedEyeParams::Schema()
{
    static const CParamSchema<CRedEyeParams> schema(kSpotSchema, {
        ParamField<&CRedEyeParams::m_tolerance>("Tolerance", 50).Range(0, 100),
    });
    return schema;
}

void CRedEyeParams::Serialize(CArchive& ar)
{
    const int stored = SerializeSchemaAndBase(ar, Schema().GetSchema());
    Schema().SerializeFields(ar, *this, stored);
    // Older archives end after the fields and have no spot lists. When storing, this relies on
    // SerializeSchemaAndBase returning the current number; otherwise the spots would be left out.
    if (stored < kSpotSchema) return;
    // Serves both directions: storing writes the current size and returns it unchanged, loading
    // ignores it and returns the count from the archive.
    const auto serializeCount = [&](size_t current) {
        int count = int(current);
        OCFF::Serialize(ar, count);
        // Has to come before the cast and the resize. A count of -1 would turn into the largest
        // size_t, and a huge count would ask for that much memory before a single spot was read.
        if (ar.IsLoading() && (count < 0 || count > kMaxStoredSpots)) AfxThrowArchiveException(CArchiveException::badIndex);
        return size_t(count);
    };
    // Does nothing when storing, since the size stays the same. When loading it creates the
    // elements that the next loop fills in.
    m_points.resize(serializeCount(m_points.size()));
    for (CPoint& point : m_points) OCFF::Serialize(ar, point);
    // The second count lies behind the last point, so the points must be finished before it is
    // read.
    m_rects.resize(serializeCount(m_rects.size()));
    for (CRect& rect : m_rects) OCFF::Serialize(ar, rect);
}

bool CRedEyeParams::IsEqual(const CFilterParams& other) const
{
    if (!TFilterParams::IsEqual(other)) return false;
    const auto& spots = static_cast<const CRedEyeParams&>(other);
    // Order counts: the same spots placed in a different sequence compare as unequal.
    return m_points == spots.m_points && m_rects == spots.m_rects;
}
