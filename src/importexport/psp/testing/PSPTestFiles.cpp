/*
 * Serialises a File description into the byte layout CPSPFilter parses. Write emits header and
 * blocks in order, calling LayerBlock per layer, which in turn asks Stored for each channel's data
 * in the file's compression. Everything passes through Out, and nested content is built in its own
 * Out first because a block header states the length before the data. Apart from the lengths and
 * counts worked out here, values go out as given, so a description can also produce a file the
 * reader refuses.
 */
#include "src/importexport/psp/testing/PSPTestFiles.h"

#include "platform/common/OCCompressorZLib.h"

#include <algorithm>
#include <cstring>

namespace PSPTest {
namespace {
// Appends little-endian values. Wider arguments lose their high bits, so U8(300) writes 44.
struct Out {
    std::vector<BYTE> bytes;
    void U8(int v) { bytes.push_back(BYTE(v)); }
    void U16(int v)
    {
        U8(v & 0xFF);
        U8((v >> 8) & 0xFF);
    }
    void U32(std::uint32_t v)
    {
        U16(int(v & 0xFFFF));
        U16(int(v >> 16));
    }
    void Add(const std::vector<BYTE>& more) { bytes.insert(bytes.end(), more.begin(), more.end()); }
    void RectOf(const Rect& r)
    {
        // Negative coordinates go out as two's complement, which the reader takes back as signed
        // 32-bit values.
        for (const int v : {r.left, r.top, r.right, r.bottom}) U32(std::uint32_t(v));
    }
    // A block: its header, then the content.
    void Block(int id, const std::vector<BYTE>& content)
    {
        // The header is 10 bytes (signature 4, id 2, length 4), and the length counts the content
        // alone.
        Add({'~', 'B', 'K', 0});
        U16(id);
        U32(std::uint32_t(content.size()));
        Add(content);
    }
};

// Literal stretches and runs of three or more, each at most 127 samples.
std::vector<BYTE> EncodeRLE(const std::vector<BYTE>& samples)
{
    // Example: 1 2 5 5 5 becomes 2 1 2 (two literals), then 131 5 (a run of three). Empty input
    // gives empty output.
    std::vector<BYTE> out;
    std::size_t i = 0;
    while (i < samples.size()) {
        std::size_t run = 1;
        while (i + run < samples.size() && run < 127 && samples[i + run] == samples[i]) ++run;
        if (run >= 3) {
            // The cap of 127 keeps this count at 255 or less, so it fits a byte.
            out.push_back(BYTE(128 + run));
            out.push_back(samples[i]);
            i += run;
            continue;
        }
        // The sample at i starts no run of three, so it is literal already. The stretch ends just
        // before three equal samples, and the + 2 test keeps the lookahead inside the vector.
        std::size_t literal = 1;
        while (i + literal < samples.size() && literal < 127 &&
               !(i + literal + 2 < samples.size() && samples[i + literal] == samples[i + literal + 1] &&
                 samples[i + literal] == samples[i + literal + 2]))
            ++literal;
        out.push_back(BYTE(literal));
        out.insert(out.end(), samples.begin() + std::ptrdiff_t(i), samples.begin() + std::ptrdiff_t(i + literal));
        i += literal;
    }
    return out;
}

std::vector<BYTE> Stored(const Channel& channel, int compression)
{
    // An override goes out untouched, even when empty, and is not compressed.
    if (channel.stored) return *channel.stored;
    if (compression == kRLE) return EncodeRLE(channel.samples);
    if (compression == kZLib) {
        std::vector<BYTE> packed;
        OCCompressorZLib(9).Compress(channel.samples.data(), channel.samples.size(), packed);
        return packed;
    }
    return channel.samples;
}

std::vector<BYTE> LayerBlock(const Layer& layer, int compression)
{
    Out info;
    // Placeholder for the chunk's size, filled in below once the variable-length name and ranges
    // are written.
    info.U32(0);
    info.U16(int(layer.name.size()));
    info.Add(std::vector<BYTE>(layer.name.begin(), layer.name.end()));
    info.U8(layer.type);
    info.RectOf(layer.image);
    info.RectOf(layer.saved);
    info.U8(layer.opacity);
    info.U8(layer.blend);
    info.U8(layer.flags);
    info.U8(0); // transparency protected
    info.U8(0); // link group
    info.RectOf(layer.mask);
    info.RectOf(layer.savedMask);
    info.U8(1); // mask linked
    info.U8(0); // mask disabled
    info.U8(0); // invert mask on blend
    // The count is 8 however many ranges are given. The reader then takes eight from this chunk,
    // so a shorter list makes it refuse the layer.
    info.U16(layer.blendRanges.empty() ? 0 : 8);
    for (const auto& range : layer.blendRanges) info.Add({range.begin(), range.end()});
    // The size includes its own four bytes, as the reader measures the chunk from the size field's
    // start.
    const std::uint32_t infoSize = std::uint32_t(info.bytes.size());
    std::memcpy(info.bytes.data(), &infoSize, 4);

    Out block;
    block.Add(info.bytes);
    // This sub-block sits between the information and the channel counts. A raster layer needs
    // type 0, since its counts are read directly after the information.
    if (layer.adjustmentType != 0) {
        Out extension;
        // 6 is this size field (4) plus the type (2).
        extension.U32(6 + std::uint32_t(layer.adjustmentData.size()));
        extension.U16(layer.adjustmentType);
        extension.Add(layer.adjustmentData);
        block.Block(10, extension.bytes);
    }
    block.U32(8);
    block.U16(layer.bitmapCount);
    block.U16(int(layer.channels.size()));
    for (const Channel& channel : layer.channels) {
        const std::vector<BYTE> stored = Stored(channel, compression);
        Out content;
        // 16 covers three 32-bit fields and two 16-bit ones; the data follows the chunk.
        content.U32(16);
        content.U32(std::uint32_t(stored.size()));
        // Still the sample count when an override is stored. The reader works out its own length
        // from the rectangles.
        content.U32(std::uint32_t(channel.samples.size()));
        content.U16(channel.bitmapType);
        content.U16(channel.channelType);
        content.Add(stored);
        block.Block(5, content.bytes);
    }
    return block.bytes;
}
} // namespace

void Put32(std::vector<BYTE>& bytes, std::size_t at, std::uint32_t value)
{
    // The vector is never grown: at() throws for a byte past the end.
    for (int i = 0; i < 4; ++i) bytes.at(at + std::size_t(i)) = BYTE(value >> (8 * i));
}

void PutDouble(std::vector<BYTE>& bytes, std::size_t at, double value)
{
    // Bounds check for the unchecked memcpy: it throws before anything is written if the eighth
    // byte is outside.
    bytes.at(at + 7);
    std::memcpy(bytes.data() + at, &value, 8);
}

std::vector<BYTE> AdjustmentData(std::size_t size, const std::vector<std::pair<std::size_t, std::int32_t>>& fields)
{
    std::vector<BYTE> data(size);
    for (const auto& [at, value] : fields) Put32(data, at, std::uint32_t(value));
    return data;
}

std::vector<Channel> SolidRGB(int pixels, BYTE red, BYTE green, BYTE blue)
{
    // Red comes first; SampleFile relies on that when it replaces channels[0].
    const std::size_t n = std::size_t(pixels);
    return {{0, 1, std::vector<BYTE>(n, red)}, {0, 2, std::vector<BYTE>(n, green)}, {0, 3, std::vector<BYTE>(n, blue)}};
}

File SampleFile(int compression)
{
    File file;
    file.width = 6;
    file.height = 5;
    file.compression = compression;
    Layer raster;
    // The reader shifts the saved rectangle by the image's corner, giving (1,1)-(5,4) inside the 6
    // x 5 canvas. That is 4 x 3, hence 12 samples per channel.
    raster.image = {1, 1, 5, 4};
    raster.saved = {0, 0, 4, 3};
    // Visible (1) plus mask (2). Without the mask bit the reader makes no mask and drops the mask
    // channel.
    raster.flags = 3;
    raster.mask = {1, 1, 5, 4};
    raster.savedMask = {0, 0, 4, 3};
    raster.bitmapCount = 3;
    raster.channels = SolidRGB(12, 200, 100, 50);
    raster.channels[0].samples = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    raster.channels.push_back({1, 0, std::vector<BYTE>(12, 0x80)});
    // One value per mask row; RLE packs it to 132 0 132 255 132 9.
    raster.channels.push_back({2, 0, {0, 0, 0, 0, 255, 255, 255, 255, 9, 9, 9, 9}});
    Layer levels;
    levels.name = "Levels";
    levels.type = 4;
    levels.bitmapCount = 0;
    levels.adjustmentType = 1;
    levels.adjustmentData.resize(100);
    for (std::size_t c = 0; c < 4; ++c) {
        PutDouble(levels.adjustmentData, 4 + 8 * c, 1.2);
        Put32(levels.adjustmentData, 36 + 4 * c, 240);
        Put32(levels.adjustmentData, 68 + 4 * c, 255);
    }
    file.layers = {raster, levels};
    file.tube = Tube{20, 2, 1, 0};
    return file;
}

std::vector<BYTE> Write(const File& file)
{
    Out out;
    std::vector<BYTE> signature(32, 0);
    std::copy_n(file.signature.begin(), std::min<std::size_t>(32, file.signature.size()), signature.begin());
    out.Add(signature);
    out.U16(file.major);
    out.U16(0);

    Out attributes;
    // 46 is the sum of the fields from this one through the contents flags.
    attributes.U32(46);
    attributes.U32(std::uint32_t(file.width));
    attributes.U32(std::uint32_t(file.height));
    std::vector<BYTE> resolution(8);
    PutDouble(resolution, 0, file.resolution);
    attributes.Add(resolution);
    attributes.U8(file.unit);
    attributes.U16(file.compression);
    attributes.U16(file.depth);
    attributes.U16(1);        // planes
    attributes.U32(1u << 24); // colours
    attributes.U8(0);         // greyscale
    attributes.U32(std::uint32_t(file.width * file.height * 3));
    attributes.U32(0); // active layer
    // The reader takes exactly this many layer blocks from the bank.
    attributes.U16(int(file.layers.size()));
    attributes.U32(std::uint32_t(file.contents));
    // Must precede the bank, which the reader refuses until attributes are read.
    out.Block(0, attributes.bytes);
    for (const auto& [id, content] : file.otherBlocks) out.Block(id, content);

    Out bank;
    for (const Layer& layer : file.layers) bank.Block(4, LayerBlock(layer, file.compression));
    out.Block(3, bank.bytes);
    if (file.tube) {
        Out tube;
        // 30 counts this field, the 8 filler bytes and the settings; the reader ignores a shorter
        // tube block.
        tube.U32(30);
        tube.U16(1);
        tube.U32(file.tube->step);
        tube.U32(file.tube->cellsAcross);
        tube.U32(file.tube->cellsDown);
        tube.Add(std::vector<BYTE>(8, 0));
        tube.U32(file.tube->selectionMode);
        out.Block(11, tube.bytes);
    }
    return out.bytes;
}

} // namespace PSPTest
