// The exposure value of an HDR source as the source list reads it from the file's EXIF record:
// whatever the record holds, the value is unknown or a finite number of stops.
#include "fuzz/FuzzSupport.h"
#include "src/dialogs/hdr/ExposureValue.h"

#include <exiv2/exiv2.hpp>

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The EXIF library warns on its own about every damaged entry, which filled the engine's log
    // with hundreds of megabytes in minutes.
    [[maybe_unused]] static const bool muted = (Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute), true);
    const Fuzz::CInputScope run(size);
    const double value = HdrExposure::ExposureValueFromExifData(data, size);
    Fuzz::Check(HdrExposure::IsUnknown(value) || std::isfinite(value), "an exposure value that is neither a number nor unknown");
    return 0;
}
