#pragma once
// Writing PNG files interlaced with Adam7, through libpng, for the PNG encoder: the picture's
// rows are handed over in file order and libpng writes its seven passes.
#include "platform/win/WinTypes.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace OndixGDI::Png {

struct Adam7Picture {
    int width = 0;
    int height = 0;
    int depth = 8;      // bits per sample
    int colourType = 0; // as in the header chunk
    std::size_t rowBytes = 0;
    // Palette pictures: red, green and blue of each entry, and the alpha of the first entries.
    std::vector<BYTE> palette;
    std::vector<BYTE> alpha;
    // Fills row y (rowBytes bytes) in file order: red first, 16-bit samples big-endian.
    std::function<void(int y, BYTE* row)> readRow;
};

// Replaces out with the whole file at a zlib level from 0 to 9; false when libpng fails.
bool WriteAdam7(const Adam7Picture& picture, int level, std::vector<BYTE>& out);

} // namespace OndixGDI::Png
