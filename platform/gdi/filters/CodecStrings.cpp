// Texts of the built-in codecs: the descriptions of their file types and why a file failed.
#include "platform/gdi/filters/CodecStrings.h"

const OCResourceModule* CodecStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {23001, "Portable Network Graphics"},
        {23002, "JPEG"},
        {23003, "Graphics Interchange Format"},
        {23004, "Windows Bitmap"},
        {23005, "Tagged Image File Format"},
        {23007, "All Pictures"},
        {114, "Photoshop"},
        {115, "PaintShop Pro"},
        // Why a picture file could not be read or written.
        {23020, "The picture is too large: %s pixels."},
        {23021, "The file is empty."},
        {23022, "The file is not a picture in a format this program reads."},
        {23023, "The picture data is damaged or incomplete."},
        {23024, "The picture could not be encoded in this format."},
        {23025, "The file's bit depth is not supported (8 and 16 bits are read, 8 of indexed colour)."},
        {23026, "The file's colour mode is not supported (RGB, greyscale, indexed, CMYK and Lab are read)."},
        {23027, "The file's compression is not supported (raw, PackBits and ZIP are read)."},
    });
    return &module;
}
