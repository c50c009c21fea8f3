/*
 * Describes the pages of the Phong bevel effect as lists of controls, each a set of small
 * functions that read or write one value of the effect as a whole number. NewPhongPageState makes
 * the state of a page from the effect, and PhongPageControls then builds the rows, whose lambdas
 * share that state through a shared_ptr. The state carries what the effect itself does not hold:
 * the link between two values, the selected light, the edited contour curves, and the function
 * parameters. Contour edits go through SurfaceContour and SetSurfaceContour, which copy the curves
 * out of the surface's gradient and put a new gradient back.
 */
#include "src/dialogs/layereffects/PhongEffectPages.h"

#include "src/effects/EffectConverters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace EffectConverters;

namespace {
using State = std::shared_ptr<CEffectPageState>;
using Steps = EffectSliderSteps;
using Kind = EffectControlKind;
// A number of the effect as the page shows it: the field times the factor, rounded.
using Field = double& (*)(CPhongBevelLayerEffect&);

// Rounds to nearest because percentages do not survive binary fractions: 0.29 * 100 comes out just
// under 29, and cutting it off would show 28 after the user typed 29.
int Rounded(double value)
{
    return int(std::lround(value));
}

// A row showing field x factor, written back as value / factor.
CEffectPageControl Scaled(std::string label, int lowest, int highest, Steps steps, Field field, double factor)
{
    return {.label = std::move(label),
            .lowest = lowest,
            .highest = highest,
            .get = [field, factor](const CLayerEffect& e) {
                // One accessor returning a mutable reference serves both get and set, hence the
                // cast; get merely reads through it. The factor is a double, so the division in
                // set keeps its fraction: 37 with factor 100 stores 0.37.
                return Rounded(field(const_cast<CPhongBevelLayerEffect&>(Phong(e))) * factor);
            },
            .set = [field, factor](CLayerEffect& e, int v) { field(Phong(e)) = v / factor; },
            .slider = steps};
}

// Passes the colour through the same int interface as the numeric rows. The range is the 24 bits
// of a colour, which fit an int without touching its sign.
CEffectPageControl ColourWell(std::string label, DWORD CPhongBevelLayerEffect::*field)
{
    return {.label = std::move(label),
            .lowest = 0,
            .highest = 0xFFFFFF,
            .get = [field](const CLayerEffect& e) { return int(Phong(e).*field); },
            .set = [field](CLayerEffect& e, int v) { Phong(e).*field = DWORD(v); },
            .delayed = false,
            .kind = Kind::Colour};
}

CEffectPageControl Check(std::string label, std::function<int(const CLayerEffect&)> get,
                         std::function<void(CLayerEffect&, int)> set, bool delayed)
{
    return {.label = std::move(label), .lowest = 0, .highest = 1, .get = std::move(get), .set = std::move(set),
            .delayed = delayed, .kind = Kind::Check};
}

// The effect's own opacity in percent.
CEffectPageControl EffectOpacity(std::string label)
{
    // No range is given, so the control's default limits apply. The conversion goes through the
    // opacity helpers, not a plain factor, and both directions must use the matching pair.
    return {.label = std::move(label),
            .get = [](const CLayerEffect& e) { return PercentFromOpacity(e.GetOpacity()); },
            .set = [](CLayerEffect& e, int v) { e.SetOpacity(OpacityFromPercent(v)); },
            .slider = Steps::Percent};
}

// Blur and depth can be linked through state->link. While linked, a new blur is copied to depth; a
// new depth breaks the link and leaves blur alone. Both setters from Scaled are replaced to add
// this, and with a factor of 1 they can store v directly.
std::vector<CEffectPageControl> TopRows(const State& state)
{
    auto blur = Scaled("&Blur:", 0, 500, Steps::Wide, [](CPhongBevelLayerEffect& p) -> double& { return p.blur; }, 1);
    blur.set = [state](CLayerEffect& e, int v) {
        Phong(e).blur = v;
        if (state->link) Phong(e).depth = v;
    };
    auto depth = Scaled("&Depth:", 0, 500, Steps::Wide, [](CPhongBevelLayerEffect& p) -> double& { return p.depth; }, 1);
    depth.set = [state](CLayerEffect& e, int v) {
        Phong(e).depth = v;
        state->link = false;
    };
    return {blur, depth,
            Check("&+", [state](const CLayerEffect&) { return int(state->link); },
                  [state](CLayerEffect& e, int v) {
                      state->link = v != 0;
                      // Blur wins when the link is switched on: blur 12 and depth 30 become 12 and
                      // 12. Switching it off changes neither value.
                      if (state->link) Phong(e).depth = Phong(e).blur;
                  },
                  true)};
}

// The light the page shows; null while the effect has none.
C3DLight* SelectedLight(const State& state, const CLayerEffect& e)
{
    auto& lights = const_cast<CPhongBevelLayerEffect&>(Phong(e)).lights;
    // The empty test has to come first, since clamping to an upper bound of -1 is undefined. A
    // selection past the end falls back to the last light: index 5 with two lights gives light 1.
    return lights.empty() ? nullptr : &lights[size_t(std::clamp(state->light, 0, int(lights.size()) - 1))];
}

// A row of the selected light: a default light's value while there is none, whose edits are dropped.
CEffectPageControl LightRow(const State& state, CEffectPageControl row, int (*get)(const C3DLight&),
                            void (*set)(C3DLight&, int))
{
    // Replaces whatever get and set the row came with. The light is looked up again at each call,
    // so the row follows the selected tab and holds no pointer into the vector, which adding or
    // deleting a light could invalidate.
    row.get = [state, get](const CLayerEffect& e) {
        const C3DLight* light = SelectedLight(state, e);
        return get(light ? *light : C3DLight());
    };
    row.set = [state, set](CLayerEffect& e, int v) {
        if (C3DLight* light = SelectedLight(state, e)) set(*light, v);
    };
    return row;
}

// Mixes values of the whole effect with three rows of the selected light. The light's angle is
// shown mirrored as pi minus the stored one: typing 270 stores -90 degrees, and reading gives 180
// + 90 = 270 again. Soften has factor 1 and is stored as 0 to 100, unlike the fractions of the
// other Percent rows here.
std::vector<CEffectPageControl> LightingRows(const State& state)
{
    auto shininess = CEffectPageControl{
        .label = "S&hininess:",
        .get = [](const CLayerEffect& e) { return ShininessFromExponent(Phong(e).exponent); },
        .set = [](CLayerEffect& e, int v) { Phong(e).exponent = ExponentFromShininess(v); },
        .slider = Steps::Percent};
    return {Scaled("&Diffuse:", 0, 100, Steps::Percent, [](CPhongBevelLayerEffect& p) -> double& { return p.diffuse; }, 100),
            Scaled("&Specular:", 0, 100, Steps::Percent, [](CPhongBevelLayerEffect& p) -> double& { return p.specular; }, 100),
            shininess,
            ColourWell("Specular &Colour:", &CPhongBevelLayerEffect::specularColour),
            Scaled("&Ambient:", 0, 100, Steps::Percent, [](CPhongBevelLayerEffect& p) -> double& { return p.ambient; }, 100),
            ColourWell("Ambient Light:", &CPhongBevelLayerEffect::ambientColour),
            LightRow(state, {.label = "A&ngle", .lowest = 0, .highest = 359, .get = {}, .set = {}},
                     [](const C3DLight& l) { return WholeDegrees(std::numbers::pi - l.angle); },
                     [](C3DLight& l, int v) { l.angle = std::numbers::pi - DegreesToRadians(v); }),
            LightRow(state, {.label = "&Elevation", .lowest = 1, .highest = 90, .get = {}, .set = {}},
                     [](const C3DLight& l) { return WholeDegrees(l.elevation); },
                     [](C3DLight& l, int v) { l.elevation = DegreesToRadians(v); }),
            LightRow(state, {.label = "Colour:", .lowest = 0, .highest = 0xFFFFFF, .get = {}, .set = {}, .delayed = false, .kind = Kind::Colour},
                     [](const C3DLight& l) { return int(l.colour); }, [](C3DLight& l, int v) { l.colour = DWORD(v); }),
            Scaled("S&often:", 0, 100, Steps::Percent, [](CPhongBevelLayerEffect& p) -> double& { return p.soften; }, 1)};
}

// Keeps transparencyMin at or below transparencyMax by letting the edited value push the other.
// With 20 and 50, typing 70 as minimum gives 70 and 70, while typing 10 as maximum gives 10 and
// 10. Each setter writes its own value first, because the comparison that follows uses it.
std::vector<CEffectPageControl> TransparencyRows()
{
    auto minimum = Scaled("Minimum:", 0, 100, Steps::Percent, [](CPhongBevelLayerEffect& p) -> double& { return p.transparencyMin; }, 100);
    minimum.set = [](CLayerEffect& e, int v) {
        auto& p = Phong(e);
        p.transparencyMin = v / 100.0;
        p.transparencyMax = std::max(p.transparencyMax, p.transparencyMin);
    };
    auto maximum = Scaled("Maximum:", 0, 100, Steps::Percent, [](CPhongBevelLayerEffect& p) -> double& { return p.transparencyMax; }, 100);
    maximum.set = [](CLayerEffect& e, int v) {
        auto& p = Phong(e);
        p.transparencyMax = v / 100.0;
        p.transparencyMin = std::min(p.transparencyMin, p.transparencyMax);
    };
    return {minimum, maximum};
}

// The opacity here is the effect's own, the same value that Pattern2DRows shows. Scale starts at
// 1, so the row cannot write a factor below 0.01. Rotation is stored in radians and shown in whole
// degrees.
std::vector<CEffectPageControl> ReflectionRows()
{
    return {EffectOpacity("Opacity:"),
            Scaled("Scale:", 1, 1000, Steps::Large, [](CPhongBevelLayerEffect& p) -> double& { return p.reflectionScale; }, 100),
            {.label = "Rotation:",
             .lowest = 0,
             .highest = 359,
             .get = [](const CLayerEffect& e) { return WholeDegrees(Phong(e).reflectionRotation); },
             .set = [](CLayerEffect& e, int v) { Phong(e).reflectionRotation = DegreesToRadians(v); },
             .kind = Kind::Angle,
             .dragPreviews = false}};
}

// The rows every 2-D map page has: scale, the two linked curvatures, flip-flop.
std::vector<CEffectPageControl> MapRows(const State& state, C2DMap CPhongBevelLayerEffect::*map)
{
    // Builds one curvature row; own is the field it shows and other the partner that follows while
    // the link is on. Both rows come from this lambda with the two fields swapped, so an edit to
    // either carries over, and neither breaks the link as the depth row does.
    const auto curvature = [state, map](std::string label, double C2DMap::*own, double C2DMap::*other) {
        return CEffectPageControl{
            .label = std::move(label),
            .get = [map, own](const CLayerEffect& e) { return Rounded((Phong(e).*map).*own * 100); },
            .set = [state, map, own, other](CLayerEffect& e, int v) {
                (Phong(e).*map).*own = v / 100.0;
                if (state->link) (Phong(e).*map).*other = v / 100.0;
            },
            .slider = Steps::Percent};
    };
    return {{.label = "&Scale:",
             .lowest = 1,
             .highest = 1000,
             .get = [map](const CLayerEffect& e) { return Rounded((Phong(e).*map).scale * 100); },
             .set = [map](CLayerEffect& e, int v) { (Phong(e).*map).scale = v / 100.0; },
             .slider = Steps::Large},
            curvature("&X-Curvature:", &C2DMap::xCurvature, &C2DMap::yCurvature),
            curvature("&Y-Curvature:", &C2DMap::yCurvature, &C2DMap::xCurvature),
            Check("&+", [state](const CLayerEffect&) { return int(state->link); },
                  [state, map](CLayerEffect& e, int v) {
                      state->link = v != 0;
                      if (!state->link) return;
                      C2DMap& m = Phong(e).*map;
                      // Linking moves both curvatures to the mean of the percentages shown: 30 and
                      // 50 give 80 / 200 = 0.4. An odd sum keeps the half, so 30 and 45 store
                      // 0.375, which both rows then show as 38.
                      const double mean = (Rounded(m.xCurvature * 100) + Rounded(m.yCurvature * 100)) / 200.0;
                      m.xCurvature = m.yCurvature = mean;
                  },
                  false),
            Check("&Flip-flop", [map](const CLayerEffect& e) { return int((Phong(e).*map).flipFlop); },
                  [map](CLayerEffect& e, int v) { (Phong(e).*map).flipFlop = v != 0; }, false)};
}

// The amount field of a C2DMap has a different meaning and range on each of the two map pages:
// here it is a depth from 0.01 to 10, on the pattern page a displacement from 0 to 1. That is why
// it is added here and not in MapRows.
std::vector<CEffectPageControl> Bump2DRows(const State& state)
{
    auto rows = MapRows(state, &CPhongBevelLayerEffect::bumpMap);
    rows.push_back(Scaled("&Depth:", 1, 1000, Steps::Large, [](CPhongBevelLayerEffect& p) -> double& { return p.bumpMap.amount; }, 100));
    return rows;
}

// Adds opacity and displacement after the five shared rows. The opacity belongs to the effect and
// not to the map, so a change here also shows on the reflection page.
std::vector<CEffectPageControl> Pattern2DRows(const State& state)
{
    auto rows = MapRows(state, &CPhongBevelLayerEffect::patternMap);
    rows.push_back(EffectOpacity("&Opacity:"));
    rows.push_back(Scaled("&Displacement:", 0, 100, Steps::Percent, [](CPhongBevelLayerEffect& p) -> double& { return p.patternMap.amount; }, 100));
    return rows;
}

std::vector<CEffectPageControl> Bump3DRows(const State& state)
{
    // Linear: the first curve the page edits shows it; it is set on every curve the page edits.
    const auto edited = [state](const std::vector<Kernel::CSpline>& curves) {
        // A contour with a single curve is edited whatever channel the state names; with more
        // curves the state decides. Index 0 is the fallback when it names none of them.
        for (int curve = 0; curve < int(curves.size()); ++curve)
            if (curves.size() == 1 || state->EditsContourCurve(curve)) return curve;
        return 0;
    };
    return {Scaled("&Z Depth:", 0, 1000, Steps::LargeFromZero, [](CPhongBevelLayerEffect& p) -> double& { return p.zDepth; }, 100),
            Scaled("&B Depth:", 0, 1000, Steps::LargeFromZero, [](CPhongBevelLayerEffect& p) -> double& { return p.bDepth; }, 100),
            Check("&Linear",
                  [edited](const CLayerEffect& e) {
                      const auto curves = SurfaceContour(Phong(e));
                      return int(curves[size_t(edited(curves))].m_linear);
                  },
                  [state](CLayerEffect& e, int v) {
                      // SurfaceContour returns copies, so changing m_linear on them does nothing
                      // to the effect until SetSurfaceContour writes the whole set back. Curves
                      // outside the edited channel go back with their flag unchanged.
                      auto curves = SurfaceContour(Phong(e));
                      for (int curve = 0; curve < int(curves.size()); ++curve)
                          if (curves.size() == 1 || state->EditsContourCurve(curve)) curves[size_t(curve)].m_linear = v != 0;
                      SetSurfaceContour(Phong(e), curves);
                  },
                  true)};
}

std::vector<CEffectPageControl> Pattern3DRows()
{
    // The edit shows the depth times 100, while the trackbar uses conversions of its own between a
    // position and the depth itself. A change to the factor here therefore does not reach the
    // trackbar.
    auto depth = Scaled("&Depth:", 1, 1000, Steps::Plain, [](CPhongBevelLayerEffect& p) -> double& { return p.patternDepth; }, 100);
    depth.sliderGet = [](const CLayerEffect& e) { return ScaleToSlider(Phong(e).patternDepth); };
    depth.sliderSet = [](CLayerEffect& e, int position) { Phong(e).patternDepth = SliderToScaleZero(position); };
    auto soften = Scaled("&Soften:", 0, 100, Steps::Percent, [](CPhongBevelLayerEffect& p) -> double& { return p.patternSoften; }, 1);
    soften.delayed = false; // typed, it previews at once; its trackbar waits
    return {{.label = "&Opacity:",
             .get = [](const CLayerEffect& e) { return PercentFromOpacity(Phong(e).patternOpacity); },
             .set = [](CLayerEffect& e, int v) { Phong(e).patternOpacity = OpacityFromPercent(v); },
             .slider = Steps::Percent},
            depth,
            Scaled("Dis&placement:", 0, 100, Steps::Percent, [](CPhongBevelLayerEffect& p) -> double& { return p.patternDisplacement; }, 100),
            soften};
}

C3DTexture& Texture(const State& state, const CLayerEffect& e)
{
    // Needs a state made with a texture member, as dereferencing a null member pointer is
    // undefined. It returns a mutable reference even for a const effect, so that getters and
    // setters can share it; getters must not write through it.
    return const_cast<CPhongBevelLayerEffect&>(Phong(e)).*(state->texture);
}

// X or Y scale: the edit shows the scale x 100 (0 kept), the trackbar 0 gives 0.01.
CEffectPageControl TextureScale(const State& state, std::string label, double C3DTexture::*scale)
{
    return {.label = std::move(label),
            .lowest = 0,
            .highest = 1000,
            .get = [state, scale](const CLayerEffect& e) { return Rounded(Texture(state, e).*scale * 100); },
            .set = [state, scale](CLayerEffect& e, int v) { Texture(state, e).*scale = v / 100.0; },
            .slider = Steps::Plain,
            .sliderGet = [state, scale](const CLayerEffect& e) { return ScaleToSliderZero(Texture(state, e).*scale); },
            .sliderSet = [state, scale](CLayerEffect& e, int position) { Texture(state, e).*scale = SliderToScale(position); }};
}

// Gain or bias: percent, kept in 0.001..0.999.
CEffectPageControl TextureShape(const State& state, std::string label, double C3DTexture::*field)
{
    // The clamp keeps both ends out of reach: typing 0 stores 0.001, which shows as 0 again, and
    // typing 100 stores 0.999, which shows as 100.
    return {.label = std::move(label),
            .get = [state, field](const CLayerEffect& e) { return Rounded(Texture(state, e).*field * 100); },
            .set = [state, field](CLayerEffect& e, int v) { Texture(state, e).*field = std::clamp(v / 100.0, 0.001, 0.999); },
            .slider = Steps::Percent};
}

// Picking a function copies its whole parameter record from state->functions into the texture, not
// just the kind. The index works as a kind because NewPhongPageState gives each record its own
// position as kind, so v must stay within 0 to kFunctionKinds - 1.
std::vector<CEffectPageControl> FunctionRows(const State& state)
{
    return {{.label = "&Function:",
             .lowest = 0,
             .highest = CEffectPageState::kFunctionKinds - 1,
             .get = [state](const CLayerEffect& e) { return state->FunctionKind(Phong(e)); },
             .set = [state](CLayerEffect& e, int v) { Texture(state, e).function = state->functions[size_t(v)]; },
             .delayed = false,
             .kind = Kind::Choice,
             .choices = TextureFunctionNames()},
            TextureScale(state, "&X Scale:", &C3DTexture::xScale),
            TextureScale(state, "&Y Scale:", &C3DTexture::yScale),
            TextureShape(state, "&Bias:", &C3DTexture::bias),
            TextureShape(state, "&Gain:", &C3DTexture::gain)};
}

// A parameter of the shown function, kept by the page until it reaches the texture.
CEffectPageControl Parameter(const State& state, std::string label, int lowest, int highest, Steps steps,
                             std::function<int(const CTextureFunctionParams&)> get,
                             std::function<void(CTextureFunctionParams&, int)> set, bool (*shownFor)(int kind),
                             FunctionRefresh refresh = FunctionRefresh::Delayed)
{
    // Both get and set work on the record that Kept returns, so set alone does not write the
    // texture's function. The shown test asks for the texture's current kind at each call, so one
    // fixed list of rows serves all functions and rows come and go as the kind changes.
    return {.label = std::move(label),
            .lowest = lowest,
            .highest = highest,
            .get = [state, get](const CLayerEffect& e) { return get(state->Kept(Phong(e))); },
            .set = [state, set](CLayerEffect& e, int v) { set(state->Kept(Phong(e)), v); },
            .shown = [state, shownFor](const CLayerEffect& e) { return shownFor(state->FunctionKind(Phong(e))); },
            .slider = steps,
            .function = refresh};
}

// These tests take the kind number, which is the position in TextureFunctionNames. Always is for
// the row that every function has, the wavelength.
bool Always(int)
{
    return true;
}
// Kinds 0 to 3: Noise, Fractal Sum, Turbulence and Marble. Chequerboard, kind 4, passes none of
// the tests but Always, so the wavelength is its single row.
bool Noises(int kind)
{
    return kind <= 3;
}
// Kinds 1 to 3, the noises without plain Noise; they add lacunarity, octaves and persistence.
bool Sums(int kind)
{
    return kind >= 1 && kind <= 3;
}
// Marble alone, which has the turbulence and phase scale rows.
bool SineSum(int kind)
{
    return kind == 3;
}
// Stripes alone, which has the angle and elevation rows.
bool Stripe(int kind)
{
    return kind == 5;
}

// Lists the parameters of all functions at once and leaves it to each row's test to hide those the
// current kind lacks. The rows changed after Parameter returns are named variables; the others are
// built in the list. Marble shows nine rows, Stripes three.
std::vector<CEffectPageControl> AdvancedRows(const State& state)
{
    using P = CTextureFunctionParams;
    auto seed = Parameter(state, "&Seed:", 0, 32767, Steps::None, [](const P& f) { return f.seed; },
                          [](P& f, int v) { f.seed = SeedFromEdit(v); }, Noises, FunctionRefresh::Now);
    auto clipping = Parameter(state, "&Clipping:", 0, 2, Steps::None, [](const P& f) { return f.clipping; },
                              [](P& f, int v) { f.clipping = v; }, Noises, FunctionRefresh::Now);
    seed.upDown = true;
    clipping.delayed = false;
    clipping.kind = Kind::Choice;
    clipping.choices = {"Saturate", "Signed", "Unsigned"};
    // The row's number is in hundredths, so 65 stands for a persistence of 0.65 and the range 1 to
    // 1000 for 0.01 to 10. The two decimals set below belong to that scale and must change with
    // it.
    auto persistence = Parameter(state, "&Persistence:", 1, 1000, Steps::Persistence,
                                 [](const P& f) { return Rounded(f.persistence * 100); },
                                 [](P& f, int v) { f.persistence = v / 100.0; }, Sums);
    persistence.decimals = 2;
    auto octaves = Parameter(state, "&Octaves:", 1, 12, Steps::None, [](const P& f) { return f.octaves; },
                             [](P& f, int v) { f.octaves = v; }, Sums);
    octaves.upDown = true;
    // Several rows do not show the stored unit. Lacunarity is shown as its inverse in percent: 50
    // stores 100 / 50 = 2, and its lowest value of 1 keeps the division defined. Turbulence is
    // stored 20 times larger, so 100 becomes 2000. Amplitude is in hundredths, giving -20 to 20.
    return {Parameter(state, "&Wavelength:", 1, 1000, Steps::Large, [](const P& f) { return Rounded(f.wavelength); },
                      [](P& f, int v) { f.wavelength = v; }, Always),
            Parameter(state, "&Amplitude:", -2000, 2000, Steps::LargeFromZero, [](const P& f) { return Rounded(f.amplitude * 100); },
                      [](P& f, int v) { f.amplitude = v / 100.0; }, Noises),
            seed,
            clipping,
            Parameter(state, "&Lacunarity:", 1, 100, Steps::Hundred, [](const P& f) { return Rounded(100 / f.lacunarity); },
                      [](P& f, int v) { f.lacunarity = 100.0 / v; }, Sums),
            octaves,
            persistence,
            Parameter(state, "&Turbulence:", 0, 100, Steps::Percent, [](const P& f) { return Rounded(f.turbulence / 20); },
                      [](P& f, int v) { f.turbulence = v * 20.0; }, SineSum),
            Parameter(state, "P&hase Scale:", 1, 100, Steps::Hundred,
                      [](const P& f) { // a file may hold a scale of 0: it shows the highest value
                          // The row is inverse, pi / 5 divided by the scale: typing 10 stores
                          // about 0.063 and reads back as 10. Very small scales would give huge
                          // numbers, so the result is capped at 100 before it is rounded to an
                          // int.
                          return f.phaseScale > 0 ? Rounded(std::min(std::numbers::pi / 5 / f.phaseScale, 100.0)) : 100;
                      },
                      [](P& f, int v) { f.phaseScale = std::numbers::pi / 5 / v; }, SineSum),
            Parameter(state, "&Angle", 0, 359, Steps::None, [](const P& f) { return WholeDegrees(f.angle); },
                      [](P& f, int v) { f.angle = DegreesToRadians(v); }, Stripe),
            Parameter(state, "&Elevation", 0, 90, Steps::None, [](const P& f) { return WholeDegrees(f.elevation); },
                      [](P& f, int v) { f.elevation = DegreesToRadians(v); }, Stripe)};
}
} // namespace

