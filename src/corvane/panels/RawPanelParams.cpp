/*
 * Gives six kinds of raw development settings their schema of keys, defaults and ranges, and
 * carries their values to and from an open raw file. Fields go out through the file's setters
 * without a range check here; values coming in end with KeepInRange, so whatever the file reports
 * is brought within the schema. Each schema is a function-local static, built on the first call
 * and shared by all objects of its kind.
 */
#include "src/corvane/panels/RawPanelParams.h"

#include "platform/gdi/filters/LibRAW.h"
#include "platform/raster/filters/FilterParamsDefinition.h"

namespace OndixCorvane {

namespace {
// The highest index of the colour-space list.
constexpr int kLastColourSpace = 4;
} // namespace

// The defaults are index 1, 16 bits a channel, and colour space 0, the first entry of the list.
// The keys name the fields in the schema, and the order here is that of the members.
const CParamSchema<RawOutputFormatParams>& RawOutputFormatParams::Schema()
{
    static const CParamSchema<RawOutputFormatParams> schema(kSchema, {
        ParamField<&RawOutputFormatParams::m_bitDepth>("BitDepth", 1).Range(0, 1),
        ParamField<&RawOutputFormatParams::m_colourSpace>("ColourSpace", 0).Range(0, kLastColourSpace),
    });
    return schema;
}

void RawOutputFormatParams::SetToIRAW(OndixIMG::IRAW& raw) const
{
    // The field is a list index, not a number of bits: 0 becomes 8 and anything else 16.
    // GetFromIRAW makes the reverse step.
    raw.SetOutputBits(m_bitDepth != 0 ? 16 : 8);
    raw.SetOutputColourSpace(m_colourSpace);
}

void RawOutputFormatParams::GetFromIRAW(const OndixIMG::IRAW& raw)
{
    // Any depth but 8 is developed at 16 bits.
    m_bitDepth = raw.GetOutputBits() == 8 ? 0 : 1;
    // The list index and the file's colour-space number are used as one and the same value, so the
    // list's order cannot change on its own.
    m_colourSpace = raw.GetOutputColourSpace();
    KeepInRange();
}

// There is no depth field in this kind, so comparing or resetting it concerns the colour space
// alone.
const CParamSchema<RawOutputFormatParams8bps>& RawOutputFormatParams8bps::Schema()
{
    static const CParamSchema<RawOutputFormatParams8bps> schema(kSchema, {
        ParamField<&RawOutputFormatParams8bps::m_colourSpace>("ColourSpace", 0).Range(0, kLastColourSpace),
    });
    return schema;
}

// The file's output depth is left as it is.
void RawOutputFormatParams8bps::SetToIRAW(OndixIMG::IRAW& raw) const { raw.SetOutputColourSpace(m_colourSpace); }

void RawOutputFormatParams8bps::GetFromIRAW(const OndixIMG::IRAW& raw)
{
    m_colourSpace = raw.GetOutputColourSpace();
    KeepInRange();
}

// The mode's upper bound is kRecovery, so a mode added after it needs a wider range here. The
// strength starts at 1, not 0.
const CParamSchema<RawHighlightsParams>& RawHighlightsParams::Schema()
{
    static const CParamSchema<RawHighlightsParams> schema(kSchema, {
        ParamField<&RawHighlightsParams::m_mode>("Mode", 0).Range(0, kRecovery),
        ParamField<&RawHighlightsParams::m_strength>("Strength", 1).Range(1, 7),
    });
    return schema;
}

void RawHighlightsParams::SetToIRAW(OndixIMG::IRAW& raw) const
{
    // The strength is written in every mode; only recovery uses it.
    raw.SetHighlightMode(m_mode);
    raw.SetHighlightStrength(m_strength);
}

// The strength is read in every mode, as it is written, so it is kept while another mode is
// active.
void RawHighlightsParams::GetFromIRAW(const OndixIMG::IRAW& raw)
{
    m_mode = raw.GetHighlightMode();
    m_strength = raw.GetHighlightStrength();
    KeepInRange();
}

// The mode starts at 1, Camera in the list of Auto, Camera and Custom. The exposure is the one
// field here that holds a double; its limits are two stops either way.
const CParamSchema<RawWhiteBalanceParams>& RawWhiteBalanceParams::Schema()
{
    static const CParamSchema<RawWhiteBalanceParams> schema(kSchema, {
        ParamField<&RawWhiteBalanceParams::m_mode>("WhiteBalance", 1).Range(0, 2),
        ParamField<&RawWhiteBalanceParams::m_exposure>("Exposure", 0.0).Range(-2.0, 2.0),
        ParamField<&RawWhiteBalanceParams::m_blackPoint>("BlackPoint", 0).Range(0, 100),
    });
    return schema;
}

void RawWhiteBalanceParams::SetToIRAW(OndixIMG::IRAW& raw) const
{
    raw.SetWhiteBalance(m_mode);
    // The exposure is handed over at single precision, as the slider's steps are.
    raw.SetExposure(double(float(m_exposure)));
    raw.SetBlackPoint(m_blackPoint);
}

void RawWhiteBalanceParams::GetFromIRAW(const OndixIMG::IRAW& raw)
{
    m_mode = raw.GetWhiteBalance();
    m_exposure = raw.GetExposure();
    m_blackPoint = raw.GetBlackPoint();
    KeepInRange();
}

const CParamSchema<RawNoiseReductionParams>& RawNoiseReductionParams::Schema()
{
    static const CParamSchema<RawNoiseReductionParams> schema(kSchema, {
        ParamField<&RawNoiseReductionParams::m_strength>("Strength", 0).Range(0, 100),
    });
    return schema;
}

void RawNoiseReductionParams::SetToIRAW(OndixIMG::IRAW& raw) const { raw.SetNoiseReduction(m_strength); }

void RawNoiseReductionParams::GetFromIRAW(const OndixIMG::IRAW& raw)
{
    m_strength = raw.GetNoiseReduction();
    KeepInRange();
}

// Both corrections are signed, with 0 as the default in the middle of the range.
const CParamSchema<RawChromaticAberrationParams>& RawChromaticAberrationParams::Schema()
{
    static const CParamSchema<RawChromaticAberrationParams> schema(kSchema, {
        ParamField<&RawChromaticAberrationParams::m_redCyan>("RedCyan", 0).Range(-100, 100),
        ParamField<&RawChromaticAberrationParams::m_blueYellow>("BlueYellow", 0).Range(-100, 100),
    });
    return schema;
}

void RawChromaticAberrationParams::SetToIRAW(OndixIMG::IRAW& raw) const
{
    raw.SetRedCyan(m_redCyan);
    raw.SetBlueYellow(m_blueYellow);
}

void RawChromaticAberrationParams::GetFromIRAW(const OndixIMG::IRAW& raw)
{
    m_redCyan = raw.GetRedCyan();
    m_blueYellow = raw.GetBlueYellow();
    KeepInRange();
}

} // namespace OndixCorvane

// These lines stand outside the namespace and so name the classes in full. All six kinds defined
// above are listed.
INSTANTIATE_FILTER_PARAMS(OndixCorvane::RawOutputFormatParams)
INSTANTIATE_FILTER_PARAMS(OndixCorvane::RawOutputFormatParams8bps)
INSTANTIATE_FILTER_PARAMS(OndixCorvane::RawHighlightsParams)
INSTANTIATE_FILTER_PARAMS(OndixCorvane::RawWhiteBalanceParams)
INSTANTIATE_FILTER_PARAMS(OndixCorvane::RawNoiseReductionParams)
INSTANTIATE_FILTER_PARAMS(OndixCorvane::RawChromaticAberrationParams)
