// Built-in texts of import and export: file-type descriptions and the filter manager's messages.
#include "platform/common/ResString.h"

namespace {

const bool kImportExportTextsInstalled = (OCStringTable::Instance().Install({
                             {535, "Insufficient memory to perform operation."},
                             {821, "Paint Shop Pro Picture Tubes (*.Tub;*.PspTube)|*.Tub;*.PspTube|"},
                             {5120, "Lumivex files"},
                             {23001, "Portable Network Graphics"},
                             {23002, "JPEG"},
                             {23003, "Graphics Interchange Format"},
                             {23004, "Windows Bitmap"},
                             {23005, "Tagged Image File Format"},
                             {23006, "HD Photo"},
                         }),
                         true);

} // namespace
