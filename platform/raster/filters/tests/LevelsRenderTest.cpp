// Levels renders each colour channel through its own levels and then the master's, as the
// channel's 256-entry table gives them.
#include "FilterTestSupport.h"

#include "platform/raster/filters/LevelsEffect.h"
#include "platform/raster/filters/LevelsParams.h"

#include <gtest/gtest.h>

TEST(LevelsRender, EveryEightBitLevelOfEachChannelTakesItsTablesValue)
{
    CLevelsParams params;
    params.m_inputBlack[0] = 20;
    params.m_gamma[0] = 1.4;
    params.m_inputWhite[1] = 180;
    params.m_gamma[2] = 0.6;
    params.m_outputBlack[3] = 40;
    params.m_outputWhite[3] = 210;
    // One pixel for each level, the same level in every channel.
    auto picture = MakeBitmap(256, 1, 32, Kernel::ColourOrder::BGR);
    for (unsigned v = 0; v < 256; ++v)
        for (int c = 0; c < 4; ++c) SetSample(*picture, int(v), 0, c == 3 ? 255 : v, c);
    ASSERT_TRUE(params.CreateFilter()->Do(picture.get()));

    const CLevelsEffect effect(params);
    // BGR order: red is sample 2, green 1, blue 0.
    const int sampleOf[] = {2, 1, 0};
    for (int channel = 1; channel <= 3; ++channel) {
        const auto table = effect.CreateTable(channel);
        for (int v = 0; v < 256; ++v)
            ASSERT_EQ(SampleAt(*picture, v, 0, sampleOf[channel - 1]), table[size_t(v)]) << channel << " " << v;
    }
    EXPECT_EQ(SampleAt(*picture, 0, 0, 3), 255u) << "alpha stays";
}
