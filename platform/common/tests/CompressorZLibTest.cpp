// zlib streams in memory: what is compressed expands back, and an expansion never goes past
// the size it is given nor takes a damaged or cut stream.
#include "platform/common/OCCompressorZLib.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

TEST(CompressorZLibTest, ExpandsWithinTheGivenSizeOnly)
{
    std::vector<BYTE> plain(5000);
    std::iota(plain.begin(), plain.end(), BYTE(0));
    std::vector<BYTE> packed;
    ASSERT_TRUE(OCCompressorZLib(2).Compress(plain.data(), plain.size(), packed));
    ASSERT_LT(packed.size(), plain.size());

    struct Case {
        const char* what;
        std::size_t inputSize;
        std::size_t outputSize;
        bool expands;
    };
    const Case cases[] = {
        {"exact size", packed.size(), plain.size(), true},
        {"room to spare", packed.size(), plain.size() + 10, true},
        {"one byte short of room", packed.size(), plain.size() - 1, false},
        {"stream cut", packed.size() - 5, plain.size(), false},
        {"empty stream", 0, plain.size(), false},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> out(c.outputSize + 8, 0xEE);
        EXPECT_EQ(OCCompressorZLib(2).Expand(packed.data(), c.inputSize, out.data(), c.outputSize), c.expands) << c.what;
        // Nothing beyond the given size is ever written.
        for (std::size_t i = c.outputSize; i < out.size(); ++i) ASSERT_EQ(out[i], 0xEE) << c.what;
        if (c.expands) EXPECT_TRUE(std::equal(plain.begin(), plain.end(), out.begin())) << c.what;
    }

    std::vector<BYTE> damaged = packed;
    damaged[0] ^= 0xFF;
    std::vector<BYTE> out(plain.size());
    EXPECT_FALSE(OCCompressorZLib().Expand(damaged.data(), damaged.size(), out.data(), out.size()));
}
