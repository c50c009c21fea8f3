/*
 * Checks the session's keyboard commands at three levels: the table of command rows, the default
 * key resource, and the context that InitAcceleratorContext builds from the table for given
 * settings. The context tests compare row names against the full table, so a new command changes
 * the counts here but not the list of cases.
 */
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/CorvaneAccelerators.h"
#include "src/corvane/engine/CorvaneCommandIds.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/UISettings.h"

#include "platform/ui/core/AccelResource.h"

#include <gtest/gtest.h>

#include <set>

using namespace OndixCorvane;

namespace {

// Flattens the groups into one list and keeps the table order, which the last test compares.
std::vector<std::string> RowNames(const OndixACC::ContextDef& context)
{
    std::vector<std::string> names;
    for (const OndixACC::SubContextDef& group : context.m_subContexts)
        for (const OndixACC::AcceleratorDef& row : group.m_rows) names.push_back(row.m_name);
    return names;
}

// Builds the expected names from the full table, so a case lists only what its settings take away.
// Being a set, it says nothing about order.
std::set<std::string> AllBut(std::set<std::string> removed)
{
    std::set<std::string> names;
    for (const OndixACC::AcceleratorDef& row : CorvaneSubContext().m_rows)
        if (!removed.contains(row.m_name)) names.insert(row.m_name);
    return names;
}

} // namespace

TEST(CorvaneAccelerators, FifteenUniqueCommandsWithTextsInTheLibrarysModule)
{
    const OndixACC::SubContextDef& group = CorvaneSubContext();
    EXPECT_EQ(LoadResourceString(UINT(group.m_nameId)), "Corvane");
    // The row at index 12 is read below, so a wrong count ends the test first.
    ASSERT_EQ(group.m_rows.size(), 15u);
    std::set<int> commands;
    std::set<std::string> names;
    for (const OndixACC::AcceleratorDef& row : group.m_rows) {
        commands.insert(row.m_commandId);
        names.insert(row.m_name);
        EXPECT_EQ(row.m_name.rfind("CRVN_", 0), 0u) << row.m_name;
        EXPECT_FALSE(LoadResourceString(UINT(row.m_displayTextId)).empty()) << row.m_name;
        // The same id looked up in the program's table must give nothing; otherwise the check
        // above could pass on the program's own text.
        EXPECT_TRUE(OCResString(UINT(row.m_displayTextId)).str().empty()) << "in the program's table: " << row.m_name;
    }
    EXPECT_EQ(commands.size(), 15u);
    EXPECT_EQ(names.size(), 15u);
    EXPECT_EQ(group.m_rows[12].m_name, "CRVN_ZOOMTOFIT");
    EXPECT_EQ(LoadResourceString(UINT(group.m_rows[12].m_displayTextId)), "Zoom to fit");
}

TEST(CorvaneAccelerators, DefaultKeysAreTheLibrarysOwnResource)
{
    const OCResourceModule* module = GetResourceModule();
    std::span<const ACCEL> keys = LoadAcceleratorResource(IDR_CORVANE_ACCELERATORS, module);
    ASSERT_EQ(keys.size(), 11u);
    // Without the module argument the resource is not found, which shows the keys above came from
    // the library.
    EXPECT_TRUE(LoadAcceleratorResource(IDR_CORVANE_ACCELERATORS).empty());
    // A multiset, since a command may have two keys: loupe, zoom in and zoom to fit count 2 each.
    std::multiset<int> commands;
    for (const ACCEL& key : keys) commands.insert(key.cmd);
    EXPECT_EQ(commands.count(ID_CRVN_UNDO), 1u);
    EXPECT_EQ(commands.count(ID_CRVN_LOUPE), 2u);
    EXPECT_EQ(commands.count(ID_CRVN_ZOOMIN), 2u);
    EXPECT_EQ(commands.count(ID_CRVN_ZOOMTOFIT), 2u);
    EXPECT_EQ(keys[0].fVirt, FVIRTKEY | FCONTROL);
    EXPECT_EQ(keys[0].key, 'Z');
}

