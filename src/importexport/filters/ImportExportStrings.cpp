// Texts of import and export: file-type descriptions and the filter manager's messages.
#include "src/importexport/filters/ImportExportStrings.h"

const OCResourceModule* ImportExportStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {535, "Insufficient memory to perform operation."},
        {821, "Paint Shop Pro Picture Tubes (*.Tub;*.PspTube)|*.Tub;*.PspTube|"},
        {5120, "Lumivex files"},
        {23006, "HD Photo"},
        {210, "Autotraced Metafile"},
        {23028, "A PSD file holds at most 30000 pixels a side."},
    });
    return &module;
}
