/*
 * Builds the panel's string table on the first call and hands out a pointer to that one static
 * module, so callers never own it.
 */
#include "src/filterdialogs/focus/FocusPanelStrings.h"

const OCResourceModule* FocusPanelStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {61257, "Preferences\\DepthOfField"},
        {61270, "Uniform"},
        {61271, "Tilt Shift"},
        {61272, "Elliptical"},
        {16372, "Linear Gradient"},
        {16373, "Radial Gradient"},
        {16374, "Layer Mask"},
    });
    return &module;
}
