/*
 * Checks the table of commands against the string resources, so that a row added, dropped or
 * renumbered by mistake shows up. The groups are compared in order by title and row count, and
 * their names and ids are gathered in sets to prove them unique. The resource text under each
 * command's id is then split at its line break into a prompt and a tooltip, and the tooltips are
 * compared across all groups. A new command therefore needs its text, and the counts here raised.
 */
#include "src/commands/image/EffectCommandIds.h"
#include "src/app/shell/CommandTables.h"

#include "platform/common/ResString.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

TEST(CommandTables, TenGroupsOf406UniqueCommands)
{
    const std::vector<std::pair<std::string, std::size_t>> expected = {
        {"File Menu", 24},    {"Edit Menu", 14},   {"View Menu", 14},   {"Image Menu", 45}, {"Effects Menu", 77},
        {"Layers Menu", 71}, {"Select Menu", 20}, {"Window Menu", 27}, {"Help Menu", 4},   {"Toolbars", 110}};
    auto groups = GetCommandGroups();
    // Stops the test on a mismatch, because the loop indexes the expected list by group.
    ASSERT_EQ(groups.size(), expected.size());
    std::set<std::string> names;
    std::set<UINT> ids;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        EXPECT_EQ(OCResString(groups[g].nameId).str(), expected[g].first);
        EXPECT_EQ(groups[g].rows.size(), expected[g].second) << expected[g].first;
        for (const CommandRow& row : groups[g].rows) {
            names.insert(row.name);
            ids.insert(row.id);
        }
    }
    // The row counts add up to 406 and a set drops repeats, so 406 entries mean that no name or id
    // occurs twice.
    EXPECT_EQ(names.size(), 406u);
    EXPECT_EQ(ids.size(), 406u);
    EXPECT_STREQ(groups[0].rows[0].name, "FILE_NEW");
    EXPECT_EQ(groups[0].rows[0].id, 57600u);
    EXPECT_STREQ(groups[9].rows.back().name, "RESET_COLOUR_SWATCHES");
    EXPECT_EQ(groups[9].rows.back().id, 1856u);
}

TEST(CommandTables, EveryCommandHasAPromptAndATooltip)
{
    std::map<std::string, std::vector<std::string>> byTooltip;
    for (const CommandGroup& group : GetCommandGroups()) {
        for (const CommandRow& row : group.rows) {
            std::string text = OCResString(row.id).str();
            std::size_t lineBreak = text.find('\n');
            ASSERT_NE(lineBreak, std::string::npos) << row.name;
            EXPECT_GT(lineBreak, 0u) << row.name;
            // Both parts must hold text. In "Pencil Artistic Effect\nPencil" the break is at 22
            // and the length is 29, so the tooltip starts at 23.
            EXPECT_LT(lineBreak + 1, text.size()) << row.name;
            byTooltip[text.substr(lineBreak + 1)].push_back(row.name);
        }
    }
    // Only these commands share their names; all others can be told apart by name alone.
    std::map<std::string, std::vector<std::string>> shared;
    for (const auto& [tooltip, rows] : byTooltip) {
        // Names were appended in table order, so the expected lists depend on the order of the
        // rows too.
        if (rows.size() > 1) shared[tooltip] = rows;
    }
    const std::map<std::string, std::vector<std::string>> expected = {
        {"Close All", {"FILE_CLOSE_ALL", "WINDOW_CLOSEALL"}},
        {"Duplicate", {"DUPLICATE_IMAGE", "LAYER_DUPLICATE"}},
        {"Guides", {"EDIT_GUIDES", "VIEW_GUIDES"}},
        {"Threshold", {"IMAGE_ADJUST_THRESHOLD", "SELECTION_THRESHOLD"}},
        {"Polygon Selection Tool", {"TOOL_POLYGONAL_LASSO", "QSS_POLYGON"}},
    };
    EXPECT_EQ(shared, expected);
}

TEST(CommandTables, EachArtisticEffectIsNamedAfterItself)
{
    EXPECT_EQ(OCResString(ID_ARTISTIC_PENCIL).str(), "Pencil Artistic Effect\nPencil");
    EXPECT_EQ(OCResString(ID_ARTISTIC_EXPRESSIONIST).str(), "Expressionist Artistic Effect\nExpressionist");
    EXPECT_EQ(OCResString(ID_ARTISTIC_WATERCOLOUR2).str(), "Watercolour 2 Artistic Effect\nWatercolour 2");
}
