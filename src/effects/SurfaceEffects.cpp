/*
 * Turns a layer's coverage into passes, each a coverage plane with a colour, opacity and blend
 * mode, which Render hands to the CEffectsRender. The bevel adds a highlight and a shadow pass,
 * the colour fill and the stroke one each. For the bevel and the stroke, the reach methods state
 * how far Render draws and reads beyond a pixel, so they have to change together with it. Their
 * settings are described by the Fields schemas; the stroke also carries a gradient and a pattern,
 * which it saves, loads and compares itself.
 */
#include "src/effects/SurfaceEffects.h"

#include "platform/kernel/Colour.h"
#include "platform/raster/BlendMode.h"
#include "platform/schema/OCFF.h"
#include "platform/raster/layereffects/EffectKernels.h"
#include "src/effects/EffectsRender.h"
#include "src/effects/GradientRamp.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CBevelEmbossEffect, CLayerEffect, 1)
IMPLEMENT_SERIAL(CColourFillEffect, CLayerEffect, 1)
IMPLEMENT_SERIAL(CStrokeEffect, CLayerEffect, 1)

namespace {
constexpr double kSurfaceFullTurn = 6.283185307179586;
constexpr double kRightAngle = 1.5707963267948966;
} // namespace

// --- CBevelEmbossEffect ---

CBevelEmbossEffect::CBevelEmbossEffect() : m_highlightMode(BlendMode::Screen)
{
    SetOpacity(191);
    SetBlendMode(BlendMode::Multiply);
}

const CParamSchema<CBevelEmbossEffect>& CBevelEmbossEffect::Fields()
{
    // The defaults repeat the member initialisers in the class, so a new effect and the schema
    // agree only while both are changed together.
    static const CParamSchema<CBevelEmbossEffect> schema(1, {
        ParamField<&CBevelEmbossEffect::m_highlightColour>("HighlightColour", 0xFFFFFFu).Range(0u, 0xFFFFFFu),
        ParamField<&CBevelEmbossEffect::m_highlightOpacity>("HighlightOpacity", 191).Range(0, 255),
        ParamField<&CBevelEmbossEffect::m_highlightMode>("HighlightBlendMode", int(BlendMode::Screen)).Range(0, 63),
        ParamField<&CBevelEmbossEffect::m_blur>("Blur", 5.0).Range(1.0, 500.0).Finite(),
        ParamField<&CBevelEmbossEffect::m_depth>("Depth", 5.0).Range(0.0, 5000.0).Finite(),
        ParamField<&CBevelEmbossEffect::m_soften>("Soften", 0.0).Range(0.0, 20.0).Finite(),
        ParamField<&CBevelEmbossEffect::m_angle>("Angle", 2.356194490192345).Range(-kSurfaceFullTurn, kSurfaceFullTurn).Finite(),
        ParamField<&CBevelEmbossEffect::m_elevation>("Elevation", 0.5235987755982988).Range(0.0, kRightAngle).Finite(),
        ParamField<&CBevelEmbossEffect::m_style>("Style", int(Inner)).Range(int(Outer), int(Pillow)),
        ParamField<&CBevelEmbossEffect::m_invert>("Invert", false),
    });
    return schema;
}

std::string CBevelEmbossEffect::GetBevelName(int style)
{
    static const char* const names[] = {"Outer Bevel", "Inner Bevel", "Emboss", "Pillow Emboss"};
    // The style is the index into the table, so the names must stay in the order of the Style
    // values; a style out of range gives an empty string.
    return style >= Outer && style <= Pillow ? names[style] : std::string();
}

std::string CBevelEmbossEffect::GetName() const
{
    return "Bevel and Emboss";
}

int CBevelEmbossEffect::GetReach() const
{
    // The inner style is the one whose passes Render marks as inside, so it reports no growth; the
    // others may draw as far out as the blurs spread.
    return m_style == Inner ? 0 : GetInputReach();
}

int CBevelEmbossEffect::GetInputReach() const
{
    // The two blurs follow one another, so their reaches add up; the extra pixel is the neighbour
    // needed for the slopes at the border.
    return EffectKernels::BlurReach(m_blur) + EffectKernels::BlurReach(m_soften) + 1;
}

std::vector<CLayerEffect::ScaledSize> CBevelEmbossEffect::Sizes()
{
    return {{&m_blur, 1.0, 500.0}, {&m_depth, 0.0, 5000.0}, {&m_soften, 0.0, 20.0}};
}

