/*
 * Turns a bitmap into palette indices and at most 256 colours. IndexPicture reads the rows as
 * RGBA, marks transparent pixels or flattens them, and lets one of three builders fill the palette
 * and the indices: optimised, web cube or greyscale. The builders append to an empty palette and
 * leave clear pixels out of account when they drop unused entries. The transparent entry is added
 * last, after the colours have their final numbers.
 */
#include "platform/gdi/filters/PaletteQuantiser.h"

#include "platform/gdi/filters/CodecPixels.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include <gif_lib.h>

namespace OndixIMG::Palette {

namespace {

// The pixels to index: 8-bit RGBA rows and which pixels are transparent.
struct CPixels {
    int width = 0;
    int height = 0;
    std::vector<BYTE> rgba;
    std::vector<bool> clear;
    // Makes IndexPicture hold back one palette place for the transparent entry.
    bool anyClear = false;
    std::size_t Count() const { return clear.size(); }
};

// Numbers the colours in order of first appearance and gives up at the first one beyond
// maxColours. The picture is then partly filled, and the caller has to clear its colours.
bool ExactPalette(const CPixels& pixels, int maxColours, CIndexedPicture& picture)
{
    std::unordered_map<DWORD, int> known;
    for (std::size_t i = 0; i < pixels.Count(); ++i) {
        if (pixels.clear[i]) continue;
        const BYTE* p = &pixels.rgba[i * 4];
        const DWORD key = DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16);
        // The size is taken before the insertion, so new colours get 0, 1, 2 and so on; a known
        // colour keeps its number.
        auto [it, added] = known.try_emplace(key, int(known.size()));
        if (added) {
            if (int(known.size()) > maxColours) return false;
            picture.colours.push_back(Colour{p[0], p[1], p[2]});
        }
        picture.indices[i] = BYTE(it->second);
    }
    return true;
}

// Median cut through giflib's quantiser, which also maps every pixel to its entry.
bool QuantisedPalette(const CPixels& pixels, int maxColours, CIndexedPicture& picture)
{
    const std::size_t count = pixels.Count();
    std::vector<GifByteType> red(count), green(count), blue(count);
    for (std::size_t i = 0; i < count; ++i) {
        red[i] = pixels.rgba[i * 4];
        green[i] = pixels.rgba[i * 4 + 1];
        blue[i] = pixels.rgba[i * 4 + 2];
    }
    // Goes in as the number of colours wanted and comes back as the number giflib made.
    int size = maxColours;
    std::vector<GifColorType> map(256, GifColorType{0, 0, 0});
    // Clear pixels are quantised along with the rest; IndexPicture overwrites their indices later.
    if (GifQuantizeBuffer(unsigned(pixels.width), unsigned(pixels.height), &size, red.data(), green.data(), blue.data(),
                          picture.indices.data(), map.data())
        == GIF_ERROR)
        return false;
    map.resize(std::size_t(std::clamp(size, 1, maxColours)));
    picture.colours.clear();
    for (const GifColorType& entry : map) picture.colours.push_back(Colour{entry.Red, entry.Green, entry.Blue});
    return true;
}

// Keeps only the entries some pixel uses, in their order.
void DropUnusedEntries(const CPixels& pixels, CIndexedPicture& picture)
{
    std::vector<int> renumbered(picture.colours.size(), -1);
    std::vector<Colour> kept;
    for (std::size_t i = 0; i < pixels.Count(); ++i) {
        if (pixels.clear[i]) continue;
        // Entries are renumbered by first use: indices 7, 2, 7 become 0, 1, 0.
        int& to = renumbered[picture.indices[i]];
        if (to < 0) {
            to = int(kept.size());
            kept.push_back(picture.colours[picture.indices[i]]);
        }
        picture.indices[i] = BYTE(to);
    }
    picture.colours = std::move(kept);
}

void MapToNearest(const CPixels& pixels, bool diffuse, CIndexedPicture& picture)
{
    CNearestEntry nearest(picture.colours);
    // The lambda refers to the search object, since std::function would otherwise copy its whole
    // table of cells.
    MapPixels(pixels.rgba, pixels.clear, pixels.width, pixels.height, picture.colours,
              [&nearest](int r, int g, int b) { return nearest(r, g, b); }, diffuse, picture.indices);
}

bool OptimisedPalette(const CPixels& pixels, int maxColours, bool diffuse, CIndexedPicture& picture)
{
    if (ExactPalette(pixels, maxColours, picture)) return true;
    // Removes what the failed exact attempt left behind; its indices are overwritten by the
    // quantiser.
    picture.colours.clear();
    if (!QuantisedPalette(pixels, maxColours, picture)) return false;
    // The quantiser's palette stays, but its indices are replaced by those of a diffused mapping
    // from the original pixels.
    if (diffuse) MapToNearest(pixels, true, picture);
    return true;
}

// The cube's entries, red slowest; a sample's level is the nearest multiple of 51.
constexpr int kWebLevels = 6;
constexpr int kWebStep = 255 / (kWebLevels - 1);

void WebPalette(const CPixels& pixels, int maxColours, bool diffuse, CIndexedPicture& picture)
{
    for (int r = 0; r < kWebLevels; ++r)
        for (int g = 0; g < kWebLevels; ++g)
            for (int b = 0; b < kWebLevels; ++b)
                picture.colours.push_back(Colour{BYTE(r * kWebStep), BYTE(g * kWebStep), BYTE(b * kWebStep)});
    // Half a step is added to round: 100 gives (100 + 25) / 51 = 2, the level of value 102.
    const auto level = [](int sample) { return (std::clamp(sample, 0, 255) + kWebStep / 2) / kWebStep; };
    // The formula must follow the order in which the cube was filled: levels 1, 2, 3 give (1 * 6 +
    // 2) * 6 + 3 = 51.
    MapPixels(pixels.rgba, pixels.clear, pixels.width, pixels.height, picture.colours,
              [&level](int r, int g, int b) { return (level(r) * kWebLevels + level(g)) * kWebLevels + level(b); }, diffuse,
              picture.indices);
    std::vector<std::size_t> uses(picture.colours.size(), 0);
    for (std::size_t i = 0; i < pixels.Count(); ++i)
        if (!pixels.clear[i]) ++uses[picture.indices[i]];
    if (std::count_if(uses.begin(), uses.end(), [](std::size_t n) { return n > 0; }) > maxColours) {
        // Too many cube colours for the palette: the most used ones stay and every pixel maps again.
        std::vector<int> order(picture.colours.size());
        std::iota(order.begin(), order.end(), 0);
        // Stable, so equally used colours stay in cube order and the choice is repeatable.
        std::stable_sort(order.begin(), order.end(), [&uses](int a, int b) { return uses[std::size_t(a)] > uses[std::size_t(b)]; });
        std::vector<Colour> kept;
        // More than maxColours entries are in use here, so the order has enough elements and each
        // one kept has at least one use.
        for (int i = 0; i < maxColours; ++i) kept.push_back(picture.colours[std::size_t(order[std::size_t(i)])]);
        picture.colours = std::move(kept);
        MapToNearest(pixels, diffuse, picture);
    }
    // Also needed after mapping again, since a kept colour may no longer be chosen by any pixel.
    DropUnusedEntries(pixels, picture);
}

// Greys of the pixels' luminance (Rec. 601 weights), maxColours levels from black to white.
void GreyscalePalette(CPixels& pixels, int maxColours, bool diffuse, CIndexedPicture& picture)
{
    for (std::size_t i = 0; i < pixels.Count(); ++i) {
        BYTE* p = &pixels.rgba[i * 4];
        // The weights sum to 1000 and the 500 rounds. The pixels themselves are overwritten, so
        // the mapping below can look at red alone and error diffusion works on greys.
        p[0] = p[1] = p[2] = BYTE((p[0] * 299 + p[1] * 587 + p[2] * 114 + 500) / 1000);
    }
    // One level is mid grey; more run from black to white.
    const int steps = maxColours - 1;
    for (int i = 0; i <= steps; ++i) {
        // Four colours give 3 steps and the greys 0, 85, 170 and 255.
        const BYTE grey = BYTE(steps == 0 ? 128 : (i * 255 + steps / 2) / steps);
        picture.colours.push_back(Colour{grey, grey, grey});
    }
    MapPixels(pixels.rgba, pixels.clear, pixels.width, pixels.height, picture.colours,
              [steps](int r, int, int) { return (std::clamp(r, 0, 255) * steps + 127) / 255; }, diffuse, picture.indices);
    DropUnusedEntries(pixels, picture);
}

} // namespace

