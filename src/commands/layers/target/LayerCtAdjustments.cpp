// The Layers menu's New Adjustment Layer entries: each adds an adjustment layer of its kind with
// the kind's default parameters, without a dialog, and lets the Adjustments tab come forward
// for it, where the new layer is edited; Edit Adjustment Layer shows that tab's page.
#include "src/commands/layers/target/LayerCt.h"

#include "platform/raster/filters/FilterTypes.h"
#include "platform/ui/core/CmdUI.h"
#include "src/commands/base/CmdRunner.h"
#include "src/commands/layers/LayerCommandIds.h"
#include "src/commands/layers/stack/CreateAdjustmentLayerCmd.h"
#include "src/commands/layers/target/LayerRules.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/filters/FilterFactory.h"
#include "src/view/toolbase/StudioPaneHooks.h"

namespace {

// Ties a menu id to the filter type it creates; rgbOnly keeps the entry disabled unless the
// document's colour mode is RGB.
struct NewAdjustmentEntry {
    UINT id;
    int type;
    bool rgbOnly;
};

// Both the handler and the update rule look ids up here, so an id without a row creates no layer
// and its entry stays disabled.
constexpr NewAdjustmentEntry kLcaEntries[] = {
    {ID_LAYER_BRIGHTNESSCONTRAST, FilterType::BrightnessContrast, false},
    {ID_LAYER_HUESATURATION, FilterType::HSL, true},
    {ID_LAYER_COLOURIZE, FilterType::Colourize, true},
    {ID_LAYER_VIBRANCE, FilterType::Vibrance, true},
    {ID_LAYER_SELECTIVE_COLOUR, FilterType::SelectiveColour, true},
    {ID_LAYER_CHANNEL_MIXER, FilterType::ChannelMixer, true},
    {ID_LAYER_GRADIENT_MAP, FilterType::GradientMap, true},
    {ID_LAYER_LENS_FILTER, FilterType::LensFilter, true},
    {ID_LAYER_BLACK_AND_WHITE_FILM, FilterType::BlackAndWhiteFilm, true},
    {ID_LAYER_LEVELS, FilterType::Levels, false},
    {ID_LAYER_CURVES, FilterType::Curves, false},
    {ID_LAYER_COLOURBALANCE, FilterType::ColourBalance, true},
    {ID_LAYER_THRESHOLD, FilterType::Threshold, false},
    {ID_LAYER_INVERT, FilterType::Invert, false},
    {ID_LAYER_POSTERIZE, FilterType::Posterize, false},
};

// Searches the rows in order and returns a pointer into the static table, or null for an id that
// has no row; callers must test for null.
const NewAdjustmentEntry* LcaEntry(UINT id)
{
    for (const NewAdjustmentEntry& entry : kLcaEntries)
        if (entry.id == id) return &entry;
    return nullptr;
}

} // namespace

void CLayerCt::NewAdjustmentLayer(UINT id)
{
    const NewAdjustmentEntry* entry = LcaEntry(id);
    // The hook may be unset, so it is tested before the call. It runs ahead of the command and
    // gets false, where Edit Adjustment Layer passes true.
    if (const auto& reveal = GetStudioPaneHooks().revealAdjustmentsTab) reveal(false);
    // An unknown id and a type for which the factory returns no parameters both end as null
    // params, and then no command is run.
    std::unique_ptr<CFilterParams> params = entry ? GetFilterFactory().CreateParams(entry->type) : nullptr;
    if (params) RunOnActiveDocument(new CCreateAdjustmentLayerCmd(std::move(params), false));
}

void CLayerCt::UpdateNewAdjustmentLayer(UINT id, CCmdUI* pCmdUI)
{
    const LayerRules rules;
    const NewAdjustmentEntry* entry = LcaEntry(id);
    // D() comes before the colour mode because rules.doc is dereferenced there. For example,
    // Levels (rgbOnly false) is enabled with any document, while Vibrance (rgbOnly true) also
    // needs RGB mode.
    pCmdUI->Enable(entry && rules.D() && (!entry->rgbOnly || rules.doc->GetColourMode() == ColourMode::RGB));
}

void CLayerCt::OnEditAdjustmentLayer()
{
    const LayerRules rules;
    // Without an active layer, or with one of another kind, the entry does nothing and the tab is
    // left as it is.
    if (!rules.active || !rules.active->IsAdjustmentLayer()) return;
    if (const auto& reveal = GetStudioPaneHooks().revealAdjustmentsTab) reveal(true);
}