void CBevelEmbossEffect::Render(CEffectsRender& render) const
{
    const CRect& out = render.Output();
    const int softReach = EffectKernels::BlurReach(m_soften);
    // Heights: the blurred coverage times the depth, softened, one pixel beyond the output
    // for the slopes.
    CEffectPlane height = render.BlurredHeight(m_blur, softReach + 1);
    for (float& value : height.values) value *= float(m_depth);
    // Softening uses up its share of the margin and leaves the output plus one pixel. Without it
    // the margin was one pixel from the start, so SlopeLight gets the same extent either way.
    if (softReach > 0) {
        CRect around = out;
        around.InflateRect(1, 1);
        height = EffectKernels::Blur(height, m_soften, around);
    }
    CEffectPlane shade = EffectKernels::SlopeLight(height, EffectKernels::LightDirection(m_angle, m_elevation), out);
    const CEffectPlane& input = render.Input();
    // These planes start with undefined values, so the loop below has to write both at every
    // output pixel, zeros included.
    CEffectPlane light = CEffectPlane::Uncleared(out), dark = CEffectPlane::Uncleared(out);
    for (int y = out.top; y < out.bottom; ++y)
        for (int x = out.left; x < out.right; ++x) {
            float value = m_invert ? -shade.Row(y)[x] : shade.Row(y)[x];
            const float outside = 1.0f - input.At(x, y);
            // The lit value is kept as it is for the inner and emboss styles, faded out over the
            // layer for the outer one, and turned to its opposite outside for the pillow. With
            // value 0.4 and coverage 0.25, outside is 0.75: outer gives 0.3, pillow 0.4 - 0.6 =
            // -0.2.
            if (m_style == Outer) value *= outside;
            else if (m_style == Pillow) value -= 2.0f * value * outside;
            // The sign decides the pass: positive values go to the highlight and negative ones to
            // the shadow, so no pixel has both.
            light.Row(y)[x] = std::max(0.0f, value);
            dark.Row(y)[x] = std::max(0.0f, -value);
        }
    const bool inside = m_style == Inner;
    render.Add(GetKind(), {std::move(light), m_highlightColour, {}, m_highlightOpacity, m_highlightMode, inside});
    render.Add(GetKind(), {std::move(dark), GetColour(), {}, GetOpacity(), GetBlendMode(), inside});
}

// --- CColourFillEffect ---

CColourFillEffect::CColourFillEffect() : CLayerEffect(0x808080u, 255, BlendMode::Normal) {}

std::string CColourFillEffect::GetName() const
{
    return "Colour Fill";
}

void CColourFillEffect::Render(CEffectsRender& render) const
{
    // Coverage is 1 over the whole output and the layer's shape is not consulted here; the final
    // true is the same inside flag the inner bevel passes.
    render.Add(GetKind(), {CEffectPlane(render.Output(), 1.0f), GetColour(), {}, GetOpacity(), GetBlendMode(), true});
}

// --- CStrokeEffect ---

CStrokeEffect::CStrokeEffect() : CEffectFields(0x000000u, 255, BlendMode::Normal), m_gradient(new Kernel::CGradientSolid) {}

void CStrokeEffect::SetGradient(const Kernel::CGradientSolid& gradient)
{
    // The pointer is replaced and the old gradient left untouched, because copies of this stroke
    // may still share it.
    m_gradient = static_cast<Kernel::CGradientSolid*>(gradient.Clone());
}

namespace {
// Records of this schema end after the fields; in later ones the gradient and then the pattern
// follow.
constexpr int kPlainStrokeSchema = 1;
// Entries of the ramp a gradient stroke looks its colours up in: fine enough that a colour is
// within a level of the gradient's own at any position.
constexpr int kStrokeRampSize = 1024;
} // namespace

bool CStrokeEffect::IsEqual(const CLayerEffect& other) const
{
    // An effect of another class gives null and so compares unequal. Gradients are compared by
    // content, since equal strokes need not share one object.
    const auto* same = dynamic_cast<const CStrokeEffect*>(&other);
    return same && CEffectFields::IsEqual(other) && m_pattern == same->m_pattern &&
           Kernel::SameGradient(*m_gradient, *same->m_gradient);
}

