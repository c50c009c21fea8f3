// The exposure value of an HDR source as the source list reads it from the file's EXIF record:
// whatever the record holds, the value is unknown or a finite number of stops.
#include "fuzz/FuzzSupport.h"
#include "src/dialogs/hdr/ExposureValue.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::CInputScope run(size);
    const double value = HdrExposure::ExposureValueFromExifData(data, size);
    Fuzz::Check(HdrExposure::IsUnknown(value) || std::isfinite(value), "an exposure value that is neither a number nor unknown");
    return 0;
}
