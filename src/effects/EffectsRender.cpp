/*
 * Turns a set of effects into coats of paint and blends them onto a canvas. Open takes the input
 * coverage, Update lets each enabled effect call back for blurred planes and hand in its passes
 * through Add, and Draw walks a fixed order, making a temporary bitmap of each pass. The passes
 * are filed by kind, so the order of updating has no bearing on the order of painting. Blurred
 * planes stay cached until Close.
 */
#include "src/effects/EffectsRender.h"

#include "platform/kernel/MemoryBaseBitmap.h"
#include "platform/raster/BlendLayer.h"
#include "platform/raster/layereffects/EffectKernels.h"
#include "src/effects/LayerEffects.h"

#include <algorithm>
#include <cmath>

namespace {
// The order the effects are laid down in; -1 is the layer itself.
constexpr int kDrawOrder[] = {CLayerEffect::DropShadow, CLayerEffect::OuterGlow, -1, CLayerEffect::ColourFill,
                              CLayerEffect::InnerGlow,  CLayerEffect::InnerShadow, CLayerEffect::BevelEmboss,
                              CLayerEffect::PhongBevel, CLayerEffect::Stroke};

// The clamp comes before the scaling so that the rounded value stays within 0..255 and the cast
// cannot wrap; 0.5 becomes 127.5 and rounds to 128.
BYTE RenderCoverageByte(float value)
{
    return BYTE(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// The pass as pixels of the canvas's format over the output rectangle.
bool RenderPassPixels(const CEffectPass& pass, const CEffectPlane& input, const CRect& output, int colourOrder,
                      Kernel::CMemoryBaseBitmap& pixels)
{
    if (!pixels.Create(output.Width(), output.Height(), 32, colourOrder, 0)) return false;
    const bool redFirst = colourOrder == Kernel::ColourOrder::RGB;
    ForEachPlaneRow(output.top, output.bottom, [&](int y) {
        BYTE* to = pixels.GetRow(y - output.top);
        // The coverage row is indexed by x in effects coordinates, while the colours and the
        // bitmap count from the output's top left corner.
        const float* coverage = pass.coverage.Row(y);
        const DWORD* colours =
            pass.colours.empty() ? nullptr : pass.colours.data() + std::ptrdiff_t(y - output.top) * output.Width();
        for (int x = output.left; x < output.right; ++x, to += 4) {
            const DWORD rgb = colours ? colours[x - output.left] : pass.colour;
            const BYTE r = BYTE(rgb >> 16), g = BYTE(rgb >> 8), b = BYTE(rgb);
            to[0] = redFirst ? r : b;
            to[1] = g;
            to[2] = redFirst ? b : r;
            float value = coverage[x];
            // A coverage of 0.8 over an input pixel of 0.5 leaves 0.4, stored as 102.
            if (pass.inside) value *= input.At(x, y);
            to[3] = RenderCoverageByte(value);
        }
    });
    return true;
}
} // namespace

void CEffectsRender::Open(CEffectPlane input, const CRect& bounds)
{
    // The input's rectangle has to be read before the plane is moved away on the next line.
    m_bounds = bounds.IsRectEmpty() ? input.rect : bounds;
    m_input = std::move(input);
}

void CEffectsRender::Update(const CLayerEffects& effects, const CRect& output)
{
    m_output = output;
    m_passes.clear();
    for (int kind = 0; kind < CLayerEffect::kKindCount; ++kind)
        if (const CLayerEffect* effect = effects.GetEffect(kind); effect && effect->IsEnabled()) effect->Render(*this);
}

const CEffectPlane& CEffectsRender::Blurred(double radius, int extra)
{
    return BlurredFrom(m_blurred, m_input, radius, extra);
}

const CEffectPlane& CEffectsRender::BlurredHeight(double radius, int extra)
{
    if (m_height.values.empty()) return Blurred(radius, extra);
    return BlurredFrom(m_blurredHeight, m_height, radius, extra);
}

const CEffectPlane& CEffectsRender::BlurredFrom(BlurCache& cache, const CEffectPlane& source, double radius, int extra)
{
    // A map keeps its entries where they are when others are added, so a reference handed out
    // earlier stays valid until Close empties the cache.
    auto found = cache.find({radius, extra});
    if (found != cache.end()) return found->second;
    CRect area = m_output;
    area.InflateRect(extra, extra);
    return cache.emplace(std::make_pair(radius, extra), EffectKernels::Blur(source, radius, area)).first->second;
}

void CEffectsRender::Add(int kind, CEffectPass pass)
{
    m_passes[kind].push_back(std::move(pass));
}

void CEffectsRender::Draw(Kernel::CBaseBitmap& canvas, CPoint canvasAt, const std::function<void()>& drawLayer) const
{
    // The output is moved into canvas pixels and cut to the canvas: an output starting at x 100
    // with canvasAt at x 90 starts at canvas x 10.
    const CRect target = (m_output - canvasAt) & canvas.GetBounds();
    for (int kind : kDrawOrder) {
        // This comes before the test for an empty target, so drawLayer runs even when no effect
        // paints.
        if (kind < 0) {
            drawLayer();
            continue;
        }
        const auto found = m_passes.find(kind);
        if (found == m_passes.end() || target.IsRectEmpty()) continue;
        for (const CEffectPass& pass : found->second) {
            Kernel::CMemoryBaseBitmap pixels;
            if (!RenderPassPixels(pass, m_input, m_output, canvas.GetColourOrder(), pixels)) continue;
            BlendSettings settings;
            settings.opacity = pass.opacity;
            settings.mode = pass.mode;
            settings.lockTransparency = pass.inside;
            // The source rectangle is the target taken back to bitmap pixels: canvas x 10 from the
            // case above gives 10 + 90 - 100 = 0.
            BlendLayer(canvas, target, pixels, target + canvasAt - m_output.TopLeft(), settings);
        }
    }
}

void CEffectsRender::Close()
{
    m_input = CEffectPlane();
    m_height = CEffectPlane();
    m_blurred.clear();
    m_blurredHeight.clear();
    m_passes.clear();
}
