// Texts of opening, saving and saving documents as.
#include "src/lifecycle/DocumentFileStrings.h"

// The table is built on the first call and lives until the program ends, so callers may keep the
// pointer. Texts are looked up by the IDS_ constants of CDocumentFile, so an id changed here has
// to change there too.
const OCResourceModule* DocumentFileStrings::Module()
{
    // DefaultName uses text 247 as a format with one integer, so its single %d must stay: 1 gives
    // "Layer 1".
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {215, "Graphic filter not found"},
        {246, "Background"},
        {247, "Layer %d"},
        {523, "Saving Original"},
        {557, "Loading document"},
        {558, "Storing document"},
        {1420, "Insufficient memory to create image"},
        {1964, "Frame %d of %d"},
        {16401, "This document contains features that cannot be saved in its original format.\nWe recommend that you "
            "save it as a Lumivex picture."},
        {16402, "This document contains features that cannot be saved in its original format.\nClick Yes to save as "
            "a Lumivex picture, or click No to save in its original format."},
        {16403, "The file cannot be written to, and may be read only"},
        {16410, "The layers of this file cannot be kept in its colour mode: it opens as one flattened picture."},
        {16411, "This format does not keep: %s."},
        {61441, "Save As"},
        {61442, "All Files (*.*)"},
        {61444, "Save Copy As"},
        {61697, "Failed to open document."},
    });
    return &module;
}
