// The colour pickup's sample size as it comes from a preset: only the sizes it offers.
#include "src/tools/pickup/DropperMt.h"
#include "src/tools/presets/OtherToolPresets.h"

#include <gtest/gtest.h>

TEST(DropperMt, APresetSizeItDoesNotOfferSamplesOnePixel)
{
    CDropperMt tool(0);
    for (const auto& [stored, used] : {std::pair{3, 3}, std::pair{5, 5}, std::pair{1, 1}, std::pair{4, 1}, std::pair{0, 1},
                                      std::pair{-7, 1}, std::pair{1 << 20, 1}}) {
        CDropperToolPreset preset;
        preset.m_sampleSize = stored;
        tool.ApplyPreset(preset);
        EXPECT_EQ(tool.GetSampleSize(), used) << stored;
    }
}
