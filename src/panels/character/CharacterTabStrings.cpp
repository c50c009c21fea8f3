/*
 * Keeps the tab's five tooltip texts in one module, built on first use, and looks single texts up
 * in it by id.
 */
#include "src/panels/character/CharacterTabStrings.h"

const OCResourceModule* CharacterTabStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {16380, "Point Size"},
        {16379, "Leading"},
        {16378, "Spacing"},
        {16377, "Width"},
        {16376, "Advance"},
    });
    return &module;
}

std::string CharacterTabStrings::Text(UINT id) { return OCResString(id, Module()).str(); }
