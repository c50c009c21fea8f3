/*
 * Describes the levels parameters to the schema that names, limits and stores them, and reads
 * records of the older one-channel form. LevelsFields builds the field list once for Schema, with
 * LevelsChannelFields adding the five fields of one channel at a time. Serialize reads the stored
 * schema number first and by it chooses between that list and ReadOneChannelLevels, which moves
 * the single old set of levels onto the channel it named.
 */
#include "platform/raster/filters/LevelsParams.h"

#include "platform/raster/filters/FilterParamsDefinition.h"

namespace {

// Member and C are template arguments, so each array element gets its own plain function and a
// field needs no index at run time. LevelsSet is the counterpart for writing.
template <auto Member, int C>
auto LevelsGet(const CLevelsParams& p)
{
    return (p.*Member)[C];
}
template <auto Member, int C, class V>
void LevelsSet(CLevelsParams& p, const V& value)
{
    (p.*Member)[C] = value;
}

// The property names: the master's plain ("InputBlack"), the colour channels' numbered
// ("InputBlack1" ... "InputBlack4").
constexpr const char* kLevelsNames[CLevelsParams::kChannels][5] = {
    {"InputBlack", "InputWhite", "Gamma", "OutputBlack", "OutputWhite"},
    {"InputBlack1", "InputWhite1", "Gamma1", "OutputBlack1", "OutputWhite1"},
    {"InputBlack2", "InputWhite2", "Gamma2", "OutputBlack2", "OutputWhite2"},
    {"InputBlack3", "InputWhite3", "Gamma3", "OutputBlack3", "OutputWhite3"},
    {"InputBlack4", "InputWhite4", "Gamma4", "OutputBlack4", "OutputWhite4"}};

// The defaults given here (0, 255, 1.0, 0, 255) are the values IsIdentity compares with, so a
// change to one needs the same change in the other.
template <int C>
void LevelsChannelFields(std::vector<CParamSchema<CLevelsParams>::Field>& fields)
{
    const char* const* names = kLevelsNames[C];
    const char *ib = names[0], *iw = names[1], *ga = names[2], *ob = names[3], *ow = names[4];
    fields.push_back(ParamField<CLevelsParams, int>(ib, &LevelsGet<&CLevelsParams::m_inputBlack, C>,
                                                    &LevelsSet<&CLevelsParams::m_inputBlack, C, int>, 0)
                         .Range(0, 255));
    fields.push_back(ParamField<CLevelsParams, int>(iw, &LevelsGet<&CLevelsParams::m_inputWhite, C>,
                                                    &LevelsSet<&CLevelsParams::m_inputWhite, C, int>, 255)
                         .Range(0, 255));
    fields.push_back(ParamField<CLevelsParams, double>(ga, &LevelsGet<&CLevelsParams::m_gamma, C>,
                                                       &LevelsSet<&CLevelsParams::m_gamma, C, double>, 1.0)
                         .Range(0.1, 9.99));
    fields.push_back(ParamField<CLevelsParams, int>(ob, &LevelsGet<&CLevelsParams::m_outputBlack, C>,
                                                    &LevelsSet<&CLevelsParams::m_outputBlack, C, int>, 0)
                         .Range(0, 255));
    fields.push_back(ParamField<CLevelsParams, int>(ow, &LevelsGet<&CLevelsParams::m_outputWhite, C>,
                                                    &LevelsSet<&CLevelsParams::m_outputWhite, C, int>, 255)
                         .Range(0, 255));
}

std::vector<CParamSchema<CLevelsParams>::Field> LevelsFields()
{
    std::vector<CParamSchema<CLevelsParams>::Field> fields;
    // Set through SetKindType and not straight into m_type, so that an unknown number coming in
    // through the schema ends as plain Levels.
    fields.push_back(ParamField<CLevelsParams, int>(
        nullptr, [](const CLevelsParams& p) { return p.m_type; },
        [](CLevelsParams& p, const int& type) { p.SetKindType(type); }, FilterType::Levels));
    LevelsChannelFields<0>(fields);
    LevelsChannelFields<1>(fields);
    LevelsChannelFields<2>(fields);
    LevelsChannelFields<3>(fields);
    LevelsChannelFields<4>(fields);
    // Percentages of the samples, which ClipPoints divides by 100: 0.5 cuts 5000 of a million.
    // Within these ranges the two cuts together take at most 20 percent, so they cannot cross.
    fields.push_back(ParamField<&CLevelsParams::m_clipBlacks>("ClipBlacks", 0.5).Range(0.0, 10.0));
    fields.push_back(ParamField<&CLevelsParams::m_clipWhites>("ClipWhites", 0.5).Range(0.0, 10.0));
    return fields;
}

// The older form: one set of levels and the channel it applied to (0 all, 1 to 3 the colour
// channels, 4 alpha).
struct OneChannelLevels {
    int type = FilterType::Levels;
    int channel = 0;
    int inputBlack = 0;
    int inputWhite = 255;
    double gamma = 1.0;
    int outputBlack = 0;
    int outputWhite = 255;
};

void ReadOneChannelLevels(CArchive& ar, CLevelsParams& params)
{
    // The fixed 10 is passed again to SerializeFields below in place of the number actually
    // stored, so every older record is read by this one list.
    static const CParamSchema<OneChannelLevels> older(10, {
        ParamField<&OneChannelLevels::type>(nullptr, int(FilterType::Levels)),
        ParamField<&OneChannelLevels::channel>("Channel", 0).Range(0, 4),
        ParamField<&OneChannelLevels::inputBlack>("InputBlack", 0).Range(0, 255),
        ParamField<&OneChannelLevels::inputWhite>("InputWhite", 255).Range(0, 255),
        ParamField<&OneChannelLevels::gamma>("Gamma", 1.0).Range(0.1, 9.99),
        ParamField<&OneChannelLevels::outputBlack>("OutputBlack", 0).Range(0, 255),
        ParamField<&OneChannelLevels::outputWhite>("OutputWhite", 255).Range(0, 255),
    });
    // Read into a separate object first, since the channel the levels belong to is known only
    // after the whole record is in.
    OneChannelLevels old;
    older.SerializeFields(ar, old, 10);
    // Reset has to come before the writes below, or it would undo them; without it the channels
    // the record does not name would keep what the object held before.
    params.Reset();
    params.SetKindType(old.type);
    // Levels no longer act on alpha: such a record reads as levels that change nothing.
    constexpr int kOlderAlpha = 4;
    // Leaves after the type is set and the levels are reset. Without this return the old alpha
    // levels would land in index 4, which now is the fourth colour channel.
    if (old.channel == kOlderAlpha) return;
    // From 0 to 3 the old numbers and the present indices agree: an old record with channel 2 and
    // input black 20 sets m_inputBlack[2], the property InputBlack2.
    const auto c = size_t(old.channel);
    params.m_inputBlack[c] = old.inputBlack;
    params.m_inputWhite[c] = old.inputWhite;
    params.m_gamma[c] = old.gamma;
    params.m_outputBlack[c] = old.outputBlack;
    params.m_outputWhite[c] = old.outputWhite;
}

} // namespace

