// Texts of the document.
#include "src/document/doc/DocumentStrings.h"

const OCResourceModule* DocumentStrings::Module()
{
    // Built on the first call and kept until the program ends, so the returned pointer stays
    // valid.
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {1990, "This image has been opened from an external application. Update original image?"},
    });
    return &module;
}
