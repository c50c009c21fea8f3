#pragma once
// PluginLens: the lens filter panel. The filter colour comes from a list of presets or from the
// colour box; a colour of no preset becomes the list's "Custom" entry. A Density fader and a
// check box that keeps the lightness.
#include "src/corvane/engine/CvnPlugin.h"

#include <vector>

class CLensFilterParams;

namespace OndixCorvane {

class PluginLens : public CvnPlugin {
public:
    static constexpr const char* kClassName = "PluginLens";
    static constexpr int kDensitySlider = 1233;
    struct Preset {
        UINT nameId;
        COLORREF colour;
    };

    PluginLens();
    explicit PluginLens(const CLensFilterParams& params);

    std::unique_ptr<CvnPlugin> Clone() const override { return std::make_unique<PluginLens>(*this); }
    std::string GetClassName() const override { return kClassName; }
    std::unique_ptr<CFilterParams> GetFilterParams(const O2DLtScale& scale) const override;
    using CvnPlugin::GetFilterParams;
    bool SetFilterParams(const CFilterParams& params) override;
    void ResetParams() override;

    COLORREF GetColour() const { return m_colour; }
    // The colour box's colour: selects its preset, else becomes the custom colour.
    void SetColour(COLORREF colour);
    // The list's entries: the presets, then "Custom" with the last colour of no preset.
    std::vector<Preset> GetEntries() const;
    // The entry of the colour: the last preset of that colour, else "Custom".
    int GetSelectedEntry() const;
    void ChooseEntry(int entry);
    bool GetPreserveLightness() const { return m_preserveLightness; }
    void SetPreserveLightness(bool preserve);

    // The base's keys (with "Density"), then "PreserveLightness" and "Colour".
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    // The custom colour follows a colour of no preset.
    void MatchColour();

    COLORREF m_colour;
    COLORREF m_custom = 0;
    bool m_preserveLightness = true;
};

} // namespace OndixCorvane
