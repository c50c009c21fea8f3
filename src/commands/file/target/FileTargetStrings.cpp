/*
 * Builds the messages of the file command target into one resource module, made on the first call
 * and shared by every later one.
 */
#include "src/commands/file/target/FileTargetStrings.h"

#include "src/commands/file/target/FileCt.h"

const OCResourceModule* FileTargetStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {CFileCt::IDS_ORGANIZER_NOT_FOUND, "Organizer not found!"},
        {CFileCt::IDS_IMPORT_COMPLETE, "Import Complete"},
        {CFileCt::IDS_EXPORT_COMPLETE, "Export Complete"},
    });
    return &module;
}
