#pragma once
// The three-dimensional effect: the layer's blurred coverage as a height field (with an
// optional procedural bump texture), lit Blinn-Phong by directional point lights over an
// ambient term, plus an optional procedural pattern laid over the surface. It keeps the
// settings of its maps, reflection and transparency for the pages that edit them.
#include "platform/kernel/Gradient.h"
#include "platform/raster/layereffects/TextureFunction.h"
#include "src/effects/FXTextureBitmap.h"
#include "src/effects/LayerEffect.h"

#include <vector>

// A procedural texture of the effect: its function, how the function's values are shaped
// (gain, bias kept in 0.001..0.999) and stretched (1.0 = 100%), and its gradient: the pattern
// texture's colours (a CGradientSolid) or the surface texture's contour (a CGradientSpline);
// none is a grey ramp.
struct C3DTexture {
    CTextureFunctionParams function;
    double gain = 0.5;
    double bias = 0.5;
    double xScale = 1.0;
    double yScale = 1.0;

    static const CParamSchema<C3DTexture>& Schema();
    bool operator==(const C3DTexture& other) const;
    // The texture's value 0..1 at a pixel.
    double Value(const CTextureFunction& function, double x, double y) const;

    // Null for none. Copies share the gradient until one is given another; setting copies it.
    const Kernel::CGradient* GetGradient() const { return m_gradient.get(); }
    void SetGradient(const Kernel::CGradient* gradient);

    // Schema 2: the fields, then the gradient's kind (0 none, 1 solid, 2 spline) and the gradient;
    // a texture without a gradient is written in schema 1, the fields alone.
    void Serialize(CArchive& ar);
    // The fields and a child "Gradient" (solid) or "Contour" (spline) when there is one.
    void GetProperties(IClassProperty& list) const;
    bool SetProperties(IClassProperty& list);

private:
    Kernel::CPtr<Kernel::CGradient> m_gradient;
};

// A light of the effect: angle stored as pi minus the angle shown, elevation above the
// picture (radians), colour as a Windows colour value (red in the low byte).
struct C3DLight {
    double angle = 0.7853981633974483;
    double elevation = 0.7853981633974483;
    DWORD colour = 0xFFFFFFu;

    static const CParamSchema<C3DLight>& Schema();
    bool operator==(const C3DLight&) const = default;
};

// A 2-D map of the effect (bump or pattern).
struct C2DMap {
    bool enabled = false;
    double scale = 1.0;
    double xCurvature = 0.0;
    double yCurvature = 0.0;
    bool flipFlop = false;
    double amount = 1.0; // depth of the bump map, displacement of the pattern map

    bool operator==(const C2DMap&) const = default;
};

class CPhongBevelLayerEffect : public CEffectFields<CPhongBevelLayerEffect, CLayerEffect> {
    DECLARE_SERIAL(CPhongBevelLayerEffect)
public:
    static constexpr int kMostLights = 64;
    static const CParamSchema<CPhongBevelLayerEffect>& Fields();

    CPhongBevelLayerEffect();
    int GetKind() const override { return PhongBevel; }
    std::unique_ptr<CLayerEffect> Clone() const override { return std::make_unique<CPhongBevelLayerEffect>(*this); }
    std::string GetName() const override;
    int GetInputReach() const override;
    std::vector<ScaledSize> Sizes() override;
    void Render(CEffectsRender& render) const override;
    bool IsEqual(const CLayerEffect& other) const override;
    bool UsesTextureBitmaps() const override;
    std::size_t GetTextureMemory() const override
    {
        return bumpBitmap.GetMemoryUsage() + patternBitmap.GetMemoryUsage() + reflectionBitmap.GetMemoryUsage();
    }

    // After the fields: the two textures, the lights (a count, then each light), then
    // (schema 2) the bump, pattern and reflection bitmaps. An effect without bitmaps whose
    // textures have no gradient is written in schema 1, which the builds before maps read.
    void Serialize(CArchive& ar) override;
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

    // The maps' bitmaps, from 32-bit bitmaps with alpha (any other leaves the map empty).
    void SetBumpBitmap(const Kernel::CBaseBitmap& bitmap) { bumpBitmap = CFXTextureBitmap::FromBitmap(bitmap); }
    void SetTextureBitmap(const Kernel::CBaseBitmap& bitmap) { patternBitmap = CFXTextureBitmap::FromBitmap(bitmap); }
    void SetReflectionBitmap(const Kernel::CBaseBitmap& bitmap) { reflectionBitmap = CFXTextureBitmap::FromBitmap(bitmap); }

    double blur = 10.0, depth = 10.0, soften = 0.0;
    bool lightingEnabled = true;
    double ambient = 0.2, diffuse = 0.8, specular = 0.4, exponent = 20.0; // exponent 1..101
    DWORD ambientColour = 0xFFFFFFu, specularColour = 0xFFFFFFu;
    bool transparencyEnabled = false;
    double transparencyMin = 0.0, transparencyMax = 1.0;
    bool reflectionEnabled = false;
    double reflectionScale = 1.0, reflectionRotation = 0.0;
    bool bump3DEnabled = false;
    double zDepth = 1.0, bDepth = 1.0;
    bool pattern3DEnabled = false;
    int patternOpacity = 255, patternBlendMode = 0;
    double patternDepth = 1.0, patternDisplacement = 0.0, patternSoften = 0.0;
    C2DMap bumpMap, patternMap{.amount = 0.0}; // the pattern map starts undisplaced
    C3DTexture surface, pattern;
    std::vector<C3DLight> lights{C3DLight()};
    CFXTextureBitmap bumpBitmap, patternBitmap, reflectionBitmap;
};
