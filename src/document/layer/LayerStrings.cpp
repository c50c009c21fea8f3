// Texts of the layer library.
#include "src/document/layer/LayerStrings.h"

const OCResourceModule* LayerStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {kFilterGroupName, "Filter Group"},
    });
    return &module;
}
