/*
 * Converts pixels with 8-bit or 16-bit samples to working floats and back, and moves working
 * pixels between colour models. The constructor settles the colour model and the sample positions
 * once from the bitmap, and the load and store methods rely on them for each pixel. The model's
 * value doubles as the number of colour channels to loop over. A format left at None therefore
 * loads no colour and stores nothing.
 */
#include "platform/raster/BlendPixel.h"

#include "platform/raster/BlendMode.h"

#include <algorithm>
#include <array>
#include <cstring>

const std::array<float, 256>& ByteToUnit()
{
    // Built on the first call and shared from then on; C++ makes this initialisation thread-safe.
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) t[size_t(i)] = float(i) / 255.0f;
        return t;
    }();
    return table;
}

namespace {

float ReadSample(const BYTE* pixel, int index, bool eightBit)
{
    if (eightBit) return ByteToUnit()[pixel[index]];
    WORD v;
    // The index counts samples, not bytes. Copying the bytes avoids a WORD access at an address
    // that may be unaligned.
    std::memcpy(&v, pixel + 2 * index, 2);
    return float(v) * (1.0f / 65535.0f);
}

void WriteSample(BYTE* pixel, int index, bool eightBit, float value)
{
    // Clamping comes before the cast, as converting an out-of-range float to an integer type is
    // undefined. Adding 0.5 rounds to the nearest level: 0.5 gives 128 in 8 bits.
    const float v = std::clamp(value, 0.0f, 1.0f);
    if (eightBit) {
        pixel[index] = BYTE(v * 255.0f + 0.5f);
        return;
    }
    const WORD w = WORD(v * 65535.0f + 0.5f);
    std::memcpy(pixel + 2 * index, &w, 2);
}

} // namespace

CBlendPixelFormat::CBlendPixelFormat(const Kernel::CBaseBitmap& bitmap) : m_layout(bitmap.GetLayout())
{
    namespace Order = Kernel::ColourOrder;
    if (!m_layout.IsValid()) return;
    m_alpha = m_layout.alphaIndex;
    const int colours = m_layout.ColourChannels();
    switch (bitmap.GetColourOrder()) {
    case Order::RGB:
    case Order::BGR:
        // A single colour channel counts as grey whatever the order says, and uses sample 0, the
        // default index.
        if (colours == 1) {
            m_model = Grey;
        } else {
            m_model = RGB;
            const bool blueFirst = bitmap.GetColourOrder() == Order::BGR;
            m_index[0] = blueFirst ? 2 : 0;
            m_index[1] = 1;
            m_index[2] = blueFirst ? 0 : 2;
        }
        break;
    case Order::Grey:
    case Order::GreyAlpha:
        m_model = Grey;
        break;
    case Order::CMYK:
        m_model = CMYK;
        for (int i = 0; i < 4; ++i) m_index[i] = i;
        break;
    default: // the reversed CMYK order is stored raw only
        // The model stays None, so alpha is dropped too and HasAlpha agrees with IsValid.
        m_alpha = -1;
        break;
    }
}

void CBlendPixelFormat::Load(const BYTE* pixel, BlendPixel& out) const
{
    const bool eight = IsEightBit();
    for (int i = 0; i < m_model; ++i) out.c[i] = ReadSample(pixel, m_index[i], eight);
    // Stored ink amounts become additive light: no ink, 0, loads as 1. Store reverses this.
    if (m_model == CMYK)
        for (int i = 0; i < 4; ++i) out.c[i] = 1 - out.c[i];
    out.a = m_alpha >= 0 ? ReadSample(pixel, m_alpha, eight) : 1.0f;
}

void CBlendPixelFormat::Store(const BlendPixel& in, BYTE* pixel) const
{
    const bool eight = IsEightBit();
    for (int i = 0; i < m_model; ++i)
        WriteSample(pixel, m_index[i], eight, m_model == CMYK ? 1 - in.c[i] : in.c[i]);
    // Without an alpha channel, in.a is dropped.
    if (m_alpha >= 0) WriteSample(pixel, m_alpha, eight, in.a);
}

void CBlendPixelFormat::LoadRow(const BYTE* pixels, BlendPixel* out, int count) const
{
    const int step = BytesPerPixel();
    // 16-bit and CMYK pixels go one by one through Load; the loop below must give the same values
    // as Load for the rest.
    if (!IsEightBit() || m_model == CMYK) {
        for (int i = 0; i < count; ++i, pixels += step) Load(pixels, out[i]);
        return;
    }
    const std::array<float, 256>& unit = ByteToUnit();
    for (int i = 0; i < count; ++i, pixels += step) {
        for (int c = 0; c < m_model; ++c) out[i].c[c] = unit[pixels[m_index[c]]];
        out[i].a = m_alpha >= 0 ? unit[pixels[m_alpha]] : 1.0f;
    }
}

void CBlendPixelFormat::StoreRow(const BlendPixel* in, BYTE* pixels, int count) const
{
    const int step = BytesPerPixel();
    if (!IsEightBit() || m_model == CMYK) {
        for (int i = 0; i < count; ++i, pixels += step) Store(in[i], pixels);
        return;
    }
    // Same clamping and rounding as WriteSample; keep the two in step, or rows and single pixels
    // would store different levels.
    auto toByte = [](float v) { return BYTE(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (int i = 0; i < count; ++i, pixels += step) {
        for (int c = 0; c < m_model; ++c) pixels[m_index[c]] = toByte(in[i].c[c]);
        if (m_alpha >= 0) pixels[m_alpha] = toByte(in[i].a);
    }
}

BlendPixel BlendPixelFromColour(DWORD colour, CBlendPixelFormat::Model model)
{
    const float rgb[3] = {ByteToUnit()[GetRValue(colour)], ByteToUnit()[GetGValue(colour)],
                          ByteToUnit()[GetBValue(colour)]};
    BlendPixel p;
    switch (model) {
    case CBlendPixelFormat::Grey: p.c[0] = BlendFormula::Lum(rgb); break;
    // In complemented form 1 means no black ink. The fall-through then copies red, green and blue
    // as the complements of cyan, magenta and yellow.
    case CBlendPixelFormat::CMYK: p.c[3] = 1; [[fallthrough]];
    default: std::copy(rgb, rgb + 3, p.c); break;
    }
    // The top byte is the alpha, so a colour with a zero there comes out fully transparent.
    p.a = ByteToUnit()[colour >> 24];
    return p;
}

void ConvertBlendPixels(BlendPixel* pixels, int count, CBlendPixelFormat::Model from, CBlendPixelFormat::Model to)
{
    // More than a shortcut: CMYK sent through red, green and blue would lose its separate black.
    if (from == to) return;
    for (BlendPixel* p = pixels; p != pixels + count; ++p) {
        float rgb[3];
        switch (from) {
        case CBlendPixelFormat::Grey: std::fill(rgb, rgb + 3, p->c[0]); break;
        case CBlendPixelFormat::CMYK:
            // Cyan ink 0.2 and black ink 0.5 are held as 0.8 and 0.5, which gives red 0.4.
            for (int i = 0; i < 3; ++i) rgb[i] = p->c[i] * p->c[3];
            break;
        default: std::copy(p->c, p->c + 3, rgb); break;
        }
        switch (to) {
        case CBlendPixelFormat::Grey: p->c[0] = BlendFormula::Lum(rgb); break;
        case CBlendPixelFormat::CMYK: p->c[3] = 1; [[fallthrough]];
        default: std::copy(rgb, rgb + 3, p->c); break;
        }
    }
}
