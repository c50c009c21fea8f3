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
    // Slider positions per unit of value.
    double steps = 1;
};

// How a choice beside the faders is shown.
enum class ChoiceKind {
    List,     // a drop-down list of the entries
    Radios,   // a radio button per entry, at the control id and the ids after it
    Check,    // a check box, 0 or 1; its one entry is its text
    Channels, // a drop-down list of the image's channels, the composite first
};

// A choice of a row (a list, radio buttons or a check box) bound to a value of the parameters.
// The value is the index of the entry; the colour space is the panel's (0 until it locks).
struct FaderTableChoice {
    UINT controlId;
    ChoiceKind kind;
    const char* key;
    // A record read with defaults that lacks the key sets the choice to 0; otherwise a missing
    // key leaves it as it is.
    bool absentResets;
    int defaultValue;
    const char* label;
    std::vector<UINT> entries; // string ids
    int (*get)(const CFilterParams&, int colourSpace);
    void (*set)(CFilterParams&, int value, int colourSpace);
};

struct FaderTableRow {
    const char* className;
    UINT nameId;
    UINT templateId;
    int colourSpaceSupport;
    int filterType;
    std::unique_ptr<CFilterParams> (*makeParams)();
    std::vector<FaderTableFader> faders;
    std::vector<FaderTableChoice> choices = {};
    // False stops the stack's live preview while the panel is enabled.
    bool preview = true;
    // The panel locks to the colour space of the image it is made for.
    bool locksToColourSpace = false;
    // Values of the parameters that follow from the preview scale; none for most rows.
    void (*atScale)(CFilterParams&, const O2DLtScale&) = nullptr;
    // A pair of faders kept in order, the first never above the second (stroke lengths).
    UINT lowerSlider = 0, upperSlider = 0;
    // A fader enabled only while the first choice is 0.
    UINT sliderOnFirstChoice = 0;
    // Above 0: the faders from this one on, and the choices, are the window's advanced part.
    size_t advancedFrom = 0;
};

// Every row of the table.
const std::vector<FaderTableRow>& FaderTableRows();
// The rows of the effect, artistic and option panels (EffectTableRows.cpp).
void AppendEffectTableRows(std::vector<FaderTableRow>& rows);
// The row of a stored class name; null for none.
const FaderTableRow* FindFaderTableRow(const std::string& className);

class PluginFaderTable final : public CvnPlugin {
public:
    // A panel of the row showing its faders' defaults.
    explicit PluginFaderTable(const FaderTableRow& row);
    // A panel of the row showing the parameters' values; a row that locks to a colour space
    // locks to the colour order's.
    PluginFaderTable(const FaderTableRow& row, const CFilterParams& params, int colourOrder = 0);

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
    bool ShouldPreview() const override { return m_row.preview; }
    bool LocksToColourSpace() const override { return m_row.locksToColourSpace; }
    // Keeps the row's ordered pair of faders in order after one of them moved.
    void OnChange(int controlId) override;

    const FaderTableRow& GetRow() const { return m_row; }
    // The entry chosen in the row's choice; 0 outside the row's choices.
    int GetChoice(size_t index) const { return index < m_choices.size() ? m_choices[index] : 0; }
    // Sets a choice, held to its entries, without telling the host.
    void SetChoice(size_t index, int value);
    // A choice made in the window: set, then the host told.
    void Choose(size_t index, int value);
    // The entries of a choice: its texts, or the channels of the panel's colour space.
    std::vector<std::string> GetChoiceTexts(size_t index) const;

    // The base's keys, then every choice under its key.
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    void FollowFirstChoice();

    const FaderTableRow& m_row;
    std::vector<int> m_choices;
};

// Installs the rows' templates and files every row's class with the panel factory.
void RegisterFaderTablePanels();

} // namespace OndixCorvane
