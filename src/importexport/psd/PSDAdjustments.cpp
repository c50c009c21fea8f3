// PSD adjustment records (levels, curves, brightness and contrast, colour balance, hue and
// saturation, selective colour, channel mixer, invert, threshold, posterize, gradient map)
// to and from the adjustment parameters, and the drop shadow of the effects record.
#include "src/importexport/psd/PSDFilter.h"

#include "platform/kernel/Gradient.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/LevelsParams.h"
#include "src/document/layer/AdjustmentLayer.h"
#include "src/effects/BlurredAlphaEffects.h"

#include <cmath>
#include <numbers>

namespace {
// A levels record has 29 sets of five values. The first four are used; the other 25 are read and
// dropped, and written as 250 zero bytes.
constexpr int kLevelsRecords = 29;
constexpr int kLevelsChannels = 4;
constexpr int kCurves = 4;
constexpr int kHueRanges = 6;
constexpr int kSelectiveRecords = 10;
constexpr int kMixerRecords = 4;
// Stop locations run to 4096 and midpoints to 100 in the record, and both to 1.0 in the gradient:
// a location of 1024 is 0.25.
constexpr double kGradientLocationScale = 4096.0;
constexpr double kGradientMidpointScale = 100.0;
constexpr std::uint32_t kEffectSignature = PSDKey("8BIM");

// Widens 16-bit values to int, so the sign has to be settled here: 0xFFF6 becomes -10 when signed
// and 65526 when not. When the data runs out, values is filled only in part, so callers must give
// up on false.
bool ReadValues(CPSDInput& in, int* values, int count, bool isSigned = true)
{
    for (int i = 0; i < count; ++i) {
        std::uint16_t raw = 0;
        if (!in.Read16(raw)) return false;
        values[i] = isSigned ? int(std::int16_t(raw)) : int(raw);
    }
    return true;
}

std::unique_ptr<CFilterParams> ReadLevels(CPSDInput& in)
{
    int version = 0;
    int records[kLevelsRecords][5];
    if (!ReadValues(in, &version, 1)) return nullptr;
    // All the sets are read before any parameters are made, so a record that ends in the unused
    // ones is refused too.
    for (auto& record : records)
        if (!ReadValues(in, record, 5, false)) return nullptr;
    auto params = std::make_unique<CLevelsParams>(FilterType::Levels);
    for (int c = 0; c < kLevelsChannels; ++c) {
        const int* r = records[c];
        params->SetInput1(c, r[0]);
        params->SetInput2(c, r[1]);
        params->m_outputBlack[size_t(c)] = r[2];
        params->m_outputWhite[size_t(c)] = r[3];
        // Gamma is stored in hundredths: 120 becomes 1.2. The five values are in the order in
        // which WriteLevels puts them.
        params->m_gamma[size_t(c)] = r[4] / 100.0;
    }
    return params;
}

std::unique_ptr<CFilterParams> ReadCurves(CPSDInput& in)
{
    std::uint16_t header[4];
    for (std::uint16_t& value : header)
        if (!in.Read16(value, false)) return nullptr;
    auto params = std::make_unique<CCurvesParams>();
    for (int c = 0; c < kCurves; ++c) {
        Kernel::CSpline spline;
        // Drops any knots a new spline has, so that the curve is made of those added below alone.
        spline.GetKnots().clear();
        // Bit c of the last header word tells whether curve c has points in the record. A clear
        // bit means no bytes at all, not even a count, so nothing may be read for it or the later
        // curves would shift; the curve becomes the straight line from (0, 0) to (1, 1).
        if (header[3] & (1u << c)) {
            std::uint16_t count = 0;
            if (!in.Read16(count, false)) return nullptr;
            for (int k = 0; k < count; ++k) {
                std::uint16_t output = 0, input = 0;
                if (!in.Read16(output, false) || !in.Read16(input, false)) return nullptr;
                // The record has the output first, while a knot takes the input first. A stored
                // pair of 128 and 64 gives the knot (0.251, 0.502).
                spline.AddKnot(input / 255.0, output / 255.0);
            }
        } else {
            spline.AddKnot(0, 0);
            spline.AddKnot(1, 1);
        }
        // Has to follow the last knot and precede the copy into the parameters, so that the copy
        // carries the updated curve.
        spline.UpdateFromKnots();
        params->m_curves[size_t(c)] = spline;
    }
    return params;
}

std::unique_ptr<CFilterParams> ReadBrightness(CPSDInput& in)
{
    int values[2];
    // The four bytes after the two values are not used, but they must be there: a shorter record
    // is refused.
    if (!ReadValues(in, values, 2) || !in.Skip(4)) return nullptr;
    auto params = std::make_unique<CBrightnessContrastParams>();
    params->m_brightness = values[0];
    params->m_contrast = values[1];
    return params;
}

std::unique_ptr<CFilterParams> ReadBalance(CPSDInput& in)
{
    int values[9];
    BYTE preserve = 0;
    if (!ReadValues(in, values, 9) || !in.Read8(preserve)) return nullptr;
    auto params = std::make_unique<CColourBalanceParams>();
    // The record goes tone by tone with three sliders each, the parameters slider first. values[5]
    // is tone 1, slider 2, and goes to m_values[2][1].
    for (int tone = 0; tone < 3; ++tone)
        for (int slider = 0; slider < 3; ++slider) params->m_values[size_t(slider)][size_t(tone)] = values[tone * 3 + slider];
    params->m_preserveLuminosity = preserve != 0;
    return params;
}

std::unique_ptr<CFilterParams> ReadHue(CPSDInput& in)
{
    int version = 0;
    BYTE colourize = 0, padding = 0;
    std::uint16_t hue = 0;
    int colour[2], master[3];
    if (!ReadValues(in, &version, 1) || !in.Read8(colourize) || !in.Read8(padding) || !in.Read16(hue) ||
        !ReadValues(in, colour, 2) || !ReadValues(in, master, 3))
        return nullptr;
    // Each range has seven values: four bounds, read unsigned, then hue, saturation and lightness,
    // which can be negative. They are read even when colourizing, so a short record is refused in
    // both cases.
    int ranges[kHueRanges][7];
    for (auto& range : ranges)
        if (!ReadValues(in, range, 4, false) || !ReadValues(in, range + 4, 3)) return nullptr;
    // A colourizing record becomes parameters of another class, and the master values and ranges
    // read above are dropped.
    if (colourize == 1) {
        auto params = std::make_unique<ColourizeParams>();
        params->m_hue = hue;
        params->m_saturation = colour[0];
        params->m_lightness = colour[1];
        return params;
    }
    auto params = std::make_unique<CHSLParams>();
    params->m_colourize = false;
    // Kept although colourizing is off, because WriteHue puts these three values back into the
    // record.
    params->m_colourizeHue = hue;
    params->m_colourizeSaturation = colour[0];
    params->m_colourizeLightness = colour[1];
    // Index 0 holds the master values, so the six ranges of the record go to 1 to 6.
    params->m_hue[0] = master[0];
    params->m_saturation[0] = master[1];
    params->m_lightness[0] = master[2];
    for (size_t r = 0; r < kHueRanges; ++r) {
        for (size_t b = 0; b < 4; ++b) params->m_bounds[r + 1][b] = ranges[r][b];
        params->m_hue[r + 1] = ranges[r][4];
        params->m_saturation[r + 1] = ranges[r][5];
        params->m_lightness[r + 1] = ranges[r][6];
    }
    return params;
}

std::unique_ptr<CFilterParams> ReadSelective(CPSDInput& in)
{
    int header[2];
    int records[kSelectiveRecords][4];
    if (!ReadValues(in, header, 2)) return nullptr;
    for (auto& record : records)
        if (!ReadValues(in, record, 4)) return nullptr;
    auto params = std::make_unique<CSelectiveColourParams>();
    // The first record is read but not used, so range r comes from records[r + 1]. The writer
    // fills that place with eight zero bytes.
    for (size_t r = 0; r < CSelectiveColourParams::kRanges; ++r)
        for (size_t c = 0; c < 4; ++c) params->m_values[r][c] = records[r + 1][c];
    params->m_relative = header[1] == 0;
    return params;
}

std::unique_ptr<CFilterParams> ReadMixer(CPSDInput& in)
{
    int header[2];
    int records[kMixerRecords][5];
    if (!ReadValues(in, header, 2)) return nullptr;
    for (auto& record : records)
        if (!ReadValues(in, record, 5)) return nullptr;
    auto params = std::make_unique<CChannelMixerParams>();
    params->m_monochrome = header[1] == 1;
    for (size_t row = 0; row < 3; ++row) {
        // A monochrome mixer has one row of its own, the first, which is used for all three rows
        // of the parameters.
        const int* source = records[header[1] != 0 ? 0 : row];
        // The fourth stored value is passed over and the fifth takes its place: 100, 0, 0, 0, 10
        // becomes {100, 0, 0, 10, 0}. WriteAdjustmentRecord puts a zero back into the gap.
        params->m_values[row] = {source[0], source[1], source[2], source[4], 0};
    }
    return params;
}

std::unique_ptr<CFilterParams> ReadGradientMap(CPSDInput& in)
{
    std::uint16_t version = 0, colourCount = 0, alphaCount = 0;
    BYTE reverse = 0, dither = 0;
    std::uint32_t nameLength = 0;
    // The name is counted in 16-bit characters, hence the doubling. It is done in 64 bits, as a
    // length of 0x80000000 would wrap to 0 in 32 and nothing would be skipped.
    if (!in.Read16(version) || !in.Read8(reverse) || !in.Read8(dither) || !in.Read32(nameLength) ||
        !in.Skip(std::uint64_t(nameLength) * 2) || !in.Read16(colourCount))
        return nullptr;
    // These two colours are only a start: both stop lists are emptied and filled again, but not
    // before all the stops have been read.
    Kernel::CPtr<Kernel::CGradientSolid> gradient(new Kernel::CGradientSolid(0xFF000000, 0xFFFFFFFF));
    std::vector<Kernel::CGradientStop> colours, alphas;
    for (int i = 0; i < colourCount; ++i) {
        std::uint32_t location = 0, midpoint = 0;
        DWORD colour = 0;
        if (!in.Read32(location) || !in.Read32(midpoint) || !in.ReadColour(colour) || !in.Skip(2)) return nullptr;
        colours.emplace_back(colour, location / kGradientLocationScale, midpoint / kGradientMidpointScale);
    }
    if (!in.Read16(alphaCount)) return nullptr;
    for (int i = 0; i < alphaCount; ++i) {
        std::uint32_t location = 0, midpoint = 0;
        std::uint16_t opacity = 0;
        if (!in.Read32(location) || !in.Read32(midpoint) || !in.Read16(opacity)) return nullptr;
        // An alpha stop carries its opacity in the low byte of the colour, which is where
        // WriteGradientMap takes it from.
        alphas.emplace_back(DWORD(opacity & 0xFF), location / kGradientLocationScale, midpoint / kGradientMidpointScale);
    }
    // The settings after the stops are not used; files of this writer hold 20 bytes of them,
    // files of others more, so their length is not checked.
    gradient->GetRGBStops().RemoveAll();
    for (const Kernel::CGradientStop& stop : colours) gradient->GetRGBStops().AddStop(stop);
    gradient->GetAlphaStops().RemoveAll();
    for (const Kernel::CGradientStop& stop : alphas) gradient->GetAlphaStops().AddStop(stop);
    auto params = std::make_unique<CGradientMapParams>();
    params->m_reverse = reverse != 0;
    params->SetGradient(gradient.get());
    return params;
}

// Serves the records that are one number: the member pointer names the field to fill and, through
// it, the class to create. Bytes after the number, such as the two zero ones the writer adds, are
// left unread.
template <class Params>
std::unique_ptr<CFilterParams> ReadLevel(CPSDInput& in, int Params::*field)
{
    std::uint16_t value = 0;
    if (!in.Read16(value)) return nullptr;
    auto params = std::make_unique<Params>();
    (*params).*field = value;
    return params;
}

void ReadDropShadow(CPSDInput& in, PSDLayerRecord& record)
{
    CDropShadowEffect shadow;
    std::uint32_t size = 0, version = 0, blur = 0, intensity = 0, angle = 0, distance = 0, blendSignature = 0, blendKey = 0;
    DWORD colour = 0;
    BYTE enabled = 0, globalAngle = 0, opacity = 0;
    // The reads are chained, so they run in the order of the record and stop at the first that
    // fails. Version, blend mode and global angle are read only to reach the fields behind them.
    if (in.Read32(size) && in.Read32(version) && in.Read32(blur) && in.Read32(intensity) && in.Read32(angle) &&
        in.Read32(distance) && in.ReadColour(colour) && in.Read32(blendSignature) && in.Read32(blendKey) &&
        in.Read8(enabled) && in.Read8(globalAngle) && in.Read8(opacity) && in.Skip(10)) {
        // These are fixed-point numbers with 16 bits of fraction, of which the signed upper half
        // is used. 0x00780000 is 120 degrees, or about 2.094 radians.
        shadow.SetAngle(std::int16_t(angle >> 16) * std::numbers::pi / 180.0);
        shadow.SetDistance(std::int16_t(distance >> 16));
        shadow.SetRadius(std::int16_t(blur >> 16));
        // The stored percentage is added to one: 0 gives 1.0 and 50 gives 1.5.
        shadow.SetIntensity(std::int16_t(intensity >> 16) / 100.0 + 1.0);
        shadow.SetEnabled(enabled != 0);
        shadow.SetColour(colour);
        shadow.SetOpacity(opacity);
    }
    record.effects.SetEffect(shadow);
}

void WriteLevels(CPSDOutput& out, const CLevelsParams& p)
{
    out.Write16(2);
    for (size_t c = 0; c < kLevelsChannels; ++c) {
        // Gamma is rounded rather than cut, since a product just below a whole number, such as
        // 114.999, would otherwise lose a hundredth on each save.
        for (const int value : {p.m_inputBlack[c], p.m_inputWhite[c], p.m_outputBlack[c], p.m_outputWhite[c],
                                int(std::lround(p.m_gamma[c] * 100))})
            out.Write16(value);
    }
    out.WriteZeros((kLevelsRecords - kLevelsChannels) * 5 * 2);
}

void WriteCurves(CPSDOutput& out, const CCurvesParams& p)
{
    // The 15 sets bits 0 to 3, which promises points for all four curves; the loop therefore has
    // to write each of them, straight ones included.
    for (const int value : {0, 1, 0, 15}) out.Write16(value, false);
    for (size_t c = 0; c < kCurves; ++c) {
        const std::vector<Kernel::CSpline::Knot>& knots = p.m_curves[c].GetKnots();
        out.Write16(int(knots.size()), false);
        for (const Kernel::CSpline::Knot& knot : knots) {
            // Output before input, as ReadCurves expects. Positions are rounded to 255 steps, so a
            // knot at 0.5 is stored as 128 and reads back as about 0.502.
            out.Write16(int(std::lround(knot.y * 255)), false);
            out.Write16(int(std::lround(knot.x * 255)), false);
        }
    }
}

// Writes both kinds of hue parameters. Without withValues the master and range values go out as
// zeros, but the bounds still come from p, which keeps the record at its full length and with
// usable ranges.
void WriteHue(CPSDOutput& out, const CHSLParams& p, bool colourize, int hue, int saturation, int lightness,
              bool withValues)
{
    out.Write16(2);
    out.Write8(colourize ? 1 : 0);
    out.Write8(0);
    for (const int value : {hue, saturation, lightness}) out.Write16(value);
    for (const int value : {p.m_hue[0], p.m_saturation[0], p.m_lightness[0]}) out.Write16(withValues ? value : 0);
    for (size_t r = 1; r <= kHueRanges; ++r) {
        for (const int bound : p.m_bounds[r]) out.Write16(bound);
        for (const int value : {p.m_hue[r], p.m_saturation[r], p.m_lightness[r]}) out.Write16(withValues ? value : 0);
    }
}

// False for a gradient the record cannot hold (not made of solid stops).
bool WriteGradientMap(CPSDOutput& out, const CGradientMapParams& p)
{
    const auto* gradient = dynamic_cast<const Kernel::CGradientSolid*>(&p.GetGradient());
    if (!gradient) return false;
    out.Write16(1);
    out.Write8(p.m_reverse ? 1 : 0);
    out.Write8(0);
    // An empty name: its length of zero with no characters after it.
    out.Write32(0);
    const auto stopPlace = [&out](const Kernel::CGradientStop& stop) {
        out.Write32(std::uint32_t(std::lround(stop.position * kGradientLocationScale)));
        out.Write32(std::uint32_t(std::lround(stop.midpoint * kGradientMidpointScale)));
    };
    out.Write16(int(gradient->GetRGBStops().size()));
    for (const Kernel::CGradientStop& stop : gradient->GetRGBStops().GetStops()) {
        stopPlace(stop);
        out.WriteColour(stop.colour);
        out.Write16(0);
    }
    out.Write16(int(gradient->GetAlphaStops().size()));
    for (const Kernel::CGradientStop& stop : gradient->GetAlphaStops().GetStops()) {
        stopPlace(stop);
        out.Write16(int(stop.colour & 0xFF));
    }
    out.WriteZeros(20);
    return true;
}
} // namespace

