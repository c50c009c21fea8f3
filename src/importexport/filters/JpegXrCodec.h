#pragma once
// JPEG XR (HD Photo) through libjxr, on plain pixel buffers: libjxr brings its own GUID type,
// so this codec is kept apart from the headers that use the project's.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

struct JpegXrPixels {
    int width = 0;
    int height = 0;
    bool alpha = false;               // colour rows carry alpha as their fourth sample
    bool floating = false;            // rows hold red, green and blue as floats (no alpha)
    bool grey = false;                // rows hold one grey sample a pixel (no alpha)
    bool sixteenBit = false;          // samples of 16 bits, else 8
    std::vector<std::uint8_t> rows;   // top row first, width x PixelBytes() each, no padding
    float xResolution = 96.0f;
    float yResolution = 96.0f;

    // 8-bit colour rows hold blue, green, red (and alpha); 16-bit ones red, green, blue (and
    // alpha), as the codec's formats lay them out.
    int Channels() const { return grey ? 1 : alpha ? 4 : 3; }
    std::size_t PixelBytes() const
    {
        return floating ? 3 * sizeof(float) : std::size_t(Channels()) * (sixteenBit ? 2 : 1);
    }
    std::size_t RowBytes() const { return std::size_t(width) * PixelBytes(); }
};

// Whether pictures of the JPEG XR pixel format with that last byte
// ({6FDDC324-4E03-4BFE-B185-3D77768DC9nn}) are floating-point pictures: the float, half,
// fixed-point and shared-exponent formats, which decode to float red, green and blue.
bool IsFloatJpegXrFormat(std::uint8_t lastByte);

// Whether data of the size can code a picture of the size: the coded data spends at least a
// bit on every 16 x 16 block, so a claim of more blocks than the data has bits is false.
bool JpegXrDataCanHold(std::int64_t width, std::int64_t height, std::size_t size);
// The memory a decode of a picture of the size takes: the converter's buffer of whole block
// rows and the pixels.
std::uint64_t JpegXrDecodeBytes(std::int64_t width, std::int64_t height);

// Longest a decode may take before its child process is stopped.
inline constexpr std::chrono::milliseconds kJpegXrTimeLimit{120000};

// Decodes any JPEG XR picture: a floating-point one into float red, green and blue; 8- and
// 16-bit grey into grey of their depth, or into colour with forceColour (8-bit grey into
// 8-bit colour, 16-bit grey into 16-bit colour with alpha); 16-bit colour, CMYK and n-channel
// pictures (3 channels as colour, 4 or more as CMYK and further channels) with or without
// alpha, and 10-bit colour, into 16-bit colour with alpha; any other into 8-bit colour (with
// alpha when the file has it).
// In a child process so that damaged data cannot harm this one; the child may take no more
// address space than the claimed size needs. False for damaged data, a picture whose size
// acceptableSize refuses or the data cannot fill (a bit for each 16 x 16 block at least), both
// asked before decoding, pixels the allocation cap refuses, or a decode that has not sent its
// pixels within the time limit.
bool DecodeJpegXr(const std::uint8_t* data, std::size_t size, bool (*acceptableSize)(std::int64_t width, std::int64_t height),
                  JpegXrPixels& pixels, std::chrono::milliseconds timeLimit = kJpegXrTimeLimit, bool forceColour = false);
// Float pixels as the encoder takes them: four floats a pixel, red, green, blue and 1.0.
std::vector<std::uint8_t> FloatRowsWithOne(const JpegXrPixels& pixels);
// Encodes the pixels in their own layout, losslessly at quality 100 and with coarser steps the
// lower the quality (0 to 100); float pixels as 128-bit float red, green, blue and 1.0.
bool EncodeJpegXr(const JpegXrPixels& pixels, std::vector<std::uint8_t>& out, int quality = 100);
