/*
 * Draws a layer effect that takes the layer's blurred coverage as a height field, lights it and
 * lays textures and bitmaps over it, and also stores the effect's settings. Plain values are
 * described once in static schemas, which archives, property lists and comparisons share;
 * textures, lights and bitmaps lie outside the effect's own schema and are handled by hand beside
 * it. Rendering turns heights into one normal per pixel, and each pass is then worked out from
 * those normals. Reading fills a copy that is assigned only once everything has been read.
 */
#include "src/effects/PhongBevelLayerEffect.h"

#include "platform/kernel/Colour.h"
#include "platform/raster/BlendMode.h"
#include "platform/raster/layereffects/EffectKernels.h"
#include "platform/raster/layereffects/SurfaceMaps.h"
#include "platform/schema/OCFF.h"
#include "src/effects/EffectsRender.h"
#include "src/effects/GradientRamp.h"

#include <algorithm>
#include <array>
#include <utility>
#include <cmath>
#include <optional>

// The 1 here is the MFC class schema. The number that Serialize branches on is a separate one,
// which it writes itself after the base class's part.
IMPLEMENT_SERIAL(CPhongBevelLayerEffect, CLayerEffect, 1)

namespace {
constexpr double kPhongFullTurn = 6.283185307179586;
constexpr double kPhongPi = 3.141592653589793;
using CPhong = CPhongBevelLayerEffect;

// A field of one of the effect's two 2-D maps.
template <C2DMap CPhong::*Map, auto Member, class V>
CParamField<CPhong, V> PhongMapField(const char* name, V defaultValue)
{
    // The accessors are built from the template arguments alone and capture nothing. They let a
    // member of a nested map appear in the schema as a flat field of the effect.
    return ParamField<CPhong, V>(
        name, [](const CPhong& effect) { return V((effect.*Map).*Member); },
        [](CPhong& effect, const V& value) { (effect.*Map).*Member = value; }, defaultValue);
}

// Channel 0 comes from the low byte here, whereas PhongPack puts channel 0 in bits 16 to 23. A
// colour that passes through both therefore has its outer bytes swapped: 0x0000FF becomes {1, 0,
// 0} and then 0xFF0000.
std::array<double, 3> PhongChannels(DWORD windowsColour)
{
    return {(windowsColour & 0xFFu) / 255.0, ((windowsColour >> 8) & 0xFFu) / 255.0,
            ((windowsColour >> 16) & 0xFFu) / 255.0};
}

DWORD PhongPack(const std::array<double, 3>& rgb)
{
    // The clamp is needed because light summed over several lights can exceed 1, which would spill
    // into the neighbouring channel. A value of 0.5 gives 127.5 and rounds to 128.
    const auto byte = [](double v) { return DWORD(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    return (byte(rgb[0]) << 16) | (byte(rgb[1]) << 8) | byte(rgb[2]);
}
} // namespace

// --- textures and lights ---

const CParamSchema<C3DTexture>& C3DTexture::Schema()
{
    using T = C3DTexture;
    // Gain and bias are kept off 0 and 1, and the wavelength off 0. The two scales may be 0, which
    // Value handles itself.
    static const CParamSchema<C3DTexture> schema(2, {
        ParamField<T, int>("Function", [](const T& t) { return t.function.kind; }, [](T& t, const int& v) { t.function.kind = v; }, 1).Range(0, 5),
        ParamField<T, int>("Seed", [](const T& t) { return t.function.seed; }, [](T& t, const int& v) { t.function.seed = v; }, 0).Range(0, 32767),
        ParamField<T, double>("Amplitude", [](const T& t) { return t.function.amplitude; }, [](T& t, const double& v) { t.function.amplitude = v; }, 1.0).Range(-20.0, 20.0).Finite(),
        ParamField<T, double>("Wavelength", [](const T& t) { return t.function.wavelength; }, [](T& t, const double& v) { t.function.wavelength = v; }, 32.0).Range(1.0, 1000.0).Finite(),
        ParamField<T, int>("Clipping", [](const T& t) { return t.function.clipping; }, [](T& t, const int& v) { t.function.clipping = v; }, 0).Range(0, 2),
        ParamField<T, double>("Lacunarity", [](const T& t) { return t.function.lacunarity; }, [](T& t, const double& v) { t.function.lacunarity = v; }, 2.0).Range(1.0, 100.0).Finite(),
        ParamField<T, double>("Persistence", [](const T& t) { return t.function.persistence; }, [](T& t, const double& v) { t.function.persistence = v; }, 0.5).Range(0.01, 10.0).Finite(),
        ParamField<T, int>("Octaves", [](const T& t) { return t.function.octaves; }, [](T& t, const int& v) { t.function.octaves = v; }, 4).Range(1, 12),
        ParamField<T, double>("Turbulence", [](const T& t) { return t.function.turbulence; }, [](T& t, const double& v) { t.function.turbulence = v; }, 5.0).Range(0.0, 2000.0).Finite(),
        ParamField<T, double>("PhaseScale", [](const T& t) { return t.function.phaseScale; }, [](T& t, const double& v) { t.function.phaseScale = v; }, 0.1).Range(0.0, 100.0).Finite(),
        ParamField<T, double>("Angle", [](const T& t) { return t.function.angle; }, [](T& t, const double& v) { t.function.angle = v; }, 0.0).Range(-kPhongFullTurn, kPhongFullTurn).Finite(),
        ParamField<T, double>("Elevation", [](const T& t) { return t.function.elevation; }, [](T& t, const double& v) { t.function.elevation = v; }, 0.7853981633974483).Range(0.0, kPhongPi / 2).Finite(),
        ParamField<&T::gain>("Gain", 0.5).Range(0.001, 0.999).Finite(),
        ParamField<&T::bias>("Bias", 0.5).Range(0.001, 0.999).Finite(),
        ParamField<&T::xScale>("XScale", 1.0).Range(0.0, 10.0).Finite(),
        ParamField<&T::yScale>("YScale", 1.0).Range(0.0, 10.0).Finite(),
    });
    return schema;
}

// The caller passes the function in, so that a render builds it once from the texture's settings
// instead of once per pixel. Bias is applied before gain, and swapping them would change the
// result.
double C3DTexture::Value(const CTextureFunction& f, double x, double y) const
{
    // A larger scale stretches the texture: at an xScale of 2, x = 10 is looked up at 5. A scale
    // of 0 pins that axis to 0, which avoids the division and makes the texture constant along it.
    const double u = xScale > 0 ? x / xScale : 0.0, v = yScale > 0 ? y / yScale : 0.0;
    return TextureGain(gain, TextureBias(bias, f(u, v)));
}

bool C3DTexture::operator==(const C3DTexture& other) const
{
    if (!Schema().Equal(*this, other)) return false;
    // Two textures without a gradient are equal, and one with a gradient differs from one without.
    // Only when both have one are the contents compared, so separate but equal gradients match.
    if (!m_gradient || !other.m_gradient) return !m_gradient && !other.m_gradient;
    return Kernel::SameGradient(*m_gradient, *other.m_gradient);
}

void C3DTexture::SetGradient(const Kernel::CGradient* gradient)
{
    // The texture keeps its own clone, so later changes to the caller's gradient do not reach it.
    // Null removes the gradient.
    m_gradient = gradient ? gradient->Clone() : nullptr;
}

namespace {
// These numbers are written to archives, so they must keep their values. Storing never writes
// kNoGradient, because a texture without a gradient ends after its fields, but reading accepts it.
enum TextureGradientKind : LONG { kNoGradient = 0, kSolidGradient = 1, kSplineGradient = 2 };
constexpr int kTextureWithoutGradient = 1;
} // namespace

void C3DTexture::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // A texture without a gradient is written as before textures had one.
        int schema = m_gradient ? Schema().GetSchema() : kTextureWithoutGradient;
        OCFF::SerializeSchema(ar, schema);
        Schema().SerializeFields(ar, *this, schema);
        if (!m_gradient) return;
        // Whatever is not a spline is tagged as solid. A further gradient class would need its own
        // kind here and in the reading branch below.
        const bool spline = dynamic_cast<const Kernel::CGradientSpline*>(m_gradient.get()) != nullptr;
        ar << LONG(spline ? kSplineGradient : kSolidGradient);
        m_gradient->Serialize(ar);
        return;
    }
    // Reading starts from a fresh texture, so an archive of schema 1 ends without a gradient even
    // if this object had one. An exception on the way leaves this object as it was.
    C3DTexture read;
    const int stored = Schema().SerializeSchema(ar);
    Schema().SerializeFields(ar, read, stored);
    if (stored > kTextureWithoutGradient) {
        LONG kind = kNoGradient;
        ar >> kind;
        // The kind decides which class reads the bytes that follow. An unknown one has to stop the
        // read, since there is no telling where the gradient's data would end.
        if (kind == kSolidGradient) read.m_gradient = new Kernel::CGradientSolid;
        else if (kind == kSplineGradient) read.m_gradient = new Kernel::CGradientSpline;
        else if (kind != kNoGradient) throw CArchiveException(CArchiveException::genericException);
        if (read.m_gradient) read.m_gradient->Serialize(ar);
    }
    *this = read;
}

