/*
 * Supplies the tables that tie slider-and-edit controls to the parameter fields they edit. Each
 * function returns a view of a static array whose entries join two control ids, a label, a value
 * range and an accessor to the field. CPairsAdjustmentDlg keeps that view for its lifetime and
 * reads, stores and labels values through it, so the arrays have to outlive the dialogs.
 */
#include "src/filterdialogs/family/FamilyPairs.h"

#include "platform/raster/filters/AdjustmentParams.h"

namespace {
// The member is a template argument, so each instantiation is a plain function whose address fits
// the table. The cast is unchecked: the parameters passed must really be a P, so a table belongs
// only with a dialog whose GetParams returns that type.
template <class P, int P::*Member>
int& FpField(CFilterParams& params)
{
    return static_cast<P&>(params).*Member;
}

template <int Index>
int& FpFilmPercentage(CFilterParams& params)
{
    return static_cast<CBlackAndWhiteFilmParams&>(params).m_percentages[Index];
}
} // namespace

std::span<const AdjustmentPair> FamilyPairs::Colourize()
{
    static const AdjustmentPair pairs[] = {
        {1017, 1044, "Hue:", 0, 359, &FpField<ColourizeParams, &ColourizeParams::m_hue>},
        {1021, 1049, "Saturation:", 0, 100, &FpField<ColourizeParams, &ColourizeParams::m_saturation>},
        {1353, 1053, "Lightness:", -100, 100, &FpField<ColourizeParams, &ColourizeParams::m_lightness>},
    };
    return pairs;
}

std::span<const AdjustmentPair> FamilyPairs::Vibrance()
{
    static const AdjustmentPair pairs[] = {
        {2258, 2257, "Vibrance:", -100, 100, &FpField<VibranceParams, &VibranceParams::m_vibrance>},
    };
    return pairs;
}

std::span<const AdjustmentPair> FamilyPairs::BrightnessContrast()
{
    static const AdjustmentPair pairs[] = {
        {1038, 1046, "Brightness:", -100, 100,
         &FpField<CBrightnessContrastParams, &CBrightnessContrastParams::m_brightness>},
        {1042, 1363, "Contrast:", -100, 100, &FpField<CBrightnessContrastParams, &CBrightnessContrastParams::m_contrast>},
    };
    return pairs;
}

std::span<const AdjustmentPair> FamilyPairs::Posterize()
{
    // Levels start at 2, unlike the zero-based ranges, so one level cannot be entered.
    static const AdjustmentPair pairs[] = {
        {1348, 1136, "Levels:", 2, 255, &FpField<CPosterizeParams, &CPosterizeParams::m_levels>},
    };
    return pairs;
}

std::span<const AdjustmentPair> FamilyPairs::Threshold()
{
    static const AdjustmentPair pairs[] = {
        {1260, 1347, "Threshold:", 0, 255, &FpField<CThresholdParams, &CThresholdParams::m_level>},
    };
    return pairs;
}

std::span<const AdjustmentPair> FamilyPairs::LensFilter()
{
    static const AdjustmentPair pairs[] = {
        {2068, 2067, "&Density:", 0, 100, &FpField<CLensFilterParams, &CLensFilterParams::m_density>},
    };
    return pairs;
}

std::span<const AdjustmentPair> FamilyPairs::BlackAndWhiteFilm()
{
    using P = CBlackAndWhiteFilmParams;
    // The template index picks the percentage slot, so a row that moves must keep its index.
    // Control id 1353 also serves Colourize's lightness, as ids need to be unique only within one
    // dialog.
    static const AdjustmentPair pairs[] = {
        {1864, 1355, "&Red:", -200, 200, &FpFilmPercentage<0>},
        {1354, 4201, "Orange:", -200, 200, &FpFilmPercentage<1>},
        {1352, 4199, "Yellow:", -200, 200, &FpFilmPercentage<2>},
        {1865, 1357, "Green:", -200, 200, &FpFilmPercentage<3>},
        {1614, 1613, "Cyan:", -200, 200, &FpFilmPercentage<4>},
        {1866, 1356, "Blue:", -200, 200, &FpFilmPercentage<5>},
        {1351, 4200, "Magenta:", -200, 200, &FpFilmPercentage<6>},
        {1353, 2111, "Hue:", 0, 359, &FpField<P, &P::m_tintHue>},
        {2086, 2085, "Saturation:", 0, 100, &FpField<P, &P::m_tintSaturation>},
    };
    return pairs;
}
