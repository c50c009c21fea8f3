// Texts of the built-in codecs: the descriptions of their file types.
#include "platform/gdi/filters/CodecStrings.h"

const OCResourceModule* CodecStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {23001, "Portable Network Graphics"},
        {23002, "JPEG"},
        {23003, "Graphics Interchange Format"},
        {23004, "Windows Bitmap"},
        {23005, "Tagged Image File Format"},
    });
    return &module;
}
