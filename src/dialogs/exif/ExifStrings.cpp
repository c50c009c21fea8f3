/*
 * Builds the dialog's table of texts on the first call and returns the same module on later ones.
 */
#include "src/dialogs/exif/ExifStrings.h"

const OCResourceModule* ExifStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_CAPTION, "EXIF Info"},
        {IDS_EXIF_TAB, "Exif"},
        {IDS_IPTC_TAB, "Iptc"},
        {IDS_NAME_COLUMN, "Name"},
        {IDS_VALUE_COLUMN, "Value"},
    });
    return &module;
}
