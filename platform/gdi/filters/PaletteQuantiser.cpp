#include "platform/gdi/filters/PaletteQuantiser.h"

#include "platform/gdi/filters/CodecPixels.h"

#include <algorithm>
#include <unordered_map>

#include <gif_lib.h>

namespace OndixIMG::Palette {

namespace {

bool ExactPalette(const std::vector<BYTE>& rgba, const std::vector<bool>& clear, int maxColours, CIndexedPicture& picture)
{
    std::unordered_map<DWORD, int> known;
    for (std::size_t i = 0; i < picture.indices.size(); ++i) {
        if (clear[i]) continue;
        const BYTE* p = &rgba[i * 4];
        const DWORD key = DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16);
        auto [it, added] = known.try_emplace(key, int(known.size()));
        if (added) {
            if (int(known.size()) > maxColours) return false;
            picture.colours.push_back(Colour{p[0], p[1], p[2]});
        }
        picture.indices[i] = BYTE(it->second);
    }
    return true;
}

// Median cut through giflib's quantiser.
bool QuantisedPalette(int width, int height, const std::vector<BYTE>& rgba, int maxColours, CIndexedPicture& picture)
{
    const std::size_t count = picture.indices.size();
    std::vector<GifByteType> red(count), green(count), blue(count);
    for (std::size_t i = 0; i < count; ++i) {
        red[i] = rgba[i * 4];
        green[i] = rgba[i * 4 + 1];
        blue[i] = rgba[i * 4 + 2];
    }
    int size = maxColours;
    std::vector<GifColorType> map(256, GifColorType{0, 0, 0});
    if (GifQuantizeBuffer(unsigned(width), unsigned(height), &size, red.data(), green.data(), blue.data(),
                          picture.indices.data(), map.data())
        == GIF_ERROR)
        return false;
    map.resize(std::size_t(std::clamp(size, 1, maxColours)));
    picture.colours.clear();
    for (const GifColorType& entry : map) picture.colours.push_back(Colour{entry.Red, entry.Green, entry.Blue});
    return true;
}

} // namespace

bool IndexPicture(const Kernel::CBaseBitmap& bitmap, const ImportLib::ExportOptions& options, CIndexedPicture& picture)
{
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    const std::size_t count = std::size_t(width) * height;
    std::vector<BYTE> rgba(count * 4);
    std::vector<bool> clear(count, false);
    bool anyClear = false;
    for (int y = 0; y < height; ++y) {
        BYTE* row = &rgba[std::size_t(y) * width * 4];
        ReadRowRGBA8(bitmap, y, row);
        for (int x = 0; options.transparent && x < width; ++x)
            if (row[x * 4 + 3] < 128) anyClear = clear[std::size_t(y) * width + x] = true;
        if (!options.transparent) FlattenOnColour(row, width, options.canvasColour);
    }
    const int maxColours = std::clamp(options.numColours, 2, 256) - (anyClear ? 1 : 0);
    picture = CIndexedPicture{};
    picture.indices.assign(count, 0);
    if (!ExactPalette(rgba, clear, maxColours, picture)) {
        picture.colours.clear();
        if (!QuantisedPalette(width, height, rgba, maxColours, picture)) return false;
    }
    if (anyClear) {
        picture.transparentIndex = int(picture.colours.size());
        picture.colours.push_back(Colour{});
        for (std::size_t i = 0; i < count; ++i)
            if (clear[i]) picture.indices[i] = BYTE(picture.transparentIndex);
    }
    return true;
}

} // namespace OndixIMG::Palette