// Returns copies of the curves, one per channel of the surface's gradient. When the surface has no
// gradient, or one that is not a CGradientSpline, the cast gives null and the caller gets a single
// default curve, so there is still a curve to show.
std::vector<Kernel::CSpline> SurfaceContour(const CPhongBevelLayerEffect& effect)
{
    const auto* spline = dynamic_cast<const Kernel::CGradientSpline*>(effect.surface.GetGradient());
    if (!spline) return {Kernel::CSpline()};
    std::vector<Kernel::CSpline> curves;
    for (int channel = 0; channel < spline->GetChannelCount(); ++channel) curves.push_back(spline->GetSpline(channel));
    return curves;
}

// Builds a new gradient instead of changing the old one, carrying over its start and end colours
// when it was a spline gradient. An empty list leaves the surface as it is. The curves are copied
// and updated from their knots before the surface receives the gradient.
void SetSurfaceContour(CPhongBevelLayerEffect& effect, const std::vector<Kernel::CSpline>& curves)
{
    if (curves.empty()) return;
    const auto* old = dynamic_cast<const Kernel::CGradientSpline*>(effect.surface.GetGradient());
    Kernel::CPtr<Kernel::CGradientSpline> gradient = old ? new Kernel::CGradientSpline(old->GetStartColour(), old->GetEndColour())
                                                         : new Kernel::CGradientSpline;
    // Three curves give three channels; any other count gives one, made from the first curve. The
    // loop therefore does not read past the end of curves.
    gradient->SetChannelCount(curves.size() == 3 ? 3 : 1);
    for (int channel = 0; channel < gradient->GetChannelCount(); ++channel) {
        gradient->GetSpline(channel) = curves[size_t(channel)];
        gradient->GetSpline(channel).UpdateFromKnots();
    }
    effect.surface.SetGradient(gradient.get());
}

