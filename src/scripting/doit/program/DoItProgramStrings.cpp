/*
 * Holds the message texts in a resource module that is built on the first call and lives until the
 * program ends, so the returned pointer stays valid.
 */
#include "src/scripting/doit/program/DoItProgramStrings.h"

const OCResourceModule* DoItProgramStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_DOIT_NO_DOCUMENT, "Please open a document before using 'Do It For Me' links."},
        {IDS_DOIT_CANNOT_COMPLETE, "Cannot complete Do It For Me request"},
    });
    return &module;
}

std::string DoItProgramStrings::Text(UINT id)
{
    return OCResString(id, Module()).str();
}
