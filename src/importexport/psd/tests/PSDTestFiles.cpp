/*
 * Builds small PSD files in memory and takes PSD bytes apart again, so that tests can check single
 * fields. For a build, record descriptions go through LayerSection, which asks ChannelData for the
 * samples of each channel, and the finished section goes into Make, which puts the header,
 * resources and merged planes around it. Parse walks the same layout in file order and hands each
 * layer record to ParseRecord; it keeps fields, resources and additional blocks but only the
 * lengths of the channel data. The functions share no state, only the layout, so a change to a
 * field on the building side needs the same change on the parsing side.
 */
#include "PSDTestFiles.h"

#include "platform/gdi/filters/PackBits.h"
#include "platform/kernel/Gradient.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/LevelsParams.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace PSDTest {

// Joins size bytes into one number, high byte first: the bytes 01 02 with size 2 give 0x0102,
// which is 258. A size above 4 would shift the first bytes out of the result, and reading past the
// end throws, since at() checks the index.
std::uint32_t BE(const std::vector<BYTE>& bytes, size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) value = value << 8 | bytes.at(at + size_t(i));
    return value;
}

// Gives four bytes per value, high byte first, which suits mask rectangles and block data: {0, 0,
// 4, 6} makes the 16 bytes that LayerSection reads as a mask 6 wide and 4 high.
std::vector<BYTE> Bytes32(std::initializer_list<std::uint32_t> values)
{
    CPSDOutput out;
    for (const std::uint32_t value : values) out.Write32(value);
    return out.Bytes();
}

namespace {
// Turns a key read as a number back into its four characters, high byte first: 0x6E6F726D becomes
// "norm".
std::string KeyText(std::uint32_t key)
{
    return {char(key >> 24), char(key >> 16), char(key >> 8), char(key)};
}

// Reads one record and leaves the input at the next one, so Parse can call it in a row. It returns
// false as soon as a field runs past the end; what was read until then stays in r.
bool ParseRecord(CPSDInput& in, Record& r)
{
    std::uint32_t v[4];
    for (std::uint32_t& value : v)
        if (!in.Read32(value)) return false;
    // The file's order is top, left, bottom, right, and the cast to int brings back negative
    // coordinates of layers that start outside the canvas.
    r.top = int(v[0]), r.left = int(v[1]), r.bottom = int(v[2]), r.right = int(v[3]);
    std::uint16_t count = 0;
    if (!in.Read16(count)) return false;
    // The list is as long as the count before it, and its ids are signed because the transparency
    // channel is -1 and the layer mask -2. The samples themselves come after the last record, so
    // only their length can be noted here.
    for (int i = 0; i < count; ++i) {
        int id = 0;
        std::uint32_t length = 0;
        if (!in.ReadSigned16(id) || !in.Read32(length)) return false;
        r.channels.emplace_back(id, length);
    }
    std::uint32_t signature = 0, key = 0, extraLength = 0;
    BYTE opacity = 0, clipping = 0, flags = 0, filler = 0;
    CPSDInput extra(nullptr, 0), mask(nullptr, 0);
    // Sub cuts the record's variable part out as an input of its own, so nothing read from it can
    // run into the next record.
    if (!in.Read32(signature) || !in.Read32(key) || !in.Read8(opacity) || !in.Read8(clipping) || !in.Read8(flags) ||
        !in.Read8(filler) || !in.Read32(extraLength) || !in.Sub(extraLength, extra))
        return false;
    r.blendKey = KeyText(key);
    r.opacity = opacity;
    r.flags = flags;
    // The variable part holds the mask data, the blending ranges and the name, in this order and
    // each with its own length. The ranges are stepped over, and the name is padded to a multiple
    // of four bytes, its length byte included.
    std::uint32_t rangesLength = 0;
    if (!extra.Read32(r.maskSize) || !extra.Sub(r.maskSize, mask) || !extra.Read32(rangesLength) ||
        !extra.Skip(rangesLength) || !extra.ReadName(r.name, 4))
        return false;
    r.mask.assign(mask.Here(), mask.Here() + mask.Size());
    // Additional blocks fill whatever is left after the name, with no count to go by. Each is
    // expected right where the previous one ended, and a key that occurs twice keeps the later
    // data.
    while (extra.Remaining() > 0) {
        std::uint32_t blockKey = 0, length = 0;
        CPSDInput block(nullptr, 0);
        if (!extra.Read32(signature) || !extra.Read32(blockKey) || !extra.Read32(length) || !extra.Sub(length, block))
            return false;
        r.blocks[KeyText(blockKey)].assign(block.Here(), block.Here() + block.Size());
    }
    return true;
}
} // namespace

