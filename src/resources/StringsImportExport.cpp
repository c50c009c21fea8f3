// Built-in texts of import and export: file-type descriptions and the filter manager's messages.
#include "platform/common/ResString.h"

namespace {

// Install runs as a side effect of initialising this constant, and the comma expression makes its
// value true. The unnamed namespace keeps the name private to this source, so another source can
// use kInstalled too. Text 821 is a file dialog filter, a description and its patterns parted by a
// bar. The placeholder in 23020 is %s, so the pixel count must be passed as text.
const bool kInstalled = (OCStringTable::Instance().Install({
                             {535, "Insufficient memory to perform operation."},
                             {821, "Paint Shop Pro Picture Tubes (*.Tub;*.PspTube)|*.Tub;*.PspTube|"},
                             {5120, "Lumivex files"},
                             {23001, "Portable Network Graphics"},
                             {23002, "JPEG"},
                             {23003, "Graphics Interchange Format"},
                             {23004, "Windows Bitmap"},
                             {23005, "Tagged Image File Format"},
                             {23006, "HD Photo"},
                             // Why a picture file could not be read or written.
                             {23020, "The picture is too large: %s pixels."},
                             {23021, "The file is empty."},
                             {23022, "The file is not a picture in a format this program reads."},
                             {23023, "The picture data is damaged or incomplete."},
                             {23024, "The picture could not be encoded in this format."},
                         }),
                         true);

} // namespace
