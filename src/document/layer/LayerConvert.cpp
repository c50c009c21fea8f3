// Converting a layer's pixels between colour (blue, green, red, alpha), CMYK with alpha and
// grey with alpha, at 8 or 16 bits per channel. CMYK goes to and from colour through the
// program's CMYK mapper.
#include "src/document/layer/Layer.h"

#include "platform/gdi/colour/CMYKMapper.h"
#include "src/util/region/Region.h"

#include <cstring>
#include <vector>

namespace {
// One pixel read in the source's own depth.
struct Sample {
    bool colour = false;
    unsigned r = 0, g = 0, b = 0; // colour sources
    unsigned y = 0;               // grey sources
    unsigned a = 0;
};

struct Format {
    int order = 0;
    int bytes = 1; // per sample
    bool operator==(const Format&) const = default;
};

unsigned Get(const BYTE* p, int bytes, int index)
{
    if (bytes == 1) return p[index];
    WORD v;
    std::memcpy(&v, p + 2 * index, 2);
    return v;
}

void Put(BYTE* p, int bytes, int index, unsigned value)
{
    if (bytes == 1) {
        p[index] = BYTE(value);
        return;
    }
    const WORD v = WORD(value);
    std::memcpy(p + 2 * index, &v, 2);
}

// The source formats with a conversion: blue-first colour with alpha, CMYK with alpha, grey
// with alpha, grey.
bool IsSourceFormat(const Kernel::CBaseBitmap& bitmap, Format& format)
{
    const Kernel::PixelLayout layout = bitmap.GetLayout();
    format = {bitmap.GetColourOrder(), layout.BytesPerSample()};
    switch (format.order) {
    case Kernel::ColourOrder::BGR: return layout.channels == 4;
    case Kernel::ColourOrder::CMYK: return layout.channels == 5;
    case Kernel::ColourOrder::GreyAlpha: return layout.channels == 2;
    case Kernel::ColourOrder::Grey: return layout.channels == 1;
    default: return false;
    }
}

Sample Read(const BYTE* p, const Format& format)
{
    const unsigned full = format.bytes == 1 ? 255 : 65535;
    Sample s;
    switch (format.order) {
    case Kernel::ColourOrder::BGR:
        s.colour = true;
        s.b = Get(p, format.bytes, 0);
        s.g = Get(p, format.bytes, 1);
        s.r = Get(p, format.bytes, 2);
        s.a = Get(p, format.bytes, 3);
        break;
    case Kernel::ColourOrder::GreyAlpha:
        s.y = Get(p, format.bytes, 0);
        s.a = Get(p, format.bytes, 1);
        break;
    default:
        s.y = Get(p, format.bytes, 0);
        s.a = full;
        break;
    }
    return s;
}

// A sample moved from one depth to another: × 257 up, ÷ 257 rounded down to 8 bits, so that
// no value but 0 narrows to 0.
unsigned Rescale(unsigned v, int fromBytes, int toBytes)
{
    if (fromBytes == toBytes) return v;
    return toBytes == 2 ? v * 257 : Kernel::Narrow16To8(v);
}

// The grey level of a colour sample, in the target depth: 77/151/28 of 256 from 8 bits,
// 30/59/11 of 100 from 16 bits.
unsigned Grey(const Sample& s, int fromBytes, int toBytes)
{
    if (fromBytes == 1) return Rescale((77 * s.r + 151 * s.g + 28 * s.b) >> 8, 1, toBytes);
    const unsigned weighted = 30 * s.r + 59 * s.g + 11 * s.b;
    return toBytes == 2 ? weighted / 100 : (weighted + 12850) / 25700;
}

void Write(BYTE* p, const Format& target, const Sample& s, int fromBytes)
{
    const unsigned a = Rescale(s.a, fromBytes, target.bytes);
    if (target.order == Kernel::ColourOrder::BGR) {
        const unsigned r = Rescale(s.colour ? s.r : s.y, fromBytes, target.bytes);
        const unsigned g = Rescale(s.colour ? s.g : s.y, fromBytes, target.bytes);
        const unsigned b = Rescale(s.colour ? s.b : s.y, fromBytes, target.bytes);
        Put(p, target.bytes, 0, b);
        Put(p, target.bytes, 1, g);
        Put(p, target.bytes, 2, r);
        Put(p, target.bytes, 3, a);
        return;
    }
    Put(p, target.bytes, 0, s.colour ? Grey(s, fromBytes, target.bytes) : Rescale(s.y, fromBytes, target.bytes));
    Put(p, target.bytes, 1, a);
}
} // namespace

