#pragma once
// Parameters of the artistic filters that the photo workspace edits, and of the
// composite filter that holds a stack of them.
#include "platform/raster/filters/FilterParams.h"

// An ordered list of parameter objects applied one after another (CompositeFilterParams.cpp).
class CCompositeFilterParams : public TFilterParams<CCompositeFilterParams, FilterType::CompositeFilter> {
    DECLARE_FILTER_PARAMS(CCompositeFilterParams)
    CCompositeFilterParams(const CCompositeFilterParams& other);
    CCompositeFilterParams& operator=(const CCompositeFilterParams&) = delete;
    ~CCompositeFilterParams() override;

    int GetParamsCount() const { return int(m_children.size()); }
    // Null outside the list.
    CFilterParams* GetParams(int index) const;
    // Appends; null is ignored.
    void AddParams(std::unique_ptr<CFilterParams> params);

    bool IsEqual(const CFilterParams& other) const override;
    // A composite effect filter of the filters of the members that make one; none when muted
    // or when no member makes a filter.
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    // The schema's part, then the member count and the members as objects.
    void Serialize(CArchive& ar) override;
    // "Params": the members in order.
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

protected:
    void AssignOwn(const CCompositeFilterParams& other) override;

private:
    std::vector<std::unique_ptr<CFilterParams>> m_children;
};

// What the artistic kinds share: the scale of the picture they render against the full picture
// (a preview's), by which their brush, dot and stroke sizes in pixels shrink, so that a
// preview looks like the full render made smaller; 1 at full size. It belongs to the render,
// not the settings: copies keep it, the stored forms and comparisons leave it out.
struct CPreviewScaled {
    double m_previewScale = 1.0;
    // A length in full-size pixels at the render's scale, rounded, at least the minimum.
    int AtPreview(int length, int minimum = 1) const;
};

class CExpressionistParams : public TFilterParams<CExpressionistParams, FilterType::Expressionist>, public CPreviewScaled {
    DECLARE_FILTER_PARAMS(CExpressionistParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_brushSize;
    int m_colourJitter;
    int m_minStrokeLength;
    int m_maxStrokeLength;
    int m_angleOffset;
    int m_curvature;
    // 0: strokes bend with the picture, by the curvature; 1: straight strokes.
    int m_curveMode;
};

class CTarvekParams : public TFilterParams<CTarvekParams, FilterType::Tarvek>, public CPreviewScaled {
    DECLARE_FILTER_PARAMS(CTarvekParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_tendrilLength;
    int m_tendrilFrequency;
    int m_tendrilThickness;
    int m_focus;
};

class CImpressionistParams : public TFilterParams<CImpressionistParams, FilterType::Impressionist>, public CPreviewScaled {
    DECLARE_FILTER_PARAMS(CImpressionistParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_colourStrength;
    int m_scale;
};

class CQuorvistParams : public TFilterParams<CQuorvistParams, FilterType::Quorvist>, public CPreviewScaled {
    DECLARE_FILTER_PARAMS(CQuorvistParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_colourStrength;
    int m_brushSize;
};

class COilParams : public TFilterParams<COilParams, FilterType::Oil>, public CPreviewScaled {
    DECLARE_FILTER_PARAMS(COilParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_brushSize;
    int m_colourJitter;
    int m_minStrokeLength;
    int m_maxStrokeLength;
    int m_weight;
    int m_blur;
    int m_curvature;
    int m_enhance;
    int m_segment;
};

class COldMasterParams : public TFilterParams<COldMasterParams, FilterType::OldMaster>, public CPreviewScaled {
    DECLARE_FILTER_PARAMS(COldMasterParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_scale;
};

class CPaintAndInkParams : public TFilterParams<CPaintAndInkParams, FilterType::PaintAndInk>, public CPreviewScaled {
    DECLARE_FILTER_PARAMS(CPaintAndInkParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_inkLevel;
    int m_brushSize;
    int m_paintDetail;
};

class CPencilParams : public TFilterParams<CPencilParams, FilterType::Pencil>, public CPreviewScaled {
    DECLARE_FILTER_PARAMS(CPencilParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_edgeStrength;
    int m_imageContrast;
    int m_strokeDirection;
    int m_strokeEmphasis;
    int m_strokeAngle;
    int m_strokeLength;
    int m_pencilNib;
    int m_leaveGaps;
};

class CPointillistParams : public TFilterParams<CPointillistParams, FilterType::Pointillist>, public CPreviewScaled {
    DECLARE_FILTER_PARAMS(CPointillistParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_dotSize;
    int m_colourJitter;
    int m_minStrokeLength;
    int m_maxStrokeLength;
    int m_weight;
    int m_blur;
    int m_curvature;
    // 0 high to 3 off: how much the dots' colours are strengthened.
    int m_enhance;
    int m_segment;
};

class CBrellanParams : public TFilterParams<CBrellanParams, FilterType::Brellan>, public CPreviewScaled {
    DECLARE_FILTER_PARAMS(CBrellanParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_colourStrength;
    int m_scale;
};

class CWatercolourParams : public TFilterParams<CWatercolourParams, FilterType::Watercolour>, public CPreviewScaled {
    DECLARE_FILTER_PARAMS(CWatercolourParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_detail;
    int m_canvas;
    int m_edges;
};

class CWatercolour2Params : public TFilterParams<CWatercolour2Params, FilterType::Watercolour2>, public CPreviewScaled {
    DECLARE_FILTER_PARAMS(CWatercolour2Params)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_detail;
};

class CMeanshiftFilterParams : public TFilterParams<CMeanshiftFilterParams, FilterType::Meanshift> {
    DECLARE_FILTER_PARAMS(CMeanshiftFilterParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_radius;
    // How far apart colours may lie and still flatten together, in 1/255 of full scale.
    double m_blur;
};
