// Camera raw files opened as File > Open opens them (developed directly: no session maker is
// installed), and their embedded previews and EXIF records as the open dialog reads them.
#include "fuzz/FuzzDocuments.h"
#include "src/corvane/engine/FilterRAW.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fuzz::OpenAsDocument({data, size}, "input.dng");
    const OndixCorvane::FilterRAW filter;
    filter.GetPreview(data, size, CSize(80, 80));
    OndixCorvane::ReadRawExif(data, size);
    return 0;
}
