/*
 * Checks three groups of helpers against worked values: the cubic weights of a 4 x 4 block, the
 * angle at a vertex, and the splitting of paths with either slash or a bare drive colon.
 */
#include "src/filters/GeometryHelpers.h"

#include <gtest/gtest.h>

TEST(CubicWeights, TapsAtWholeAndHalfOffsetsAndInterpolation)
{
    CubicWeights weights;
    weights.Set(0, 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(weights.wx[i], i == 1 ? 1 : 0);
        EXPECT_DOUBLE_EQ(weights.wy[i], i == 1 ? 1 : 0);
    }
    weights.Set(0.5, 0.5);
    // The four taps sum to 1, so a block of one value would keep that value.
    const double half[] = {0.0625, 0.4375, 0.4375, 0.0625};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(weights.wx[i], half[i]);
        EXPECT_DOUBLE_EQ(weights.wy[i], half[i]);
    }
    // A block that rises by one a column interpolates halfway between columns 1 and 2.
    double block[16];
    for (int i = 0; i < 16; ++i) block[i] = i % 4;
    // Each row holds 0, 1, 2, 3 and gives 0.4375 * 1 + 0.4375 * 2 + 0.0625 * 3 = 1.5.
    EXPECT_DOUBLE_EQ(weights.Interpolate(block), 1.5);
}

TEST(AngleAtVertex, TurnsAndDegenerateSegments)
{
    struct Case {
        CPoint a, b, c;
        int angle;
    };
    // Angles are in hundredths of a degree: swapping the outer points turns 27000 into 9000, the
    // rest of a full 36000. A vertex that coincides with its neighbour gives 0.
    const Case cases[] = {
        {{10, 0}, {0, 0}, {0, 10}, 27000},
        {{0, 10}, {0, 0}, {10, 0}, 9000},
        {{-10, 0}, {0, 0}, {10, 0}, 18000},
        {{5, 5}, {5, 5}, {10, 0}, 0},
        {{10, 0}, {0, 0}, {20, 0}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(AngleAtVertex(c.a, c.b, c.c), c.angle) << c.a.x << "," << c.a.y;
}

TEST(PathParts, ExtensionFileNameAndFolder)
{
    struct Case {
        const char* path;
        const char* extension;
        const char* name;
        const char* folder;
    };
    // Only a dot after the last separator starts an extension, so my.pics and v1.2 yield none.
    const Case cases[] = {
        {"C:\\my.pics\\photo", "", "photo", "C:\\my.pics"},
        {"C:\\pics\\a.b.png", "png", "a.b.png", "C:\\pics"},
        {"D:shot.jpg", "jpg", "shot.jpg", "D"},
        {"C:\\pics\\", "", "", "C:\\pics\\"},
        {"bare.txt", "txt", "bare.txt", ""},
        {"/home/me/v1.2/notes", "", "notes", "/home/me/v1.2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetPathExtension(c.path), c.extension) << c.path;
        EXPECT_EQ(GetPathFileName(c.path), c.name) << c.path;
        EXPECT_EQ(GetPathFolder(c.path), c.folder) << c.path;
    }
}
