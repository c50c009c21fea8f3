// Older native documents (a compound file of streams under the native extension), opened
// through the document template.
#include "fuzz/FuzzDocuments.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fuzz::OpenAsDocument({data, size}, "input.Vxd");
    return 0;
}