// Carries one ok flag through all sections: after the first failed read the later steps are
// skipped, and the caller gets a test failure together with whatever was filled in so far.
File Parse(const std::vector<BYTE>& bytes)
{
    File f;
    CPSDInput in(bytes.data(), bytes.size());
    std::uint32_t signature = 0, height = 0, width = 0, colourData = 0, resourceLength = 0;
    std::uint16_t version = 0, channels = 0, depth = 0, mode = 0;
    CPSDInput resources(nullptr, 0);
    // The order of the operands is the order of the fields in the file, and && stops at the first
    // that fails. The six skipped bytes are the header's reserved ones.
    bool ok = in.Read32(signature) && in.Read16(version) && in.Skip(6) && in.Read16(channels) && in.Read32(height) &&
              in.Read32(width) && in.Read16(depth) && in.Read16(mode) && in.Read32(colourData) && in.Skip(colourData) &&
              in.Read32(resourceLength) && in.Sub(resourceLength, resources);
    f.channels = channels, f.height = int(height), f.width = int(width);
    while (ok && resources.Remaining() > 0) {
        std::uint16_t id = 0;
        std::string name;
        std::uint32_t size = 0;
        CPSDInput data(nullptr, 0);
        ok = resources.Read32(signature) && resources.Read16(id) && resources.ReadName(name, 2) && resources.Read32(size) &&
             resources.Sub(size, data);
        if (ok) f.resources[id].assign(data.Here(), data.Here() + data.Size());
    }
    // The section gets its own input, so the main one already stands at the merged data, however
    // little of the section is read below.
    CPSDInput section(nullptr, 0);
    ok = ok && in.Read32(f.layerSectionLength) && in.Sub(f.layerSectionLength, section);
    if (ok && f.layerSectionLength > 0) {
        std::uint32_t infoLength = 0;
        int count = 0;
        // PSD allows a negative layer count, which marks the first alpha channel of the merged
        // data as its transparency; the number of records is the absolute value, so -3 still means
        // three.
        ok = section.Read32(infoLength) && section.ReadSigned16(count);
        for (int i = 0; ok && i < std::abs(count); ++i) ok = ParseRecord(section, f.records.emplace_back());
    }
    std::uint16_t compression = 0;
    // A file that ends before the merged data is not a failure here; mergedCompression then stays
    // at -1.
    if (ok && in.Read16(compression)) f.mergedCompression = compression;
    if (!ok) ADD_FAILURE() << "the file does not parse";
    return f;
}

// All rows are equal, so one row is built and then repeated in the form the compression asks for.
// A width of zero or less gives an empty row, and the result may then be little more than the
// compression word.
std::vector<BYTE> ChannelData(int width, int rows, int value, Storage storage)
{
    const int bytesPerSample = storage.depth / 8;
    std::vector<BYTE> row;
    for (int x = 0; x < std::max(width, 0); ++x) {
        // Predicted rows hold each sample's difference from the one to its left.
        const int sample = (storage.compression == 3 && x > 0 ? 0 : value) * (bytesPerSample == 2 ? 257 : 1);
        // The high byte goes first. At 16 bits the value 20 becomes 20 * 257 = 5140, or 0x1414, so
        // both bytes are 0x14 and the sample matches its 8-bit counterpart.
        for (int b = bytesPerSample - 1; b >= 0; --b) row.push_back(BYTE(sample >> (8 * b)));
    }
    CPSDOutput out;
    out.Write16(storage.compression);
    if (storage.compression >= 2) {
        std::vector<BYTE> plane;
        for (int y = 0; y < rows; ++y) plane.insert(plane.end(), row.begin(), row.end());
        // compressBound gives the largest size the stream can take; compress then sets length to
        // the size really used, and only that many bytes are written.
        uLongf length = compressBound(uLong(plane.size()));
        std::vector<BYTE> stream(length);
        compress(stream.data(), &length, plane.data(), uLong(plane.size()));
        out.WriteBytes(stream.data(), length);
    } else if (storage.compression == 1) {
        std::vector<BYTE> code;
        const size_t rowLength = row.empty() ? 0 : OndixIMG::PackBitsEncodeRow(row.data(), row.size(), code);
        // The counts of all rows come before the first row's code. With 3 rows of n code bytes
        // each, the channel takes 2 + 3 * 2 + 3 * n bytes. An empty row writes neither counts nor
        // code.
        for (int y = 0; y < rows && !row.empty(); ++y) out.Write16(int(rowLength));
        for (int y = 0; y < rows && !row.empty(); ++y) out.WriteBytes(code.data(), code.size());
    } else {
        for (int y = 0; y < rows; ++y) out.WriteBytes(row.data(), row.size());
    }
    return out.Bytes();
}

