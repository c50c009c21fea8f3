#pragma once
// Float planes for the HDR file tests: made from a function of the pixel, read back by pixel,
// and files written or cut as bytes.
#include "src/hdr/FloatPlane.h"
#include "src/importexport/hdr/HdrFilePlanes.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace HdrFileTests {

struct Rgb {
    float r, g, b;
};

struct Planes {
    HdrFiles::Plane red, green, blue;
    Rgb At(int x, int y) const
    {
        return {HdrPlanes::FloatRow(*red, y)[x], HdrPlanes::FloatRow(*green, y)[x], HdrPlanes::FloatRow(*blue, y)[x]};
    }
    int Width() const { return red ? red->Width() : 0; }
    int Height() const { return red ? red->Height() : 0; }
};

inline Planes MakePlanes(int width, int height, const std::function<Rgb(int x, int y)>& value)
{
    Planes planes{HdrPlanes::CreateFloatPlane(width, height), HdrPlanes::CreateFloatPlane(width, height),
                  HdrPlanes::CreateFloatPlane(width, height)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgb v = value(x, y);
            HdrPlanes::FloatRow(*planes.red, y)[x] = v.r;
            HdrPlanes::FloatRow(*planes.green, y)[x] = v.g;
            HdrPlanes::FloatRow(*planes.blue, y)[x] = v.b;
        }
    return planes;
}

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

// Runs the call with files limited to the size (writes past it fail, without the signal).
void WithFileSizeLimit(std::uint64_t bytes, const std::function<void()>& call);

} // namespace HdrFileTests
