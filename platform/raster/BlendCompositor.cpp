/*
 * Turns a blend mode number into a way of composing once, in the constructor, so that each pixel
 * costs a branch on the kind and a call through a function pointer. Composite reduces coverage and
 * blend ranges to one weight, mixes the colours by kind, then writes back the selected channels
 * and, unless it is kept, the alpha. The fast-path queries report the same decisions to callers.
 * Nothing changes after construction, so one compositor can serve several threads.
 */
#include "platform/raster/BlendCompositor.h"

#include "platform/raster/BlendMode.h"
#include "platform/raster/BlendRanges.h"

#include <algorithm>

float DissolveThreshold(int x, int y)
{
    // An integer hash of the position: stable across tiles, threads and repeated blends.
    std::uint32_t h = std::uint32_t(x) * 0x9E3779B1u ^ (std::uint32_t(y) * 0x85EBCA77u);
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // The top 24 bits fit a float exactly, so the result is at most 16777215/16777216 and stays
    // below 1: a source alpha of 1 passes the test in Composite at every position, and 0 at none.
    return float(h >> 8) * (1.0f / 16777216.0f);
}

CBlendCompositor::CBlendCompositor(int mode, bool lockTransparency, unsigned channelMask, const CBlendRanges* ranges,
                                   CBlendPixelFormat::Model model, bool targetHasAlpha)
    : m_lock(lockTransparency || !targetHasAlpha), m_ranges(ranges && ranges->IsActive() ? ranges : nullptr),
      m_model(model)
{
    using namespace BlendMode;
    namespace F = BlendFormula;
    const unsigned all = (1u << model) - 1;
    // 7 is taken as every channel before the mask is cut to the model, so for CMYK it includes
    // black, and cyan, magenta and yellow without black cannot be chosen.
    m_channels = channelMask == 7 ? all : channelMask & all;
    m_allChannels = m_channels == all;
    // True for lock transparency, a target without alpha or a partial channel set. When it is
    // false, all channels are selected, which the branches that skip the channel mask rely on.
    m_keepAlpha = m_lock || !m_allChannels;

    auto separable = [this](BlendFormula::Separable f) { m_kind = Kind::Separable; m_separable = f; };
    auto nonSeparable = [this](BlendFormula::NonSeparable f) {
        m_kind = Kind::NonSeparable;
        m_nonSeparable = f;
    };
    auto tone = [this](BlendFormula::Separable f) { m_kind = Kind::Tone; m_separable = f; };
    switch (mode) {
    case Normal: case BrushNormal: separable(F::Normal); break;
    case Multiply: separable(F::Multiply); break;
    case BlendMode::Dodge: separable(F::ColourDodge); break;
    case BlendMode::Burn: separable(F::ColourBurn); break;
    case Screen: separable(F::Screen); break;
    case Lighten: separable(F::Lighten); break;
    case Darken: separable(F::Darken); break;
    case Difference: separable(F::Difference); break;
    case Exclusion: separable(F::Exclusion); break;
    case SoftLight: separable(F::SoftLight); break;
    case HardLight: separable(F::HardLight); break;
    case Overlay: separable(F::Overlay); break;
    case BlendMode::Add: separable(F::Add); break;
    case BlendMode::Subtract: separable(F::Subtract); break;
    case BlendMode::Invert: separable(F::Invert); break;
    case BlendMode::Hue: nonSeparable(F::Hue); break;
    case BlendMode::Saturation: nonSeparable(F::Saturation); break;
    case BlendMode::Colour: nonSeparable(F::Colour); break;
    case Lightness: nonSeparable(F::Luminosity); break;
    case BlendMode::LighterColour: nonSeparable(F::LighterColour); break;
    case BlendMode::DarkerColour: nonSeparable(F::DarkerColour); break;
    case BlendMode::DodgeShadows: tone(F::DodgeShadows); break;
    case BlendMode::DodgeMidtones: tone(F::DodgeMidtones); break;
    case BlendMode::DodgeHighlights: tone(F::DodgeHighlights); break;
    case BlendMode::BurnShadows: tone(F::BurnShadows); break;
    case BlendMode::BurnMidtones: tone(F::BurnMidtones); break;
    case BlendMode::BurnHighlights: tone(F::BurnHighlights); break;
    case Dissolve: m_kind = Kind::Dissolve; m_separable = F::Normal; break;
    case Behind: m_kind = Kind::Behind; break;
    case BlendMode::Clear: m_kind = Kind::Clear; break;
    case Copy: m_kind = Kind::Copy; break;
    case Crossfade: m_kind = Kind::Crossfade; break;
    default: break;
    }
    if (model == CBlendPixelFormat::None) m_kind = Kind::Invalid;
}

