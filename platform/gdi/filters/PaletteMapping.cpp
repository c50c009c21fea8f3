/*
 * Assigns palette indices to RGBA pixels, optionally spreading each pixel's colour error to its
 * neighbours. MapPixels walks the rows and asks a callback for each index; CNearestEntry is one
 * such callback, a search that remembers its answers by colour cell.
 */
#include "platform/gdi/filters/PaletteMapping.h"

#include <algorithm>
#include <array>
#include <climits>

namespace OndixIMG::Palette {

namespace {
constexpr int kCellBits = 6; // bits of each sample that pick a cell
constexpr int kCellShift = 8 - kCellBits;
} // namespace

// 64 * 64 * 64 cells, with -1 for those not yet searched. The palette is held by reference: it
// must outlive this object and stay unchanged, or remembered answers go stale.
CNearestEntry::CNearestEntry(const std::vector<Colour>& palette)
    : m_palette(palette), m_cells(std::size_t(1) << (3 * kCellBits), -1)
{
}

int CNearestEntry::operator()(int red, int green, int blue)
{
    const int r = std::clamp(red, 0, 255) >> kCellShift;
    const int g = std::clamp(green, 0, 255) >> kCellShift;
    const int b = std::clamp(blue, 0, 255) >> kCellShift;
    std::int16_t& cell = m_cells[std::size_t((r << (2 * kCellBits)) | (g << kCellBits) | b)];
    if (cell >= 0) return cell;
    const int half = 1 << (kCellShift - 1);
    // Sample 100 falls in cell 25, whose centre is 25 * 4 + 2 = 102.
    const int cr = (r << kCellShift) + half, cg = (g << kCellShift) + half, cb = (b << kCellShift) + half;
    int best = 0, bestDistance = INT_MAX;
    for (std::size_t i = 0; i < m_palette.size(); ++i) {
        const int dr = m_palette[i].red - cr, dg = m_palette[i].green - cg, db = m_palette[i].blue - cb;
        const int distance = dr * dr + dg * dg + db * db;
        // The strict comparison gives ties to the lower index.
        if (distance < bestDistance) bestDistance = distance, best = int(i);
    }
    cell = std::int16_t(best);
    return best;
}

void MapPixels(const std::vector<BYTE>& rgba, const std::vector<bool>& clear, int width, int height,
               const std::vector<Colour>& palette, const NearestEntry& nearest, bool diffuse, std::vector<BYTE>& indices)
{
    // Errors carried into this row and the next, in sixteenths, with a pixel of margin each side.
    using Errors = std::vector<std::array<int, 3>>;
    Errors here(std::size_t(width) + 2, {0, 0, 0}), below(std::size_t(width) + 2, {0, 0, 0});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = std::size_t(y) * width + x;
            // Clear pixels keep their index and pass no error on; what had been carried to them is
            // dropped.
            if (clear[at]) continue;
            const BYTE* p = &rgba[at * 4];
            std::array<int, 3> wanted = {p[0], p[1], p[2]};
            if (diffuse)
                for (int c = 0; c < 3; ++c) wanted[c] = std::clamp(wanted[c] + here[std::size_t(x) + 1][c] / 16, 0, 255);
            const int index = nearest(wanted[0], wanted[1], wanted[2]);
            indices[at] = BYTE(index);
            if (!diffuse) continue;
            const Colour& got = palette[std::size_t(index)];
            // Measured from the clamped value, so error cannot build up beyond the sample range.
            // An error of 16 adds 112 sixteenths, that is 7, to the right neighbour.
            const std::array<int, 3> error = {wanted[0] - got.red, wanted[1] - got.green, wanted[2] - got.blue};
            for (int c = 0; c < 3; ++c) {
                here[std::size_t(x) + 2][c] += error[c] * 7;
                below[std::size_t(x)][c] += error[c] * 3;
                below[std::size_t(x) + 1][c] += error[c] * 5;
                below[std::size_t(x) + 2][c] += error[c];
            }
        }
        // The next row's errors become current, and the old buffer is zeroed for the row after it.
        here.swap(below);
        std::fill(below.begin(), below.end(), std::array<int, 3>{0, 0, 0});
    }
}

} // namespace OndixIMG::Palette
