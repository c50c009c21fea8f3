/*
 * Checks how tools are wired when a registry is handed to the tool manager: which one is the
 * eraser, which get the colour pickup as their alternate, and which scroll automatically. The
 * tools are plain TestTool objects made from a list of ids, so the wiring is tested and not the
 * tools. A second test registers a single tool to see the wiring cope when the others are absent.
 */
#include "FrameFixture.h"

#include <algorithm>

namespace {

// Every tool of the program's creation order, as a stand-in that only carries its id.
constexpr int kAllToolIds[] = {
    12938, 12937, 12936, 12935, 11823, 11822, 11824, 12503, 11827, 11825, 11826, 12932, 12933, 12931,
    12775, 12776, 12691, 12692, 11829, 12631, 11821, 11836, 11840, 12042, 12406, 11837, 11838, 12620,
    12621, 12622, 12506, 12511, 11819, 12625, 12627, 12626, 12019, 12020, 12628, 12514, 12508, 12624,
    11888, 12000, 11972, 12504, 12047, 12022, 12618, 220,   11897, 269,   11908, 12615, 12616, 11915,
    11926, 11927, 11964, 11928, 204,   205,   12041, 246,   234,   225,   1676};

std::unique_ptr<CBaseMt> MakeTool(int id) { return std::make_unique<TestTool>(id); }

MouseToolRegistry AllTools()
{
    MouseToolRegistry tools;
    for (int id : kAllToolIds) tools.Add(id, MakeTool);
    return tools;
}

bool Contains(std::span<const int> ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

} // namespace

TEST_F(FrameTest, RegisteredToolsAreWiredForTheEraserAltAndAutoScroll)
{
    RegisterToolsWithManager(AllTools());
    CToolManager& manager = CToolManager::Instance();
    ASSERT_NE(manager.GetTool(11836), nullptr);
    EXPECT_EQ(manager.GetEraserTool(), manager.GetTool(11836));

    CBaseMt* pickup = manager.GetTool(11826);
    int autoScrolling = 0;
    for (int id : kAllToolIds) {
        CBaseMt* tool = manager.GetTool(id);
        ASSERT_NE(tool, nullptr) << id;
        EXPECT_EQ(tool->GetAlternateTool(), Contains(ToolsWithColourPickupAlternate(), id) ? pickup : nullptr) << id;
        EXPECT_EQ(tool->GetAutoScroll(), Contains(ToolsWithAutoScroll(), id)) << id;
        autoScrolling += tool->GetAutoScroll();
    }
    // The loop takes its expectation from ToolsWithAutoScroll() itself, so a changed table could
    // pass there; the fixed total catches an entry added or lost.
    EXPECT_EQ(autoScrolling, 14);
    EXPECT_TRUE(manager.GetTool(11972)->GetAutoScroll());
    EXPECT_FALSE(manager.GetTool(12504)->GetAutoScroll()); // the deform tool's second mode
    EXPECT_EQ(manager.GetTool(11836)->GetAlternateTool(), nullptr);
}

TEST_F(FrameTest, MissingToolsAreLeftOutOfTheWiring)
{
    RegisterToolsWithManager(); // the program's registry: only the tools that exist
    CToolManager::Instance().RemoveAllTools(); // whatever the program's registry held in this process
    MouseToolRegistry some;
    some.Add(11824, MakeTool);
    RegisterToolsWithManager(some);
    // Tool 11826, the alternate in the test above, is not registered here, so the link must stay
    // null.
    EXPECT_EQ(CToolManager::Instance().GetTool(11824)->GetAlternateTool(), nullptr); // no colour pickup
    EXPECT_EQ(CToolManager::Instance().GetEraserTool(), nullptr);
}
