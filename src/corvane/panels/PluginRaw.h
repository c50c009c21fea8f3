#pragma once
// The raw development panels: how a camera raw file is developed (output format, highlights,
// white balance and exposure, noise reduction, chromatic aberration). Their values travel to
// and from the image's open raw file (SetToIRAW, GetFromIRAW) and never enter the profile's
// filter parameters. Their hosts show only the expand and reset buttons and they cannot be
// dragged. Choices shown in lists (bit depth, colour space, modes) are the panel's own values;
// the rest are faders.
#include "src/corvane/engine/CvnPlugin.h"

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
    // Back to the kind's defaults.
    void ResetParams() override;

    // The panel's lists, and a choice made in one: stored, then the panel as a whole changed.
    virtual std::vector<RawChoice> GetChoices() const { return {}; }
    void Choose(UINT comboId, int index);

protected:
    // Takes the faders' values and the choices of a panel of the same kind.
    void TakeValuesOf(const PluginRaw& other);
    // Stores a choice without telling anyone.
    virtual void SetChoice(UINT, int) {}
    // The kind's own values at their defaults (the faders are reset by the base).
    virtual void ResetChoices() {}
};

// A raw panel kind: copies of its own class, stored under its class name.
template <class Kind>
class RawKind : public PluginRaw {
public:
    using PluginRaw::PluginRaw;
    std::unique_ptr<CvnPlugin> Clone() const override { return std::make_unique<Kind>(static_cast<const Kind&>(*this)); }
    std::string GetClassName() const override { return Kind::kClassName; }
    bool TakeValues(const CvnPlugin& other) override
    {
        const auto* same = dynamic_cast<const Kind*>(&other);
        if (!same) return false;
        TakeValuesOf(*same);
        return true;
    }
};

class PluginRawOutputFormat : public RawKind<PluginRawOutputFormat> {
public:
    static constexpr const char* kClassName = "PluginRawOutputFormat";
    PluginRawOutputFormat();
    void SetToIRAW(OndixIMG::IRAW& raw) const override;
    void GetFromIRAW(const OndixIMG::IRAW& raw) override;
    std::vector<RawChoice> GetChoices() const override;
    int GetBitDepthIndex() const { return m_bitDepth; }
    int GetColourIndex() const { return m_colour; }

protected:
    void SetChoice(UINT comboId, int index) override;
    void ResetChoices() override;

private:
    int m_bitDepth = 1;
    int m_colour = 1;
};

class PluginRawOutputFormat8bps : public RawKind<PluginRawOutputFormat8bps> {
public:
    static constexpr const char* kClassName = "PluginRawOutputFormat8bps";
    PluginRawOutputFormat8bps();
    void SetToIRAW(OndixIMG::IRAW& raw) const override;
    void GetFromIRAW(const OndixIMG::IRAW& raw) override;
    std::vector<RawChoice> GetChoices() const override;

protected:
    void SetChoice(UINT comboId, int index) override;
    void ResetChoices() override { m_colour = 0; }

private:
    int m_colour = 0;
};

class PluginRawHighlights : public RawKind<PluginRawHighlights> {
public:
    static constexpr const char* kClassName = "PluginRawHighlights";
    // The mode in which the strength applies.
    static constexpr int kRecovery = 2;
    PluginRawHighlights();
    void SetToIRAW(OndixIMG::IRAW& raw) const override;
    void GetFromIRAW(const OndixIMG::IRAW& raw) override;
    std::vector<RawChoice> GetChoices() const override;
    int GetMode() const { return m_mode; }

protected:
    void SetChoice(UINT comboId, int index) override;
    void ResetChoices() override { SetMode(0); }

private:
    // The strength fader is enabled only in the recovery mode.
    void SetMode(int mode);
    int m_mode = 0;
};

class PluginRawWhiteBalance : public RawKind<PluginRawWhiteBalance> {
public:
    static constexpr const char* kClassName = "PluginRawWhiteBalance";
    PluginRawWhiteBalance();
    void SetToIRAW(OndixIMG::IRAW& raw) const override;
    void GetFromIRAW(const OndixIMG::IRAW& raw) override;
    std::vector<RawChoice> GetChoices() const override;

protected:
    void SetChoice(UINT comboId, int index) override;
    void ResetChoices() override { m_mode = 1; }

private:
    int m_mode = 1;
};

class PluginRawNoiseReduction : public RawKind<PluginRawNoiseReduction> {
public:
    static constexpr const char* kClassName = "PluginRawNoiseReduction";
    PluginRawNoiseReduction();
    void SetToIRAW(OndixIMG::IRAW& raw) const override;
    void GetFromIRAW(const OndixIMG::IRAW& raw) override;
};

class PluginRawChromaticAberration : public RawKind<PluginRawChromaticAberration> {
public:
    static constexpr const char* kClassName = "PluginRawChromaticAberration";
    PluginRawChromaticAberration();
    void SetToIRAW(OndixIMG::IRAW& raw) const override;
    void GetFromIRAW(const OndixIMG::IRAW& raw) override;
};

} // namespace OndixCorvane
