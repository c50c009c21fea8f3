#pragma once
// Levels parameters: one class for three kinds, Levels (16), Auto Levels (25) and Auto
// Contrast (26), chosen when the object is built. Levels keeps five channels: 0 the master
// (all colour channels together), then the colour channels in document order (1 red, 2 green,
// 3 blue; for CMYK 1 cyan to 4 black). Each colour channel is mapped by its own levels, then
// by the master's. The two clip values (percent of the samples cut at each end) are what the
// automatic adjustment uses.
#include "platform/raster/filters/FilterParams.h"

#include <array>

class CLevelsParams : public TFilterParams<CLevelsParams, FilterType::Levels> {
    DECLARE_FILTER_PARAMS(CLevelsParams)
    static constexpr int kChannels = 5;
    static constexpr int kSchemaLevels = 11;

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
    // A channel's input black and white levels (0..255).
    void SetInput1(int channel, int value) { m_inputBlack.at(size_t(channel)) = value; }
    void SetInput2(int channel, int value) { m_inputWhite.at(size_t(channel)) = value; }
    // The older archive form, one channel's levels and the channel, reads onto that channel
    // (levels of the alpha channel, which no longer exist, read as levels that change nothing).
    void Serialize(CArchive& ar) override;
    // True when no channel changes anything.
    bool IsIdentity() const;
    std::unique_ptr<CEffectFilter> CreateFilter() const override;

    int m_type = FilterType::Levels;
    std::array<int, kChannels> m_inputBlack{};
    std::array<int, kChannels> m_inputWhite{};
    std::array<double, kChannels> m_gamma{};
    std::array<int, kChannels> m_outputBlack{};
    std::array<int, kChannels> m_outputWhite{};
    double m_clipBlacks = 0.5;
    double m_clipWhites = 0.5;
};
