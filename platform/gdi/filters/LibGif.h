#pragma once
// GIF codec over giflib: reads every frame of an animation onto its canvas (with the frames'
// positions, transparency and disposal), their delays and the loop count; writes single
// pictures and animations with a palette of up to 256 colours per frame.
#include "platform/gdi/filters/ImportLib.h"
#include "platform/kernel/BaseBitmap.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace OndixIMG::LibGif {

bool IsGIF(const BYTE* data, std::size_t size);
// Frame count, canvas size, delays (seconds) and loop count (0 for ever, 1 without a loop record).
bool GetInfo(const BYTE* data, std::size_t size, ImportLib::ImageHeader& header);
// Decodes the first frame on its canvas into target (32 bits with alpha unless the options
// drop alpha, then 24 bits on white).
bool Load(const BYTE* data, std::size_t size, Kernel::CBaseBitmap& target, const ImportLib::ImportOptions& options);
// Decodes every frame as Load does; nextTarget gives the bitmap for frame i, or none to
// stop with failure. False as well when all frames together would exceed the size limit.
bool LoadFrames(const BYTE* data, std::size_t size, const std::function<Kernel::CBaseBitmap*(int frame)>& nextTarget,
                const ImportLib::ImportOptions& options);

// Writes the frames (all of the first one's size) with options.frameDelays (seconds; the
// last entry serves later frames) and options.loopCount when there are several.
bool SaveAnimation(std::vector<BYTE>& out, const std::vector<const Kernel::CBaseBitmap*>& frames,
                   const ImportLib::ExportOptions& options);
bool Save(std::vector<BYTE>& out, const Kernel::CBaseBitmap& bitmap, const ImportLib::ExportOptions& options);

// Row of the picture that the n-th stored row of an interlaced frame of that height holds.
int InterlacedRow(int stored, int height);

} // namespace OndixIMG::LibGif
