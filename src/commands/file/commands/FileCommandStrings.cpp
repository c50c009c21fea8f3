/*
 * Builds the table that pairs each text id with its English text, and looks texts up through it.
 * Text asks this module by id, while CommandTooltip looks a command id up without naming a module.
 * Texts holding %s come back unfilled, and the caller formats them.
 */
#include "src/commands/file/commands/FileCommandStrings.h"

const OCResourceModule* FileCommandStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_ANIMATED_PNG, "File %s is an animated PNG. Overwriting will replace the file with a single frame."},
        {IDS_SLICES_EXIST, "The following files already exist:\n\n%s\n\nWould you like to overwrite them?"},
        {IDS_PREVIEW_FAILED, "Unable to Preview in Browser"},
        {IDS_READING_FILES, "Reading Files"},
        {IDS_NO_SCANNER, "There are no TWAIN devices available."},
        {IDS_REVERT_QUESTION, "This will revert the file to its previous state. All changes you have made will be lost. "
                              "Are you sure you wish to continue?"},
        {IDS_FILE_NEW, "File New"},
        {IDS_FILE_OPEN, "File Open"},
        {IDS_REVERT, "Revert"},
        {IDS_EXPORT, "Export"},
        {IDS_PUBLISH_PDF, "Publish PDF"},
        {IDS_EXPORTING_PICTURE, "Exporting Picture"},
        {IDS_SEND_FAILED, "Failed to send e-mail"},
        {IDS_SAVE, "Save"},
        {IDS_CLOSE, "Close"},
        {IDS_PDF_FILES, "PDF Files"},
        {IDS_PDF_WRITE_FAILED, "Error"},
    });
    return &module;
}

std::string FileCommandStrings::Text(UINT id) { return OCResString(id, Module()).str(); }

std::string FileCommandStrings::CommandTooltip(UINT commandId)
{
    const std::string text = OCResString(commandId).str();
    // A prompt "Close the file\nClose" breaks at index 14, so the text from 15, "Close", is
    // returned. A prompt without a break is returned whole.
    const size_t lineBreak = text.find('\n');
    return lineBreak == std::string::npos ? text : text.substr(lineBreak + 1);
}
