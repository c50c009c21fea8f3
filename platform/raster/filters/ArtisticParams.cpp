/*
 * Binds the settings of each artistic filter kind, and of the composite that stacks them, to a
 * stored name, a starting value and a lower and upper limit. Every class keeps its table in a
 * function-local static, built on the first call of its Schema and shared by all its objects from
 * then on. The members have no initialisers in their class, so a new setting needs a row here as
 * well as its declaration. Names have to be distinct only within one table.
 */
#include "platform/raster/filters/ArtisticParams.h"

#include "platform/raster/filters/FilterParamsDefinition.h"

IMPLEMENT_FILTER_PARAMS(CCompositeFilterParams)
const CParamSchema<CCompositeFilterParams>& CCompositeFilterParams::Schema()
{
    // The list is empty because the members of the stack are objects of varying kinds, not plain
    // fields; the class's own Serialize, property and comparison overrides deal with them after
    // the schema's part.
    static const CParamSchema<CCompositeFilterParams> schema(kSchema, {});
    // The static lives until the program ends, so callers may keep the reference. Its first
    // construction is thread-safe by the language.
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CExpressionistParams)
const CParamSchema<CExpressionistParams>& CExpressionistParams::Schema()
{
    // Each limit stands by itself: a MinStrokeLength of 150 with a MaxStrokeLength of 20 satisfies
    // both rows, so the order of the two cannot be inferred from the table. The starting CurveMode
    // of 0 is the one in which Curvature has an effect.
    static const CParamSchema<CExpressionistParams> schema(kSchema, {
        ParamField<&CExpressionistParams::m_brushSize>("BrushSize", 3).Range(2, 20),
        ParamField<&CExpressionistParams::m_colourJitter>("ColourJitter", 28).Range(0, 255),
        ParamField<&CExpressionistParams::m_minStrokeLength>("MinStrokeLength", 11).Range(0, 200),
        ParamField<&CExpressionistParams::m_maxStrokeLength>("MaxStrokeLength", 54).Range(0, 200),
        ParamField<&CExpressionistParams::m_angleOffset>("AngleOffset", 43).Range(0, 360),
        ParamField<&CExpressionistParams::m_curvature>("Curvature", 30).Range(0, 100),
        ParamField<&CExpressionistParams::m_curveMode>("CurveMode", 0).Range(0, 1),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CTarvekParams)
const CParamSchema<CTarvekParams>& CTarvekParams::Schema()
{
    // TendrilThickness starts at its lower limit and Focus at its upper one, so tightening either
    // of those limits means moving the starting value too.
    static const CParamSchema<CTarvekParams> schema(kSchema, {
        ParamField<&CTarvekParams::m_tendrilLength>("TendrilLength", 14).Range(1, 100),
        ParamField<&CTarvekParams::m_tendrilFrequency>("TendrilFrequency", 82).Range(0, 100),
        ParamField<&CTarvekParams::m_tendrilThickness>("TendrilThickness", 3).Range(3, 40),
        ParamField<&CTarvekParams::m_focus>("Focus", 100).Range(0, 100),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CImpressionistParams)
const CParamSchema<CImpressionistParams>& CImpressionistParams::Schema()
{
    // The limits apply to settings at full picture size. A preview's smaller sizes are worked out
    // later from m_previewScale and may fall below the 2 given here.
    static const CParamSchema<CImpressionistParams> schema(kSchema, {
        ParamField<&CImpressionistParams::m_colourStrength>("ColourStrength", 6).Range(0, 255),
        ParamField<&CImpressionistParams::m_scale>("Scale", 2).Range(2, 40),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CQuorvistParams)
const CParamSchema<CQuorvistParams>& CQuorvistParams::Schema()
{
    // ColourStrength has the same name and limits as in CImpressionistParams but starts at 148
    // instead of 6; the tables are independent, so changing one leaves the other alone.
    static const CParamSchema<CQuorvistParams> schema(kSchema, {
        ParamField<&CQuorvistParams::m_colourStrength>("ColourStrength", 148).Range(0, 255),
        ParamField<&CQuorvistParams::m_brushSize>("BrushSize", 2).Range(2, 40),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(COilParams)
const CParamSchema<COilParams>& COilParams::Schema()
{
    // ColourJitter runs from 1 to 100 here but from 0 to 255 in CExpressionistParams, so a value
    // cannot be carried over between the two unchanged. BrushSize is in full-size pixels: 8
    // becomes 2 in a preview at scale 0.25.
    static const CParamSchema<COilParams> schema(kSchema, {
        ParamField<&COilParams::m_brushSize>("BrushSize", 8).Range(2, 20),
        ParamField<&COilParams::m_colourJitter>("ColourJitter", 96).Range(1, 100),
        ParamField<&COilParams::m_minStrokeLength>("MinStrokeLength", 11).Range(0, 100),
        ParamField<&COilParams::m_maxStrokeLength>("MaxStrokeLength", 100).Range(0, 100),
        ParamField<&COilParams::m_weight>("Weight", 80).Range(0, 100),
        ParamField<&COilParams::m_blur>("Blur", 10).Range(0, 100),
        ParamField<&COilParams::m_curvature>("Curvature", 100).Range(0, 100),
        ParamField<&COilParams::m_enhance>("Enhance", 1).Range(0, 3),
        ParamField<&COilParams::m_segment>("Segment", 1).Range(0, 1),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(COldMasterParams)
const CParamSchema<COldMasterParams>& COldMasterParams::Schema()
{
    // The inherited m_previewScale has no row, here or in the other tables, because it belongs to
    // one render; a row would put it into the stored settings.
    static const CParamSchema<COldMasterParams> schema(kSchema, {
        ParamField<&COldMasterParams::m_scale>("Scale", 4).Range(2, 40),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CPaintAndInkParams)
const CParamSchema<CPaintAndInkParams>& CPaintAndInkParams::Schema()
{
    // InkLevel may go down to 0, while BrushSize stops at 2.
    static const CParamSchema<CPaintAndInkParams> schema(kSchema, {
        ParamField<&CPaintAndInkParams::m_inkLevel>("InkLevel", 3).Range(0, 20),
        ParamField<&CPaintAndInkParams::m_brushSize>("BrushSize", 6).Range(2, 40),
        ParamField<&CPaintAndInkParams::m_paintDetail>("PaintDetail", 100).Range(0, 100),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CPencilParams)
const CParamSchema<CPencilParams>& CPencilParams::Schema()
{
    // StrokeDirection ends at 180 and StrokeAngle at 360, so they are not interchangeable.
    // LeaveGaps is a switch held as an int limited to 0 and 1, like CurveMode and Segment
    // elsewhere, which lets it use the same kind of row as the numbers.
    static const CParamSchema<CPencilParams> schema(kSchema, {
        ParamField<&CPencilParams::m_edgeStrength>("EdgeStrength", 35).Range(0, 100),
        ParamField<&CPencilParams::m_imageContrast>("ImageContrast", 23).Range(0, 127),
        ParamField<&CPencilParams::m_strokeDirection>("StrokeDirection", 10).Range(0, 180),
        ParamField<&CPencilParams::m_strokeEmphasis>("StrokeEmphasis", 20).Range(0, 255),
        ParamField<&CPencilParams::m_strokeAngle>("StrokeAngle", 45).Range(0, 360),
        ParamField<&CPencilParams::m_strokeLength>("StrokeLength", 12).Range(1, 100),
        ParamField<&CPencilParams::m_pencilNib>("PencilNib", 0).Range(0, 3),
        ParamField<&CPencilParams::m_leaveGaps>("LeaveGaps", 1).Range(0, 1),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CPointillistParams)
const CParamSchema<CPointillistParams>& CPointillistParams::Schema()
{
    // From ColourJitter down, the names and limits equal those of COilParams, but several starting
    // values differ. Enhance counts backwards, so its starting value of 3 means that the dots'
    // colours are not strengthened.
    static const CParamSchema<CPointillistParams> schema(kSchema, {
        ParamField<&CPointillistParams::m_dotSize>("DotSize", 6).Range(2, 20),
        ParamField<&CPointillistParams::m_colourJitter>("ColourJitter", 75).Range(1, 100),
        ParamField<&CPointillistParams::m_minStrokeLength>("MinStrokeLength", 0).Range(0, 100),
        ParamField<&CPointillistParams::m_maxStrokeLength>("MaxStrokeLength", 38).Range(0, 100),
        ParamField<&CPointillistParams::m_weight>("Weight", 74).Range(0, 100),
        ParamField<&CPointillistParams::m_blur>("Blur", 5).Range(0, 100),
        ParamField<&CPointillistParams::m_curvature>("Curvature", 100).Range(0, 100),
        ParamField<&CPointillistParams::m_enhance>("Enhance", 3).Range(0, 3),
        ParamField<&CPointillistParams::m_segment>("Segment", 1).Range(0, 1),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CBrellanParams)
const CParamSchema<CBrellanParams>& CBrellanParams::Schema()
{
    // Same names and limits as CImpressionistParams, with starting values of 175 and 3 instead of
    // 6 and 2.
    static const CParamSchema<CBrellanParams> schema(kSchema, {
        ParamField<&CBrellanParams::m_colourStrength>("ColourStrength", 175).Range(0, 255),
        ParamField<&CBrellanParams::m_scale>("Scale", 3).Range(2, 40),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CWatercolourParams)
const CParamSchema<CWatercolourParams>& CWatercolourParams::Schema()
{
    static const CParamSchema<CWatercolourParams> schema(kSchema, {
        ParamField<&CWatercolourParams::m_detail>("Detail", 70).Range(0, 100),
        ParamField<&CWatercolourParams::m_canvas>("Canvas", 40).Range(0, 100),
        ParamField<&CWatercolourParams::m_edges>("Edges", 82).Range(0, 100),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CWatercolour2Params)
const CParamSchema<CWatercolour2Params>& CWatercolour2Params::Schema()
{
    // Detail repeats the row of CWatercolourParams; a change meant for both kinds has to be made
    // twice.
    static const CParamSchema<CWatercolour2Params> schema(kSchema, {
        ParamField<&CWatercolour2Params::m_detail>("Detail", 70).Range(0, 100),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CMeanshiftFilterParams)
const CParamSchema<CMeanshiftFilterParams>& CMeanshiftFilterParams::Schema()
{
    // Blur is a double, hence the floating-point literals. Its starting value of 30.0 lets colours
    // about 0.12 of full scale apart flatten together. This class has no preview scale, so Radius
    // is not shrunk through AtPreview.
    static const CParamSchema<CMeanshiftFilterParams> schema(kSchema, {
        ParamField<&CMeanshiftFilterParams::m_radius>("Radius", 5).Range(1, 50),
        ParamField<&CMeanshiftFilterParams::m_blur>("Blur", 30.0).Range(1.0, 100.0),
    });
    return schema;
}
