// Radiance RGBE files as File > Open reads them (full size), and subsampled. What a read
// takes writes a file that reads to planes of the same size.
#include "fuzz/FuzzHdrFiles.h"
#include "src/importexport/hdr/RadianceHdr.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::CInputScope run(size);
    Fuzz::RoundTripHdrFile({data, size}, "hdr", ReadRadianceHdr, WriteRadianceHdr);
    return 0;
}
