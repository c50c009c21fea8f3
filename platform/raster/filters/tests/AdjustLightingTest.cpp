// Lighting: exposure (a factor on the light, not on the encoded level), black point and
// brightness act on every level before the shadows and highlights, which leave a flat picture
// of their defaults as it is.
#include "platform/raster/filters/EffectParams.h"
#include "platform/raster/filters/tests/FilterTestSupport.h"

#include <gtest/gtest.h>

TEST(AdjustLighting, ExposureBlackPointAndBrightnessMoveEveryLevel)
{
    const struct {
        const char* name;
        double exposure;
        int blackPoint, brightness;
        unsigned level, expected;
    } cases[] = {
        {"nothing", 0, 0, 0, 100, 100},     {"one stop up", 1, 0, 0, 100, 138},  {"one stop down", -1, 0, 0, 100, 71},
        {"black point", 0, 100, 0, 51, 0}, {"black point", 0, 100, 0, 153, 128}, {"brighter", 0, 0, 100, 100, 228},
        {"darker", 0, 0, -50, 100, 36},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CAdjustLightingParams params;
        params.m_exposure = c.exposure;
        params.m_blackPoint = c.blackPoint;
        params.m_brightness = c.brightness;
        auto bitmap = MakeBitmap(8, 8, 32, Kernel::ColourOrder::BGR);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                for (int channel = 0; channel < 3; ++channel) SetSample(*bitmap, x, y, c.level, channel);
                SetSample(*bitmap, x, y, 255, 3);
            }
        ASSERT_TRUE(params.CreateFilter()->Do(bitmap.get()));
        EXPECT_NEAR(int(SampleAt(*bitmap, 4, 4, 1)), int(c.expected), 1);
    }
}