void C3DTexture::GetProperties(IClassProperty& list) const
{
    Schema().GetProperties(list, *this);
    if (!m_gradient) return;
    const bool spline = dynamic_cast<const Kernel::CGradientSpline*>(m_gradient.get()) != nullptr;
    // The child's name carries the gradient's class, as the kind number does in the archive.
    // SetProperties relies on these two names to create the right object.
    m_gradient->GetProperties(*list.AddChild(spline ? "Contour" : "Gradient"));
}

bool C3DTexture::SetProperties(IClassProperty& list)
{
    // Changes go into a copy, so any return of false leaves the texture untouched.
    C3DTexture read(*this);
    if (!Schema().SetProperties(list, read)) return false;
    // If both children are present, "Gradient" wins and "Contour" is not looked at.
    IClassProperty* solid = list.GetChild("Gradient");
    IClassProperty* contour = solid ? nullptr : list.GetChild("Contour");
    // The gradient is read into a new object, not into the one held now. With neither child
    // present it stays null, and the assignment below then removes the present gradient.
    Kernel::CPtr<Kernel::CGradient> gradient;
    if (solid) gradient = new Kernel::CGradientSolid;
    else if (contour) gradient = new Kernel::CGradientSpline;
    if (gradient && !gradient->SetProperties(solid ? *solid : *contour)) return false;
    read.m_gradient = gradient;
    *this = read;
    return true;
}

