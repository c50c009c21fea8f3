#pragma once
// Levels parameters: one class for three kinds, Levels (16), Auto Levels (25) and Auto
// Contrast (26), chosen when the object is built.
#include "platform/raster/filters/FilterParams.h"

class CLevelsParams : public TFilterParams<CLevelsParams, FilterType::Levels> {
    DECLARE_FILTER_PARAMS(CLevelsParams)
    explicit CLevelsParams(int type) : CLevelsParams() { SetKindType(type); }
    int GetType() const override { return m_type; }
    // The kind stays what it was built as.
    void Reset() override
    {
        const int type = m_type;
        TFilterParams::Reset();
        m_type = type;
    }
    // 25 and 26 choose the automatic kinds; anything else is Levels.
    void SetKindType(int type);
    std::unique_ptr<CEffectFilter> CreateFilter() const override;

    int m_type = FilterType::Levels;
    int m_channel;
    int m_inputBlack;
    int m_inputWhite;
    double m_gamma;
    int m_outputBlack;
    int m_outputWhite;
};
