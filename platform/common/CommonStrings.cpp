// Texts of the common services: compression-archive errors.
#include "platform/common/CommonStrings.h"

const OCResourceModule* CommonStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {62100, "The file is damaged or is not an archive of this program."},
        {62101, "Error code 0x%08X"},
    });
    return &module;
}