const CParamSchema<C3DLight>& C3DLight::Schema()
{
    // Both angles are in radians and default to an eighth of a turn, 45 degrees. The elevation
    // runs from the horizon, 0, to straight above, a quarter turn.
    static const CParamSchema<C3DLight> schema(1, {
        ParamField<&C3DLight::angle>("Angle", 0.7853981633974483).Range(-kPhongFullTurn, kPhongFullTurn).Finite(),
        ParamField<&C3DLight::elevation>("Elevation", 0.7853981633974483).Range(0.0, kPhongPi / 2).Finite(),
        ParamField<&C3DLight::colour>("Colour", 0xFFFFFFu).Range(0u, 0xFFFFFFu),
    });
    return schema;
}

// --- CPhongBevelLayerEffect ---

CPhongBevelLayerEffect::CPhongBevelLayerEffect() : CEffectFields(0xFFFFFFu, 255, BlendMode::Normal) {}

const CParamSchema<CPhongBevelLayerEffect>& CPhongBevelLayerEffect::Fields()
{
    // BumpMapDepth and PatternMapDisplacement are both the amount of their map, but with different
    // ranges and defaults. The bump map's multiplies a height (0.01 to 10, default 1), while the
    // pattern map's is a share of the depth by which the bitmap is shifted (0 to 1, default 0).
    static const CParamSchema<CPhong> schema(2, {
        ParamField<&CPhong::blur>("Blur", 10.0).Range(0.0, 500.0).Finite(),
        ParamField<&CPhong::depth>("Depth", 10.0).Range(0.0, 500.0).Finite(),
        ParamField<&CPhong::soften>("Soften", 0.0).Range(0.0, 100.0).Finite(),
        ParamField<&CPhong::lightingEnabled>("LightingEnabled", true),
        ParamField<&CPhong::ambient>("Ambient", 0.2).Range(0.0, 1.0).Finite(),
        ParamField<&CPhong::diffuse>("Diffuse", 0.8).Range(0.0, 1.0).Finite(),
        ParamField<&CPhong::specular>("Specular", 0.4).Range(0.0, 1.0).Finite(),
        ParamField<&CPhong::exponent>("Shininess", 20.0).Range(1.0, 101.0).Finite(),
        ParamField<&CPhong::ambientColour>("AmbientColour", 0xFFFFFFu).Range(0u, 0xFFFFFFu),
        ParamField<&CPhong::specularColour>("SpecularColour", 0xFFFFFFu).Range(0u, 0xFFFFFFu),
        ParamField<&CPhong::transparencyEnabled>("TransparencyEnabled", false),
        ParamField<&CPhong::transparencyMin>("TransparencyMin", 0.0).Range(0.0, 1.0).Finite(),
        ParamField<&CPhong::transparencyMax>("TransparencyMax", 1.0).Range(0.0, 1.0).Finite(),
        ParamField<&CPhong::reflectionEnabled>("ReflectionEnabled", false),
        ParamField<&CPhong::reflectionScale>("ReflectionScale", 1.0).Range(0.01, 10.0).Finite(),
        ParamField<&CPhong::reflectionRotation>("ReflectionRotation", 0.0).Range(0.0, kPhongFullTurn).Finite(),
        ParamField<&CPhong::bump3DEnabled>("Bump3DEnabled", false),
        ParamField<&CPhong::zDepth>("ZDepth", 1.0).Range(0.0, 10.0).Finite(),
        ParamField<&CPhong::bDepth>("BDepth", 1.0).Range(0.0, 10.0).Finite(),
        ParamField<&CPhong::pattern3DEnabled>("Pattern3DEnabled", false),
        ParamField<&CPhong::patternOpacity>("PatternOpacity", 255).Range(0, 255),
        ParamField<&CPhong::patternBlendMode>("PatternBlendMode", 0).Range(0, 63),
        ParamField<&CPhong::patternDepth>("PatternDepth", 1.0).Range(0.0, 10.0).Finite(),
        ParamField<&CPhong::patternDisplacement>("PatternDisplacement", 0.0).Range(0.0, 1.0).Finite(),
        ParamField<&CPhong::patternSoften>("PatternSoften", 0.0).Range(0.0, 100.0).Finite(),
        PhongMapField<&CPhong::bumpMap, &C2DMap::enabled, bool>("BumpMapEnabled", false),
        PhongMapField<&CPhong::bumpMap, &C2DMap::scale, double>("BumpMapScale", 1.0).Range(0.01, 10.0).Finite(),
        PhongMapField<&CPhong::bumpMap, &C2DMap::xCurvature, double>("BumpMapXCurvature", 0.0).Range(0.0, 1.0).Finite(),
        PhongMapField<&CPhong::bumpMap, &C2DMap::yCurvature, double>("BumpMapYCurvature", 0.0).Range(0.0, 1.0).Finite(),
        PhongMapField<&CPhong::bumpMap, &C2DMap::flipFlop, bool>("BumpMapFlipFlop", false),
        PhongMapField<&CPhong::bumpMap, &C2DMap::amount, double>("BumpMapDepth", 1.0).Range(0.01, 10.0).Finite(),
        PhongMapField<&CPhong::patternMap, &C2DMap::enabled, bool>("PatternMapEnabled", false),
        PhongMapField<&CPhong::patternMap, &C2DMap::scale, double>("PatternMapScale", 1.0).Range(0.01, 10.0).Finite(),
        PhongMapField<&CPhong::patternMap, &C2DMap::xCurvature, double>("PatternMapXCurvature", 0.0).Range(0.0, 1.0).Finite(),
        PhongMapField<&CPhong::patternMap, &C2DMap::yCurvature, double>("PatternMapYCurvature", 0.0).Range(0.0, 1.0).Finite(),
        PhongMapField<&CPhong::patternMap, &C2DMap::flipFlop, bool>("PatternMapFlipFlop", false),
        PhongMapField<&CPhong::patternMap, &C2DMap::amount, double>("PatternMapDisplacement", 0.0).Range(0.0, 1.0).Finite(),
    });
    return schema;
}

