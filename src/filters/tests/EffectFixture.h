#pragma once
// What the effect tests share: a 64 x 64 textured picture, kinds made from the factory with
// fields set by name, renders whole or in tiles, and the mean change between two bitmaps.
#include "src/filters/FilterFactory.h"

#include "platform/kernel/PropertyList.h"
#include "platform/raster/RasterMemoryBitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>
#include <memory>
#include <utility>

using EffectSettings = std::vector<std::pair<const char*, double>>;

// Gradients, a checkerboard of 8-pixel squares and a little hashed grain; alpha 255 but for
// a half-transparent 12 x 12 corner. 8 or 16 bits per channel (16-bit samples are the 8-bit
// ones times 257); 64 x 64 unless told.
inline std::unique_ptr<CRasterMemoryBitmap> TexturedPicture(int bits = 8, int order = Kernel::ColourOrder::BGR,
                                                            int width = 64, int height = 64)
{
    auto b = std::make_unique<CRasterMemoryBitmap>();
    const Kernel::PixelLayout probe = Kernel::GetPixelLayout(order, order == Kernel::ColourOrder::Grey ? bits : 4 * bits);
    b->Create(width, height, probe.channels * bits, order, 0);
    const Kernel::PixelLayout layout = b->GetLayout();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            BYTE* p = b->GetBits(CPoint(x, y));
            const int checker = ((x / 8 + y / 8) % 2) * 60;
            const int grain = int((unsigned(x * 7919 + y * 104729) * 2654435761u) >> 27);
            for (int c = 0; c < layout.channels; ++c) {
                int v = c == layout.alphaIndex ? (x < 12 && y < 12 ? 128 : 255)
                                               : std::clamp(40 + x * (c + 1) + y * (3 - c) / 2 + checker + grain, 0, 255);
                Kernel::WriteSample(p, c, layout.BytesPerSample(), unsigned(bits == 16 ? v * 257 : v));
            }
        }
    return b;
}

inline std::unique_ptr<CRasterMemoryBitmap> CopyOf(const Kernel::CBaseBitmap& b)
{
    auto copy = std::make_unique<CRasterMemoryBitmap>();
    copy->Create(b.Width(), b.Height(), b.GetBitsPerPixel(), b.GetColourOrder(), 0);
    copy->BitBlt(0, 0, b.Width(), b.Height(), &b, 0, 0);
    return copy;
}

// A kind from the factory with the named fields set.
inline std::unique_ptr<CFilterParams> EffectKind(int type, const EffectSettings& settings)
{
    auto params = GetFilterFactory().CreateParams(type);
    if (!params) return nullptr;
    IClassProperty list;
    for (const auto& [name, value] : settings)
        for (const FilterFieldInfo& field : params->GetFields())
            if (field.name && std::string(field.name) == name) {
                if (field.kind == FilterFieldInfo::Real) list.SetValue(name, CVariant(value));
                else if (field.kind == FilterFieldInfo::Flag) list.SetValue(name, CVariant(value != 0));
                else if (field.kind == FilterFieldInfo::Colour) list.SetValue(name, CVariant(unsigned(value)));
                else list.SetValue(name, CVariant(int(value)));
            }
    EXPECT_TRUE(params->SetProperties(list)) << type;
    return params;
}

// The whole picture rendered by Apply, or by Do in square tiles read from an untouched copy.
inline std::unique_ptr<CRasterMemoryBitmap> Rendered(const CFilterParams& params, const Kernel::CBaseBitmap& source,
                                                     int tile = 0, DWORD foreground = 0, DWORD background = 0xFFFFFF)
{
    auto out = CopyOf(source);
    const auto filter = params.CreateFilter();
    if (!filter) return out;
    FilterParamBlock block;
    block.input = const_cast<Kernel::CBaseBitmap*>(&source);
    block.output = out.get();
    block.foreground = foreground;
    block.background = background;
    block.renderRect = source.GetBounds();
    if (tile <= 0) {
        EXPECT_EQ(filter->Apply(block), CEffectFilter::kDone);
        return out;
    }
    for (int y = 0; y < source.Height(); y += tile)
        for (int x = 0; x < source.Width(); x += tile) {
            block.rectNow = CRect(x, y, x + tile, y + tile);
            EXPECT_TRUE(filter->Do(block, O2DLtGeneral()));
        }
    return out;
}

// The mean absolute difference of the colour samples, in 8-bit levels, and the largest one.
struct EffectChange {
    double mean = 0;
    double largest = 0;
};

inline EffectChange ChangeBetween(const Kernel::CBaseBitmap& a, const Kernel::CBaseBitmap& b)
{
    const Kernel::PixelLayout layout = a.GetLayout();
    const double scale = layout.bitsPerChannel == 16 ? 257.0 : 1.0;
    EffectChange change;
    double count = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            for (int c = 0; c < layout.channels; ++c) {
                if (c == layout.alphaIndex) continue;
                const double d = std::abs(double(Kernel::ReadSample(a.GetBits(CPoint(x, y)), c, layout.BytesPerSample())) -
                                          double(Kernel::ReadSample(b.GetBits(CPoint(x, y)), c, layout.BytesPerSample()))) /
                                 scale;
                change.mean += d;
                change.largest = std::max(change.largest, d);
                count += 1;
            }
    change.mean /= std::max(count, 1.0);
    return change;
}
