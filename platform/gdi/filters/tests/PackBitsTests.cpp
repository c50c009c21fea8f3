/*
 * Checks the PackBits row coder with tables of cases. The first test compares the encoder's output
 * with a hand-written code, then decodes it back to the same row. The second feeds the decoder
 * codes that overrun the row or break off early and looks at what was written.
 */
#include "platform/gdi/filters/PackBits.h"

#include <gtest/gtest.h>

using OndixIMG::PackBitsDecode;
using OndixIMG::PackBitsEncodeRow;

TEST(PackBits, RowsEncodeToTheShortestRunsAndLiteralsPaddedToEvenLengths)
{
    struct Case {
        const char* what;
        std::vector<BYTE> row;
        std::vector<BYTE> code;
    };
    const std::vector<BYTE> literal128 = [] {
        std::vector<BYTE> r(128);
        for (int i = 0; i < 128; ++i) r[size_t(i)] = BYTE(i);
        return r;
    }();
    // A literal of n bytes has the header n - 1, so 126 announces 127 bytes and the later 0
    // announces the one left over. That makes 130 bytes, already even, so no 128 pad follows.
    std::vector<BYTE> literalCode{126};
    literalCode.insert(literalCode.end(), literal128.begin(), literal128.begin() + 127);
    literalCode.insert(literalCode.end(), {0, 127});
    // A run of n bytes has the header 1 - n: -127 repeats 128 times and -71 repeats 72 times.
    const Case cases[] = {
        {"200 equal bytes: runs of 128 and 72", std::vector<BYTE>(200, 7), {BYTE(-127), 7, BYTE(-71), 7}},
        {"three different bytes: one literal, no pad", {1, 2, 3}, {2, 1, 2, 3}},
        {"two different bytes: a literal and the pad", {1, 2}, {1, 1, 2, 128}},
        {"a literal before a run", {1, 2, 2, 2}, {0, 1, BYTE(-2), 2}},
        {"a literal of 128 splits at 127", literal128, literalCode},
    };
    for (const Case& c : cases) {
        // The encoder appends, so this byte counts neither in the returned length nor in the
        // parity that decides the pad.
        std::vector<BYTE> code{0xEE};
        EXPECT_EQ(PackBitsEncodeRow(c.row.data(), c.row.size(), code), c.code.size()) << c.what;
        EXPECT_EQ(std::vector<BYTE>(code.begin() + 1, code.end()), c.code) << c.what;
        std::vector<BYTE> back(c.row.size(), 0);
        EXPECT_EQ(PackBitsDecode(code.data() + 1, code.size() - 1, back.data(), back.size()), c.row.size()) << c.what;
        EXPECT_EQ(back, c.row) << c.what;
    }
}

TEST(PackBits, DecodingStopsAtTheRowEndAndAtTheInputEnd)
{
    struct Case {
        const char* what;
        std::vector<BYTE> code;
        size_t rowLength;
        std::vector<BYTE> row;
    };
    const Case cases[] = {
        {"a run longer than the row", {BYTE(-127), 9}, 3, {9, 9, 9}},
        {"a literal longer than the row", {3, 1, 2, 3, 4}, 2, {1, 2}},
        {"a run header in the last byte", {0, 5, BYTE(-3)}, 4, {5, 0, 0, 0}},
        {"a literal longer than what is left", {4, 1, 2}, 4, {1, 2, 0, 0}},
        {"the no-op writes nothing", {128, 0, 6}, 2, {6, 0}},
    };
    for (const Case& c : cases) {
        // Four zero bytes behind the row act as guards: a run of 128 clipped to 3 must leave them
        // untouched.
        std::vector<BYTE> row(c.rowLength + 4, 0);
        PackBitsDecode(c.code.data(), c.code.size(), row.data(), c.rowLength);
        EXPECT_EQ(std::vector<BYTE>(row.begin(), row.begin() + long(c.rowLength)), c.row) << c.what;
        EXPECT_EQ(std::vector<BYTE>(row.begin() + long(c.rowLength), row.end()), std::vector<BYTE>(4, 0)) << c.what;
    }
}
