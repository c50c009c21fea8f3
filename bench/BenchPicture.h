#pragma once
// The 5000 x 5000 RGBA 8-bit picture the raster kernel benches work on. When the environment
// names a file in LUMVEX_BENCH_PICTURE, its bytes are the picture (raw, row after row, R G B A),
// so that a comparison script can give another tool the very same input; otherwise the
// picture is noise made here.
#include "platform/raster/RasterMemoryBitmap.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

namespace BenchPicture {

constexpr int kSide = 5000;

inline std::unique_ptr<CRasterMemoryBitmap> Load()
{
    auto picture = std::make_unique<CRasterMemoryBitmap>();
    if (!picture->Create(kSide, kSide, 32, Kernel::ColourOrder::RGB, 0)) throw std::runtime_error("out of memory");
    const size_t rowBytes = size_t(kSide) * 4;
    if (const char* path = std::getenv("LUMVEX_BENCH_PICTURE")) {
        std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "rb"), &std::fclose);
        if (!file) throw std::runtime_error(std::string("cannot open ") + path);
        for (int y = 0; y < kSide; ++y)
            if (std::fread(picture->GetRow(y), 1, rowBytes, file.get()) != rowBytes)
                throw std::runtime_error(std::string(path) + " holds fewer than 5000 x 5000 RGBA pixels");
        return picture;
    }
    std::mt19937 random(19);
    for (int y = 0; y < kSide; ++y) {
        BYTE* row = picture->GetRow(y);
        for (size_t i = 0; i < rowBytes; ++i) row[i] = BYTE(random());
    }
    return picture;
}

} // namespace BenchPicture