TEST(CorvaneAcceleratorContext, WithoutSettingsEveryCommandUnderTheLibrarysName)
{
    std::unique_ptr<OndixACC::ContextDef> context = Corvane::InitAcceleratorContext(7, nullptr);
    ASSERT_NE(context, nullptr);
    // The call has a second effect besides the returned context: it stores the id that
    // GetAcceleratorContext reports.
    EXPECT_EQ(Corvane::GetAcceleratorContext(), 7);
    EXPECT_EQ(context->m_contextId, 7);
    EXPECT_EQ(context->m_nameId, int(IDS_CORVANE));
    EXPECT_EQ(context->m_module, GetResourceModule());
    EXPECT_EQ(context->m_accelResourceId, int(IDR_CORVANE_ACCELERATORS));
    ASSERT_EQ(context->m_subContexts.size(), 1u);
    EXPECT_EQ(context->m_subContexts[0].m_rows.size(), 15u);
    EXPECT_EQ(context->m_subContexts[0].m_nameId, int(IDS_CORVANE));
}

TEST(CorvaneAcceleratorContext, SettingsKeepOnlyTheCommandsOfTheFeaturesTheyShow)
{
    struct Case {
        const char* what;
        void (*change)(UISettings&);
        std::set<std::string> removed;
    };
    // Each case changes the defaults and lists the names that must vanish. The last one shows that
    // mask groups alone keep the mask command when its button is off.
    const Case cases[] = {
        {"defaults", [](UISettings&) {}, {}},
        {"no red eye", [](UISettings& s) { s.m_bRedEye = false; }, {"CRVN_REDEYE"}},
        {"no spot", [](UISettings& s) { s.m_bSpot = false; }, {"CRVN_SPOT"}},
        {"no crop", [](UISettings& s) { s.m_bCrop = false; }, {"CRVN_CROP"}},
        {"no compare", [](UISettings& s) { s.m_bCompare = false; },
         {"CRVN_LOUPE", "CRVN_SPLITH", "CRVN_SPLITV", "CRVN_TILEH", "CRVN_TILEV"}},
        {"no histogram button", [](UISettings& s) { s.m_bHistogramButton = false; }, {"CRVN_HISTOGRAM"}},
        {"histogram panel", [](UISettings& s) { s.m_bHistogramPanel = true; }, {"CRVN_HISTOGRAM"}},
        {"no mask button", [](UISettings& s) { s.m_bMaskButton = false; }, {"CRVN_MASK"}},
        {"mask groups without button", [](UISettings& s) { s.m_bMaskButton = false; s.m_bMaskGroups = true; }, {}},
    };
    for (const Case& c : cases) {
        UISettings settings;
        c.change(settings);
        std::unique_ptr<OndixACC::ContextDef> context = Corvane::InitAcceleratorContext(2, &settings);
        std::vector<std::string> names = RowNames(*context);
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), AllBut(c.removed)) << c.what;
        // The set comparison would hide a row listed twice; the count does not. Without compare it
        // is 15 - 5 = 10.
        EXPECT_EQ(names.size(), 15u - c.removed.size()) << c.what;
        EXPECT_EQ(context->m_subContexts[0].m_nameId, int(IDS_CORVANE)) << c.what;
    }
}

TEST(CorvaneAcceleratorContext, KeptCommandsStayInTableOrder)
{
    UISettings settings;
    settings.m_bCompare = false;
    settings.m_bCrop = false;
    std::unique_ptr<OndixACC::ContextDef> context = Corvane::InitAcceleratorContext(3, &settings);
    std::vector<std::string> names = RowNames(*context);
    // Compare takes five names away and crop one, so 15 - 6 = 9 remain.
    EXPECT_EQ(names, (std::vector<std::string>{"CRVN_REDEYE", "CRVN_SPOT", "CRVN_UNDO", "CRVN_REDO", "CRVN_ZOOMOUT",
                                               "CRVN_ZOOMIN", "CRVN_ZOOMTOFIT", "CRVN_HISTOGRAM", "CRVN_MASK"}));
    EXPECT_EQ(Corvane::GetAcceleratorContext(), 3);
}
