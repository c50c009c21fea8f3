#pragma once
// What the HDR file targets share: the input read as File > Open reads it (whole) and
// subsampled, and what a whole read takes written and read again.
#include "fuzz/FuzzSupport.h"
#include "src/importexport/hdr/HdrFilePlanes.h"

#include <array>
#include <optional>
#include <span>
#include <utility>
#include <functional>
#include <string>

namespace Fuzz {

using HdrPlanes3 = std::array<HdrFiles::Plane, 3>;
using HdrRead = std::function<bool(const std::filesystem::path&, HdrFiles::Plane&, HdrFiles::Plane&, HdrFiles::Plane&, int)>;
using HdrWrite = std::function<bool(const Kernel::CBaseBitmap&, const Kernel::CBaseBitmap&, const Kernel::CBaseBitmap&,
                                    const std::filesystem::path&)>;

// Returns the planes read first and read again, or nothing when the input is refused; a
// written file must read to planes of the same size.
inline std::optional<std::pair<HdrPlanes3, HdrPlanes3>> RoundTripHdrFile(std::span<const std::uint8_t> bytes,
                                                                          const std::string& extension, const HdrRead& read,
                                                                          const HdrWrite& write)
{
    const std::filesystem::path input = InputFile("input." + extension, bytes);
    HdrPlanes3 first, again;
    read(input, first[0], first[1], first[2], 7);
    if (!read(input, first[0], first[1], first[2], -1)) return std::nullopt;
    const std::filesystem::path written = PrivatePath("again." + extension);
    Check(write(*first[0], *first[1], *first[2], written), "read planes do not write");
    Check(read(written, again[0], again[1], again[2], -1) && again[0]->GetSize() == first[0]->GetSize(),
          "a written file does not read to the same size");
    return std::pair{first, again};
}

} // namespace Fuzz
