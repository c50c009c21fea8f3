/*
 * Looks up the names of the fill types by id in a table built on the first call and kept
 * afterwards.
 */
#include "src/dialogs/vectorfill/VectorFillStrings.h"

const OCResourceModule* VectorFillStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_SOLID, "Solid"},
        {IDS_LINEAR, "Linear"},
        {IDS_RADIAL, "Radial"},
        {IDS_CONICAL, "Conical"},
        {IDS_SQUARE, "Square"},
    });
    return &module;
}

std::string VectorFillStrings::Text(UINT id) { return OCResString(id, Module()).str(); }
