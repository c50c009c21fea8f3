// OpenEXR files as File > Open reads them (full size), and subsampled: no exception leaves
// the reader. What a read takes writes a file that reads to the same values.
#include "fuzz/FuzzHdrFiles.h"
#include "src/hdr/FloatPlane.h"
#include "src/importexport/hdr/OpenExr.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::CInputScope run(size);
    const auto planes = Fuzz::RoundTripHdrFile({data, size}, "exr", ReadOpenExr, WriteOpenExr);
    if (!planes) return 0;
    const auto& [first, again] = *planes;
    for (int c = 0; c < 3; ++c)
        for (int y = 0; y < first[c]->Height(); ++y)
            for (int x = 0; x < first[c]->Width(); ++x) {
                const float before = HdrPlanes::FloatRow(*first[c], y)[x], after = HdrPlanes::FloatRow(*again[c], y)[x];
                Fuzz::Check(before == after || (std::isnan(before) && std::isnan(after)), "a written value reads back changed");
            }
    return 0;
}
