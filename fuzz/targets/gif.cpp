// GIF files opened as File > Open opens them (the filter manager recognises the bytes).
#include "fuzz/FuzzDocuments.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fuzz::OpenAsDocument({data, size}, "input.gif");
    return 0;
}
