/*
 * Looks up the dialog's own strings by id in a resource module built once, on first use.
 */
#include "src/dialogs/filenameformat/FileNameFormatStrings.h"

const OCResourceModule* FileNameFormatStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {SampleDocumentName, "MyFile"},
    });
    return &module;
}

std::string FileNameFormatStrings::Text(UINT id) { return OCResString(id, Module()).str(); }
