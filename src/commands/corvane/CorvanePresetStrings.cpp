// Texts of the program's photo-workspace sessions: their names and the profile files of the
// Quenvel session.
#include "src/commands/corvane/CorvanePresetStrings.h"

const OCResourceModule* CorvanePresetStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {1246, "Filter Gallery"},
        {1653, "Filter Gallery"},
        {1786, "Quenvel Profile (*.qzl)|*.qzl||"},
        {1787, ".qzl"},
        {5117, "Quenvel"},
    });
    return &module;
}
