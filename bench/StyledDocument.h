#pragma once
// A document of the kind people save as native files, with what makes them slow to save and
// open beside the plain layers of TenLayerDocument.h: five 3000 x 1886 layers, a photograph-like
// background, a transparent photograph-like layer, a shape with layer effects (drop shadow,
// outer glow, bevel, stroke), a text layer with a drop shadow and a stroke, and a transparent
// photograph-like layer on top.
#include "bench/TenLayerDocument.h"
#include "platform/prosel/Commands.h"
#include "src/document/text/TypeLayer.h"
#include "src/document/text/TypeLayerLayout.h"
#include "src/effects/BlurredAlphaEffects.h"
#include "src/effects/SurfaceEffects.h"

#include <memory>
#include <string>

namespace StyledDocument {

constexpr CSize kCanvas(3000, 1886);
constexpr int kLayers = 5;
constexpr int kShapeLayer = 2;
constexpr int kTextLayer = 3;

inline std::unique_ptr<CLayer> PhotoLayer(int seed, bool transparent, unsigned opacity, bool fill)
{
    auto layer = std::make_unique<CLayer>();
    layer->CreateBitmap(kCanvas, ColourMode::RGB, 8, transparent);
    layer->SetOpacity(opacity);
    if (fill) TenLayerDocument::FillLayer(*layer->GetBitmap(), seed);
    return layer;
}

// An opaque ellipse of a gradient on a transparent layer the size of the canvas.
inline std::unique_ptr<CLayer> ShapeLayer(bool fill)
{
    auto layer = std::make_unique<CLayer>();
    layer->CreateBitmap(kCanvas, ColourMode::RGB, 8, true);
    LockedBitmap& bitmap = *layer->GetBitmap();
    const double cx = kCanvas.cx * 0.4, cy = kCanvas.cy * 0.55, rx = kCanvas.cx * 0.25, ry = kCanvas.cy * 0.3;
    for (int y = 0; y < bitmap.Height() && fill; ++y) {
        BYTE* pixel = bitmap.GetRow(y);
        for (int x = 0; x < bitmap.Width(); ++x, pixel += 4) {
            const double dx = (x - cx) / rx, dy = (y - cy) / ry;
            const bool inside = dx * dx + dy * dy <= 1.0;
            if (inside) pixel[0] = BYTE(x / 12), pixel[1] = BYTE(y / 8), pixel[2] = 200, pixel[3] = 255;
            else pixel[0] = pixel[1] = pixel[2] = pixel[3] = 0;
        }
    }
    CDropShadowEffect shadow;
    shadow.SetEnabled(true);
    shadow.SetRadius(20);
    shadow.SetDistance(15);
    COuterGlowEffect glow;
    glow.SetEnabled(true);
    glow.SetRadius(12);
    CBevelEmbossEffect bevel;
    bevel.SetEnabled(true);
    CStrokeEffect stroke;
    stroke.SetEnabled(true);
    stroke.SetWidth(8);
    stroke.SetColour(0x2040C0);
    CTavrinLayerEffects& effects = layer->GetLayerEffects();
    effects.SetEffect(shadow);
    effects.SetEffect(glow);
    effects.SetEffect(bevel);
    effects.SetEffect(stroke);
    return layer;
}

// Three lines of 160-pixel text across the picture, with a drop shadow and a stroke.
inline std::unique_ptr<CTypeLayer> TextLayer(CTavrinDoc& doc)
{
    auto layer = std::make_unique<CTypeLayer>();
    layer->SetDocument(&doc);
    layer->InitProsel(doc.GetTextRoot(), 160 * 32, RGB(250, 240, 40));
    layer->SetQuality(2);
    const std::string text = "Summer on the coast\nLumvex native files\nsave and open quickly";
    Prosel::CCmdInsertText(layer->GetLayout()->GetSelection(), std::u32string(text.begin(), text.end())).Do();
    O2DLtGeneral placement = layer->GetTransform();
    placement += O2DLtTranslate(200, 250);
    layer->SetTransform(placement);
    CDropShadowEffect shadow;
    shadow.SetEnabled(true);
    shadow.SetRadius(8);
    shadow.SetDistance(10);
    CStrokeEffect stroke;
    stroke.SetEnabled(true);
    stroke.SetWidth(4);
    stroke.SetColour(0x000000);
    layer->GetLayerEffects().SetEffect(shadow);
    layer->GetLayerEffects().SetEffect(stroke);
    layer->DiscardBitmap();
    return layer;
}

// The document; without fillPixels its raster layers are left for the caller to fill.
inline std::unique_ptr<CTavrinDoc> Make(bool fillPixels = true)
{
    auto doc = std::make_unique<CTavrinDoc>();
    doc->SetSize(kCanvas);
    doc->AddLayer(PhotoLayer(0, false, 100, fillPixels), true);
    doc->AddLayer(PhotoLayer(4, true, 60, fillPixels), true);
    doc->AddLayer(ShapeLayer(fillPixels), true);
    doc->AddLayer(TextLayer(*doc), true);
    doc->AddLayer(PhotoLayer(7, true, 25, fillPixels), true);
    return doc;
}

} // namespace StyledDocument
