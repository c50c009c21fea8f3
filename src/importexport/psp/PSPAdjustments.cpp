// Adjustment layers of Paint Shop Pro files: the type that follows the sub-block's header
// and chunk size, and the type's data as the program's adjustment parameters.
#include "src/importexport/psp/PSPFilter.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/LevelsParams.h"
#include "src/importexport/psp/PSPInput.h"

namespace {
// The numbers are the file's own type codes and also the indices of kDataSizes, so a new type
// needs its size at the same place there. ReadAdjustmentLayer uses the first and last as the
// limits of what it accepts.
enum {
    kLevels = 1,
    kCurves = 2,
    kBrightnessContrast = 3,
    kColourBalance = 4,
    kHueSaturation = 5,
    kChannelMixer = 6,
    kInvert = 7,
    kThreshold = 8,
    kPosterize = 9,
};
// The bytes each type's data takes.
constexpr std::size_t kDataSizes[] = {0, 100, 4 * 176, 12, 41, 197, 53, 4, 8, 8};

// Little-endian fields at offsets of the type's data, whose size was checked.
struct CFields {
    // Points into the block being read and owns nothing, so the fields must be used while that
    // buffer lives.
    const BYTE* data;
    // A small input over just these four bytes allows reading at any offset and in any order.
    // One-byte flags push later fields to offsets such as 5 or 17, which are not aligned for an
    // int.
    int Int(std::size_t at) const
    {
        CPSPInput in(data + at, 4);
        std::int32_t value = 0;
        in.Read(value);
        return value;
    }
    bool Flag(std::size_t at) const { return data[at] != 0; }
    double Double(std::size_t at) const
    {
        CPSPInput in(data + at, 8);
        double value = 0;
        in.ReadDouble(value);
        return value;
    }
};

// Five arrays of four channels follow one another: gammas as 8-byte doubles from 4, then 4-byte
// integers from 36, 52, 68 and 84. The last one ends at 84 + 16 = 100, the size checked for the
// type.
std::unique_ptr<CFilterParams> Levels(const CFields& f)
{
    auto params = std::make_unique<CLevelsParams>(FilterType::Levels);
    for (int c = 0; c < 4; ++c) {
        const std::size_t i = std::size_t(c);
        params->m_gamma[i] = float(f.Double(4 + 8 * i));
        params->SetInput2(c, f.Int(36 + 4 * i));
        params->SetInput1(c, f.Int(52 + 4 * i));
        params->m_outputWhite[i] = f.Int(68 + 4 * i);
        params->m_outputBlack[i] = f.Int(84 + 4 * i);
    }
    return params;
}

std::unique_ptr<CFilterParams> ColourBalance(const CFields& f)
{
    auto params = std::make_unique<CColourBalanceParams>();
    params->m_preserveLuminosity = f.Flag(4);
    // Highlights, midtones, shadows in the file; the parameters count tones from the shadows.
    constexpr std::size_t kToneOffsets[] = {29, 17, 5};
    // Each tone has three sliders of four bytes. Slider 1 of the highlights, tone 2, is read at 5
    // + 4 = 9; the last field, slider 2 of the shadows, starts at 37 and ends at 41.
    for (std::size_t tone = 0; tone < 3; ++tone)
        for (std::size_t slider = 0; slider < 3; ++slider)
            params->m_values[slider][tone] = f.Int(kToneOffsets[tone] + 4 * slider);
    return params;
}

std::unique_ptr<CFilterParams> HueSaturation(const CFields& f)
{
    // The flag decides which kind of parameters is made. When it is set, only the three colourize
    // values are taken and the colour ranges are left unread.
    if (f.Flag(4)) {
        auto params = std::make_unique<ColourizeParams>();
        params->m_hue = f.Int(17);
        params->m_saturation = f.Int(21);
        params->m_lightness = f.Int(25);
        return params;
    }
    auto params = std::make_unique<CHSLParams>();
    params->m_colourize = false;
    // Index 0 holds the values for the whole image, and the six colour ranges follow from index 1.
    params->m_hue[0] = f.Int(5);
    params->m_saturation[0] = f.Int(9);
    params->m_lightness[0] = f.Int(13);
    params->m_colourizeHue = f.Int(17);
    params->m_colourizeSaturation = f.Int(21);
    params->m_colourizeLightness = f.Int(25);
    for (std::size_t r = 0; r < 6; ++r) {
        // A range takes 28 bytes: hue, saturation, lightness and four bounds. The sixth starts at
        // 29 + 28 * 5 = 169 and ends at 197, the size checked for the type.
        const std::size_t at = 29 + 28 * r;
        params->m_hue[r + 1] = f.Int(at);
        params->m_saturation[r + 1] = f.Int(at + 4);
        params->m_lightness[r + 1] = f.Int(at + 8);
        for (std::size_t b = 0; b < 4; ++b) params->m_bounds[r + 1][b] = f.Int(at + 12 + 4 * b);
    }
    return params;
}

std::unique_ptr<CFilterParams> ChannelMixer(const CFields& f)
{
    auto params = std::make_unique<CChannelMixerParams>();
    params->m_monochrome = f.Flag(4);
    // Output rows red, green, blue of the parameters; the file stores blue first.
    constexpr std::size_t kRowOffsets[] = {37, 21, 5};
    // A row in the file has four values, so red ends at 37 + 16 = 53. The parameters have a fifth,
    // which is set to 0.
    for (std::size_t row = 0; row < 3; ++row)
        params->m_values[row] = {f.Int(kRowOffsets[row]), f.Int(kRowOffsets[row] + 4), f.Int(kRowOffsets[row] + 8),
                                 f.Int(kRowOffsets[row] + 12), 0};
    return params;
}
} // namespace

// Returns null for a block that is cut short, a type outside the enum or too little data; more
// data than needed is accepted. The caller owns the result.
std::unique_ptr<CFilterParams> CPSPFilter::ReadAdjustmentLayer(CPSPInput& block)
{
    std::uint32_t signature = 0, length = 0, chunkSize = 0;
    std::uint16_t id = 0, type = 0;
    CPSPInput sub;
    // The order of the tests matters: type is checked against its limits before it is used as an
    // index into kDataSizes, and the size check is what lets the functions above read at fixed
    // offsets.
    if (!block.Read(signature) || !block.Read(id) || !block.Read(length) || !block.Sub(length, sub) ||
        !sub.Read(chunkSize) || !sub.Read(type) || type < kLevels || type > kPosterize ||
        sub.Remaining() < kDataSizes[type])
        return nullptr;
    const CFields f{sub.Here()};
    switch (type) {
    case kLevels: return Levels(f);
    case kCurves: return std::make_unique<CCurvesParams>();
    case kBrightnessContrast: {
        auto params = std::make_unique<CBrightnessContrastParams>();
        params->m_brightness = f.Int(4);
        params->m_contrast = f.Int(8);
        return params;
    }
    case kColourBalance: return ColourBalance(f);
    case kHueSaturation: return HueSaturation(f);
    case kChannelMixer: return ChannelMixer(f);
    case kInvert: return std::make_unique<CInvertParams>();
    case kThreshold: {
        auto params = std::make_unique<CThresholdParams>();
        params->m_level = f.Int(0);
        return params;
    }
    // Only kPosterize can get here, as the range check has turned away types without a case.
    default: {
        auto params = std::make_unique<CPosterizeParams>();
        params->m_levels = f.Int(4);
        return params;
    }
    }
}
