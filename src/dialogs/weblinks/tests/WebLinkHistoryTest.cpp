// The link dialogs' address history: what opening shows and what OK keeps.
#include "src/dialogs/weblinks/WebLinkHistory.h"

#include <gtest/gtest.h>

using History = std::vector<std::string>;

TEST(WebLinkHistory, AnEmptyLinkShowsThePlaceholderWhichOkDropsAgain)
{
    History history{"a"};
    EXPECT_EQ(OpenLinkUrl(history, ""), kLinkUrlPlaceholder);
    EXPECT_EQ(history, (History{kLinkUrlPlaceholder, "a"}));
    // Entry 0 is the placeholder itself; it is erased and nothing is inserted, which leaves "a".
    EXPECT_EQ(ConfirmLinkUrl(history, kLinkUrlPlaceholder, 0), "");
    EXPECT_EQ(history, History{"a"});
}

TEST(WebLinkHistory, AConfirmedAddressIsKeptOnceAtTheFront)
{
    History history{"x", "b", "c", "b"};
    // Erasing entry 1 leaves x, c, b; the other b then goes by value, and b is inserted in front.
    EXPECT_EQ(ConfirmLinkUrl(history, "b", 1), "b") << "an older entry chosen";
    EXPECT_EQ(history, (History{"b", "x", "c"}));
    // With -1 nothing is erased by position; the old c goes by value.
    EXPECT_EQ(ConfirmLinkUrl(history, "c", -1), "c") << "typed";
    EXPECT_EQ(history, (History{"c", "b", "x"}));
}

TEST(WebLinkHistory, OpeningMovesTheLinkToTheFrontSoACancelLeavesItThere)
{
    History history{"a", "new"};
    // ConfirmLinkUrl isn't called, which is the state a cancelled dialog leaves.
    EXPECT_EQ(OpenLinkUrl(history, "new"), "new");
    EXPECT_EQ(history, (History{"new", "a"}));
}
