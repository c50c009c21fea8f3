#pragma once
// The document of the native-format benchmarks: ten 4000 x 3000 RGBA layers, each a different
// gradient with a little noise over it, so that the pictures compress about as photographs do
// (neither like flat colour nor like noise); every layer but the first is transparent.
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"

#include <cstdint>
#include <memory>

namespace TenLayerDocument {

constexpr CSize kCanvas(4000, 3000);
constexpr int kLayers = 10;

inline void FillLayer(LockedBitmap& bitmap, int seed)
{
    std::uint32_t noise = 0x9E3779B9u * std::uint32_t(seed + 1);
    for (int y = 0; y < bitmap.Height(); ++y) {
        BYTE* pixel = bitmap.GetRow(y);
        for (int x = 0; x < bitmap.Width(); ++x, pixel += 4) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            const int n = int(noise & 7) - 4;
            pixel[0] = BYTE(x * (seed + 1) / 16 + n);
            pixel[1] = BYTE(y * (seed + 2) / 12 + n);
            pixel[2] = BYTE((x + y) * (seed + 3) / 28 - n);
            pixel[3] = 255;
        }
    }
}

// Layer i without its pixels: every layer but the first is transparent, each a little less
// opaque than the one below.
inline std::unique_ptr<CLayer> MakeLayer(int i)
{
    auto layer = std::make_unique<CLayer>();
    layer->CreateBitmap(kCanvas, ColourMode::RGB, 8, i > 0);
    layer->SetOpacity(unsigned(100 - 5 * i));
    return layer;
}

inline std::unique_ptr<CTavrinDoc> Make()
{
    auto doc = std::make_unique<CTavrinDoc>();
    doc->SetSize(kCanvas);
    for (int i = 0; i < kLayers; ++i) {
        auto layer = MakeLayer(i);
        FillLayer(*layer->GetBitmap(), i);
        doc->AddLayer(std::move(layer), true);
    }
    return doc;
}

} // namespace TenLayerDocument