// Writes the parts in the fixed order of the format: header, colour mode data, resources, layer
// section, merged data. The layer section must be finished bytes, such as LayerSection returns,
// because its length goes in front of it.
std::vector<BYTE> Make(int width, int height, const std::vector<std::pair<int, std::vector<BYTE>>>& resources,
                       const std::vector<BYTE>& layerSection, int channels, Storage storage, int mode)
{
    CPSDOutput out;
    out.WriteKey("8BPS");
    out.Write16(1);
    out.WriteZeros(6);
    out.Write16(channels);
    out.Write32(std::uint32_t(height));
    out.Write32(std::uint32_t(width));
    out.Write16(storage.depth);
    out.Write16(mode);
    out.Write32(0);
    // The length is not known yet, so its place is remembered and filled with zeros until the
    // resources are written.
    const size_t resourceLength = out.Position();
    out.Write32(0);
    for (const auto& [id, data] : resources) {
        out.WriteKey("8BIM");
        out.Write16(id);
        // Two zero bytes are an empty name: its length of 0 and the byte that makes the field
        // even.
        out.WriteZeros(2);
        out.Write32(std::uint32_t(data.size()));
        out.WriteBytes(data.data(), data.size());
        // The padding byte is not part of the size just written, but it does count in the length
        // of the whole resource section.
        if (data.size() % 2) out.Write8(0);
    }
    // The 4 takes the length field itself out of the sum. One resource of 3 data bytes gives 4 + 2
    // + 2 + 4 + 3 + 1 = 16.
    out.Patch32(resourceLength, std::uint32_t(out.Position() - resourceLength - 4));
    out.Write32(std::uint32_t(layerSection.size()));
    out.WriteBytes(layerSection.data(), layerSection.size());
    // Merged data: one compression word for every plane; ZIP makes one stream of them all,
    // PackBits puts every row's count before the rows.
    std::vector<std::vector<BYTE>> planes;
    for (int c = 0; c < channels; ++c) {
        // ZIP data is made from raw planes, since the merged image is compressed as a whole
        // further down. The first two bytes are dropped because each plane comes with its own
        // compression word and the merged data has just one.
        std::vector<BYTE> plane = ChannelData(width, height, 20 * c, {storage.depth, storage.compression == 1 ? 1 : 0});
        planes.emplace_back(plane.begin() + 2, plane.end());
    }
    out.Write16(storage.compression);
    if (storage.compression == 1) {
        // Each PackBits plane starts with height counts of two bytes. They are gathered first and
        // the rows follow, so 4 channels of 10 rows begin with 80 bytes of counts.
        for (const std::vector<BYTE>& plane : planes)
            for (int y = 0; y < height; ++y) out.Write16(int(BE(plane, size_t(y) * 2, 2)));
        for (const std::vector<BYTE>& plane : planes)
            out.WriteBytes(plane.data() + size_t(height) * 2, plane.size() - size_t(height) * 2);
    } else {
        std::vector<BYTE> all;
        for (const std::vector<BYTE>& plane : planes) all.insert(all.end(), plane.begin(), plane.end());
        if (storage.compression >= 2) {
            // At 8 bits a row of 20 20 20 20 becomes 20 0 0 0. At 16 bits the first two bytes of
            // the row stay, as the difference is taken between whole samples.
            if (storage.compression == 3) // every row of a plane of equal samples predicts as its first and zeros
                for (size_t at = 0; at < all.size(); at += size_t(width) * size_t(storage.depth / 8))
                    std::fill(all.begin() + std::ptrdiff_t(at + size_t(storage.depth / 8)),
                              all.begin() + std::ptrdiff_t(at + size_t(width) * size_t(storage.depth / 8)), 0);
            uLongf length = compressBound(uLong(all.size()));
            std::vector<BYTE> stream(length);
            compress(stream.data(), &length, all.data(), uLong(all.size()));
            all.assign(stream.begin(), stream.begin() + std::ptrdiff_t(length));
        }
        out.WriteBytes(all.data(), all.size());
    }
    return out.Bytes();
}

