/*
 * Reads and writes BMP images held in memory, with or without the 14-byte file header. Reading
 * starts in ParseHeader, which checks the sizes, masks, palette and offsets that the row decoders
 * later index by without checking again. ForEachRow then turns each stored row into RGBA,
 * expanding RLE data to one index per pixel first, and passes it to a callback that looks for
 * alpha or fills the target bitmap. Load walks RLE data once before it creates the target, so a
 * truncated picture leaves the target alone. Save builds the whole file in a buffer of its own
 * before appending it to the output.
 */
#include "platform/gdi/filters/LibBMP.h"

#include "platform/gdi/filters/CodecPixels.h"
#include "platform/kernel/AllocationCap.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace OndixIMG::LibBMP {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr double kMetresPerInch = 0.0254;

// Values as stored in the header's compression field; IsValidDepth rejects all others.
enum Compression : DWORD { kRGB = 0, kRLE8 = 1, kRLE4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

// Little-endian reads that never look past the end of the bytes.
class CBytes {
public:
    // Keeps only the pointer, so the caller's bytes must outlive this object and whatever reads
    // through it.
    CBytes(const BYTE* data, std::size_t size) : m_data(data), m_size(size) {}
    bool Has(std::uint64_t offset, std::uint64_t count) const
    {
        // Compares by subtraction because offset + count could wrap around for values taken from
        // the file; the first test keeps the subtraction from going below zero.
        return offset <= m_size && count <= m_size - offset;
    }
    // The accessors do not check the range themselves: callers first establish it with Has, as
    // ParseHeader does for the whole info header before reading its fields.
    WORD U16(std::size_t at) const { return WORD(m_data[at] | (m_data[at + 1] << 8)); }
    DWORD U32(std::size_t at) const { return DWORD(U16(at)) | (DWORD(U16(at + 2)) << 16); }
    std::int32_t I32(std::size_t at) const { return std::int32_t(U32(at)); }
    const BYTE* At(std::size_t at) const { return m_data + at; }

private:
    const BYTE* m_data;
    std::size_t m_size;
};

// One colour channel described by a bit mask of the pixel value.
struct CChannelMask {
    DWORD mask = 0;
    int shift = 0;
    std::uint64_t maximum = 0;

    // Derives the shift from the lowest set bit and the maximum from the number of set bits:
    // 0x7C00 gives shift 10 and maximum 31. The maximum is 64 bits wide so that a mask of all 32
    // bits can still be computed.
    explicit CChannelMask(DWORD m = 0) : mask(m)
    {
        if (!m) return;
        shift = std::countr_zero(m);
        maximum = (std::uint64_t(1) << std::popcount(m)) - 1;
    }
    // A mask whose bits are not one contiguous run cannot be scaled.
    bool IsValid() const { return !mask || ((mask >> shift) & ((mask >> shift) + 1)) == 0; }
    // Scales the channel to 0..255, rounding down: with a 5-bit mask, 31 becomes 255 and 16
    // becomes 16 * 255 / 31 = 131. A zero mask returns early, which also avoids dividing by a zero
    // maximum.
    BYTE Value(DWORD pixel, BYTE absent) const
    {
        if (!mask) return absent;
        return BYTE(((pixel & mask) >> shift) * 255 / maximum);
    }
};

struct CBmpHeader {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitCount = 0;
    DWORD compression = kRGB;
    std::array<CChannelMask, 4> masks; // red, green, blue, alpha
    std::vector<DWORD> palette;         // 0x00RRGGBB, always 2^bitCount entries for palette images
    // Counted from the start of the buffer, for packed DIBs as well as files.
    std::uint64_t pixelOffset = 0;
    double xResolution = 0.0;
    double yResolution = 0.0;

