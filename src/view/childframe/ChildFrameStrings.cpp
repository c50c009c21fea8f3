// Texts of the document windows.
#include "src/view/childframe/ChildFrameStrings.h"

// Built on the first call and shared afterwards; SaveModified puts the document's title in place
// of %s.
const OCResourceModule* ChildFrameStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {61699, "Save changes to %s?"},
    });
    return &module;
}
