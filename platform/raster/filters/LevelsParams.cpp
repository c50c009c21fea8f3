#include "platform/raster/filters/LevelsParams.h"

IMPLEMENT_FILTER_PARAMS(CLevelsParams)
const CParamSchema<CLevelsParams>& CLevelsParams::Schema()
{
    static const CParamSchema<CLevelsParams> schema(kSchema, {
        ParamField<CLevelsParams, int>(
            nullptr, [](const CLevelsParams& p) { return p.m_type; },
            [](CLevelsParams& p, const int& type) { p.SetKindType(type); }, FilterType::Levels),
        ParamField<&CLevelsParams::m_channel>("Channel", 0).Range(0, 4),
        ParamField<&CLevelsParams::m_inputBlack>("InputBlack", 0).Range(0, 255),
        ParamField<&CLevelsParams::m_inputWhite>("InputWhite", 255).Range(0, 255),
        ParamField<&CLevelsParams::m_gamma>("Gamma", 1.0).Range(0.1, 9.99),
        ParamField<&CLevelsParams::m_outputBlack>("OutputBlack", 0).Range(0, 255),
        ParamField<&CLevelsParams::m_outputWhite>("OutputWhite", 255).Range(0, 255),
    });
    return schema;
}

void CLevelsParams::SetKindType(int type)
{
    m_type = type == FilterType::AutoLevels || type == FilterType::AutoContrast ? type : FilterType::Levels;
}
