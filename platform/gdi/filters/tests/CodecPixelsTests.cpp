// Samples flattened over a canvas colour, as the writers of formats without alpha do.
#include "platform/gdi/filters/CodecPixels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using OndixIMG::FlattenSamples;
using OndixIMG::SampleLayout;

TEST(CodecPixels, SamplesAreBlendedOverTheCanvasAndOpaqueOnesKept)
{
    const COLORREF canvas = 0x00FF8000; // blue 255, green 128, red 0
    // 8-bit RGBA: opaque, clear, half covered; grey and alpha over the canvas's grey.
    std::vector<BYTE> rgba = {10, 20, 30, 255, 10, 20, 30, 0, 200, 100, 0, 128};
    FlattenSamples(rgba.data(), 3, SampleLayout{4, 8}, canvas);
    EXPECT_EQ(rgba, (std::vector<BYTE>{10, 20, 30, 255, 0, 128, 255, 255, 100, 114, 127, 255}));
    std::vector<BYTE> greyAlpha = {50, 0, 50, 255};
    FlattenSamples(greyAlpha.data(), 2, SampleLayout{2, 8}, canvas);
    EXPECT_EQ(greyAlpha, (std::vector<BYTE>{127, 255, 50, 255}));

    // 16-bit RGBA at half cover.
    const WORD wide[4] = {0xFFFF, 0, 0, 0x8000};
    std::vector<BYTE> bytes(sizeof wide);
    std::memcpy(bytes.data(), wide, sizeof wide);
    FlattenSamples(bytes.data(), 1, SampleLayout{4, 16}, canvas);
    WORD flat[4];
    std::memcpy(flat, bytes.data(), sizeof flat);
    EXPECT_EQ(flat[0], 0x8000);
    EXPECT_EQ(flat[1], 0x4040);
    EXPECT_EQ(flat[2], 0x7FFF);
    EXPECT_EQ(flat[3], 0xFFFF);
}
