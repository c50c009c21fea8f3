#pragma once
// The sources of an HDR merge: which files are HDR images already (opened for tone mapping,
// not merged), how a source is loaded, and the picture the source list previews.
#include "platform/kernel/BaseBitmap.h"

#include <filesystem>
#include <string>

class LockedBitmap;

namespace HdrSources {

// ".exr", ".hdr" and ".rgbe" files, and ".hdp" and ".wdp" files of floating-point pictures,
// whatever the case of their extension.
bool IsHdrSourceFile(const std::filesystem::path& path);

// The picture with blue, green, red and alpha samples of its own depth (8 or 16 bits): itself
// when it has them, else a copy, a grey picture spread over the colours, alpha made opaque
// where it has none; none for another depth.
Kernel::CPtr<LockedBitmap> AsSourceImage(LockedBitmap& image);

// The file's picture with blue, green, red and alpha samples of its own depth; none when no
// reader takes it.
Kernel::CPtr<LockedBitmap> LoadHdrSourceImage(const std::filesystem::path& path);

// What the list previews: an 8-bit image itself; a 16-bit one as a 32-bit copy scaled to fit
// the area (floor of each side × the smaller of the two ratios).
Kernel::CPtr<Kernel::CBaseBitmap> SourcePreview(const Kernel::CPtr<LockedBitmap>& image, CSize area);

} // namespace HdrSources
