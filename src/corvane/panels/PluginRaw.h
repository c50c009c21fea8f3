#pragma once
// The raw development panels: how a camera raw file is developed (output format, highlights,
// white balance and exposure, noise reduction, chromatic aberration). Their values travel to
// and from the image's open raw file (SetToIRAW, GetFromIRAW) as parameter objects of their own
// (RawPanelParams.h), which never enter the profile's filter parameters. Their hosts show only the expand and reset buttons and they cannot be
// dragged. Choices shown in lists (bit depth, colour space, modes) are the panel's own values;
// the rest are faders.
#include "src/corvane/engine/CvnPlugin.h"
#include "src/corvane/panels/RawPanelParams.h"

#include <typeinfo>
#include <vector>

namespace OndixCorvane {

// One list of a raw panel: its control, the string ids of its entries in order, the index chosen.
struct RawChoice {
    UINT comboId;
    std::vector<UINT> entries;
    int index;
};

class PluginRaw : public CvnPlugin {
public:
    PluginRaw(UINT nameId, int templateId) : CvnPlugin(nameId, nullptr, templateId) {}

    bool IsRaw() const override { return true; }
    bool CanDisable() const override { return false; }
    bool CanMask() const override { return false; }
    bool CanDelete() const override { return false; }
    bool ShouldPreview() const override { return false; }

    // The panel's lists, and a choice made in one: stored, then the panel as a whole changed.
    virtual std::vector<RawChoice> GetChoices() const { return {}; }
    void Choose(UINT comboId, int index);

protected:
    // Stores a choice without telling anyone.
    virtual void SetChoice(UINT, int) {}
};

// A raw panel kind: copies of its own class, stored under its class name, whose values travel
// as parameters of the class Params. The panel's settings are written into the raw file and
// read back through the parameters; reading sets values only (the window is not told).
// Parameters of another class are refused; the raw panels leave their enabled flag alone.
template <class Kind, class Params>
class RawKind : public PluginRaw {
public:
    using PluginRaw::PluginRaw;
    std::unique_ptr<CvnPlugin> Clone() const override { return std::make_unique<Kind>(static_cast<const Kind&>(*this)); }
    std::string GetClassName() const override { return Kind::kClassName; }

    std::unique_ptr<CFilterParams> GetFilterParams(const O2DLtScale&) const override { return std::make_unique<Params>(Values()); }
    using CvnPlugin::GetFilterParams;
    bool SetFilterParams(const CFilterParams& params) override
    {
        if (typeid(params) != typeid(Params)) return false;
        Take(static_cast<const Params&>(params));
        TellWindow();
        return true;
    }
    // The parameters' defaults, which may differ from a new panel's values.
    void ResetParams() override { SetFilterParams(Params()); }

    void SetToIRAW(OndixIMG::IRAW& raw) const override { Values().SetToIRAW(raw); }
    void GetFromIRAW(const OndixIMG::IRAW& raw) override
    {
        Params params = Values();
        params.GetFromIRAW(raw);
        Take(params);
    }

protected:
    // The panel's values into parameters, and back.
    virtual void Fill(Params& params) const = 0;
    virtual void Take(const Params& params) = 0;

private:
    Params Values() const
    {
        Params params;
        Fill(params);
        return params;
    }
};

class PluginRawOutputFormat : public RawKind<PluginRawOutputFormat, RawOutputFormatParams> {
public:
    static constexpr const char* kClassName = "PluginRawOutputFormat";
    PluginRawOutputFormat();
    std::vector<RawChoice> GetChoices() const override;
    int GetBitDepthIndex() const { return m_bitDepth; }
    int GetColourIndex() const { return m_colour; }

protected:
    void SetChoice(UINT comboId, int index) override;
    void Fill(RawOutputFormatParams& params) const override;
    void Take(const RawOutputFormatParams& params) override;

private:
    int m_bitDepth = 1;
    int m_colour = 1;
};

class PluginRawOutputFormat8bps : public RawKind<PluginRawOutputFormat8bps, RawOutputFormatParams8bps> {
public:
    static constexpr const char* kClassName = "PluginRawOutputFormat8bps";
    PluginRawOutputFormat8bps();
    std::vector<RawChoice> GetChoices() const override;

protected:
    void SetChoice(UINT comboId, int index) override;
    void Fill(RawOutputFormatParams8bps& params) const override { params.m_colourSpace = m_colour; }
    void Take(const RawOutputFormatParams8bps& params) override { m_colour = params.m_colourSpace; }

private:
    int m_colour = 0;
};

class PluginRawHighlights : public RawKind<PluginRawHighlights, RawHighlightsParams> {
public:
    static constexpr const char* kClassName = "PluginRawHighlights";
    // The mode in which the strength applies.
    static constexpr int kRecovery = RawHighlightsParams::kRecovery;
    PluginRawHighlights();
    std::vector<RawChoice> GetChoices() const override;
    int GetMode() const { return m_mode; }

protected:
    void SetChoice(UINT comboId, int index) override;
    void Fill(RawHighlightsParams& params) const override;
    void Take(const RawHighlightsParams& params) override;

private:
    // The strength fader is enabled only in the recovery mode.
    void SetMode(int mode);
    int m_mode = 0;
};

class PluginRawWhiteBalance : public RawKind<PluginRawWhiteBalance, RawWhiteBalanceParams> {
public:
    static constexpr const char* kClassName = "PluginRawWhiteBalance";
    PluginRawWhiteBalance();
    std::vector<RawChoice> GetChoices() const override;

protected:
    void SetChoice(UINT comboId, int index) override;
    void Fill(RawWhiteBalanceParams& params) const override;
    void Take(const RawWhiteBalanceParams& params) override;

private:
    int m_mode = 1;
};

class PluginRawNoiseReduction : public RawKind<PluginRawNoiseReduction, RawNoiseReductionParams> {
public:
    static constexpr const char* kClassName = "PluginRawNoiseReduction";
    PluginRawNoiseReduction();

protected:
    void Fill(RawNoiseReductionParams& params) const override;
    void Take(const RawNoiseReductionParams& params) override;
};

class PluginRawChromaticAberration : public RawKind<PluginRawChromaticAberration, RawChromaticAberrationParams> {
public:
    static constexpr const char* kClassName = "PluginRawChromaticAberration";
    PluginRawChromaticAberration();

protected:
    void Fill(RawChromaticAberrationParams& params) const override;
    void Take(const RawChromaticAberrationParams& params) override;
};

} // namespace OndixCorvane
