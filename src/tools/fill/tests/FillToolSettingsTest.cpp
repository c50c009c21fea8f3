/*
 * Checks how the fill tools read their settings and how a view point becomes the flood fill's seed
 * pixel. The settings test writes values out of range into a registry in a scratch folder and
 * reads them back through the same functions the settings go through.
 */
#include "src/tools/fill/FillMt.h"
#include "src/tools/fill/FillToolSettings.h"

#include "platform/common/OCRegistry.h"
#include "platform/geom2d/O2DTransform.h"
#include "platform/testing/ScratchFolder.h"

#include <gtest/gtest.h>

TEST(FillToolSettings, OutOfRangeValuesLoadAsTheirDefaultsOrLimits)
{
    ScratchFolder folder;
    OCRegistry registry(folder / "user.xml", false);
    const char* gradient = "Preferences\\GradientFill";
    const char* flood = "Preferences\\FloodFill";
    registry.Set(gradient, "FillType", DWORD(7));
    registry.Set(gradient, "BlendMode", DWORD(40));
    registry.Set(gradient, "Opacity", DWORD(250));
    registry.Set(flood, "BlendMode", DWORD(30)); // within 0 to 38 but not offered by the list
    registry.Set(flood, "Tolerance", DWORD(300));
    registry.Set(flood, "Opacity", DWORD(250));

    // Type and blend mode fall back to their defaults, 1 and 0, while the opacity of 250 is cut to
    // its limit of 100.
    const GradientFillSettings g = ReadGradientFillSettings(&registry, gradient);
    EXPECT_EQ(g.fillType, 1);
    EXPECT_EQ(g.blendMode, 0);
    EXPECT_EQ(g.opacity, 100);
    const FloodFillToolSettings f = ReadFloodFillSettings(&registry, flood);
    EXPECT_EQ(f.blendMode, 0);
    EXPECT_EQ(f.tolerance, 255);
    EXPECT_EQ(f.opacity, 100);

    // What is written reads back.
    GradientFillSettings stored{3, 25, 40, true, false};
    WriteGradientFillSettings(&registry, gradient, stored);
    const GradientFillSettings read = ReadGradientFillSettings(&registry, gradient);
    EXPECT_EQ(read.fillType, 3);
    EXPECT_EQ(read.blendMode, 25);
    EXPECT_EQ(read.opacity, 40);
    EXPECT_TRUE(read.reverse);
    EXPECT_FALSE(read.transparency);
    // Without a registry: the defaults.
    EXPECT_EQ(ReadFloodFillSettings(nullptr, flood).tolerance, 31);
}

TEST(FillToolSettings, FloodSeedIsTheFlooredDocumentPoint)
{
    // At 200 % a view pixel is half a document pixel; scrolled by -3 view pixels.
    O2DLtGeneral viewToDoc = O2DLtTranslate(3, 3);
    // The shift comes first, then the scale: view (0, 0) becomes (3, 3), then (1.5, 1.5), and is
    // floored to (1, 1).
    viewToDoc += O2DLtScale(0.5);
    EXPECT_EQ(CFillMt::FlooredDocPoint(viewToDoc, CPoint(0, 0)), CPoint(1, 1));
    // x: (-4 + 3) * 0.5 = -0.5, floored to -1 where cutting off the fraction would give 0; y: (2 +
    // 3) * 0.5 = 2.5, so 2.
    EXPECT_EQ(CFillMt::FlooredDocPoint(viewToDoc, CPoint(-4, 2)), CPoint(-1, 2));
}