BlendFormula::Separable CBlendCompositor::GetSourceOverFormula() const
{
    // Tone and Dissolve also hold a separable function but do not compose as plain source-over, so
    // the kind is tested and not the pointer.
    return m_kind == Kind::Separable && !m_keepAlpha && !m_ranges ? m_separable : nullptr;
}

BlendFormula::NonSeparable CBlendCompositor::GetSourceOverNonSeparable() const
{
    const bool plain = m_kind == Kind::NonSeparable && !m_keepAlpha && !m_ranges;
    return plain && m_model == CBlendPixelFormat::RGB ? m_nonSeparable : nullptr;
}

bool CBlendCompositor::IsPlainMix(bool crossfade) const
{
    return m_kind == (crossfade ? Kind::Crossfade : Kind::Copy) && !m_keepAlpha && !m_ranges;
}

// The blend function B(cb, cs) for every colour channel.
void CBlendCompositor::Blend(const BlendPixel& source, const BlendPixel& target, float out[4]) const
{
    // Separable, Tone and Dissolve all have m_separable set. Copy, Crossfade, Behind and Clear
    // have no function and must not come here.
    if (m_kind != Kind::NonSeparable) {
        for (int i = 0; i < m_model; ++i) out[i] = m_separable(target.c[i], source.c[i]);
        return;
    }
    if (m_model == CBlendPixelFormat::Grey) {
        // A grey pixel is the colour (g, g, g); the result's grey is its luminosity.
        const float cb[3] = {target.c[0], target.c[0], target.c[0]};
        const float cs[3] = {source.c[0], source.c[0], source.c[0]};
        float rgb[3];
        m_nonSeparable(cb, cs, rgb);
        out[0] = BlendFormula::Lum(rgb);
        return;
    }
    m_nonSeparable(target.c, source.c, out);
    if (m_model == CBlendPixelFormat::CMYK) {
        // Black follows the mode's notion of what it takes from the source.
        const bool fromSource = m_nonSeparable == BlendFormula::Luminosity ||
                                ((m_nonSeparable == BlendFormula::LighterColour ||
                                  m_nonSeparable == BlendFormula::DarkerColour) &&
                                 out[0] == source.c[0] && out[1] == source.c[1] && out[2] == source.c[2]);
        // Hue, Saturation and Colour keep the target's black. The lighter and darker modes take
        // the black of whichever pixel won, recognised by comparing the result with the source; on
        // equal colours the source's black is used.
        out[3] = fromSource ? source.c[3] : target.c[3];
    }
}

