/*
 * Looks up the pattern gallery's texts by number in one table, built on the first call and kept
 * afterwards.
 */
#include "src/galleries/patterns/PatternStrings.h"

const OCResourceModule* PatternStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {805, "Patterns"},
        {827, "Saving patterns..."},
        {IDS_MY_PATTERNS, "My Patterns"},
    });
    return &module;
}

std::string PatternStrings::Text(UINT id) { return OCResString(id, Module()).str(); }
