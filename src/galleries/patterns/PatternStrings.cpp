#include "src/galleries/patterns/PatternStrings.h"

const OCResourceModule* PatternStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {805, "Patterns"},
        {827, "Saving patterns..."},
    });
    return &module;
}