void CStrokeEffect::Serialize(CArchive& ar)
{
    // The base's part comes first in both directions, then the schema number, which tells the
    // reader whether a gradient and a pattern follow the fields.
    CLayerEffect::Serialize(ar);
    if (ar.IsStoring()) {
        // A stroke with the default gradient and no pattern is written as before strokes had
        // them, so that its records stay as they were.
        const bool plain = m_pattern.IsEmpty() && Kernel::SameGradient(*m_gradient, Kernel::CGradientSolid());
        int schema = plain ? kPlainStrokeSchema : Fields().GetSchema();
        OCFF::SerializeSchema(ar, schema);
        Fields().SerializeFields(ar, *this, schema);
        if (plain) return;
        m_gradient->Serialize(ar);
        m_pattern.Serialize(ar);
        return;
    }
    const int stored = Fields().SerializeSchema(ar);
    // The copy is taken after the base's part was read, so it carries that along. The rest is read
    // into the copy, and a read that throws leaves the stroke's own settings as they were.
    CStrokeEffect read(*this);
    Fields().SerializeFields(ar, read, stored);
    // A fresh gradient is needed because the copy still shares this stroke's one, and reading into
    // that would change every stroke holding it. For a schema 1 record it stays the default, and
    // the pattern stays empty.
    Kernel::CPtr<Kernel::CGradientSolid> gradient(new Kernel::CGradientSolid);
    read.m_pattern = CFXTextureBitmap();
    if (stored > kPlainStrokeSchema) {
        gradient->Serialize(ar);
        read.m_pattern.Serialize(ar);
    }
    read.m_gradient = gradient;
    *this = read;
}

bool CStrokeEffect::GetProperties(IClassProperty& list) const
{
    // The default gradient and an empty pattern are left out; SetProperties takes a missing child
    // to mean just these.
    if (!Kernel::SameGradient(*m_gradient, Kernel::CGradientSolid())) m_gradient->GetProperties(*list.AddChild("Gradient"));
    if (!m_pattern.IsEmpty()) m_pattern.GetProperties(*list.AddChild("Pattern"));
    return CEffectFields::GetProperties(list);
}

bool CStrokeEffect::SetProperties(IClassProperty& list)
{
    // All changes go to a copy that is assigned only at the end, so a false return leaves this
    // stroke unchanged.
    CStrokeEffect read(*this);
    if (!read.CEffectFields::SetProperties(list)) return false;
    Kernel::CPtr<Kernel::CGradientSolid> gradient(new Kernel::CGradientSolid);
    if (IClassProperty* child = list.GetChild("Gradient"))
        if (!gradient->SetProperties(*child)) return false;
    read.m_gradient = gradient;
    read.m_pattern = CFXTextureBitmap();
    if (const IClassProperty* child = list.GetChild("Pattern"))
        if (!read.m_pattern.SetProperties(*child)) return false;
    *this = read;
    return true;
}

const CParamSchema<CStrokeEffect>& CStrokeEffect::Fields()
{
    // Schema 2 is the number Serialize writes when a gradient or pattern follows. The fill type's
    // range matches CStrokeFillPlace::Type, and the scale's lower limit is above zero because
    // positions are divided by it.
    static const CParamSchema<CStrokeEffect> schema(2, {
        ParamField<&CStrokeEffect::m_width>("Width", 3.0).Range(1.0, 250.0).Finite(),
        ParamField<&CStrokeEffect::m_alignment>("Alignment", int(Outside)).Range(int(Outside), int(Inside)),
        ParamField<&CStrokeEffect::m_fillType>("FillType", 0).Range(0, 6),
        ParamField<&CStrokeEffect::m_angle>("Angle", 0.0).Range(-kSurfaceFullTurn, kSurfaceFullTurn).Finite(),
        ParamField<&CStrokeEffect::m_scale>("Scale", 1.0).Range(0.1, 2.0).Finite(),
        ParamField<&CStrokeEffect::m_reverse>("Reverse", false),
        ParamField<&CStrokeEffect::m_transparency>("Transparency", false),
    });
    return schema;
}

std::string CStrokeEffect::GetName() const
{
    return "Stroke";
}

int CStrokeEffect::GetReach() const
{
    // Only the part of the band outside the edge makes the layer grow: a centred stroke of width 3
    // has 1.5 there, which gives 2 + 1 = 3 pixels, and an inside stroke gives 0.
    const double outside = m_alignment == Outside ? m_width : m_alignment == Centre ? m_width / 2 : 0.0;
    return outside > 0 ? int(std::ceil(outside)) + 1 : 0;
}

int CStrokeEffect::GetInputReach() const
{
    // The full width counts for every alignment, as Render uses this as its distance limit on both
    // sides of the edge; width 3 gives 5.
    return int(std::ceil(m_width)) + 2;
}

std::vector<CLayerEffect::ScaledSize> CStrokeEffect::Sizes()
{
    return {{&m_width, 1.0, 250.0}};
}

