/*
 * Keeps the slice texts in a table built on first use; its ids must match the constants in the
 * header.
 */
#include "src/tools/slices/SliceToolStrings.h"

const OCResourceModule* SliceToolStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {480, "New Image Slice"},
        {481, "Edit Image Slice"},
        {482, "Delete Image Slice"},
    });
    return &module;
}

std::string SliceToolStrings::Text(UINT id) { return OCResString(id, Module()).str(); }
