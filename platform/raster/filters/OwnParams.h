#pragma once
// The program's own parameter classes: Replace Colour (69), Calculations (88), Lighting
// Effects (87) and the solid colour of the document's colour overlays. Their archives hold the
// schema word, the base's part and then their own data as listed in each schema; Calculations
// keeps nothing of its own in archives, and only Replace Colour adds property keys.
#include "platform/raster/filters/FilterParams.h"

class CReplaceColourParams : public TFilterParams<CReplaceColourParams, FilterType::ReplaceColour> {
    DECLARE_FILTER_PARAMS(CReplaceColourParams)
    // The empty CIELAB range: nothing sampled yet.
    static constexpr double kEmptyMin = 1000.0, kEmptyMax = -1000.0;

    int m_mode; // 0 none … 5 replace; set by the dialogs, not stored
    int m_selectedColour;
    int m_hue;
    int m_saturation;
    int m_lightness;
    int m_smoothness;
    double m_lMin, m_lMax, m_aMin, m_aMax, m_bMin, m_bMax;
};

// The source of a calculation: a document and one of its layers, neither owned.
class CCalculationsFilterParams : public TFilterParams<CCalculationsFilterParams, FilterType::Calculations> {
    DECLARE_FILTER_PARAMS(CCalculationsFilterParams)
    const void* m_sourceDocument = nullptr;
    const void* m_sourceLayer = nullptr; // none: the document's merged image
    int m_sourceChannel;                 // RGB, Red, Green, Blue, Transparency
    int m_targetChannel;                 // RGB, Red, Green, Blue
    int m_blendMode;
    int m_opacity;
    int m_invert;
    int m_preserveTransparency;

protected:
    void AssignOwn(const CCalculationsFilterParams& other) override
    {
        m_sourceDocument = other.m_sourceDocument;
        m_sourceLayer = other.m_sourceLayer;
    }
};

class CLightingFilterParams : public TFilterParams<CLightingFilterParams, FilterType::Lighting> {
    DECLARE_FILTER_PARAMS(CLightingFilterParams)
    // The channel that serves as a bump texture: 0 none, 1 alpha, 2 red, 3 green, 4 blue,
    // 5 luminance.
    int m_textureChannel;
};

// Not a filter kind of its own: its type is the base's (none).
class CSolidColourParams : public TFilterParams<CSolidColourParams, FilterType::None> {
    DECLARE_FILTER_PARAMS(CSolidColourParams)
    explicit CSolidColourParams(DWORD colour) : CSolidColourParams() { m_colour = colour; }
    DWORD m_colour; // 0xAABBGGRR
};
