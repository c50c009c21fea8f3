// Texts of the name generators: default item names and the copy suffix.
#include "src/document/names/NameStrings.h"

const OCResourceModule* NameStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {789, "Layer"},
        {836, "Path"},
        {852, "Copy"},
        {1060, "Group"},
        {1238, "Macro"},
        {61238, "Alpha"},
    });
    return &module;
}