// Picks the reader by the record's key. The adjustment in record is replaced only after a reader
// has succeeded, so an unknown key or a short record returns false and leaves it as it was.
bool CPSDFilter::ReadAdjustment(std::uint32_t key, CPSDInput& data, PSDLayerRecord& record)
{
    std::unique_ptr<CFilterParams> params;
    switch (key) {
    case PSDKey("levl"): params = ReadLevels(data); break;
    case PSDKey("curv"): params = ReadCurves(data); break;
    case PSDKey("brit"): params = ReadBrightness(data); break;
    case PSDKey("blnc"): params = ReadBalance(data); break;
    case PSDKey("hue2"): params = ReadHue(data); break;
    case PSDKey("selc"): params = ReadSelective(data); break;
    case PSDKey("mixr"): params = ReadMixer(data); break;
    // Inverting has no settings, so nothing is read from data.
    case PSDKey("nvrt"): params = std::make_unique<CInvertParams>(); break;
    case PSDKey("thrs"): params = ReadLevel(data, &CThresholdParams::m_level); break;
    case PSDKey("post"): params = ReadLevel(data, &CPosterizeParams::m_levels); break;
    case PSDKey("grdm"): params = ReadGradientMap(data); break;
    default: return false;
    }
    if (!params) return false;
    record.adjustment = std::move(params);
    return true;
}

