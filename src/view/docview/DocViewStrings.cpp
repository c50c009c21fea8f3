// Texts of the document view: command names and the parts of its frame's caption.
#include "src/view/docview/DocViewStrings.h"

const OCResourceModule* DocViewStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {239, "New Layer"},
        {444, "Greyscale"},
        {476, "Mask"},
        {587, "RGB"},
        {787, "Depth Map"},
        {826, "CMYK"},
        {16417, "Paint to Select"},
        {16509, "%d Bits/Channel"},
        {16575, "Filter Mask"},
        {61225, "Set Selection"},
    });
    return &module;
}
