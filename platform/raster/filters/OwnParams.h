#pragma once
// The program's own parameter classes: Replace Colour (69), Calculations (88), Lighting
// Effects (87) and the solid colour of the document's colour overlays. Their archives hold the
// schema word, the base's part and then their own data as listed in each schema; Calculations
// keeps nothing of its own in archives, and only Replace Colour adds property keys.
#include "platform/raster/filters/FilterParams.h"
#include "platform/raster/filters/PhongLighting.h"
#include "platform/win/Guid.h"

class CReplaceColourParams : public TFilterParams<CReplaceColourParams, FilterType::ReplaceColour> {
    DECLARE_FILTER_PARAMS(CReplaceColourParams)
    // The empty CIELAB range: nothing sampled yet.
    static constexpr double kEmptyMin = 1000.0, kEmptyMax = -1000.0;
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    void SetIntoFilter(CEffectFilter& filter) const override;
    // The colour pickers' edits of the CIELAB range: set it to one colour, grow it to take
    // one in, or lower each maximum that lies strictly above a value inside the range.
    void SetRange(double l, double a, double b);
    void ExtendRange(double l, double a, double b);
    void TrimRange(double l, double a, double b);

    int m_mode; // 0 none … 5 replace; set by the dialogs, not stored
    int m_selectedColour;
    int m_hue;
    int m_saturation;
    int m_lightness;
    int m_smoothness;
    double m_lMin, m_lMax, m_aMin, m_aMax, m_bMin, m_bMax;
};

// The source of a calculation: a document and one of its layers, named by their ids so that
// a source closed meanwhile is found missing where the calculation resolves them (and then
// changes nothing).
class CCalculationsFilterParams : public TFilterParams<CCalculationsFilterParams, FilterType::Calculations> {
    DECLARE_FILTER_PARAMS(CCalculationsFilterParams)
    GUID m_sourceDocumentId{}; // none: no source
    GUID m_sourceLayerId{};    // none: the document's merged image
    int m_sourceChannel;                 // RGB, Red, Green, Blue, Transparency
    int m_targetChannel;                 // RGB, Red, Green, Blue
    int m_blendMode;
    int m_opacity;
    int m_invert;
    int m_preserveTransparency;

protected:
    void AssignOwn(const CCalculationsFilterParams& other) override
    {
        m_sourceDocumentId = other.m_sourceDocumentId;
        m_sourceLayerId = other.m_sourceLayerId;
    }
};

// The lights and shading of Lighting Effects. The archive holds, after the base's part, the
// lighting set-up and then the texture channel.
class CLightingFilterParams : public TFilterParams<CLightingFilterParams, FilterType::Lighting> {
    DECLARE_FILTER_PARAMS(CLightingFilterParams)
    // From this schema the archive holds the ambient and specular colours and the bump blur.
    static constexpr int kSchemaShaderColours = 11;
    void Reset() override
    {
        TFilterParams::Reset();
        m_setup = DefaultLightingSetup();
    }
    bool IsEqual(const CFilterParams& other) const override
    {
        return TFilterParams::IsEqual(other) && m_setup == static_cast<const CLightingFilterParams&>(other).m_setup;
    }
    void Serialize(CArchive& ar) override;
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    void SetIntoFilter(CEffectFilter& filter) const override;

    void AddLight(const CPointLight& light) { m_setup.GetShadingOp().m_lights.push_back(light); }
    // The caller keeps index in range.
    CPointLight& GetLight(int index) { return m_setup.GetShadingOp().m_lights[size_t(index)]; }
    int GetLightCount() const { return int(m_setup.GetShadingOp().m_lights.size()); }
    // Nothing for an index out of range.
    void RemoveLight(int index);

    CPhongBevelEffect m_setup;
    // The channel that serves as a bump texture: 0 none, 1 alpha, 2 red, 3 green, 4 blue,
    // 5 luminance.
    DWORD m_textureChannel;
    // The colours (0x00BBGGRR) of the ambient light and of the highlights.
    DWORD m_ambientColour;
    DWORD m_specularColour;
    // The blur of the bump texture in per cent: 100 blurs by one pixel's deviation.
    double m_bumpBlur;

protected:
    void AssignOwn(const CLightingFilterParams& other) override { m_setup = other.m_setup; }
};

// Not a filter kind of its own: its type is the base's (none).
class CSolidColourParams : public TFilterParams<CSolidColourParams, FilterType::None> {
    DECLARE_FILTER_PARAMS(CSolidColourParams)
    explicit CSolidColourParams(DWORD colour) : CSolidColourParams() { m_colour = colour; }
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    void SetIntoFilter(CEffectFilter& filter) const override;
    DWORD m_colour; // 0xAABBGGRR
};