void CStrokeEffect::Render(CEffectsRender& render) const
{
    // The band: pixel centres up to the width from the nearest pixel of the other side (a
    // pixel next to the edge is 1 away), with the last part pixel partly covered.
    const double outWidth = m_alignment == Outside ? m_width : m_alignment == Centre ? m_width / 2 : 0.0;
    // The two parts add up to the width for every alignment, which the place across the band
    // relies on below.
    const double inWidth = m_width - outWidth;
    const CRect& out = render.Output();
    const CEffectPlane& input = render.Input();
    const int reach = GetInputReach();
    const bool contour = m_fillType == CStrokeFillPlace::Contour;
    CEffectPlane coverage(out);
    CEffectPlane outside, inside;
    // A contour fill needs both distances even when the band lies on one side, because the side is
    // chosen pixel by pixel from the coverage.
    if (outWidth > 0 || contour) outside = EffectKernels::DistanceTo(input, true, out, reach);
    if (inWidth > 0 || contour) inside = EffectKernels::DistanceTo(input, false, out, reach);
    if (outWidth > 0) {
        for (int y = out.top; y < out.bottom; ++y)
            for (int x = out.left; x < out.right; ++x) {
                const float a = input.At(x, y);
                // A pixel at least half covered gets what the layer leaves free, so the stroke
                // meets a smooth edge without a gap. Others go by distance: at width 3, distances
                // up to 3 give 1, 3.5 gives 0.5 and 4 gives 0.
                coverage.Row(y)[x] = a >= 0.5f ? 1.0f - a
                                               : std::clamp(float(outWidth + 1.0) - outside.Row(y)[x], 0.0f, 1.0f);
            }
    }
    if (inWidth > 0) {
        for (int y = out.top; y < out.bottom; ++y)
            for (int x = out.left; x < out.right; ++x) {
                if (input.At(x, y) < 0.5f) continue;
                const float band = std::clamp(float(inWidth + 1.0) - inside.Row(y)[x], 0.0f, 1.0f);
                // The larger value is kept because a centred stroke has already put the free part
                // of the edge pixels here.
                coverage.Row(y)[x] = std::max(coverage.Row(y)[x], band);
            }
    }
    // The coverage is moved into the pass, so later steps must change it there. A solid fill
    // leaves the per-pixel colours empty and uses the single colour.
    CEffectPass pass{std::move(coverage), GetColour(), {}, GetOpacity(), GetBlendMode(), false};
    if (m_fillType != CStrokeFillPlace::Solid) {
        const CStrokeFillPlace place(m_fillType, m_angle, m_scale, m_reverse, render.Bounds());
        const CGradientRamp ramp(*m_gradient, kStrokeRampSize);
        const bool patterned = m_fillType == CStrokeFillPlace::Pattern;
        // A pattern's alpha always counts; a gradient's only when its transparency is asked for.
        const bool useAlpha = patterned || m_transparency;
        pass.colours.resize(size_t(out.Width()) * size_t(out.Height()));
        ForEachPlaneRow(out.top, out.bottom, [&](int y) {
            // The pointer is shifted so that x in effects coordinates indexes it directly: with
            // left 10 and width 20, the second row starts at offset 20 - 10, and x = 10 reaches
            // entry 20. Each row writes only its own colours and coverage.
            DWORD* colours = pass.colours.data() + std::ptrdiff_t(y - out.top) * out.Width() - out.left;
            float* cover = pass.coverage.Row(y);
            for (int x = out.left; x < out.right; ++x) {
                DWORD argb;
                if (patterned) {
                    argb = place.PatternPixel(m_pattern, x, y);
                } else {
                    // Signed distance from the edge, outwards positive, then the place across the band.
                    double across = 0;
                    if (contour) {
                        // Pixels next to the edge are at distance 1, so the half puts the edge
                        // midway between them. For a centred stroke of width 4, they get (0.5 + 2)
                        // / 4 = 0.625 outside and (-0.5 + 2) / 4 = 0.375 inside. Values beyond the
                        // band are clamped in GradientPosition.
                        const double signedDistance = input.At(x, y) < 0.5f ? outside.Row(y)[x] - 0.5 : 0.5 - inside.Row(y)[x];
                        across = (signedDistance + inWidth) / m_width;
                    }
                    const DWORD abgr = ramp.At(place.GradientPosition(x, y, across));
                    argb = Kernel::ReverseColour(abgr);
                }
                colours[x] = argb & 0xFFFFFFu;
                // The stored colour has lost its alpha, so transparency has to go into the
                // coverage: alpha 128 turns a coverage of 0.5 into about 0.25.
                if (useAlpha) cover[x] *= float(argb >> 24) / 255.0f;
            }
        });
    }
    render.Add(GetKind(), std::move(pass));
}
