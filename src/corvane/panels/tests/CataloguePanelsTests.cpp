// Every kind of panel the workspace offers is edited by a panel class of its own, not by the
// base panel that only carries parameters: each built-in catalogue entry, and each filter type
// the panel factory knows.
#include "platform/kernel/ColourOrder.h"
#include "platform/raster/filters/EffectFilter.h"
#include "src/corvane/engine/Catalogue.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/PanelFactory.h"

#include <gtest/gtest.h>

#include <set>

using namespace OndixCorvane;

TEST(CataloguePanels, EveryBuiltInEntryGetsAPanelClassOfItsOwn)
{
    std::set<std::string> withoutClass;
    int entries = 0;
    for (const auto& clan : BuiltInClans())
        for (const auto& family : clan->GetFamilies())
            for (const auto& profile : family->GetProfiles()) {
                FillDefaultParams(*profile, Kernel::ColourOrder::BGR);
                ASSERT_EQ(profile->GetPluginCount(), 1) << profile->GetName();
                ++entries;
                if (profile->GetPlugin(0)->GetClassName().empty()) withoutClass.insert(profile->GetName());
            }
    EXPECT_GT(entries, 0);
    EXPECT_TRUE(withoutClass.empty()) << "first without a class: " << *withoutClass.begin();
}

TEST(CataloguePanels, EveryFilterTypeThePanelFactoryKnowsGetsAPanelClassOfItsOwn)
{
    int types = 0;
    for (int type = 0; type < 1000; ++type) {
        const UINT name = PanelNameOfType(type);
        if (!name) continue;
        ++types;
        const std::unique_ptr<CFilterParams> defaults = DefaultParamsOfPanel(name);
        ASSERT_TRUE(defaults) << LoadResourceString(name);
        const std::unique_ptr<CvnPlugin> panel = CreatePanel(*defaults, Kernel::ColourOrder::BGR);
        ASSERT_TRUE(panel) << LoadResourceString(name);
        EXPECT_FALSE(panel->GetClassName().empty()) << "type " << type << ", " << LoadResourceString(name);
    }
    EXPECT_GT(types, 0);
}
