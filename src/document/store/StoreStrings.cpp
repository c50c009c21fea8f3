// Texts of the document store: saving and loading compression archives.
#include "src/document/store/StoreStrings.h"

// Built on the first call and shared by all later ones; callers do not own the pointer. The ids
// must match the constants in CompArchive, whose callers supply one argument for %s.
const OCResourceModule* StoreStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {989, "Failed to save %=DocNameLower%:\n\n%s"},
        {1775, "Some resources referred to assets or documents which may cannot be found. These resources have not been loaded."},
        {1776, "Warning: the following problems occurred while loading this %=DocNameLower%:\n\n%s\nThe %=DocNameLower% loaded anyway, but may be corrupt."},
    });
    return &module;
}