std::string CPhongBevelLayerEffect::GetName() const
{
    return "3D Effect";
}

int CPhongBevelLayerEffect::GetInputReach() const
{
    // The reaches add up because the softening reads heights that were themselves blurred from the
    // input. The last pixel is for the slopes, which need heights just outside the output. Blurs
    // reaching 30 and 6 pixels would give 37. Render takes its margins from the same parts, so the
    // two must change together.
    return EffectKernels::BlurReach(blur) + EffectKernels::BlurReach(soften) + 1;
}

std::vector<CLayerEffect::ScaledSize> CPhongBevelLayerEffect::Sizes()
{
    // The pointers lead into this object and hold only while it lives. The limits repeat those in
    // Fields and must stay equal to them. Sizes not listed here, such as patternSoften, are out of
    // reach of code that works through this list, for example the tween.
    return {{&blur, 0.0, 500.0}, {&depth, 0.0, 500.0}, {&soften, 0.0, 100.0}};
}

bool CPhongBevelLayerEffect::IsEqual(const CLayerEffect& other) const
{
    const auto* same = dynamic_cast<const CPhong*>(&other);
    // The base comparison does not cover the textures, lights and bitmaps, since they are not in
    // the schema, so a new member of that sort must be added here as well. Lights are compared in
    // order: the same two lights swapped make the effects unequal.
    return same && CEffectFields::IsEqual(other) && surface == same->surface && pattern == same->pattern &&
           lights == same->lights && bumpBitmap == same->bumpBitmap && patternBitmap == same->patternBitmap &&
           reflectionBitmap == same->reflectionBitmap;
}

bool CPhongBevelLayerEffect::UsesTextureBitmaps() const
{
    // These are the conditions under which Render draws with each bitmap, so a map that is
    // switched on but has no bitmap does not count. Keep the two in step.
    return (bumpMap.enabled && !bumpBitmap.IsEmpty()) || (patternMap.enabled && !patternBitmap.IsEmpty()) ||
           (reflectionEnabled && !reflectionBitmap.IsEmpty());
}

namespace {
constexpr int kPhongWithoutBitmaps = 1;

// The effect's bitmaps with the names of their property-list children.
template <class Effect>
auto PhongBitmaps(Effect& effect)
{
    // Serialize writes and reads the bitmaps in this order, so reordering the entries would break
    // stored files. The template lets a const effect yield pointers to const bitmaps.
    return std::array<std::pair<const char*, decltype(&effect.bumpBitmap)>, 3>{
        {{"BumpBitmap", &effect.bumpBitmap}, {"PatternBitmap", &effect.patternBitmap}, {"ReflectionBitmap", &effect.reflectionBitmap}}};
}
} // namespace