void CBlendCompositor::Composite(const BlendPixel& source, float coverage, BlendPixel& target, int x, int y) const
{
    float weight = coverage;
    if (m_ranges && weight > 0) weight *= m_ranges->Weight(source, target, m_model);
    if (weight <= 0) return;

    const int n = m_model;
    if (m_kind == Kind::Separable && !m_keepAlpha) {
        // The common case, W3C source-over with a separable blend function, written out.
        const float as = source.a * weight;
        if (as <= 0) return;
        const float ab = target.a;
        const float alphaOut = as + ab * (1 - as);
        // With as and ab both 0.5, alphaOut is 0.75 and each of the three shares is 0.25 / 0.75, a
        // third.
        const SourceOverShares shares(as, ab, alphaOut);
        for (int i = 0; i < n; ++i) {
            const float cb = target.c[i], cs = source.c[i];
            target.c[i] = shares.Mix(cb, cs, m_separable(cb, cs));
        }
        target.a = alphaOut;
        return;
    }
    BlendPixel result = target;
    float alphaOut = target.a;
    switch (m_kind) {
    case Kind::Invalid: return;
    case Kind::Copy:
    case Kind::Crossfade: {
        // When the target's alpha stays, the source's alpha scales the colour mix instead;
        // otherwise alpha is mixed below as a value of its own.
        const float as = m_keepAlpha ? source.a * weight : weight;
        if (m_keepAlpha || m_kind == Kind::Copy) {
            // Straight mix: at full coverage the target takes the source's samples exactly.
            for (int i = 0; i < n; ++i) result.c[i] = target.c[i] + as * (source.c[i] - target.c[i]);
            if (!m_keepAlpha) alphaOut = target.a + weight * (source.a - target.a);
            break;
        }
        // Colours are mixed premultiplied, so a clear source does not tint the target: black at
        // alpha 1 crossfaded halfway to white at alpha 0 gives black at alpha 0.5, where Copy
        // would give mid grey.
        alphaOut = target.a + weight * (source.a - target.a);
        for (int i = 0; i < n; ++i) {
            const float premultiplied = target.c[i] * target.a + weight * (source.c[i] * source.a - target.c[i] * target.a);
            result.c[i] = alphaOut > 0 ? premultiplied / alphaOut : target.c[i] + weight * (source.c[i] - target.c[i]);
        }
        break;
    }
    case Kind::Clear:
        // Colour stays as it is. Target alpha 0.8 under source alpha 0.5 at full weight becomes
        // 0.4; with kept alpha the pixel does not change.
        if (!m_keepAlpha) alphaOut = target.a * (1 - source.a * weight);
        break;
    case Kind::Behind: {
        const float as = source.a * weight;
        const float visible = as * (1 - target.a); // the source shows only where the target is clear
        if (m_keepAlpha) {
            for (int i = 0; i < n; ++i) result.c[i] = target.c[i] + visible * (source.c[i] - target.c[i]);
            break;
        }
        alphaOut = target.a + visible;
        for (int i = 0; i < n; ++i)
            if (alphaOut > 0) result.c[i] = (target.c[i] * target.a + source.c[i] * visible) / alphaOut;
        break;
    }
    // Tone modes leave alphaOut at the target's alpha, so they change colour alone even when alpha
    // may be written.
    case Kind::Tone: {
        const float as = source.a * weight;
        float blended[4];
        Blend(source, target, blended);
        for (int i = 0; i < n; ++i) result.c[i] = target.c[i] + as * (blended[i] - target.c[i]);
        break;
    }
    case Kind::Dissolve:
    case Kind::Separable:
    case Kind::NonSeparable: {
        float as = source.a * weight;
        // Partial alpha becomes all or nothing: at 0.3, a position with threshold 0.25 takes the
        // source in full and one with 0.35 is left alone.
        if (m_kind == Kind::Dissolve) as = DissolveThreshold(x, y) < as ? 1.0f : 0.0f;
        if (as <= 0) return;
        float blended[4];
        Blend(source, target, blended);
        // This is source-over with ab taken as 1: the source-only share vanishes, leaving as for
        // the blend and 1 - as for the target.
        if (m_keepAlpha) {
            for (int i = 0; i < n; ++i) result.c[i] = target.c[i] + as * (blended[i] - target.c[i]);
            break;
        }
        const float ab = target.a;
        alphaOut = as + ab * (1 - as);
        const SourceOverShares shares(as, ab, alphaOut);
        for (int i = 0; i < n; ++i) result.c[i] = shares.Mix(target.c[i], source.c[i], blended[i]);
        break;
    }
    }
    for (int i = 0; i < n; ++i)
        if (m_channels & (1u << i)) target.c[i] = result.c[i];
    if (!m_keepAlpha) target.a = alphaOut;
}
