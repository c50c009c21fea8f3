#pragma once
// The panels that are nothing but a few faders over one kind of filter parameters (blurs,
// sharpening, noise, grain, greyscale mixing, posterize, the distortions). Each is a row of one
// table: its stored class name, display name, template, colour spaces and faders, each fader
// bound to one value of the parameters. One class, PluginFaderTable, serves every row.
#include "src/corvane/engine/CvnPlugin.h"

#include <string>
#include <vector>

namespace OndixCorvane {

// How a fader's value reaches its parameter.
enum class FaderRead {
    Whole,       // a whole number
    WholeScaled, // a length in image pixels, at the preview scale, in whole pixels
    RealScaled,  // a length in image pixels, at the preview scale, with its fraction
};

struct FaderTableFader {
    UINT sliderId;
    UINT boxId;
    const char* key;
    int unitType;
    double minimum;
    double maximum;
    double defaultValue;
    FaderRead read;
    const char* label;
    double (*get)(const CFilterParams&);
    void (*set)(CFilterParams&, double);
};

struct FaderTableRow {
    const char* className;
    UINT nameId;
    UINT templateId;
    int colourSpaceSupport;
    int filterType;
    std::unique_ptr<CFilterParams> (*makeParams)();
    std::vector<FaderTableFader> faders;
};

// Every row of the table.
const std::vector<FaderTableRow>& FaderTableRows();
// The row of a stored class name; null for none.
const FaderTableRow* FindFaderTableRow(const std::string& className);

class PluginFaderTable final : public CvnPlugin {
public:
    // A panel of the row showing its faders' defaults.
    explicit PluginFaderTable(const FaderTableRow& row);
    // A panel of the row showing the parameters' values.
    PluginFaderTable(const FaderTableRow& row, const CFilterParams& params);

    std::unique_ptr<CvnPlugin> Clone() const override { return std::make_unique<PluginFaderTable>(*this); }
    std::string GetClassName() const override { return m_row.className; }
    int ColourSpaceSupport() const override { return m_row.colourSpaceSupport; }
    // New default parameters of the row's class with the faders' values, lengths read at the
    // scale, every value kept inside the parameters' own ranges.
    std::unique_ptr<CFilterParams> GetFilterParams(const O2DLtScale& scale) const override;
    using CvnPlugin::GetFilterParams;
    // Parameters of the row's filter type set the faders and the enabled state (the opposite of
    // the muted flag); others are refused.
    bool SetFilterParams(const CFilterParams& params) override;
    // The parameter class's own defaults, not the faders'.
    void ResetParams() override;

private:
    const FaderTableRow& m_row;
};

// Installs the rows' templates and files every row's class with the panel factory.
void RegisterFaderTablePanels();

} // namespace OndixCorvane
