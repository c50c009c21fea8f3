/*
 * Checks how a screen set, four angles and four frequencies under a name, is parsed, formatted,
 * merged from two registries and written back. Parsing and formatting are tested on strings alone,
 * including a round trip. The merge test fills a machine and a user registry in a scratch folder,
 * reads both, then edits one set and confirms that the write reached the user's registry alone.
 */
#include "src/print/ScreenSets.h"

#include "platform/common/OCRegistry.h"
#include "platform/testing/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenSets, ValuesReadAsAnglesThenFrequenciesAndMissingOnesAreZero)
{
    struct Case {
        const char* text;
        std::array<double, 4> angles, frequencies;
    };
    // Commas, spaces, tabs and quotes all separate values. In the third row the unreadable x
    // leaves zeros from its own place on.
    const Case cases[] = {
        {"15, 75, 0, 45, 150 150 150 133", {15, 75, 0, 45}, {150, 150, 150, 133}},
        {"7.5,\"22.5\",\t82.5", {7.5, 22.5, 82.5, 0}, {0, 0, 0, 0}},
        {"15, x, 0", {15, 0, 0, 0}, {0, 0, 0, 0}},
        {"", {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const ScreenSet set = ParseScreenSet("Press", c.text);
        EXPECT_EQ(set.name, "Press");
        EXPECT_EQ(set.angles, c.angles) << c.text;
        EXPECT_EQ(set.frequencies, c.frequencies) << c.text;
    }
    const ScreenSet custom{"Custom", {15, 75, 30, 45}, {60, 60, 60, 85.5}};
    EXPECT_EQ(FormatScreenSet(custom), "15.000000,75.000000,30.000000,45.000000,60.000000,60.000000,60.000000,85.500000");
    // The format writes six decimals, so a value such as 85.5 comes back exactly equal.
    EXPECT_EQ(ParseScreenSet("Custom", FormatScreenSet(custom)), custom);
}

TEST(ScreenSets, TheInstallationsSetsComeFirstAndTheUsersCustomSetIsKeptWithTheUser)
{
    const ScratchFolder folder("screen-sets");
    OCRegistry machine(folder / "machine.xml", false), user(folder / "user.xml", false);
    ASSERT_TRUE(machine.Set("Screens", "Press", "15 75 0 45 150 150 150 133"));
    // Custom is stored in both registries with different values: a third angle of 3 here and 30
    // for the user shows which one won.
    ASSERT_TRUE(machine.Set("Screens", "Custom", "1 2 3 4 5 6 7 8"));
    ASSERT_TRUE(user.Set("Screens", "Custom", "15 75 30 45 60 60 60 60"));
    ASSERT_TRUE(user.Set("Screens", "Newsprint", "15 75 0 45 85 85 85 85"));
    const std::vector<ScreenSet> sets = ReadScreenSets(&machine, &user);
    // Four entries give three sets, because the user's Custom takes the place of the machine's and
    // keeps its position ahead of Press.
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[0].name, "Custom");
    EXPECT_EQ(sets[0].angles[2], 30) << "the user's values";
    EXPECT_EQ(sets[1].name, "Press");
    EXPECT_EQ(sets[2].name, "Newsprint");
    EXPECT_TRUE(ReadScreenSets(nullptr, nullptr).empty());

    ScreenSet edited = sets[0];
    edited.angles[2] = 12.5; // magenta, the third plate
    ASSERT_TRUE(WriteCustomScreenSet(user, edited));
    EXPECT_EQ(user.GetString("Screens", "Custom"), FormatScreenSet(edited));
    EXPECT_EQ(machine.GetString("Screens", "Custom"), "1 2 3 4 5 6 7 8");
}

} // namespace
