// Texts of printing a layout.
#include "src/view/printlayout/PrintLayoutStrings.h"

const OCResourceModule* PrintLayoutStrings::Module()
{
    // Built on the first call and kept until the program ends, so callers may hold the pointer.
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {kPrintingDocument, "Printing document"},
        {kNoPrinter, "There is no printer to print on."},
    });
    return &module;
}
