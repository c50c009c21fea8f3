/*
 * Supplies the texts of the New Image dialog's lists and Document Sizes menu as one resource
 * module, pairing each id from the header with its text.
 */
#include "src/dialogs/newimage/NewImageStrings.h"

const OCResourceModule* NewImageStrings::Module()
{
    // Built on the first call and shared by later ones, so the returned pointer stays valid until
    // the program ends and callers must not delete it.
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_RGB, "RGB"},
        {IDS_GREYSCALE, "Greyscale"},
        {IDS_8_BITS, "8 bits per channel"},
        {IDS_16_BITS, "16 bits per channel"},
        {IDS_WHITE, "White"},
        {IDS_BACKGROUND_COLOUR, "Background Colour"},
        {IDS_TRANSPARENT, "Transparent"},
        {IDS_PER_INCH, "pixels/inch"},
        {IDS_PER_CM, "pixels/cm"},
        {IDS_ADD_CATEGORY, "Add Category..."},
        {IDS_DELETE_CATEGORY, "Delete Category..."},
        {IDS_EDIT_CATEGORY, "Edit Category..."},
        {IDS_ADD_SIZE, "Add Size..."},
        {IDS_DELETE_SIZE, "Delete Size..."},
        {IDS_EDIT_SIZE, "Edit Size.."},
    });
    return &module;
}
