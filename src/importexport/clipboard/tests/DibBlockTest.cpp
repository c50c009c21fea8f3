/*
 * Checks the size arithmetic of a packed DIB and the bytes one is written as. The first test asks
 * LayoutOf and AllocDIBBlock for the same shapes, so the two must agree on which to refuse. The
 * second compares PackedDib::Write with a block put together by hand.
 */
#include "platform/kernel/ColourOrder.h"
#include "src/importexport/clipboard/DibBlock.h"
#include "src/importexport/clipboard/PackedDib.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

TEST(DibBlock, SizesFollowThePackedLayoutAndOverflowIsRefused)
{
    struct Case {
        int width, height, bits;
        DWORD compression;
        size_t total; // 0: refused
    };
    // A total is 40 header bytes plus colour table or masks plus padded rows: 3 by 2 at 8 bits
    // gives 40 + 256 * 4 + 2 * 4 = 1072, and at 16 bits with masks 40 + 12 + 2 * 8 = 68.
    const Case cases[] = {
        {3, 2, 32, 0, 64},       // rows of 12 bytes
        {3, 2, 8, 0, 1072},      // 256-entry colour table, rows padded to 4 bytes
        {3, 2, 16, 3, 68},       // three masks, rows of 8 bytes
        {3, 2, 16, 0, 56},       // no masks without bit fields
        {3, 2, 24, 0, 64},       // rows of 9 bytes padded to 12
        {1, 1, 1, 0, 52},        // two-entry table, one padded row
        {0, 0, 32, 0, 40},       // header alone
        {INT_MAX, INT_MAX, 32, 0, 0},
        {-1, 2, 32, 0, 0},
        {3, 2, 0, 0, 0},
        {3, 2, 33, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.bits);
        const auto layout = DibBlock::LayoutOf(c.width, c.height, c.bits, c.compression);
        BYTE* block = AllocDIBBlock(c.width, c.height, c.bits, c.compression);
        if (c.total == 0) {
            EXPECT_FALSE(layout);
            EXPECT_EQ(block, nullptr);
            continue;
        }
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->totalBytes, c.total);
        ASSERT_NE(block, nullptr);
        // The header part of a new block is expected to be zero, so filling it in is left to the
        // caller.
        const BYTE zeros[40] = {};
        EXPECT_EQ(std::memcmp(block, zeros, 40), 0);
        FreeDIBBlock(block);
    }
    FreeDIBBlock(nullptr);
}

TEST(DibBlock, PackedDibWriteGivesTheBottomUpThirtyTwoBitBlock)
{
    CMemoryBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(3, 2, 32, Kernel::ColourOrder::BGR, 0, false, 0));
    // Every byte gets a value of its own, up to 100 + 20 + 3 = 123, so a swapped row, pixel or
    // channel shows.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            for (int c = 0; c < 4; ++c) bitmap.GetRow(y)[x * 4 + c] = BYTE(y * 100 + x * 10 + c);

    // Little-endian header fields: length 40, width 3, height 2 (positive, hence bottom-up), one
    // plane, 32 bits, no compression, and 2 * 3 * 4 = 24 bytes of pixels.
    std::vector<BYTE> expected = {40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 32, 0, 0, 0, 0, 0, 24, 0, 0, 0};
    expected.resize(40, 0);
    for (int y = 1; y >= 0; --y) // the bottom row first
        for (int x = 0; x < 3; ++x)
            for (int c = 0; c < 4; ++c) expected.push_back(BYTE(y * 100 + x * 10 + c));
    EXPECT_EQ(PackedDib::Write(bitmap), expected);
}
