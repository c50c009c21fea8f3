/*
 * Builds two ICC profiles in memory with Little CMS and writes each to the path it is given. The
 * RGB one comes straight from primaries, white point and gamma. The CMYK one comes from a simple
 * ink model that is sampled into lookup tables, one from ink to Lab and one back. The samplers
 * work in sRGB and reach Lab through two transforms passed as cargo, so both transforms must exist
 * before the tables are built.
 */
#include "platform/gdi/colour/testing/TestProfiles.h"

#include <lcms2.h>

#include <algorithm>

namespace {

// Full ink leaves 1 - 0.85 = 0.15 of its channel. Both samplers use this value, so the two tables
// stay inverses of each other.
constexpr double kInkStrength = 0.85;

struct TestProfileCargo {
    cmsHTRANSFORM rgbToLab;
    cmsHTRANSFORM labToRgb;
};

// CMYK (ink 0..1) to Lab: each ink takes away its share of one channel, black of all three.
int SampleCmykToLab(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo)
{
    const auto* c = static_cast<const TestProfileCargo*>(cargo);
    // Black scales all three channels. Full cyan alone gives red 0.15 with green and blue 1; full
    // black alone gives 0.15 in all three.
    const double k = 1 - kInkStrength * in[3] / 65535.0;
    const double rgb[3] = {(1 - kInkStrength * in[0] / 65535.0) * k, (1 - kInkStrength * in[1] / 65535.0) * k,
                           (1 - kInkStrength * in[2] / 65535.0) * k};
    cmsCIELab lab;
    cmsDoTransform(c->rgbToLab, rgb, &lab, 1);
    cmsFloat2LabEncoded(out, &lab);
    return 1;
}

int SampleLabToCmyk(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo)
{
    const auto* c = static_cast<const TestProfileCargo*>(cargo);
    cmsCIELab lab;
    cmsLabEncoded2Float(&lab, in);
    double rgb[3];
    cmsDoTransform(c->labToRgb, &lab, rgb, 1);
    // Undoes the ink formula for black = 0: a channel of 0.5 needs 0.5 / 0.85 = 0.588 ink, stored
    // as 38550. Channels below 0.15 are out of reach and clamp to full ink. The 0.5 rounds,
    // because the cast truncates.
    for (int i = 0; i < 3; ++i) out[i] = cmsUInt16Number(std::clamp((1 - rgb[i]) / kInkStrength, 0.0, 1.0) * 65535 + 0.5);
    out[3] = 0;
    return 1;
}

cmsPipeline* SampledPipeline(int inputs, int outputs, cmsSAMPLER16 sampler, TestProfileCargo& cargo)
{
    cmsPipeline* pipeline = cmsPipelineAlloc(nullptr, cmsUInt32Number(inputs), cmsUInt32Number(outputs));
    cmsStage* table = cmsStageAllocCLut16bit(nullptr, 17, cmsUInt32Number(inputs), cmsUInt32Number(outputs), nullptr);
    // Calls the sampler for each grid node, 17^4 = 83521 for CMYK input and 17^3 = 4913 for Lab.
    // The cargo is needed only during this call.
    cmsStageSampleCLut16bit(table, sampler, &cargo, 0);
    // The stored form wants curves on both sides of the table: identities here.
    cmsPipelineInsertStage(pipeline, cmsAT_BEGIN, cmsStageAllocToneCurves(nullptr, cmsUInt32Number(inputs), nullptr));
    // The pipeline owns its stages from here on, so freeing the pipeline frees the table too.
    cmsPipelineInsertStage(pipeline, cmsAT_END, table);
    cmsPipelineInsertStage(pipeline, cmsAT_END, cmsStageAllocToneCurves(nullptr, cmsUInt32Number(outputs), nullptr));
    return pipeline;
}

} // namespace

bool SaveAdobeRgbProfile(const std::filesystem::path& file)
{
    const cmsCIExyY white = {0.3127, 0.3290, 1}; // D65
    const cmsCIExyYTRIPLE primaries = {{0.64, 0.33, 1}, {0.21, 0.71, 1}, {0.15, 0.06, 1}};
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 563.0 / 256.0);
    cmsToneCurve* curves[3] = {gamma, gamma, gamma};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    // The profile holds its own copy of the curve, and the three array entries are one object, so
    // it is freed once.
    cmsFreeToneCurve(gamma);
    const bool saved = profile && cmsSaveProfileToFile(profile, file.c_str());
    if (profile) cmsCloseProfile(profile);
    return saved;
}

bool SaveTestCmykProfile(const std::filesystem::path& file)
{
    cmsHPROFILE srgb = cmsCreate_sRGBProfile(), lab = cmsCreateLab4Profile(nullptr);
    TestProfileCargo cargo{cmsCreateTransform(srgb, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0),
                           cmsCreateTransform(lab, TYPE_Lab_DBL, srgb, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC, 0)};
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    // Set before the tables are written, because Little CMS picks their stored form by the profile
    // version.
    cmsSetProfileVersion(profile, 4.3);
    cmsSetDeviceClass(profile, cmsSigOutputClass);
    cmsSetColorSpace(profile, cmsSigCmykData);
    cmsSetPCS(profile, cmsSigLabData);
    cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    cmsPipeline* toLab = SampledPipeline(4, 3, SampleCmykToLab, cargo);
    cmsPipeline* toCmyk = SampledPipeline(3, 4, SampleLabToCmyk, cargo);
    // Writing a tag copies the pipeline, so one pair serves both the perceptual (0) and the
    // colorimetric (1) tags and is still ours to free.
    bool saved = cmsWriteTag(profile, cmsSigAToB0Tag, toLab) && cmsWriteTag(profile, cmsSigBToA0Tag, toCmyk) &&
                 cmsWriteTag(profile, cmsSigAToB1Tag, toLab) && cmsWriteTag(profile, cmsSigBToA1Tag, toCmyk);
    saved = saved && cmsSaveProfileToFile(profile, file.c_str());
    cmsPipelineFree(toLab);
    cmsPipelineFree(toCmyk);
    cmsCloseProfile(profile);
    cmsDeleteTransform(cargo.rgbToLab);
    cmsDeleteTransform(cargo.labToRgb);
    cmsCloseProfile(srgb);
    cmsCloseProfile(lab);
    return saved;
}