namespace {
// CMYK at another depth: every sample rescaled.
void RescaleCmykRow(const BYTE* from, BYTE* to, int width, int fromBytes, int toBytes)
{
    for (int i = 0; i < width * 5; ++i) Put(to, toBytes, i, Rescale(Get(from, fromBytes, i), fromBytes, toBytes));
}
} // namespace

Kernel::CPtr<LockedBitmap> CLayer::ConvertBitmapFormat(const LockedBitmap* bitmap, int colourOrder, int bitsPerChannel)
{
    Format source;
    if (!bitmap || !bitmap->HasPixels() || !IsSourceFormat(*bitmap, source)) return nullptr;
    if ((colourOrder != Kernel::ColourOrder::BGR && colourOrder != Kernel::ColourOrder::CMYK &&
         colourOrder != Kernel::ColourOrder::GreyAlpha) ||
        (bitsPerChannel != 8 && bitsPerChannel != 16))
        return nullptr;
    const Format target{colourOrder, bitsPerChannel / 8};
    if (target == source) return nullptr;
    const int channels = colourOrder == Kernel::ColourOrder::BGR ? 4 : colourOrder == Kernel::ColourOrder::CMYK ? 5 : 2;
    Kernel::CPtr<LockedBitmap> converted = NewLayerBitmap(colourOrder, bitsPerChannel);
    if (!converted->CreateBitmap(bitmap->Width(), bitmap->Height(), channels * bitsPerChannel, colourOrder, 0, false, 0))
        return nullptr;
    // CMYK passes through colour rows of its own depth (source) or of the target's (target).
    const bool fromCmyk = source.order == Kernel::ColourOrder::CMYK, toCmyk = target.order == Kernel::ColourOrder::CMYK;
    const Format read = fromCmyk ? Format{Kernel::ColourOrder::BGR, source.bytes} : source;
    const Format write = toCmyk ? Format{Kernel::ColourOrder::BGR, target.bytes} : target;
    const int width = bitmap->Width();
    std::vector<BYTE> readRow(fromCmyk ? size_t(width) * 4 * size_t(source.bytes) : 0);
    std::vector<BYTE> writeRow(toCmyk ? size_t(width) * 4 * size_t(target.bytes) : 0);
    OndixGDI::CCMYK_Mapper& mapper = OndixGDI::CCMYK_Mapper::Instance();
    const int readStep = read.order == Kernel::ColourOrder::BGR ? 4 * read.bytes : bitmap->GetBytesPerPixel();
    const int writeStep = write.order == Kernel::ColourOrder::BGR ? 4 * write.bytes : converted->GetBytesPerPixel();
    for (int y = 0; y < bitmap->Height(); ++y) {
        if (fromCmyk && toCmyk) {
            RescaleCmykRow(bitmap->GetRow(y), converted->GetRow(y), width, source.bytes, target.bytes);
            continue;
        }
        const BYTE* from = bitmap->GetRow(y);
        if (fromCmyk) {
            mapper.CmykaToBgra(from, readRow.data(), width, source.bytes * 8);
            from = readRow.data();
        }
        BYTE* to = toCmyk ? writeRow.data() : converted->GetRow(y);
        for (int x = 0; x < width; ++x) Write(to + x * writeStep, write, Read(from + x * readStep, read), read.bytes);
        if (toCmyk) mapper.BgraToCmyka(writeRow.data(), converted->GetRow(y), width, target.bytes * 8);
    }
    return converted;
}

bool CLayer::ConvertFormat(int colourMode, int bitsPerChannel)
{
    if (!m_bitmap) return false;
    // A layer itself goes to CMYK too, though filter inputs keep their order in CMYK documents.
    const int order = colourMode == ColourMode::CMYK ? int(Kernel::ColourOrder::CMYK) : ColourModeToColourOrder(colourMode);
    Kernel::CPtr<LockedBitmap> converted = ConvertBitmapFormat(m_bitmap.get(), order, bitsPerChannel);
    if (!converted) return false;
    m_bitmap = converted;
    DropPaintContext();
    InvalidateEffects();
    for (CRegion* region : {m_Mask.get(), m_vectorMaskRegion.get(), m_HeightMap.get()})
        if (region && !region->SetBitDepth(bitsPerChannel)) return false;
    return true;
}
