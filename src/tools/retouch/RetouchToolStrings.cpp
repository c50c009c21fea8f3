// Texts of the retouching tools.
#include "src/tools/retouch/RetouchToolStrings.h"

// The table is built on the first call and lives until the program ends, so the returned pointer
// stays valid.
const OCResourceModule* RetouchToolStrings::Module()
{
    // In the longer texts a line break separates the hint from the short name. The ids 12601 to
    // 12604 are those of the patch bar's buttons.
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {12508, "Lasso an area, then drag it to a replacement area, then release\nPatch Tool"},
        {12514, "Click over a blemish, then drag to a replacement area, then release\nBlemish Remover"},
        {12601, "Select a new area to patch\nNew Selection"},
        {12602, "Add new area to the area already set\nAdd to Selection"},
        {12603, "Subtract new area from the area already set\nSubtract from Selection"},
        {12604, "Retain area which is intersected by the new area and the area already set\nIntersect with Selection"},
        {16390, "Patch"},
        {16395, "Blemish Removal"},
        {16430, "Removing blemish"},
        {16431, "Applying patch"},
    });
    return &module;
}

std::string RetouchToolStrings::Text(UINT id) { return OCResString(id, Module()).str(); }
