/*
 * Registers each of the program's own clipboard formats on the first call for it and keeps the
 * MIME type in a static string, so the returned references stay valid.
 */
#include "src/importexport/clipboard/ClipboardFormats.h"

#include "platform/ui/core/RegisteredNames.h"

const std::string& ClipboardFormats::SelectionMime()
{
    static const std::string mime = ClipboardFormatMimeType(RegisterClipboardFormat("Ondix Lumivex 7.0 Selection"));
    return mime;
}

const std::string& ClipboardFormats::TransparentDibMime()
{
    static const std::string mime = ClipboardFormatMimeType(RegisterClipboardFormat("Ondix Transparent DIB"));
    return mime;
}
