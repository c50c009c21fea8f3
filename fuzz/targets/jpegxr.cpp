// JPEG XR (HD Photo) files opened as File > Open opens them; the codec decodes in a child
// process of its own.
#include "fuzz/FuzzDocuments.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fuzz::OpenAsDocument({data, size}, "input.wdp");
    return 0;
}
