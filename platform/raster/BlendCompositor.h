#pragma once
// CBlendCompositor: puts one source pixel over one target pixel in a blend mode, with the
// coverage (opacity and masks), blend ranges, lock transparency and channel set of a blend.
// Modes other than Copy, Crossfade, Behind, Clear and the tone modes compose as the W3C
// Compositing and Blending "source-over" with the mode's blend function; over a target
// without alpha, or with lock transparency, the target counts as opaque and keeps its alpha.
#include "platform/raster/BlendMode.h"
#include "platform/raster/BlendPixel.h"

class CBlendRanges;

class CBlendCompositor {
public:
    // channelMask: bit i selects colour channel i of the model (red 1, green 2, blue 4; grey 1;
    // cyan 1 ... black 8); 7 selects every colour channel of any model. A set that leaves out
    // a colour channel also keeps the target's alpha.
    CBlendCompositor(int mode, bool lockTransparency, unsigned channelMask, const CBlendRanges* ranges,
                     CBlendPixelFormat::Model model, bool targetHasAlpha);

    bool IsValid() const { return m_kind != Kind::Invalid; }
    // The blend function when the blend is W3C source-over with a separable function over
    // all channels and alpha, without blend ranges (for fast paths); null otherwise.
    BlendFormula::Separable GetSourceOverFormula() const;
    // The same for a non-separable function over red, green and blue.
    BlendFormula::NonSeparable GetSourceOverNonSeparable() const;
    // True when the blend is Copy (crossfade false) or Crossfade (true) over all channels and
    // alpha, without blend ranges (for fast paths).
    bool IsPlainMix(bool crossfade) const;

    // Composites source over target; coverage 0..1; (x, y) is the target pixel (for Dissolve).
    void Composite(const BlendPixel& source, float coverage, BlendPixel& target, int x, int y) const;

private:
    enum class Kind { Invalid, Separable, NonSeparable, Tone, Dissolve, Behind, Clear, Copy, Crossfade };

    void Blend(const BlendPixel& source, const BlendPixel& target, float out[4]) const;

    Kind m_kind = Kind::Invalid;
    BlendFormula::Separable m_separable = nullptr;
    BlendFormula::NonSeparable m_nonSeparable = nullptr;
    bool m_lock;
    bool m_allChannels;
    bool m_keepAlpha;
    unsigned m_channels;
    const CBlendRanges* m_ranges;
    CBlendPixelFormat::Model m_model;
};

// Dissolve's per-pixel threshold, 0..1, fixed for each target position.
float DissolveThreshold(int x, int y);

// W3C source-over of straight colours: the result's colour is onlySource · cs + both · B(cb, cs)
// + onlyTarget · cb, each share already divided by the output alpha, so that a pixel takes one
// division.
struct SourceOverShares {
    float onlySource, both, onlyTarget;
    [[gnu::always_inline]] SourceOverShares(float as, float ab, float alphaOut)
    {
        const float scale = 1 / (alphaOut > 0 ? alphaOut : 1.0f); // 0: a pixel left as it was
        onlySource = as * (1 - ab) * scale;
        both = as * ab * scale;
        onlyTarget = (1 - as) * ab * scale;
    }
    [[gnu::always_inline]] float Mix(float cb, float cs, float blended) const
    {
        return onlySource * cs + both * blended + onlyTarget * cb;
    }
};
