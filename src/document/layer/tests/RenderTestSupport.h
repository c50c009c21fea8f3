#pragma once
// Layers of one colour and the samples they hold, and an effect that is on, for the
// rendering tests.
#include "src/document/layer/tests/LayerTestSupport.h"

// Samples in memory order: blue, green, red, alpha.
inline const std::vector<unsigned> kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255};
inline const std::vector<unsigned> kRed{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kBlue{255, 0, 0, 255};
inline const std::vector<unsigned> kClear{255, 255, 255, 0};

// An 8-bit RGB layer filled with one colour, at a place.
inline std::unique_ptr<CLayer> Solid(CSize size, const std::vector<unsigned>& colour, CPoint place = CPoint(0, 0),
                                     bool transparent = false)
{
    auto layer = MakeLayer(size, transparent, ColourMode::RGB, 8, place);
    FillSamples(*layer->GetBitmap(), colour);
    return layer;
}

// The samples of a layer at a document point.
inline std::vector<unsigned> At(const CLayer& layer, CPoint point)
{
    return Samples(*layer.GetBitmap(), point - CSize(layer.GetTopLeft().x, layer.GetTopLeft().y));
}

// An enabled effect that draws nothing of its own: the layer renders as one with effects.
class CEnabledTestEffect : public CLayerEffect {
public:
    CEnabledTestEffect() { SetEnabled(true); }
    int GetKind() const override { return OuterGlow; }
    std::unique_ptr<CLayerEffect> Clone() const override { return std::make_unique<CEnabledTestEffect>(*this); }
};
