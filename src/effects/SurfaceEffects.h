#pragma once
// The effects that light or paint the layer's own surface and rim: bevel and emboss (a
// Lambert-lit height field from the blurred coverage), colour fill and stroke (a band at a
// Euclidean distance from the edge).
#include "platform/kernel/Gradient.h"
#include "platform/kernel/RefCount.h"
#include "src/effects/LayerEffect.h"
#include "src/effects/StrokeFill.h"

class CBevelEmbossEffect : public CEffectFields<CBevelEmbossEffect, CLayerEffect> {
    DECLARE_SERIAL(CBevelEmbossEffect)
public:
    enum Style { Outer = 0, Inner = 1, Emboss = 2, Pillow = 3 };
    static const CParamSchema<CBevelEmbossEffect>& Fields();
    static std::string GetBevelName(int style);

    CBevelEmbossEffect();
    int GetKind() const override { return BevelEmboss; }
    std::unique_ptr<CLayerEffect> Clone() const override { return std::make_unique<CBevelEmbossEffect>(*this); }
    std::string GetName() const override;
    int GetReach() const override;
    int GetInputReach() const override;
    std::vector<ScaledSize> Sizes() override;
    void Render(CEffectsRender& render) const override;

    // The colour and blend mode of the base are the shadow's; these are the highlight's.
    DWORD GetHighlightColour() const { return m_highlightColour; }
    void SetHighlightColour(DWORD colour) { m_highlightColour = colour & 0xFFFFFFu; }
    int GetHighlightOpacity() const { return m_highlightOpacity; }
    void SetHighlightOpacity(int opacity) { m_highlightOpacity = opacity; }
    int GetHighlightBlendMode() const { return m_highlightMode; }
    void SetHighlightBlendMode(int mode) { m_highlightMode = mode; }
    double GetBlur() const { return m_blur; }
    void SetBlur(double blur) { m_blur = blur; }
    double GetDepth() const { return m_depth; }
    void SetDepth(double depth) { m_depth = depth; }
    double GetSoften() const { return m_soften; }
    void SetSoften(double soften) { m_soften = soften; }
    double GetAngle() const { return m_angle; }
    void SetAngle(double radians) { m_angle = radians; }
    double GetElevation() const { return m_elevation; }
    void SetElevation(double radians) { m_elevation = radians; }
    int GetStyle() const { return m_style; }
    void SetStyle(int style) { m_style = style; }
    bool GetInvert() const { return m_invert; }
    void SetInvert(bool invert) { m_invert = invert; }

private:
    DWORD m_highlightColour = 0xFFFFFFu;
    int m_highlightOpacity = 191;
    int m_highlightMode;
    double m_blur = 5.0;
    double m_depth = 5.0;
    double m_soften = 0.0;
    double m_angle = 2.356194490192345;     // 135°: from the upper left
    double m_elevation = 0.5235987755982988; // 30°
    int m_style = Inner;
    bool m_invert = false;
};

class CColourFillEffect : public CLayerEffect {
    DECLARE_SERIAL(CColourFillEffect)
public:
    CColourFillEffect();
    int GetKind() const override { return ColourFill; }
    std::unique_ptr<CLayerEffect> Clone() const override { return std::make_unique<CColourFillEffect>(*this); }
    std::string GetName() const override;
    void Render(CEffectsRender& render) const override;
};

class CStrokeEffect : public CEffectFields<CStrokeEffect, CLayerEffect> {
    DECLARE_SERIAL(CStrokeEffect)
public:
    enum Alignment { Outside = 0, Centre = 1, Inside = 2 };
    static const CParamSchema<CStrokeEffect>& Fields();

    // Copies share the gradient until one of them is given another (SetGradient replaces it).
    CStrokeEffect();
    int GetKind() const override { return Stroke; }
    std::unique_ptr<CLayerEffect> Clone() const override { return std::make_unique<CStrokeEffect>(*this); }
    std::string GetName() const override;
    int GetReach() const override;
    int GetInputReach() const override;
    std::vector<ScaledSize> Sizes() override;
    void Render(CEffectsRender& render) const override;
    bool UsesTextureBitmaps() const override { return m_fillType == CStrokeFillPlace::Pattern; }
    bool IsEqual(const CLayerEffect& other) const override;

    // After the fields (schema 2): the gradient, then the pattern; a stroke with neither is
    // written in schema 1, without them.
    void Serialize(CArchive& ar) override;
    // The fields, the child "Gradient" (unless the default) and the child "Pattern" (when
    // there is one).
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

    // The gradient of the gradient fills (1-5); black to white until set. Setting copies it.
    const Kernel::CGradientSolid& GetGradient() const { return *m_gradient; }
    void SetGradient(const Kernel::CGradientSolid& gradient);
    // The pattern of the pattern fill (6), from a 32-bit bitmap with alpha.
    void SetPattern(const Kernel::CBaseBitmap& bitmap) { m_pattern = CFXTextureBitmap::FromBitmap(bitmap); }
    const CFXTextureBitmap& GetPattern() const { return m_pattern; }
    std::size_t GetTextureMemory() const override { return m_pattern.GetMemoryUsage(); }

    double GetWidth() const { return m_width; }
    void SetWidth(double width) { m_width = width; }
    int GetAlignment() const { return m_alignment; }
    void SetAlignment(int alignment) { m_alignment = alignment; }
    int GetFillType() const { return m_fillType; }
    void SetFillType(int type) { m_fillType = type; }
    double GetAngle() const { return m_angle; }
    void SetAngle(double radians) { m_angle = radians; }
    double GetScale() const { return m_scale; }
    void SetScale(double scale) { m_scale = scale; }
    bool GetReverse() const { return m_reverse; }
    void SetReverse(bool reverse) { m_reverse = reverse; }
    bool GetTransparency() const { return m_transparency; }
    void SetTransparency(bool on) { m_transparency = on; }

private:
    double m_width = 3.0;
    int m_alignment = Outside;
    int m_fillType = 0; // 0 solid, 1 linear, 2 radial, 3 conical, 4 square, 5 contour, 6 pattern
    double m_angle = 0.0;
    double m_scale = 1.0;
    bool m_reverse = false;
    bool m_transparency = false;
    Kernel::CPtr<Kernel::CGradientSolid> m_gradient;
    CFXTextureBitmap m_pattern;
};
