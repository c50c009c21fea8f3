/*
 * Builds the table of sub-page names on the first call and returns the same static module
 * afterwards, so callers may keep the pointer and must not delete it.
 */
#include "src/dialogs/layereffects/LayerEffectsStrings.h"

const OCResourceModule* LayerEffectsStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_3D_BUMP_MAP, "3D Bump Map"},
        {IDS_2D_BUMP_MAP, "2D Bump Map"},
        {IDS_3D_PATTERN_MAP, "3D Pattern Map"},
        {IDS_2D_PATTERN_MAP, "2D Pattern Map"},
        {IDS_REFLECTION_MAP, "Reflection Map"},
        {IDS_TRANSPARENCY, "Transparency"},
        {IDS_3D_LIGHTING, "3D Lighting"},
        {IDS_FUNCTION, "Function"},
        {IDS_ADVANCED, "Advanced"},
    });
    return &module;
}
