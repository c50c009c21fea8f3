#pragma once
// Program bitmaps as JPEG XR (HD Photo) data: colour and grey of 8 and 16 bits, read and
// written at the depth asked for.
#include "platform/gdi/filters/ImportLib.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <cstdint>
#include <vector>

// Whether the bytes begin a JPEG XR container; with its picture's size when they do.
bool GetJpegXrSize(const BYTE* data, std::size_t size, int& width, int& height);
// The last byte of the container's pixel format ({6FDDC324-4E03-4BFE-B185-3D77768DC9nn}).
bool GetJpegXrFormatByte(const BYTE* data, std::size_t size, std::uint8_t& lastByte);
// How a picture that is not floating-point is read: with forceColour grey pictures become
// colour (8-bit grey 8-bit colour, 16-bit grey 16-bit colour with alpha); with alpha grey
// becomes grey and alpha, opaque.
struct JpegXrReadFlags {
    bool forceColour = false;
    bool alpha = false;
};

// Reads the picture into the target: 8-bit colour (with alpha when the file has it), 16-bit
// colour with alpha, or grey of 8 or 16 bits, as the file and the flags give; a resolution the
// file gives as 0 reads as 96 dpi. False for a floating-point picture, which only float planes
// take.
bool ReadJpegXrFromMemory(const BYTE* data, std::size_t size, LockedBitmap& target, JpegXrReadFlags flags = {});

// Writes the bitmap at the options' depth (8 or 16 grey; 24, 32, 48 or 64 colour, 32 and 64
// with alpha; -1 follows the bitmap), resolution and quality (compression 0 to 100, -1 for
// lossless). A bitmap that is not grey is first composited onto white when the depth has no
// alpha, and onto the canvas colour whenever the flatten flag is set. Without that, only
// blue-first colour of 32 or 64 bits and grey with alpha can be written; grey bitmaps (colour
// order 4, or 8 bits in order 1) always can.
bool WriteJpegXrToMemory(const Kernel::CBaseBitmap& bitmap, std::vector<BYTE>& out,
                         const OndixIMG::ImportLib::ExportOptions& options = {});