// The remainder is taken after rounding, so 359.6 degrees becomes 360 and then 0, which fits rows
// that end at 359. The remainder keeps the sign: -90 degrees stays -90.
int WholeDegrees(double radians)
{
    return int(std::lround(RadiansToDegrees(radians))) % 360;
}

// A state without a texture member counts as kind 0. The clamp guards the array and list lookups
// that use the result, as the number held in the effect may lie outside the known kinds.
int CEffectPageState::FunctionKind(const CPhongBevelLayerEffect& effect) const
{
    return texture ? std::clamp((effect.*texture).function.kind, 0, kFunctionKinds - 1) : 0;
}

// The order is part of the data: a name's position is the kind number stored in the texture and
// tested by the functions that show or hide the rows. A new name belongs at the end, together with
// a larger kFunctionKinds.
const std::vector<std::string>& TextureFunctionNames()
{
    static const std::vector<std::string> names{"Noise", "Fractal Sum", "Turbulence", "Marble", "Chequerboard", "Stripes"};
    return names;
}

// The link is not stored in the effect, so it is worked out from the values when the page state is
// made: it starts on if the two agree to two decimals. A blur of 5.001 and a depth of 5.004 both
// round to 500 and count as linked. The other pages keep the state's default.
std::shared_ptr<CEffectPageState> NewPhongPageState(EffectPagePart part, const CPhongBevelLayerEffect& effect,
                                                    C3DTexture CPhongBevelLayerEffect::*texture)
{
    auto state = std::make_shared<CEffectPageState>();
    switch (part) {
    case EffectPagePart::Effect: state->link = Rounded(effect.blur * 100) == Rounded(effect.depth * 100); break;
    case EffectPagePart::Bump2D:
    case EffectPagePart::Pattern2D: {
        const C2DMap& map = part == EffectPagePart::Bump2D ? effect.bumpMap : effect.patternMap;
        state->link = Rounded(map.xCurvature * 100) == Rounded(map.yCurvature * 100);
        break;
    }
    default: break;
    }
    if (texture) {
        state->texture = texture;
        // Every record gets its kind before Kept is used, so that functions not yet chosen can be
        // picked later. The effect's own parameters then go into the current record. Its kind is
        // set once more from FunctionKind because the copy brings the raw number, which may be out
        // of range.
        for (int kind = 0; kind < CEffectPageState::kFunctionKinds; ++kind) state->functions[size_t(kind)].kind = kind;
        state->Kept(effect) = (effect.*texture).function;
        state->Kept(effect).kind = state->FunctionKind(effect);
    }
    return state;
}

// The state should come from NewPhongPageState for the same part; the function and advanced pages
// also need its texture member. Rows that use the state hold their own shared_ptr to it, so it
// lives as long as they do. The pages for the 3-D pattern, reflection and transparency need no
// state, and a part without a case gets no rows.
std::vector<CEffectPageControl> PhongPageControls(EffectPagePart part, const std::shared_ptr<CEffectPageState>& state)
{
    switch (part) {
    case EffectPagePart::Effect: return TopRows(state);
    case EffectPagePart::Bump3D: return Bump3DRows(state);
    case EffectPagePart::Function: return FunctionRows(state);
    case EffectPagePart::Advanced: return AdvancedRows(state);
    case EffectPagePart::Bump2D: return Bump2DRows(state);
    case EffectPagePart::Pattern3D: return Pattern3DRows();
    case EffectPagePart::Pattern2D: return Pattern2DRows(state);
    case EffectPagePart::Reflection: return ReflectionRows();
    case EffectPagePart::Transparency: return TransparencyRows();
    case EffectPagePart::Lighting: return LightingRows(state);
    }
    return {};
}