bool CPSDFilter::ReadEffects(CPSDInput& data, PSDLayerRecord& record)
{
    std::uint16_t version = 0, count = 0;
    if (!data.Read16(version) || !data.Read16(count)) return false;
    for (int i = 0; i < count; ++i) {
        std::uint32_t signature = 0, key = 0;
        // Each effect opens with the signature and its key. A wrong signature ends the walk with
        // false, though a shadow read before it stays in the record.
        if (!data.Read32(signature) || signature != kEffectSignature || !data.Read32(key)) return false;
        if (key == PSDKey("cmnS")) {
            std::uint32_t size = 0;
            // This entry is passed over by the size it states, which brings the input to the next
            // signature.
            if (!data.Read32(size) || !data.Skip(size)) return false;
        } else if (key == PSDKey("dsdw")) {
            ReadDropShadow(data, record);
        }
    }
    return true;
}

// Finds the kind of the adjustment by casting, writes the matching record and fills in its length
// last. A layer that is no adjustment, or has no parameters, adds nothing to the output.
void CPSDFilter::WriteAdjustmentRecord(CPSDOutput& out, const CLayer& layer)
{
    const auto* adjustment = dynamic_cast<const CAdjustmentLayer*>(&layer);
    const CFilterParams* params = adjustment ? adjustment->GetParams() : nullptr;
    if (!params) return;
    const std::size_t start = out.Position();
    // Writes the 12 bytes that open a record: signature, key and a length of zero, which is
    // patched once the data is out.
    const auto begin = [&](const char (&key)[5]) {
        out.WriteKey("8BIM");
        out.WriteKey(key);
        out.Write32(0);
    };
    if (const auto* p = dynamic_cast<const CLevelsParams*>(params)) {
        begin("levl");
        WriteLevels(out, *p);
    } else if (const auto* p = dynamic_cast<const CCurvesParams*>(params)) {
        begin("curv");
        WriteCurves(out, *p);
    } else if (const auto* p = dynamic_cast<const CBrightnessContrastParams*>(params)) {
        begin("brit");
        out.Write16(p->m_brightness);
        out.Write16(p->m_contrast);
        out.Write32(0);
    } else if (const auto* p = dynamic_cast<const CColourBalanceParams*>(params)) {
        begin("blnc");
        for (size_t tone = 0; tone < 3; ++tone)
            for (size_t slider = 0; slider < 3; ++slider) out.Write16(p->m_values[slider][tone]);
        out.Write8(p->m_preserveLuminosity ? 1 : 0);
        // Brings the data to an even 20 bytes: nine values of two bytes, the flag and this one.
        out.Write8(0);
    } else if (const auto* p = dynamic_cast<const CHSLParams*>(params)) {
        begin("hue2");
        // With m_colourize set, the record reads back as ColourizeParams, because ReadHue chooses
        // the class by that byte.
        WriteHue(out, *p, p->m_colourize, p->m_colourizeHue, p->m_colourizeSaturation, p->m_colourizeLightness, true);
    } else if (const auto* p = dynamic_cast<const ColourizeParams*>(params)) {
        begin("hue2");
        // These parameters have no ranges of their own, so a default CHSLParams lends its bounds
        // and the other values are written as zeros.
        WriteHue(out, CHSLParams(), true, p->m_hue, p->m_saturation, p->m_lightness, false);
    } else if (const auto* p = dynamic_cast<const CChannelMixerParams*>(params)) {
        begin("mixr");
        out.Write16(1);
        out.Write16(p->m_monochrome ? 1 : 0);
        for (size_t row = 0; row < 3; ++row)
            for (const int value : {p->m_values[row][0], p->m_values[row][1], p->m_values[row][2], 0, p->m_values[row][3]})
                out.Write16(value);
        // The fourth record of five values, which ReadMixer reads but does not use.
        out.WriteZeros(10);
    } else if (dynamic_cast<const CInvertParams*>(params)) {
        begin("nvrt");
    } else if (const auto* p = dynamic_cast<const CThresholdParams*>(params)) {
        begin("thrs");
        out.Write16(p->m_level);
        out.Write16(0);
    } else if (const auto* p = dynamic_cast<const CPosterizeParams*>(params)) {
        begin("post");
        out.Write16(p->m_levels);
        out.Write16(0);
    } else if (const auto* p = dynamic_cast<const CSelectiveColourParams*>(params)) {
        begin("selc");
        out.Write16(1);
        // The flag is the reverse of the field: 0 stands for relative, as in ReadSelective.
        out.Write16(p->m_relative ? 0 : 1);
        out.WriteZeros(8);
        for (const auto& range : p->m_values)
            for (const int value : range) out.Write16(value);
    } else if (const auto* p = dynamic_cast<const CGradientMapParams*>(params)) {
        begin("grdm");
        if (!WriteGradientMap(out, *p)) {
            // The key and the empty length are already out by now, so the output is cut back to
            // where it stood before the call.
            out.Bytes().resize(start);
            return;
        }
    } else {
        // A kind with no branch above gets here before begin has run, so there is nothing to take
        // back.
        return;
    }
    // The length sits 8 bytes into the record and does not count the 12 opening bytes. For
    // brightness the position is start + 20, which gives 8: two values of two bytes and four zero
    // bytes.
    out.Patch32(start + 8, std::uint32_t(out.Position() - start - 12));
}
