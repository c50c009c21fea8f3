/*
 * Supplies the dialogs' texts by id from one module, built on the first call and shared
 * afterwards.
 */
#include "src/dialogs/brushoptions/BrushOptionsStrings.h"

#include "src/settings/SettingsStrings.h"

namespace {
constexpr UINT kBosNone = 226;
} // namespace

const OCResourceModule* BrushOptionsStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_SHAPE, "Shape"},
        {IDS_SIZE, "Size"},
        {IDS_SPACING, "Spacing"},
        {IDS_COLOUR, "Colour"},
        {IDS_TEXTURE, "Texture"},
        {IDS_OPACITY, "Opacity"},
        {IDS_MISC, "Misc"},
        {16287, "Direction"},
        {859, "Pressure"},
        {279, "Random"},
        {914, "Fade"},
        {220, "Sequentially"},
        {221, "Randomly"},
        {222, "By Direction"},
    });
    return &module;
}

std::string BrushOptionsStrings::Text(UINT id)
{
    // "None" is not in the table above, so its id has to be sent to the settings' module.
    return OCResString(id, id == kBosNone ? SettingsStrings::Module() : Module());
}