    bool IsPalette() const { return bitCount <= 8; }
    // Tests that red, green and blue agree in every entry. The order of the entries does not
    // matter, because Load stores the looked-up colour and not the index.
    bool IsGreyPalette() const
    {
        for (DWORD c : palette)
            if (((c >> 16) & 0xFF) != (c & 0xFF) || ((c >> 8) & 0xFF) != (c & 0xFF)) return false;
        // Images above 8 bits have an empty palette, which passes the loop without a test, so the
        // depth has to decide for them.
        return IsPalette();
    }
    // 32-bit pixels, or masks that name alpha, may carry alpha.
    bool MayHaveAlpha() const { return masks[3].mask != 0; }
    // Bytes per stored row, rounded up to a multiple of 4: three pixels of 24 bits take 72 bits,
    // or 9 bytes, and give a stride of 12.
    std::uint64_t Stride() const { return (std::uint64_t(width) * bitCount + 31) / 32 * 4; }
};

bool IsValidDepth(int bitCount, DWORD compression)
{
    switch (compression) {
    case kRGB: return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
    case kRLE8: return bitCount == 8;
    case kRLE4: return bitCount == 4;
    case kBitFields:
    case kAlphaBitFields: return bitCount == 16 || bitCount == 32;
    default: return false;
    }
}

// The 12-byte header has 16-bit dimensions and goes with 3-byte palette entries; the larger ones
// all begin with the same 40-byte layout, which lets ParseHeader read them in one branch.
bool IsKnownInfoSize(DWORD size)
{
    return size == 12 || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// Applies to 16 and 32 bits without explicit masks. Other depths keep zero masks, so MayHaveAlpha
// is false for them. The alpha mask for 32 bits is only provisional: UsesAlpha decides from the
// pixels whether it counts.
void SetDefaultMasks(CBmpHeader& h)
{
    if (h.bitCount == 16)
        h.masks = {CChannelMask(0x7C00), CChannelMask(0x03E0), CChannelMask(0x001F), CChannelMask(0)};
    else if (h.bitCount == 32)
        h.masks = {CChannelMask(0xFF0000), CChannelMask(0xFF00), CChannelMask(0xFF), CChannelMask(0xFF000000)};
}

// Fills h in the order the data depends on: info header, masks, palette, pixel offset. On false, h
// may be partly filled and must not be used.
bool ParseHeader(const CBytes& bytes, bool packedDIB, CBmpHeader& h)
{
    const std::size_t base = packedDIB ? 0 : kFileHeaderSize;
    if (!packedDIB && (!bytes.Has(0, kFileHeaderSize) || bytes.At(0)[0] != 'B' || bytes.At(0)[1] != 'M')) return false;
    if (!bytes.Has(base, 4)) return false;
    const DWORD infoSize = bytes.U32(base);
    if (!IsKnownInfoSize(infoSize) || !bytes.Has(base, infoSize)) return false;

    // Held in 64 bits so that negating the most negative 32-bit height does not overflow; they are
    // stored as int only after the size check.
    std::int64_t width = 0;
    std::int64_t height = 0;
    int planes = 0;
    DWORD paletteCount = 0;
    if (infoSize == 12) {
        width = bytes.U16(base + 4);
        height = bytes.U16(base + 6);
        planes = bytes.U16(base + 8);
        h.bitCount = bytes.U16(base + 10);
    } else {
        width = bytes.I32(base + 4);
        height = bytes.I32(base + 8);
        planes = bytes.U16(base + 12);
        h.bitCount = bytes.U16(base + 14);
        h.compression = bytes.U32(base + 16);
        const std::int32_t xPerMetre = bytes.I32(base + 24);
        const std::int32_t yPerMetre = bytes.I32(base + 28);
        if (xPerMetre > 0) h.xResolution = xPerMetre * kMetresPerInch;
        if (yPerMetre > 0) h.yResolution = yPerMetre * kMetresPerInch;
        paletteCount = bytes.U32(base + 32);
    }
    // A negative height marks rows stored from the top down; its absolute value is the real
    // height.
    h.topDown = height < 0;
    height = std::abs(height);
    if (planes != 1 || !IsValidDepth(h.bitCount, h.compression)) return false;
    // ForEachRow flips RLE rows without looking at topDown, so a top-down RLE picture must not get
    // past this point.
    if (h.topDown && (h.compression == kRLE8 || h.compression == kRLE4)) return false;
    if (!ImportLib::IsAcceptableSize(width, height)) return false;
    h.width = int(width);
    h.height = int(height);

    std::uint64_t next = base + infoSize;
    SetDefaultMasks(h);
    if (h.compression == kBitFields || h.compression == kAlphaBitFields) {
        // The masks follow the first 40 bytes of the header; those a shorter header has no
        // room for come right after it.
        const int count = h.compression == kAlphaBitFields || infoSize >= 56 ? 4 : 3;
        const std::size_t at = base + 40;
        if (!bytes.Has(at, 4 * count)) return false;
        // A 40-byte header with three masks moves next to base + 52, while a 108-byte header
        // already contains its masks and next stays at base + 108.
        next = std::max<std::uint64_t>(next, at + 4 * count);
        for (int i = 0; i < 4; ++i) {
            // With only three masks stored, the alpha mask becomes 0, replacing the default from
            // SetDefaultMasks, and the picture counts as opaque.
            h.masks[i] = CChannelMask(i < count ? bytes.U32(at + 4 * i) : 0);
            if (!h.masks[i].IsValid()) return false;
        }
    }

    if (h.IsPalette()) {
        // The palette always gets its full size, so no index from the pixel data can run past it.
        // A 4-bit image that stores 10 colours gets 16 entries, the last 6 black.
        const std::uint64_t full = std::uint64_t(1) << h.bitCount;
        const std::uint64_t stored = paletteCount == 0 ? full : paletteCount;
        const int entrySize = infoSize == 12 ? 3 : 4;
        const std::uint64_t used = std::min(stored, full);
        if (!bytes.Has(next, used * entrySize)) return false;
        h.palette.assign(std::size_t(full), 0);
        for (std::uint64_t i = 0; i < used; ++i) {
            const BYTE* e = bytes.At(std::size_t(next + i * entrySize));
            // Entries are stored blue, green, red; a fourth byte, where there is one, is ignored.
            h.palette[std::size_t(i)] = DWORD(e[0]) | (DWORD(e[1]) << 8) | (DWORD(e[2]) << 16);
        }
        next += used * entrySize;
    }
    // A packed DIB has no offset field, so its pixels begin right after the masks and palette; a
    // file names the position in its file header.
    h.pixelOffset = packedDIB ? next : bytes.U32(10);
    // Uncompressed rows must all be there, so that a header alone allocates nothing.
    if (h.compression == kRLE8 || h.compression == kRLE4) return bytes.Has(h.pixelOffset, 0);
    return bytes.Has(h.pixelOffset, h.Stride() * std::uint64_t(h.height));
}

// Walks RLE-compressed indices, handing each coded pixel to put(x, y, index) with rows in
// stored order. False when the data ends, or its end-of-bitmap code comes, before the last
// row.
template <class Put>
bool WalkRLE(const CBytes& bytes, const CBmpHeader& h, Put&& put)
{
    const bool four = h.compression == kRLE4;
    std::uint64_t pos = h.pixelOffset;
    std::int64_t x = 0;
    std::int64_t y = 0;
    // Pixels past the right edge are dropped but still advance x: a run that is too long does not
    // wrap into the next row. The clipping here is what lets put index its buffer without a test.
    auto emit = [&](BYTE index) {
        if (x < h.width && y < h.height) put(std::size_t(x), std::size_t(y), index);
        ++x;
    };
    while (bytes.Has(pos, 2)) {
        const BYTE count = bytes.At(std::size_t(pos))[0];
        const BYTE code = bytes.At(std::size_t(pos))[1];
        pos += 2;
        if (count > 0) {
            // A run of 4-bit pixels alternates between the two halves of the byte, high half
            // first: count 5 with code 0x12 gives 1, 2, 1, 2, 1.
            for (int i = 0; i < count; ++i) emit(four ? BYTE(i % 2 ? code & 0x0F : code >> 4) : code);
        } else if (code == 0) {
            x = 0;
            ++y;
        } else if (code == 1) {
            return y >= h.height - 1;
        } else if (code == 2) {
            // A delta moves the position right and on by whole rows without writing; the pixels
            // jumped over keep the index 0 that ExpandRLE filled in.
            if (!bytes.Has(pos, 2)) return false;
            x += bytes.At(std::size_t(pos))[0];
            y += bytes.At(std::size_t(pos))[1];
            pos += 2;
        } else {
            // A literal run takes one byte per pixel, or per two pixels in RLE4, and is padded to
            // an even length. Five 4-bit pixels take 3 bytes, and 4 are skipped; missing the
            // padding would misread every code after it.
            const std::uint64_t stored = four ? (code + 1) / 2 : code;
            const std::uint64_t padded = (stored + 1) & ~std::uint64_t(1);
            if (!bytes.Has(pos, padded)) return false;
            const BYTE* run = bytes.At(std::size_t(pos));
            for (int i = 0; i < code; ++i) emit(four ? BYTE(i % 2 ? run[i / 2] & 0x0F : run[i / 2] >> 4) : run[i]);
            pos += padded;
        }
        // Once all rows are passed, the end-of-bitmap code is not required.
        if (y >= h.height) return true;
    }
    return false;
}

// Whether the pixel data reaches the last row: compressed data must, before anything is
// allocated for the picture (uncompressed rows are checked with the header).
bool DataFillsPicture(const CBytes& bytes, const CBmpHeader& h)
{
    if (h.compression != kRLE8 && h.compression != kRLE4) return true;
    return WalkRLE(bytes, h, [](std::size_t, std::size_t, BYTE) {});
}

// Expands RLE-compressed indices into one index per pixel, rows in stored order.
bool ExpandRLE(const CBytes& bytes, const CBmpHeader& h, std::vector<BYTE>& indices)
{
    const std::size_t count = std::size_t(h.width) * std::size_t(h.height);
    // Asked before the allocation, since the size comes from the header and a few RLE bytes can
    // claim a large picture.
    if (!Kernel::AllocationCap::Permits(count)) return false;
    indices.assign(count, 0);
    return WalkRLE(bytes, h, [&](std::size_t x, std::size_t y, BYTE index) { indices[y * h.width + x] = index; });
}

// Turns one stored row into 8-bit RGBA.
class CRowDecoder {
public:
    // Keeps a reference, so the header must outlive the decoder.
    explicit CRowDecoder(const CBmpHeader& h) : m_h(h) {}

    void FromIndices(const BYTE* indices, BYTE* rgba) const
    {
        for (int x = 0; x < m_h.width; ++x, rgba += 4) PutColour(m_h.palette[indices[x]], rgba);
    }

    void FromStored(const BYTE* row, BYTE* rgba) const
    {
        const int bits = m_h.bitCount;
        for (int x = 0; x < m_h.width; ++x, rgba += 4) {
            if (bits <= 8) {
                const std::size_t bit = std::size_t(x) * bits;
                // The leftmost pixel sits in the highest bits. For 4-bit pixels, x = 3 starts at
                // bit 12, so it is read from byte 1 with shift 8 - 4 - 4 = 0, the low half.
                const int index = (row[bit / 8] >> (8 - bits - int(bit % 8))) & ((1 << bits) - 1);
                PutColour(m_h.palette[index], rgba);
            } else if (bits == 24) {
                const BYTE* p = row + std::size_t(x) * 3;
                rgba[0] = p[2];
                rgba[1] = p[1];
                rgba[2] = p[0];
                rgba[3] = 0xFF;
            } else {
                const BYTE* p = row + std::size_t(x) * (bits / 8);
                const DWORD value = bits == 16 ? DWORD(p[0] | (p[1] << 8))
                                               : DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
                // A missing alpha mask yields 0xFF, that is, opaque.
                for (int c = 0; c < 4; ++c) rgba[c] = m_h.masks[c].Value(value, 0xFF);
            }
        }
    }

private:
    static void PutColour(DWORD colour, BYTE* rgba)
    {
        rgba[0] = BYTE(colour >> 16);
        rgba[1] = BYTE(colour >> 8);
        rgba[2] = BYTE(colour);
        rgba[3] = 0xFF;
    }

    const CBmpHeader& m_h;
};

// Decodes every row, in image order, to RGBA and hands it to the sink.
template <class Sink>
bool ForEachRow(const CBytes& bytes, const CBmpHeader& h, Sink&& sink)
{
    // Rows are visited in stored order and the sink gets the row number counted from the top, so a
    // bottom-up file starts with height - 1 and ends with 0. The one RGBA buffer is rewritten in
    // full for each row: a sink may change it but must copy what it wants to keep.
    const CRowDecoder decoder(h);
    std::vector<BYTE> rgba(std::size_t(h.width) * 4);
    if (h.compression == kRLE8 || h.compression == kRLE4) {
        std::vector<BYTE> indices;
        if (!ExpandRLE(bytes, h, indices)) return false;
        for (int stored = 0; stored < h.height; ++stored) {
            decoder.FromIndices(indices.data() + std::size_t(stored) * h.width, rgba.data());
            sink(h.height - 1 - stored, rgba.data());
        }
        return true;
    }
    const std::uint64_t stride = h.Stride();
    for (int stored = 0; stored < h.height; ++stored) {
        // In range for every row, because ParseHeader has checked that stride * height bytes
        // follow the pixel offset.
        decoder.FromStored(bytes.At(std::size_t(h.pixelOffset + stride * std::uint64_t(stored))), rgba.data());
        sink(h.topDown ? stored : h.height - 1 - stored, rgba.data());
    }
    return true;
}

// Alpha counts only when some pixel has a non-zero value: many writers leave the fourth byte 0.
bool UsesAlpha(const CBytes& bytes, const CBmpHeader& h)
{
    if (!h.MayHaveAlpha()) return false;
    bool any = false;
    ForEachRow(bytes, h, [&](int, const BYTE* rgba) {
        // Once a value is found, the scan of further rows stops at once, though ForEachRow still
        // decodes them.
        for (int x = 0; x < h.width && !any; ++x) any = rgba[x * 4 + 3] != 0;
    });
    return any;
}

void PutU16(std::vector<BYTE>& out, unsigned v)
{
    out.push_back(BYTE(v));
    out.push_back(BYTE(v >> 8));
}

void PutU32(std::vector<BYTE>& out, DWORD v)
{
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

} // namespace

bool IsBMP(const BYTE* data, std::size_t size)
{
    CBmpHeader h;
    return ParseHeader(CBytes(data, size), false, h);
}

bool GetInfo(const BYTE* data, std::size_t size, ImportLib::ImageHeader& header, bool packedDIB)
{
    const CBytes bytes(data, size);
    CBmpHeader h;
    // For RLE pictures this checks the header and offset only; Load also walks the compressed
    // data, so it can refuse a file whose information was read here.
    if (!ParseHeader(bytes, packedDIB, h)) return false;
    const bool alpha = UsesAlpha(bytes, h);
    header.width = header.canvasWidth = h.width;
    header.height = header.canvasHeight = h.height;
    header.bitsPerPixel = h.IsGreyPalette() ? 8 : alpha ? 32 : 24;
    header.colourOrder = h.IsGreyPalette() ? Kernel::ColourOrder::Grey : Kernel::ColourOrder::BGR;
    header.frameCount = 1;
    header.xResolution = h.xResolution;
    header.yResolution = h.yResolution;
    return true;
}

bool Load(const BYTE* data, std::size_t size, Kernel::CBaseBitmap& target, const ImportLib::ImportOptions& options,
          bool packedDIB)
{
    const CBytes bytes(data, size);
    CBmpHeader h;
    if (!ParseHeader(bytes, packedDIB, h) || !DataFillsPicture(bytes, h)) return false;
    const bool grey = h.IsGreyPalette();
    // When every alpha byte is 0 this is false, and the colours are copied as opaque instead of
    // being flattened as fully transparent pixels.
    const bool alpha = !grey && UsesAlpha(bytes, h);
    const SampleLayout layout{grey ? 1 : alpha && options.keepAlpha ? 4 : 3, 8};
    if (!CreateForSamples(target, h.width, h.height, layout)) return false;

    std::vector<BYTE> samples(layout.RowBytes(h.width));
    return ForEachRow(bytes, h, [&](int y, BYTE* rgba) {
        if (alpha && !options.keepAlpha) FlattenOnColour(rgba, h.width, 0xFFFFFF);
        for (int x = 0; x < h.width; ++x) {
            // Grey palettes have equal red, green and blue, so the first byte stands for all
            // three.
            if (layout.channels == 1)
                samples[x] = rgba[x * 4];
            else
                std::memcpy(&samples[std::size_t(x) * layout.channels], rgba + x * 4, std::size_t(layout.channels));
        }
        StoreSamples(target, y, samples.data(), layout);
    });
}

bool Save(std::vector<BYTE>& out, const Kernel::CBaseBitmap& bitmap, const ImportLib::ExportOptions& options,
          bool packedDIB)
{
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    if (!bitmap.HasPixels() || width < 1 || height < 1) return false;
    const Kernel::PixelLayout source = bitmap.GetLayout();
    // Only 8-bit grey can be copied row by row as palette indices; other bitmaps go through RGBA
    // and are written with 24 or 32 bits.
    const bool grey = bitmap.GetColourOrder() == Kernel::ColourOrder::Grey && source.bitsPerChannel == 8;
    const bool alpha = !grey && (options.bitsPerPixel == 32 || (options.KeepsAlpha() && source.HasAlpha()));
    const int bitCount = grey ? 8 : alpha ? 32 : 24;
    const std::uint64_t stride = (std::uint64_t(width) * bitCount + 31) / 32 * 4;
    const std::uint64_t paletteBytes = grey ? 256 * 4 : 0;
    const std::uint64_t pixelOffset = (packedDIB ? 0 : kFileHeaderSize) + 40 + paletteBytes;
    const std::uint64_t total = pixelOffset + stride * std::uint64_t(height);
    // The size and offset fields of the format are 32 bits wide, so a larger total could not be
    // recorded.
    if (total > 0xFFFFFFFFu) return false;

    std::vector<BYTE> file;
    file.reserve(std::size_t(total));
    if (!packedDIB) {
        file.push_back('B');
        file.push_back('M');
        PutU32(file, DWORD(total));
        PutU32(file, 0);
        PutU32(file, DWORD(pixelOffset));
    }
    // Converts dots per inch to the dots per metre BMP stores: 96 / 0.0254 rounds to 3780.
    // Negative values become 0, which ParseHeader reads as no resolution.
    const auto perMetre = [](double dpi) { return DWORD(std::lround(std::max(0.0, dpi) / kMetresPerInch)); };
    PutU32(file, 40);
    PutU32(file, DWORD(width));
    PutU32(file, DWORD(height));
    PutU16(file, 1);
    PutU16(file, unsigned(bitCount));
    PutU32(file, kRGB);
    PutU32(file, DWORD(stride * std::uint64_t(height)));
    PutU32(file, perMetre(options.xResolution));
    PutU32(file, perMetre(options.GetYResolution()));
    PutU32(file, grey ? 256 : 0);
    PutU32(file, 0);
    // Entry i is the grey level i, so the bitmap's samples serve as indices unchanged, and
    // ParseHeader and IsGreyPalette recognise the file as grey when it is read back.
    for (unsigned i = 0; grey && i < 256; ++i) PutU32(file, i | (i << 8) | (i << 16));

    std::vector<BYTE> rgba(std::size_t(width) * 4);
    // The height was written as a positive number, which means bottom-up rows, so the last row
    // goes first.
    for (int y = height - 1; y >= 0; --y) {
        const std::size_t start = file.size();
        if (grey) {
            const BYTE* row = bitmap.GetRow(y);
            file.insert(file.end(), row, row + width);
        } else {
            ReadRowRGBA8(bitmap, y, rgba.data());
            // Without an alpha channel in the file, transparency has to be blended into the canvas
            // colour first, or hidden colours would show.
            if (!alpha) FlattenOnColour(rgba.data(), width, options.canvasColour);
            for (int x = 0; x < width; ++x) {
                const BYTE* p = &rgba[std::size_t(x) * 4];
                file.insert(file.end(), {p[2], p[1], p[0]});
                if (alpha) file.push_back(p[3]);
            }
        }
        // Pads the row with zeros to the stride on which pixelOffset and total were computed.
        file.resize(start + std::size_t(stride), 0);
    }
    out.insert(out.end(), file.begin(), file.end());
    return true;
}

} // namespace OndixIMG::LibBMP