void CPhongBevelLayerEffect::Serialize(CArchive& ar)
{
    // The base class's part comes first in both directions, ahead of this class's schema number.
    CLayerEffect::Serialize(ar);
    if (ar.IsStoring()) {
        // Without maps or texture gradients the effect is written as before it had them, so
        // that the builds before them still read it.
        bool plain = !surface.GetGradient() && !pattern.GetGradient();
        for (auto& [name, bitmap] : PhongBitmaps(*this)) plain = plain && bitmap->IsEmpty();
        // Each texture written below also carries a schema number of its own, so the reader needs
        // this one only to know whether bitmaps follow the lights.
        int schema = plain ? kPhongWithoutBitmaps : Fields().GetSchema();
        OCFF::SerializeSchema(ar, schema);
        Fields().SerializeFields(ar, *this, schema);
        surface.Serialize(ar);
        pattern.Serialize(ar);
        ar << LONG(lights.size());
        for (C3DLight& light : lights) C3DLight::Schema().Serialize(ar, light);
        if (plain) return;
        // All three are written, empty ones included, so the reader needs no flag to tell which
        // are there.
        for (auto& [name, bitmap] : PhongBitmaps(*this)) bitmap->Serialize(ar);
        return;
    }
    const int stored = Fields().SerializeSchema(ar);
    // The copy must be taken after the base part has been read into this object. One taken earlier
    // would put the old base values back at the final assignment.
    CPhong read(*this);
    Fields().SerializeFields(ar, read, stored);
    read.surface.Serialize(ar);
    read.pattern.Serialize(ar);
    LONG count = 0;
    ar >> count;
    // The count is checked before it sizes the vector, so a damaged archive cannot ask for a huge
    // allocation or turn a negative number into one.
    if (count < 0 || count > kMostLights) throw CArchiveException(CArchiveException::genericException);
    read.lights.assign(static_cast<size_t>(count), C3DLight());
    for (C3DLight& light : read.lights) C3DLight::Schema().Serialize(ar, light);
    // The copy still holds the effect's present bitmaps, so each is emptied first. With schema 1
    // nothing follows and all three stay empty.
    for (auto& [name, bitmap] : PhongBitmaps(read)) {
        *bitmap = CFXTextureBitmap();
        if (stored > kPhongWithoutBitmaps) bitmap->Serialize(ar);
    }
    *this = read;
}

bool CPhongBevelLayerEffect::GetProperties(IClassProperty& list) const
{
    surface.GetProperties(*list.AddChild("SurfaceTexture"));
    pattern.GetProperties(*list.AddChild("PatternTexture"));
    // The list is added even when there are no lights. SetProperties keeps the present lights if
    // the child is absent, so an empty list is what carries "no lights" across.
    IClassProperty* lightList = list.AddChild("Lights");
    for (const C3DLight& light : lights) C3DLight::Schema().GetProperties(*lightList->AddChild(IClassProperty::ITEM_TAG), light);
    for (const auto& [name, bitmap] : PhongBitmaps(*this))
        if (!bitmap->IsEmpty()) bitmap->GetProperties(*list.AddChild(name));
    return CEffectFields::GetProperties(list);
}

bool CPhongBevelLayerEffect::SetProperties(IClassProperty& list)
{
    CPhong read(*this);
    // The qualified name bypasses virtual dispatch; a plain call would come back to this method
    // and recurse without end. As the work is done on a copy, a failure in any later child also
    // discards what was set here.
    if (!read.CEffectFields::SetProperties(list)) return false;
    if (IClassProperty* child = list.GetChild("SurfaceTexture"))
        if (!read.surface.SetProperties(*child)) return false;
    if (IClassProperty* child = list.GetChild("PatternTexture"))
        if (!read.pattern.SetProperties(*child)) return false;
    // Without this child the lights stay as they are. With it they are all replaced, each starting
    // from the defaults, and a list that is too long is refused instead of cut short.
    if (const IClassProperty* lightList = list.GetChild("Lights")) {
        const auto items = lightList->GetItems();
        if (items.size() > size_t(kMostLights)) return false;
        read.lights.assign(items.size(), C3DLight());
        for (size_t i = 0; i < items.size(); ++i)
            if (!C3DLight::Schema().SetProperties(*items[i], read.lights[i])) return false;
    }
    // Unlike textures and lights, a bitmap whose child is absent is cleared. GetProperties leaves
    // out empty bitmaps, so absence has to mean empty.
    for (auto& [name, bitmap] : PhongBitmaps(read)) {
        *bitmap = CFXTextureBitmap();
        if (const IClassProperty* child = list.GetChild(name))
            if (!bitmap->SetProperties(*child)) return false;
    }
    *this = read;
    return true;
}

