#pragma once
// The floating-point JPEG XR pixel formats as their decoder lays them out, and their samples as
// float red, green and blue: 32- and 16-bit floats, 16-bit (2.13) and 32-bit (7.24) fixed
// point, and mantissas with a shared exponent.
#include <cstdint>

struct JpegXrFloatLayout {
    enum Kind { Float32, Half, Fixed16, Fixed32, SharedExponent };
    std::uint8_t lastByte; // of {6FDDC324-4E03-4BFE-B185-3D77768DC9nn}
    int samples;           // per pixel, alpha or padding included; 1 for grey
    Kind kind;

    int PixelBytes() const;
};

// The layout of the format with that last byte; null when it is not a floating-point format.
const JpegXrFloatLayout* FindJpegXrFloatLayout(std::uint8_t lastByte);

// One decoded row as red, green, blue floats (grey spread over the three, alpha dropped).
void JpegXrRowToFloatRgb(const JpegXrFloatLayout& layout, const std::uint8_t* row, int width, float* rgb);
