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
    bool alpha = false;               // rows hold blue, green, red and alpha, else blue, green, red
    bool floating = false;            // rows hold red, green and blue as floats (no alpha)
    std::vector<std::uint8_t> rows;   // top row first, width x PixelBytes() each, no padding
    float xResolution = 96.0f;
    float yResolution = 96.0f;

    int Channels() const { return alpha ? 4 : 3; }
    std::size_t PixelBytes() const { return floating ? 3 * sizeof(float) : std::size_t(Channels()); }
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

// Decodes any JPEG XR picture: a floating-point one into float red, green and blue, any other
// into 8-bit blue-first pixels (with alpha when the file has it),
// in a child process so that damaged data cannot harm this one; the child may take no more
// address space than the claimed size needs. False for damaged data, a picture whose size
// acceptableSize refuses or the data cannot fill (a bit for each 16 x 16 block at least), both
// asked before decoding, pixels the allocation cap refuses, or a decode that has not sent its
// pixels within the time limit.
bool DecodeJpegXr(const std::uint8_t* data, std::size_t size, bool (*acceptableSize)(std::int64_t width, std::int64_t height),
                  JpegXrPixels& pixels, std::chrono::milliseconds timeLimit = kJpegXrTimeLimit);
// Float pixels as the encoder takes them: four floats a pixel, red, green, blue and 1.0.
std::vector<std::uint8_t> FloatRowsWithOne(const JpegXrPixels& pixels);
// Encodes the pixels losslessly; float pixels as 128-bit float red, green, blue and 1.0.
bool EncodeJpegXr(const JpegXrPixels& pixels, std::vector<std::uint8_t>& out);
