/*
 * Checks the name tables through the two kernel lookups, from value to name and back, and checks
 * the adjustment kinds through their own pair of functions. The table sizes are written out by
 * hand, so a value added to a table needs its count raised here too.
 */
#include "src/util/enums/EnumTables.h"
#include "platform/kernel/EnumNames.h"

#include <gtest/gtest.h>

using namespace EnumTables;

TEST(EnumTables, EveryTableMapsBothWays)
{
    struct Table {
        const char* const* names;
        int count;
    };
    const Table tables[] = {{kBgEraserLimit, 3},   {kBgEraserSampling, 3}, {kShapeCombineMode, 5},
                            {kSelectionMode, 6},   {kWarpMode, 8},         {kColourMode, 5},
                            {kUnit, 27},           {kBrushController, 6},  {kMeshInterpolator, 3},
                            {kMeshExtrapolator, 6}};
    for (const auto& t : tables) {
        for (int v = 0; v < t.count; ++v) {
            std::string name = Kernel::GetEnumName(v, t.names);
            ASSERT_FALSE(name.empty()) << t.names[0] << " " << v;
            // Since back starts at -1, which no loop value equals, the check below passes only if
            // the lookup stored its result.
            int back = -1;
            EXPECT_TRUE(Kernel::GetEnumFromName(name, back, t.names));
            EXPECT_EQ(back, v) << name;
        }
        EXPECT_EQ(Kernel::GetEnumName(t.count, t.names), "") << "the value past the last reads the end string";
    }
    EXPECT_EQ(Kernel::GetEnumName(26, kUnit), "Relative");
    EXPECT_EQ(Kernel::GetEnumName(3, kColourMode), "Greyscale");
}

TEST(EnumTables, SpellingsAreExact)
{
    // 99 is outside the table, so an untouched value can be told from a stored one. The two
    // spellings below differ only in the case of one letter.
    int v = 99;
    EXPECT_FALSE(Kernel::GetEnumFromName("SelmodeClear", v, kSelectionMode));
    EXPECT_EQ(v, 99) << "an unknown name leaves the value to the caller's default";
    EXPECT_TRUE(Kernel::GetEnumFromName("SelModeClear", v, kSelectionMode));
    EXPECT_EQ(v, 0);
}

TEST(EnumTables, AdjustmentKinds)
{
    std::string name;
    EXPECT_TRUE(AdjustmentKindName(103, name));
    EXPECT_EQ(name, "Colourize");
    EXPECT_FALSE(AdjustmentKindName(1, name));
    EXPECT_EQ(AdjustmentKindType("Posterize"), 19);
    EXPECT_EQ(AdjustmentKindType("Sharpen"), 0);
}
