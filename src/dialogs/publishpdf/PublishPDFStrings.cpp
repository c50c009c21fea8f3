/*
 * Builds the sheet's table of texts and looks ids up in it: Text passes the id together with
 * Module() to OCResString and returns the result as a string.
 */
#include "src/dialogs/publishpdf/PublishPDFStrings.h"

const OCResourceModule* PublishPDFStrings::Module()
{
    // Built on the first call and kept until the program ends, so the returned pointer stays
    // usable. An ampersand marks the next letter as the shortcut key; those letters should differ
    // within a page. The two refusals quote the captions of IDS_REQUIRE_OPEN and
    // IDS_REQUIRE_MASTER, so a changed caption needs a changed refusal, and the tests search the
    // refusals' wording.
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_PUBLISH_PDF, "Publish PDF"},
        {IDS_GENERAL, "General"},
        {IDS_SECURITY, "Security"},
        {IDS_OPEN_PASSWORD_EMPTY, "Please enter the password that opens the document, or untick \"Require a password to open the document\"."},
        {IDS_MASTER_PASSWORD_EMPTY, "Please enter the master password, or untick \"Master password required to change permissions and passwords\"."},
        {IDS_ACROBAT_4, "Acrobat 4.0"},
        {IDS_ACROBAT_5, "Acrobat 5.0"},
        {IDS_ACROBAT_6, "Acrobat 6.0"},
        {IDS_PDF_X1, "PDF/X-1"},
        {IDS_PDF_X1A, "PDF/X-1a"},
        {IDS_RGB, "RGB"},
        {IDS_CMYK, "CMYK"},
        {IDS_WHEN_OPENED, "When opened"},
        {IDS_FIT_PAGE, "Fit to co&mplete page"},
        {IDS_FIT_WIDTH, "Fit to page &width"},
        {IDS_PREVIEW, "&Preview PDF file"},
        {IDS_COMPATIBILITY, "&Compatibility:"},
        {IDS_COLOUR_SPACE, "&Output colour space:"},
        {IDS_DESTINATION, "&Destination profile:"},
        {IDS_PREPRESS_MARKS, "Prepress Marks"},
        {IDS_REQUIRE_OPEN, "&Require a password to open the document"},
        {IDS_OPEN_PASSWORD, "Document &Open Password:"},
        {IDS_REQUIRE_MASTER, "&Master password required to change permissions and passwords"},
        {IDS_MASTER_PASSWORD, "M&aster Password:"},
        {IDS_NO_PRINTING, "No document &printing"},
        {IDS_NO_MODIFICATION, "No content mo&dification"},
        {IDS_NO_COPYING, "No content &copying"},
        {IDS_NO_COMMENTS, "No editing of comments and &form fields"},
    });
    return &module;
}

std::string PublishPDFStrings::Text(unsigned id) { return OCResString(id, Module()).str(); }
