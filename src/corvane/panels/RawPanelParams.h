#pragma once
// The values of the raw development panels as parameter objects: what their undo records keep
// and their resets start from. Each kind has its schema (defaults, ranges, copy, comparison) and
// writes its values into an open camera raw file and reads them back through the file's setter
// and getter pairs only. They have no filter type and no effect, and are never stored: a raw
// file's development is not part of a profile's filter parameters.
#include "platform/raster/filters/FilterParams.h"

namespace OndixIMG {
class IRAW;
}

namespace OndixCorvane {

// What every raw panel's parameters do with the open raw file.
class RawDevelopmentParams {
public:
    virtual ~RawDevelopmentParams() = default;
    virtual void SetToIRAW(OndixIMG::IRAW& raw) const = 0;
    // Reads the file's settings, kept in the schema's ranges.
    virtual void GetFromIRAW(const OndixIMG::IRAW& raw) = 0;
};

// The output's depth (index 0: 8 bits a channel, 1: 16) and colour space (the list's index:
// Raw, sRGB, Adobe RGB, Wide Gamut, Pro Photo).
class RawOutputFormatParams : public TFilterParams<RawOutputFormatParams, FilterType::None>, public RawDevelopmentParams {
public:
    RawOutputFormatParams() { Reset(); }
    static const CParamSchema<RawOutputFormatParams>& Schema();
    void SetToIRAW(OndixIMG::IRAW& raw) const override;
    void GetFromIRAW(const OndixIMG::IRAW& raw) override;
    int m_bitDepth;
    int m_colourSpace;
};

// The output's colour space where only 8 bits a channel are offered.
class RawOutputFormatParams8bps : public TFilterParams<RawOutputFormatParams8bps, FilterType::None>, public RawDevelopmentParams {
public:
    RawOutputFormatParams8bps() { Reset(); }
    static const CParamSchema<RawOutputFormatParams8bps>& Schema();
    void SetToIRAW(OndixIMG::IRAW& raw) const override;
    void GetFromIRAW(const OndixIMG::IRAW& raw) override;
    int m_colourSpace;
};

// Clipped highlights: Clip, Neutral or Recovery, and the recovery's strength.
class RawHighlightsParams : public TFilterParams<RawHighlightsParams, FilterType::None>, public RawDevelopmentParams {
public:
    static constexpr int kRecovery = 2;
    RawHighlightsParams() { Reset(); }
    static const CParamSchema<RawHighlightsParams>& Schema();
    void SetToIRAW(OndixIMG::IRAW& raw) const override;
    void GetFromIRAW(const OndixIMG::IRAW& raw) override;
    int m_mode;
    int m_strength;
};

// White balance (Auto, Camera, Custom), exposure in stops and the black point.
class RawWhiteBalanceParams : public TFilterParams<RawWhiteBalanceParams, FilterType::None>, public RawDevelopmentParams {
public:
    RawWhiteBalanceParams() { Reset(); }
    static const CParamSchema<RawWhiteBalanceParams>& Schema();
    void SetToIRAW(OndixIMG::IRAW& raw) const override;
    void GetFromIRAW(const OndixIMG::IRAW& raw) override;
    int m_mode;
    double m_exposure;
    int m_blackPoint;
};

class RawNoiseReductionParams : public TFilterParams<RawNoiseReductionParams, FilterType::None>, public RawDevelopmentParams {
public:
    RawNoiseReductionParams() { Reset(); }
    static const CParamSchema<RawNoiseReductionParams>& Schema();
    void SetToIRAW(OndixIMG::IRAW& raw) const override;
    void GetFromIRAW(const OndixIMG::IRAW& raw) override;
    int m_strength;
};

// The red-cyan and blue-yellow fringe corrections.
class RawChromaticAberrationParams : public TFilterParams<RawChromaticAberrationParams, FilterType::None>, public RawDevelopmentParams {
public:
    RawChromaticAberrationParams() { Reset(); }
    static const CParamSchema<RawChromaticAberrationParams>& Schema();
    void SetToIRAW(OndixIMG::IRAW& raw) const override;
    void GetFromIRAW(const OndixIMG::IRAW& raw) override;
    int m_redCyan;
    int m_blueYellow;
};

} // namespace OndixCorvane
