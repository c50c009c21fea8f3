// Native documents (the compression archive of forks and streams), opened through the
// document template.
#include "fuzz/FuzzDocuments.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fuzz::OpenAsDocument({data, size}, "input.Vxd");
    return 0;
}
