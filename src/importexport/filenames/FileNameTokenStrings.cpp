/*
 * Looks up the tokens' captions and the invalid-time text by number in a single static module,
 * which is built on the first call of Module and shared from then on.
 */
#include "src/importexport/filenames/FileNameTokenStrings.h"

const OCResourceModule* FileNameTokenStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {TextCaption, "Text"},
        {TimeCaption, "Time"},
        {DateCaption, "Date"},
        {DocumentNameCaption, "Document Name"},
        {SequenceCaption, "Sequence"},
        {InvalidDateTime, "Invalid DateTime"},
    });
    return &module;
}

std::string FileNameTokenStrings::Text(UINT id) { return OCResString(id, Module()).str(); }