IMPLEMENT_FILTER_PARAMS(CLevelsParams)
const CParamSchema<CLevelsParams>& CLevelsParams::Schema()
{
    // Before, one set of levels and the channel it applied to; those archives are mapped onto
    // the channel they named.
    static const CParamSchema<CLevelsParams> schema =
        CParamSchema<CLevelsParams>(kSchemaLevels, LevelsFields()).RefusingOlder(kSchemaLevels, {"Channel"});
    return schema;
}

void CLevelsParams::Serialize(CArchive& ar)
{
    const int stored = SerializeSchemaAndBase(ar, Schema().GetSchema());
    // The number counts only when loading; storing takes the other branch and so writes the
    // current fields.
    if (ar.IsLoading() && stored < kSchemaLevels) ReadOneChannelLevels(ar, *this);
    else Schema().SerializeFields(ar, *this, stored);
}

// Keeps m_type to one of three values: whatever is not AutoLevels or AutoContrast becomes Levels.
void CLevelsParams::SetKindType(int type)
{
    m_type = type == FilterType::AutoLevels || type == FilterType::AutoContrast ? type : FilterType::Levels;
}

bool CLevelsParams::IsIdentity() const
{
    for (int c = 0; c < kChannels; ++c)
        if (m_inputBlack[c] != 0 || m_inputWhite[c] != 255 || m_gamma[c] != 1.0 || m_outputBlack[c] != 0 ||
            m_outputWhite[c] != 255)
            return false;
    return true;
}