namespace {
// Entries of the ramps the textures look their gradients up in.
constexpr int kTextureRampSize = 256;

// Red is taken from bits 16 to 23 and the top byte is ignored. The weights sum to 1, so white
// gives 1 and pure green 0.587.
double Luminance(DWORD rgb)
{
    return (0.299 * ((rgb >> 16) & 0xFFu) + 0.587 * ((rgb >> 8) & 0xFFu) + 0.114 * (rgb & 0xFFu)) / 255.0;
}

// A 2-D map laid over the layer's bounds: tiled from their top left at the map's scale,
// bent towards their edges by the curvatures.
struct CMapPlacement {
    // The half sizes are at least 0.5, so that empty bounds do not lead to a division by zero in
    // At.
    CMapPlacement(const C2DMap& map, const CFXTextureBitmap& bitmap, const CRect& bounds)
        : map(map), bitmap(bitmap), bounds(bounds), cx((bounds.left + bounds.right) / 2.0),
          cy((bounds.top + bounds.bottom) / 2.0), halfW(std::max(bounds.Width() / 2.0, 0.5)),
          halfH(std::max(bounds.Height() / 2.0, 0.5))
    {
    }

    // The map and the bitmap are held by reference and must outlive the placement. Render passes
    // the effect's own members.
    const C2DMap& map;
    const CFXTextureBitmap& bitmap;
    CRect bounds;
    double cx, cy, halfW, halfH; // the bounds' centre and half sizes, worked out once

    DWORD At(double x, double y) const
    {
        // The place is expressed as -1 to 1 across the bounds, bent, and turned back into pixels
        // from the left edge. With bounds from 0 to 100, x = 75 becomes 0.5; if the curvature
        // leaves that alone, px is 75 again, and at a scale of 2 the lookup is at 37.5.
        const double px = cx + EffectKernels::CurvedPlace((x - cx) / halfW, map.xCurvature) * halfW - bounds.left;
        const double py = cy + EffectKernels::CurvedPlace((y - cy) / halfH, map.yCurvature) * halfH - bounds.top;
        // The scale must not be 0, which the schema's least value of 0.01 ensures for values set
        // through it. Callers check that the bitmap is not empty before they get here.
        return bitmap.At(EffectKernels::TileIndex(px / map.scale, bitmap.Width(), map.flipFlop),
                         EffectKernels::TileIndex(py / map.scale, bitmap.Height(), map.flipFlop));
    }
};

// A pass of the effect with one colour per pixel of the output and no coverage yet.
CEffectPass SurfacePass(const CRect& out, int opacity, int mode)
{
    // The colours are stored row by row at the output's width, which is the layout that the index
    // function in Render assumes.
    return {CEffectPlane(out), 0, std::vector<DWORD>(size_t(out.Width()) * size_t(out.Height())), opacity, mode, true};
}
} // namespace