bool IndexPicture(const Kernel::CBaseBitmap& bitmap, const ImportLib::ExportOptions& options, CIndexedPicture& picture)
{
    CPixels pixels;
    pixels.width = bitmap.Width();
    pixels.height = bitmap.Height();
    const std::size_t count = std::size_t(pixels.width) * pixels.height;
    pixels.rgba.resize(count * 4);
    pixels.clear.assign(count, false);
    for (int y = 0; y < pixels.height; ++y) {
        BYTE* row = &pixels.rgba[std::size_t(y) * pixels.width * 4];
        ReadRowRGBA8(bitmap, y, row);
        // Alpha below 128 makes a pixel fully transparent; from 128 up it counts as opaque, and
        // its colour is used unblended.
        for (int x = 0; options.transparent && x < pixels.width; ++x)
            if (row[x * 4 + 3] < 128) pixels.anyClear = pixels.clear[std::size_t(y) * pixels.width + x] = true;
        if (!options.transparent) FlattenOnColour(row, pixels.width, options.canvasColour);
    }
    // With 256 colours and some transparency, 255 go to the builders and the transparent entry
    // takes index 255, which still fits a byte. With 2 colours a single one remains.
    const int maxColours = std::clamp(options.numColours, 2, 256) - (pixels.anyClear ? 1 : 0);
    const bool diffuse = options.dither == ImportLib::kDitherErrorDiffusion;
    picture = CIndexedPicture{};
    picture.indices.assign(count, 0);
    switch (options.palette) {
    case ImportLib::kPaletteWeb: WebPalette(pixels, maxColours, diffuse, picture); break;
    case ImportLib::kPaletteGreyscale: GreyscalePalette(pixels, maxColours, diffuse, picture); break;
    default:
        if (!OptimisedPalette(pixels, maxColours, diffuse, picture)) return false;
    }
    if (pixels.anyClear) {
        picture.transparentIndex = int(picture.colours.size());
        picture.colours.push_back(Colour{});
        // Comes last because giflib's quantiser has written indices for the clear pixels too.
        for (std::size_t i = 0; i < count; ++i)
            if (pixels.clear[i]) picture.indices[i] = BYTE(picture.transparentIndex);
    }
    return true;
}

} // namespace OndixIMG::Palette