// Values are put at different indices of the arrays, so a mix-up of channels, tones or rows on the
// way through a file changes the result.
std::vector<std::unique_ptr<CFilterParams>> EveryAdjustmentKind()
{
    auto levels = std::make_unique<CLevelsParams>(FilterType::Levels);
    levels->SetInput1(1, 10);
    levels->SetInput2(1, 240);
    levels->m_outputBlack[2] = 5;
    levels->m_outputWhite[3] = 250;
    levels->m_gamma[0] = 1.5;
    auto curves = std::make_unique<CCurvesParams>();
    // The knot lies in the range 0 to 1: 102 / 255 is 0.4 and 153 / 255 is 0.6, both whole steps
    // at 8 bits.
    curves->m_curves[1].AddKnot(102 / 255.0, 153 / 255.0);
    auto brightness = std::make_unique<CBrightnessContrastParams>();
    brightness->m_brightness = -50;
    brightness->m_contrast = 20;
    auto balance = std::make_unique<CColourBalanceParams>();
    // The second index is the tone, counted from the shadows, so this sets a highlight value and
    // the next line a shadow one.
    balance->m_values[0][2] = 30;
    balance->m_values[2][0] = -40;
    balance->m_preserveLuminosity = false;
    auto hsl = std::make_unique<CHSLParams>();
    hsl->m_hue[0] = -30;
    hsl->m_saturation[3] = 25;
    auto colourize = std::make_unique<ColourizeParams>();
    colourize->m_hue = 200;
    colourize->m_saturation = 40;
    colourize->m_lightness = -10;
    auto selective = std::make_unique<CSelectiveColourParams>();
    selective->m_values[4][1] = -60;
    selective->m_relative = false;
    auto mixer = std::make_unique<CChannelMixerParams>();
    mixer->m_values[0] = {80, 20, 0, 5, 0};
    mixer->m_values[2] = {0, 10, 90, 0, 0};
    auto threshold = std::make_unique<CThresholdParams>();
    threshold->m_level = 128;
    auto posterize = std::make_unique<CPosterizeParams>();
    posterize->m_levels = 6;
    auto gradientMap = std::make_unique<CGradientMapParams>();
    gradientMap->m_reverse = true;
    Kernel::CGradientSolid gradient(0xFF0000FF, 0xFFFF0000);
    gradientMap->SetGradient(&gradient);

    std::vector<std::unique_ptr<CFilterParams>> kinds;
    // The elements of an initializer list are const, so unique_ptrs could not be moved out of it.
    // The pointers are released into the list and each gets an owner again in kinds.
    for (auto* params : std::initializer_list<CFilterParams*>{
             levels.release(), curves.release(), brightness.release(), balance.release(), hsl.release(),
             colourize.release(), selective.release(), mixer.release(), new CInvertParams, threshold.release(),
             posterize.release(), gradientMap.release()})
        kinds.emplace_back(params);
    return kinds;
}

// Returns the layer info with its own length in front; Make adds the length of the section around
// it.
std::vector<BYTE> LayerSection(const std::vector<RecordSpec>& records)
{
    // Records and channel data grow side by side in two buffers, because each record needs the
    // lengths of its channels while the data itself may start only after the last record.
    CPSDOutput info, data;
    info.Write16(int(records.size()));
    for (const RecordSpec& r : records) {
        for (const int value : {r.top, r.left, r.bottom, r.right}) info.Write32(std::uint32_t(value));
        info.Write16(int(r.channelIds.size()));
        for (const int id : r.channelIds) {
            // Mask channels take the mask's rectangle; each channel's rows hold id + 10.
            int width = r.right - r.left, height = r.bottom - r.top;
            // Mask data starts with top, left, bottom and right at offsets 0, 4, 8 and 12. Mask
            // data shorter than 16 bytes has no full rectangle, and the channel then takes the
            // layer's size.
            if (id == -2 && r.mask.size() >= 16) {
                width = int(BE(r.mask, 12, 4)) - int(BE(r.mask, 4, 4));
                height = int(BE(r.mask, 8, 4)) - int(BE(r.mask, 0, 4));
            }
            info.Write16(id);
            const std::vector<BYTE> channel = ChannelData(width, height, id + 10, r.storage);
            data.WriteBytes(channel.data(), channel.size());
            // The length includes the two bytes of the compression word.
            info.Write32(std::uint32_t(channel.size()));
        }
        info.WriteKey("8BIM");
        for (const char c : r.blendKey) info.Write8(c);
        info.Write8(r.opacity);
        info.Write8(0);
        info.Write8(r.flags);
        info.Write8(0);
        // Built apart from the record, since its length has to be written before its content.
        CPSDOutput extra;
        extra.Write32(std::uint32_t(r.mask.size()));
        extra.WriteBytes(r.mask.data(), r.mask.size());
        extra.Write32(0);
        extra.WriteName(r.name, 4);
        for (const auto& [key, block] : r.blocks) {
            extra.WriteKey("8BIM");
            for (const char c : key) extra.Write8(c);
            extra.Write32(std::uint32_t(block.size()));
            extra.WriteBytes(block.data(), block.size());
        }
        info.Write32(std::uint32_t(extra.Position()));
        info.WriteBytes(extra.Bytes().data(), extra.Position());
    }
    info.WriteBytes(data.Bytes().data(), data.Position());
    // The layer info is brought to an even size before its length is taken, so the padding byte is
    // counted in it.
    if (info.Position() % 2) info.Write8(0);
    CPSDOutput section;
    section.Write32(std::uint32_t(info.Position()));
    section.WriteBytes(info.Bytes().data(), info.Position());
    return section.Bytes();
}

} // namespace PSDTest
