/*
 * Builds a table whose rows each describe one filter panel, and runs every row with the one class
 * PluginFaderTable. RegisterFaderTablePanels walks the table once, installs the dialog templates
 * and gives the panel factory functions that make a panel for a row. A panel keeps a reference to
 * its row, so the table has to outlive the panels, which its static storage provides.
 * SetFilterParams moves values from the parameters into the faders and m_choices through the row's
 * get functions; GetFilterParams takes them back through the set functions. The colour space has
 * to be settled before choices are read or set, because it decides how an index is understood.
 */
#include "src/corvane/panels/FaderTablePanels.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/PanelFactory.h"
#include "src/corvane/engine/PanelStrings.h"
#include "src/corvane/panels/FaderTableBinding.h"
#include "src/corvane/panels/CvnPluginWnd.h"
#include "src/corvane/panels/FaderTableWnd.h"
#include "src/corvane/panels/PanelTemplates.h"
#include "src/corvane/panels/PanelWindows.h"

#include <algorithm>
#include <set>

namespace OndixCorvane {

namespace {

// The one colour space for which GetChoiceTexts lists five channels; with any other value, 0
// included, it lists four.
constexpr int kColourSpaceCmyk = 2;
constexpr int kTableAnySpace = 3;
constexpr int kTableRgbOnly = 1;
constexpr FaderRead kTableWhole = FaderRead::Whole;
constexpr FaderRead kTableScaled = FaderRead::WholeScaled;

// Rows may share a template id, as the three rows with 4012 do. The first of them in table order
// supplies the template, so rows that share an id must agree on slider ids, box ids and labels.
// Ranges and defaults may differ, since they go to the panel's faders and not to the template.
std::vector<FaderTableRow> MakeFaderTableRows()
{
    std::vector<FaderTableRow> rows;
    rows.push_back(TableRow<CBrightnessContrastParams>(
        "PluginBrightness", 3006, 4018, kTableAnySpace,
        {BoundFader<&CBrightnessContrastParams::m_brightness>(1007, 1148, "Brightness", TableUnit::Signed, -100, 100, 4, kTableWhole, "Brightness:"),
         BoundFader<&CBrightnessContrastParams::m_contrast>(1014, 1147, "Contrast", TableUnit::Signed, -100, 100, 16, kTableWhole, "Contrast:")}));
    rows.push_back(TableRow<CDustAndScratchRemoverParams>(
        "PluginDustAndScratchRemover", 3025, 4027, kTableAnySpace,
        {BoundFader<&CDustAndScratchRemoverParams::m_radius>(1037, 1103, "Radius", TableUnit::Pixels, 0, 100, 7, kTableScaled, "Radius:"),
         BoundFader<&CDustAndScratchRemoverParams::m_threshold>(1161, 1165, "Threshold", TableUnit::Plain, 0, 255, 226, kTableWhole, "Threshold:")}));
    rows.push_back(TableRow<CNoiseReductionParams>(
        "PluginNoiseReduction", 3066, 4012, kTableRgbOnly,
        {BoundFader<&CNoiseReductionParams::m_strength>(1037, 1103, "Radius", TableUnit::Pixels, 1, 100, 11, kTableScaled, "Radius:")}));
    // Read with its fraction, unlike the other radius rows here, which round to whole pixels
    // through the integer reading.
    rows.push_back(TableRow<CGaussianBlurParams>(
        "PluginGaussian", 3008, 4012, kTableAnySpace,
        {BoundFader<&CGaussianBlurParams::m_radius>(1037, 1103, "Radius", TableUnit::Pixels, 1, 250, 5, FaderRead::RealScaled, "Radius:")}));
    rows.push_back(TableRow<CHighPassParams>(
        "PluginHighPass", 3057, 4012, kTableAnySpace,
        {BoundFader<&CHighPassParams::m_radius>(1037, 1103, "Radius", TableUnit::Pixels, 1, 100, 80, kTableScaled, "Radius:")}));
    rows.push_back(TableRow<CFilmGrainParams>("PluginFilmGrain", 3050, 4054, kTableRgbOnly,
                                         {BoundFader<&CFilmGrainParams::m_amount>(1169, 1170, "Amount", TableUnit::Plain, 0, 100, 24, kTableWhole, "Amount:"),
                                          BoundFader<&CFilmGrainParams::m_grainSize>(1210, 1207, "Size", TableUnit::Plain, 1, 20, 1, kTableWhole, "Size:"),
                                          BoundFader<&CFilmGrainParams::m_opacity>(1164, 1166, "Opacity", TableUnit::Signed, 0, 100, 50, kTableWhole, "Opacity:")}));
    rows.push_back(TableRow<CGrayscaleParams>("PluginGreyscale", 3055, 4048, kTableRgbOnly,
                                         {BoundFader<&CGrayscaleParams::m_red>(1135, 1338, "Red", TableUnit::Signed, -200, 200, 100, kTableWhole, "Red:"),
                                          BoundFader<&CGrayscaleParams::m_green>(1136, 1339, "Green", TableUnit::Signed, -200, 200, 100, kTableWhole, "Green:"),
                                          BoundFader<&CGrayscaleParams::m_blue>(1137, 1340, "Blue", TableUnit::Signed, -200, 200, 100, kTableWhole, "Blue:")}));
    rows.push_back(TableRow<CChromaticAberrationParams>(
        "PluginChromaticAberration", 3043, 4034, kTableAnySpace,
        {BoundFader<&CChromaticAberrationParams::m_redCyan>(1197, 1198, "RedCyan", TableUnit::Signed, -100, 100, 0, kTableWhole, "Red/Cyan:"),
         BoundFader<&CChromaticAberrationParams::m_blueYellow>(1199, 1320, "BlueYellow", TableUnit::Signed, -100, 100, 0, kTableWhole, "Blue/Yellow:")}));
    // Rows with IDD_PANEL_EMPTY have no faders, so GetFilterParams gives their class defaults
    // after KeepInRange.
    rows.push_back(TableRow<CEqualizeParams>("PluginEqualize", 3027, IDD_PANEL_EMPTY, kTableRgbOnly));
    rows.push_back(TableRow<CSharpenParams>("PluginSharpen", 3033, IDD_PANEL_EMPTY, kTableAnySpace));
    rows.push_back(TableRow<CPosterizeParams>("PluginPosterize", 3015, 4022, kTableAnySpace,
                                         {BoundFader<&CPosterizeParams::m_levels>(1145, 1146, "Levels", TableUnit::Plain, 2, 255, 19, kTableWhole, "Levels:")}));
    rows.push_back(TableRow<CSharpenEdgesParams>("PluginSharpenEdges", 3076, IDD_PANEL_EMPTY, kTableAnySpace));
    rows.push_back(TableRow<CSharpenMoreParams>("PluginSharpenMore", 3105, IDD_PANEL_EMPTY, kTableAnySpace));
    // The key and the label are separate texts: "Radius" goes to the fader, while "Intensity:"
    // goes to the template. The three rows on template 4039 use the same pair.
    rows.push_back(TableRow<CLensDistortionParams>("PluginLensDistortion", 3059, 4039, kTableAnySpace,
                                      {BoundFader<&CLensDistortionParams::m_intensity>(1115, 1113, "Radius", TableUnit::Plain, -100, 100, 5, kTableWhole, "Intensity:")}));
    rows.push_back(TableRow<CPinchPunchParams>("PluginPinchPunch", 3070, 4039, kTableAnySpace,
                                      {BoundFader<&CPinchPunchParams::m_intensity>(1115, 1113, "Radius", TableUnit::Plain, -100, 100, 60, kTableWhole, "Intensity:")}));
    rows.push_back(TableRow<CSphereParams>("PluginSphere", 3080, 4039, kTableAnySpace,
                                      {BoundFader<&CSphereParams::m_intensity>(1115, 1113, "Radius", TableUnit::Plain, -100, 100, 26, kTableWhole, "Intensity:")}));
    rows.push_back(TableRow<CTwirlParams>("PluginTwirl", 3085, 4037, kTableAnySpace,
                                     {BoundFader<&CTwirlParams::m_angle>(1020, 1073, "Angle", TableUnit::Degrees, -720, 720, 190, kTableWhole, "Angle:")}));
    rows.push_back(TableRow<CWaveParams>("PluginWave", 3087, 4038, kTableAnySpace,
                                    {BoundFader<&CWaveParams::m_intensity>(1115, 1113, "Brightness", TableUnit::Signed, 0, 100, 29, kTableScaled, "Intensity:"),
                                     BoundFader<&CWaveParams::m_waves>(1325, 1327, "Contrast", TableUnit::Plain, 0, 100, 75, kTableWhole, "Waves:")}));
    // Appended last, so where an appended row shares a template id with a row above, the row above
    // supplies the template.
    AppendEffectTableRows(rows);
    return rows;
}

// Describes a choice for the dialog template. Radio buttons need their texts here because nothing
// sets them later; a check box takes its label.
ChoiceRow ChoiceRowOf(const FaderTableChoice& choice)
{
    switch (choice.kind) {
    case ChoiceKind::Radios: {
        std::vector<std::string> texts;
        for (UINT id : choice.entries) texts.push_back(LoadResourceString(id));
        return {choice.controlId, ChoiceRow::Radios, choice.label, texts};
    }
    case ChoiceKind::Check: return {choice.controlId, ChoiceRow::Check, choice.label, {}};
    // Both kinds leave the switch and return a list without texts, because
    // FaderTableWnd::CreateControls fills it from GetChoiceTexts once the panel's colour space can
    // be asked for.
    case ChoiceKind::List:
    case ChoiceKind::Channels: break;
    }
    return {choice.controlId, ChoiceRow::List, choice.label, {}};
}

} // namespace

const std::vector<FaderTableRow>& FaderTableRows()
{
    // Built on the first call and unchanged afterwards, so references and pointers to rows stay
    // valid while panels and factory functions hold them.
    static const std::vector<FaderTableRow> rows = MakeFaderTableRows();
    return rows;
}

const FaderTableRow* FindFaderTableRow(const std::string& className)
{
    // The comparison is by content, since className is turned against a std::string; the first
    // match wins.
    for (const FaderTableRow& row : FaderTableRows())
        if (row.className == className) return &row;
    return nullptr;
}

PluginFaderTable::PluginFaderTable(const FaderTableRow& row) : CvnPlugin(row.nameId, nullptr, int(row.templateId)), m_row(row)
{
    // The slider id given here is the key by which the other methods find the fader again with
    // GetFader, so it has to be unique within the row.
    for (const FaderTableFader& fader : row.faders)
        AddFader(std::make_unique<OndixUiGdi::Fader>(fader.unitType, fader.minimum, fader.maximum, fader.defaultValue, int(fader.sliderId),
                                                     int(fader.boxId), fader.key))
            .SetSteps(fader.steps);
    // One value per choice of the row, in the same order. Loops over the row's choices index
    // m_choices without a check and rely on this.
    for (const FaderTableChoice& choice : row.choices) m_choices.push_back(choice.defaultValue);
    // Comes after both loops, because it reads choice 0 and looks up a fader that must already
    // exist.
    FollowFirstChoice();
}

// Builds the default panel first, then puts the parameters' values over it. Parameters of another
// type are refused by SetFilterParams, which leaves the defaults showing.
PluginFaderTable::PluginFaderTable(const FaderTableRow& row, const CFilterParams& params, int colourOrder) : PluginFaderTable(row)
{
    // Must precede SetFilterParams, which passes the colour space to the choices and clamps to
    // their entries. With a channel list, index 4 is valid among the five CMYK entries but would
    // be cut to 3 if the space were still unset.
    if (row.locksToColourSpace) SetColourSpace(ColourSpaceFromColourOrder(colourOrder));
    SetFilterParams(params);
}

std::unique_ptr<CFilterParams> PluginFaderTable::GetFilterParams(const O2DLtScale& scale) const
{
    // Starting from a fresh default object means that values without a fader or choice keep the
    // class's defaults.
    std::unique_ptr<CFilterParams> params = m_row.makeParams();
    for (const FaderTableFader& bound : m_row.faders) {
        const OndixUiGdi::Fader& fader = *GetFader(int(bound.sliderId));
        switch (bound.read) {
        case FaderRead::Whole: bound.set(*params, fader.GetIntValue()); break;
        case FaderRead::WholeScaled: bound.set(*params, fader.GetIntValue(scale)); break;
        case FaderRead::RealScaled: bound.set(*params, fader.GetValue(scale)); break;
        }
    }
    // The colour space goes along because the same index can mean a different channel in another
    // space.
    for (size_t i = 0; i < m_row.choices.size(); ++i) m_row.choices[i].set(*params, m_choices[i], GetColourSpace());
    // Runs after the faders and choices, so it can derive from their values or replace them.
    if (m_row.atScale) m_row.atScale(*params, scale);
    // Has to be last, so that values scaled or derived above are also brought into range.
    params->KeepInRange();
    return params;
}

bool PluginFaderTable::SetFilterParams(const CFilterParams& params)
{
    // Checked before anything is changed: the row's get functions accept the base type, so this
    // comparison is what ties them to the right class, and a refusal leaves the panel as it was.
    if (params.GetType() != m_row.filterType) return false;
    for (const FaderTableFader& bound : m_row.faders) GetFader(int(bound.sliderId))->SetValue(bound.get(params));
    // Uses SetChoice and not Choose, so loading parameters does not report a setting change for
    // each choice; the window is told once, at the end.
    for (size_t i = 0; i < m_row.choices.size(); ++i) SetChoice(i, m_row.choices[i].get(params, GetColourSpace()));
    SetEnabled(!params.IsMuted());
    TellWindow();
    return true;
}

// Holds back the fader that moved and leaves the other in place. With the lower at 30 and the
// upper at 20, a move of the lower sets it to 20, while a move of the upper sets that to 30.
void PluginFaderTable::OnChange(int controlId)
{
    // A slider id of 0 marks a row without an ordered pair.
    if (!m_row.lowerSlider) return;
    OndixUiGdi::Fader& lower = *GetFader(int(m_row.lowerSlider));
    OndixUiGdi::Fader& upper = *GetFader(int(m_row.upperSlider));
    if (lower.GetValue() <= upper.GetValue()) return;
    if (controlId == int(m_row.lowerSlider)) lower.SetValue(upper.GetValue());
    else if (controlId == int(m_row.upperSlider)) upper.SetValue(lower.GetValue());
    else return;
    // Reached only when a fader was corrected, since the window would otherwise still show the
    // position the user dragged it to.
    TellWindow();
}

// Clamps to the entries there are now: among three entries, 7 becomes 2 and -1 becomes 0. An index
// outside the choices is ignored.
void PluginFaderTable::SetChoice(size_t index, int value)
{
    if (index >= m_choices.size()) return;
    const int entries = m_row.choices[index].kind == ChoiceKind::Check ? 2 : int(GetChoiceTexts(index).size());
    // The inner max keeps the upper bound at 0 when a choice has no entries; std::clamp needs a
    // lower bound that is not above the upper.
    m_choices[index] = std::clamp(value, 0, std::max(entries - 1, 0));
    if (index == 0) FollowFirstChoice();
}

// An out-of-range value, such as the -1 of a list without a selection, is clamped before the host
// hears of it, so the host reads a valid entry.
void PluginFaderTable::Choose(size_t index, int value)
{
    SetChoice(index, value);
    if (index < m_row.choices.size()) OnSettingChanged(int(m_row.choices[index].controlId));
}

std::vector<std::string> PluginFaderTable::GetChoiceTexts(size_t index) const
{
    std::vector<std::string> texts;
    if (index >= m_row.choices.size()) return texts;
    const FaderTableChoice& choice = m_row.choices[index];
    if (choice.kind == ChoiceKind::Channels) {
        // Asked afresh on each call, so the texts follow the panel's colour space; a panel not yet
        // locked gets the RGB names.
        const bool cmyk = GetColourSpace() == kColourSpaceCmyk;
        const UINT first = cmyk ? IDS_CHANNEL_CMYK : IDS_CHANNEL_RGB;
        // The channel names must have consecutive string ids, four from IDS_CHANNEL_RGB and five
        // from IDS_CHANNEL_CMYK.
        for (UINT i = 0; i < (cmyk ? 5u : 4u); ++i) texts.push_back(LoadResourceString(first + i));
        return texts;
    }
    for (UINT id : choice.entries) texts.push_back(LoadResourceString(id));
    return texts;
}

void PluginFaderTable::FollowFirstChoice()
{
    if (!m_row.sliderOnFirstChoice) return;
    // SetChoice calls this whenever choice 0 is set, which keeps the fader's state in step with
    // loading, property reading and clicks alike.
    GetFader(int(m_row.sliderOnFirstChoice))->Enable(GetChoice(0) == 0);
}

bool PluginFaderTable::GetProperties(IClassProperty& list) const
{
    CvnPlugin::GetProperties(list);
    // Stores the index of the entry, not its text, so changing the order of a choice's entries
    // changes what stored records mean.
    for (size_t i = 0; i < m_row.choices.size(); ++i) list.SetValue(m_row.choices[i].key, CVariant(m_choices[i]));
    return true;
}

bool PluginFaderTable::SetProperties(IClassProperty& list)
{
    CvnPlugin::SetProperties(list);
    for (size_t i = 0; i < m_row.choices.size(); ++i) {
        int value = 0;
        // A stored index goes through SetChoice, so one beyond the entries is clamped. A missing
        // key may reset the choice to 0, which need not be its defaultValue in the row.
        if (GetPropInt(list, m_row.choices[i].key, value)) SetChoice(i, value);
        else if (m_row.choices[i].absentResets && list.ResetsMissing()) SetChoice(i, 0);
    }
    return true;
}

// Going through SetFilterParams also resets the choices, takes the enabled state from the fresh
// parameters and updates the window.
void PluginFaderTable::ResetParams() { SetFilterParams(*m_row.makeParams()); }

void RegisterFaderTablePanels()
{
    // Seeded with the empty template's id, so rows that use it never install a fader template over
    // it.
    std::set<UINT> installed = {IDD_PANEL_EMPTY};
    for (const FaderTableRow& row : FaderTableRows()) {
        // The second member of the result is false for an id already in the set, so a shared
        // template is installed once, from the first row that names it.
        if (installed.insert(row.templateId).second) {
            std::vector<FaderRow> template_;
            for (const FaderTableFader& fader : row.faders) template_.push_back({fader.sliderId, fader.boxId, fader.label});
            std::vector<ChoiceRow> choices;
            for (const FaderTableChoice& choice : row.choices) choices.push_back(ChoiceRowOf(choice));
            InstallFaderTemplate(row.templateId, template_, choices, row.advancedFrom);
        }
        // The captured reference is bound to the row in the static table, not to the loop's own
        // variable, so these functions remain usable after the loop ends.
        RegisterPanelClass({row.className, [&row](const CFilterParams& params) { return params.GetType() == row.filterType; },
                            [&row] { return std::make_unique<PluginFaderTable>(row); },
                            [&row](const CFilterParams& params, int colourOrder) {
                                return std::make_unique<PluginFaderTable>(row, params, colourOrder);
                            }});
        // Rows without choices get no window class here. The cast relies on the class name, which
        // the factory function above ties to PluginFaderTable.
        if (!row.choices.empty())
            RegisterPanelWindow(row.className, [](CvnPlugin& panel) { return new FaderTableWnd(static_cast<PluginFaderTable&>(panel)); });
    }
    // The halftone's screen-angle sliders show their screens' colours along the whole track.
    RegisterPanelWindow("PluginHalftone", [](CvnPlugin& panel) {
        auto* window = new CvnPluginWnd(panel);
        for (const auto& [slider, colour] : {std::pair{1135, 0x0000FFu}, std::pair{1136, 0x00FF00u}, std::pair{1137, 0xFF0000u}})
            window->SetTrackColours(slider, CvnPluginWnd::Gradient(colour, colour));
        return window;
    });
}

} // namespace OndixCorvane
