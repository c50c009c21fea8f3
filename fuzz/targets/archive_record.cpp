// The document body's archive record (layers of every kind, paths, channels, frames, guides),
// as older documents and document copies hold it. A body that reads stores stably.
#include "fuzz/FuzzRecords.h"
#include "src/document/doc/TavrinDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::CInputScope run(size);
    Fuzz::ReadRecordStoringStably<CTavrinDoc>({data, size});
    return 0;
}