// Works in stages that depend on each other: heights with a margin around the output, then
// softening, then normals, then the passes. Up to five passes are added, in this order: diffuse
// light, highlights, 3-D pattern, pattern bitmap, reflection. Within a stage no row reads what
// another row writes, so the rows can be worked out in any order.
void CPhongBevelLayerEffect::Render(CEffectsRender& render) const
{
    const CRect& out = render.Output();
    const CRect& bounds = render.Bounds();
    const int softReach = EffectKernels::BlurReach(soften);
    CRect around = out;
    // The margin must match the one passed to BlurredHeight, because the loop below writes heights
    // over this whole rectangle. It covers what the softening reads plus one pixel for the slopes.
    around.InflateRect(softReach + 1, softReach + 1);
    CEffectPlane height = render.BlurredHeight(blur, softReach + 1);
    // Heights: the blurred coverage times the depth, plus one bump map within the shape: the
    // 2-D map's luminance, else the 3-D texture shaped by its contour.
    const bool bump2D = bumpMap.enabled && !bumpBitmap.IsEmpty();
    // The 2-D map takes precedence. The 3-D bump is used only if the map is off or has no bitmap,
    // so the two do not add up.
    const bool bump3D = bump3DEnabled && !bump2D;
    const CTextureFunction surfaceFunction(surface.function);
    const Kernel::CGradient* shape = surface.GetGradient();
    const std::optional<CGradientRamp> contour = shape ? std::optional(CGradientRamp(*shape, kTextureRampSize)) : std::nullopt;
    // This is built even when the bitmap is empty, but it is sampled only when bump2D holds.
    const CMapPlacement bumpPlace{bumpMap, bumpBitmap, bounds};
    const CEffectPlane& input = render.Input();
    ForEachPlaneRow(around.top, around.bottom, [&](int y) {
        float* row = height.Row(y);
        for (int x = around.left; x < around.right; ++x) {
            double bump = 0.0;
            if (bump2D) {
                const DWORD argb = bumpPlace.At(x + 0.5, y + 0.5);
                // The bitmap's alpha weights the bump, so transparent parts raise nothing. An
                // amount of 1, a luminance of 0.5 and an alpha of 128 give about 0.25.
                bump = bumpMap.amount * Luminance(argb) * (argb >> 24) / 255.0;
            } else if (bump3D) {
                const double value = surface.Value(surfaceFunction, x, y);
                // The ramp's colour is reordered first because Luminance expects red in bits 16 to
                // 23. Without a contour the texture's value is the height itself.
                bump = zDepth * (contour ? Luminance(Kernel::ReverseColour(contour->At(value))) : value);
            }
            // The depth scales only the blurred shape, so bumps still show at a depth of 0. The
            // bump is weighted by the unblurred input, which keeps it from spreading outside the
            // shape. A blurred height of 0.5 at depth 10, with a bump of 1 under full coverage,
            // gives 6.
            row[x] = float(row[x] * depth + bump * input.At(x, y));
        }
    });
    if (softReach > 0) {
        // The softened plane keeps one pixel around the output, since the normals at its edge need
        // the heights next to them.
        CRect slopes = out;
        slopes.InflateRect(1, 1);
        height = EffectKernels::Blur(height, soften, slopes);
    }
    const size_t width = size_t(out.Width());
    // Gives the index of a pixel counted from the output's top left. For an output starting at
    // (10, 5) and 100 wide, (12, 6) is entry 102.
    const auto at = [&](int x, int y) { return size_t(y - out.top) * width + size_t(x - out.left); };
    // The normals are kept for the whole output because each pass below reads them.
    std::vector<std::array<double, 3>> normals(width * size_t(out.Height()));
    ForEachPlaneRow(out.top, out.bottom, [&](int y) {
        for (int x = out.left; x < out.right; ++x) normals[at(x, y)] = EffectKernels::Normal(height, x, y);
    });
    // Transparency: the effect's coverage from the maximum where the surface is steep to the
    // minimum where it faces the viewer.
    const auto visible = [&](int x, int y) {
        if (!transparencyEnabled) return 1.0f;
        // The z part of the normal is 1 on flat ground and falls as the slope steepens. With a
        // minimum of 0.2 and a maximum of 1, flat ground gets 0.2 and a z of 0.5 gets 0.6.
        const double facing = normals[at(x, y)][2];
        return float(std::clamp(transparencyMax + (transparencyMin - transparencyMax) * facing, 0.0, 1.0));
    };
    // Without any light both passes are skipped, the ambient part included, so an empty list
    // leaves the surface unlit instead of dark.
    if (lightingEnabled && !lights.empty()) {
        // Blinn-Phong with the viewer straight above: the ambient and diffuse light multiply
        // the surface, the specular light screens over it.
        std::vector<std::array<double, 3>> directions, colours;
        for (const C3DLight& light : lights) {
            // The angle is mirrored before the direction is worked out, so the default of an
            // eighth of a turn goes in as three eighths.
            directions.push_back(EffectKernels::LightDirection(kPhongPi - light.angle, light.elevation));
            colours.push_back(PhongChannels(light.colour));
        }
        const auto ambientRgb = PhongChannels(ambientColour), specularRgb = PhongChannels(specularColour);
        // These two passes have fixed blend modes, and the effect's own mode applies only to the
        // bitmap and reflection passes. White is neutral when multiplying and black when
        // screening, so unlit highlights change nothing.
        CEffectPass lit = SurfacePass(out, GetOpacity(), BlendMode::Multiply);
        CEffectPass shine = SurfacePass(out, GetOpacity(), BlendMode::Screen);
        ForEachPlaneRow(out.top, out.bottom, [&](int y) {
            for (int x = out.left; x < out.right; ++x) {
                const auto& n = normals[at(x, y)];
                std::array<double, 3> diffuseSum{}, specularSum{};
                for (size_t i = 0; i < directions.size(); ++i) {
                    const auto& l = directions[i];
                    // A light behind the surface counts as 0; a negative value would take away
                    // light that the others give.
                    const double lambert = std::max(0.0, n[0] * l[0] + n[1] * l[1] + n[2] * l[2]);
                    // The half vector is the light's direction plus the viewer's, (0, 0, 1),
                    // brought to unit length by the division below. For a light at (1, 0, 0) over
                    // flat ground the length is 1.414 and facing is 0.707, which at an exponent of
                    // 20 leaves a highlight of about 0.001.
                    std::array<double, 3> half{l[0], l[1], l[2] + 1.0};
                    const double length = std::sqrt(half[0] * half[0] + half[1] * half[1] + half[2] * half[2]);
                    const double facing = std::max(0.0, (n[0] * half[0] + n[1] * half[1] + n[2] * half[2]) / length);
                    const double highlight = std::pow(facing, exponent);
                    for (int c = 0; c < 3; ++c) {
                        diffuseSum[size_t(c)] += lambert * colours[i][size_t(c)];
                        specularSum[size_t(c)] += highlight * colours[i][size_t(c)];
                    }
                }
                std::array<double, 3> body, glint;
                for (size_t c = 0; c < 3; ++c) {
                    // The ambient part is added once, however many lights there are. With the
                    // defaults and one white light straight above flat ground, the body is 0.2 +
                    // 0.8 = 1, which leaves the layer unchanged, and the glint is 0.4.
                    body[c] = ambient * ambientRgb[c] + diffuse * diffuseSum[c];
                    glint[c] = specular * specularSum[c] * specularRgb[c];
                }
                lit.colours[at(x, y)] = PhongPack(body);
                shine.colours[at(x, y)] = PhongPack(glint);
                lit.coverage.Row(y)[x] = shine.coverage.Row(y)[x] = visible(x, y);
            }
        });
        render.Add(GetKind(), std::move(lit));
        render.Add(GetKind(), std::move(shine));
    }
    if (pattern3DEnabled) {
        // The texture's values coloured through its gradient (grey without one).
        const Kernel::CGradientSolid grey;
        // The cast gives both branches the same reference type, so the ramp is built from the
        // gradient itself and not from a copy.
        const CGradientRamp ramp(pattern.GetGradient() ? *pattern.GetGradient() : static_cast<const Kernel::CGradient&>(grey),
                                 kTextureRampSize);
        const CTextureFunction patternFunction(pattern.function);
        // This pass has an opacity and a blend mode of its own, apart from the effect's.
        CEffectPass coat = SurfacePass(out, patternOpacity, patternBlendMode);
        ForEachPlaneRow(out.top, out.bottom, [&](int y) {
            for (int x = out.left; x < out.right; ++x) {
                const DWORD argb = Kernel::ReverseColour(ramp.At(pattern.Value(patternFunction, x, y)));
                coat.colours[at(x, y)] = argb & 0xFFFFFFu;
                // The gradient's alpha and the surface's transparency multiply: an alpha of 128
                // where the surface shows at 0.5 gives about 0.25.
                coat.coverage.Row(y)[x] = float(argb >> 24) / 255.0f * visible(x, y);
            }
        });
        render.Add(GetKind(), std::move(coat));
    }
    if (patternMap.enabled && !patternBitmap.IsEmpty()) {
        // The pattern bitmap moved along the surface's slope by the displacement.
        const CMapPlacement place{patternMap, patternBitmap, bounds};
        // The shift is in pixels and grows with the depth. An amount of 0.5 at depth 10 gives 5,
        // so a normal with an x of 0.6 moves the lookup by 3 pixels; flat ground, with x and y at
        // 0, is not moved.
        const double shift = patternMap.amount * depth;
        CEffectPass laid = SurfacePass(out, GetOpacity(), GetBlendMode());
        ForEachPlaneRow(out.top, out.bottom, [&](int y) {
            for (int x = out.left; x < out.right; ++x) {
                const auto& n = normals[at(x, y)];
                const DWORD argb = place.At(x + 0.5 + n[0] * shift, y + 0.5 + n[1] * shift);
                laid.colours[at(x, y)] = argb & 0xFFFFFFu;
                laid.coverage.Row(y)[x] = float(argb >> 24) / 255.0f * visible(x, y);
            }
        });
        render.Add(GetKind(), std::move(laid));
    }
    if (reflectionEnabled && !reflectionBitmap.IsEmpty()) {
        // The surroundings as a sphere map, laid over the lit surface at the effect's opacity
        // and blend mode, as the pattern map is.
        CEffectPass mirror = SurfacePass(out, GetOpacity(), GetBlendMode());
        const double w = reflectionBitmap.Width(), h = reflectionBitmap.Height();
        ForEachPlaneRow(out.top, out.bottom, [&](int y) {
            for (int x = out.left; x < out.right; ++x) {
                // The place depends on the normal alone and not on the pixel's position, so a flat
                // area mirrors a single point of the bitmap. It comes as fractions of the bitmap's
                // size: 0.25 across a width of 200 is column 50.
                const auto place = EffectKernels::SphereMapPlace(normals[at(x, y)], reflectionRotation, reflectionScale);
                const DWORD argb = reflectionBitmap.At(int(std::floor(place[0] * w)), int(std::floor(place[1] * h)));
                mirror.colours[at(x, y)] = argb & 0xFFFFFFu;
                mirror.coverage.Row(y)[x] = float(argb >> 24) / 255.0f * visible(x, y);
            }
        });
        render.Add(GetKind(), std::move(mirror));
    }
}
