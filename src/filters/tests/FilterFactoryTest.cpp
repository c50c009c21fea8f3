/*
 * Checks the table of filter kinds, which is looked up by numeric type id for names, help and icon
 * ids, editor kinds, formats and new parameter objects. The lookups read the shared factory, while
 * the last-filter test builds its own and so leaves the shared one unchanged. The last test fills
 * a separate FilterRegistry and compares it with the factory.
 */
#include "src/filters/FilterFactory.h"
#include "src/filters/FilterRegistration.h"

#include "platform/raster/filters/LevelsParams.h"

#include <gtest/gtest.h>

// A kind of -1 does not mean that the id is unregistered: 88 gives -1 here, yet the factory has a
// name for it.
TEST(FilterFactory, EditorKindsFollowTheTypeIdAlone)
{
    const std::pair<int, int> cases[] = {{0, -1}, {-3, -1}, {1, 3}, {15, 0}, {16, 1}, {30, -1},
                                         {88, -1}, {95, 3}, {102, -1}, {106, 2}, {107, -1}, {12, 2}};
    for (const auto& [type, kind] : cases) EXPECT_EQ(CFilterFactory::GetEditorKind(type), kind) << type;
}

TEST(FilterFactory, EveryKindIsRegisteredOnceAndAbsentIdsAnswerAbsent)
{
    const CFilterFactory& factory = GetFilterFactory();
    EXPECT_EQ(factory.GetEntries().size(), 102u);
    // Ids have gaps and are not positions: 102 is absent although there are 102 entries. Each
    // lookup has its own answer for an absent id: -1, an empty name or null.
    for (int type : {30, 41, 42, 102, 0, 107}) {
        EXPECT_EQ(factory.FindIndex(type), -1) << type;
        EXPECT_EQ(factory.GetHelpId(type), -1);
        EXPECT_EQ(factory.GetIconId(type), -1);
        EXPECT_EQ(factory.GetFilterName(type), "");
        EXPECT_EQ(factory.GetDialogClass(type), nullptr);
        EXPECT_EQ(factory.CreateParams(type), nullptr);
    }
    // Levels serves three kinds, each its own prototype, in registration order.
    for (int type : {16, 25, 26}) {
        // A null result also fails the cast, so the assertion stops the test before params is
        // used.
        const auto params = factory.CreateParams(type);
        ASSERT_TRUE(dynamic_cast<CLevelsParams*>(params.get())) << type;
        EXPECT_EQ(params->GetType(), type);
    }
    // The index is the place in the entry list, so type 16 can be at 0.
    EXPECT_EQ(factory.FindIndex(16), 0);
    EXPECT_EQ(factory.FindIndex(26), 2);
}

TEST(FilterFactory, NamesAndHelpIds)
{
    const CFilterFactory& factory = GetFilterFactory();
    // Two kinds share this name, so a name alone cannot identify a kind.
    EXPECT_EQ(factory.GetFilterName(45), "Find Edges");
    EXPECT_EQ(factory.GetFilterName(46), "Find Edges");
    EXPECT_EQ(factory.GetFilterName(12), "Gaussian Blur");
    EXPECT_EQ(factory.GetFilterName(69), "Replace Colour Filter");
    // Calculations has its own name and help, not Replace Colour's.
    EXPECT_EQ(factory.GetFilterName(88), "Calculations");
    EXPECT_EQ(factory.GetHelpId(88), 23);
    EXPECT_EQ(factory.GetIconId(16), 1212);
    EXPECT_EQ(factory.GetIconId(24), 105);
}

TEST(FilterFactory, SupportedFormats)
{
    const CFilterFactory& factory = GetFilterFactory();
    // The arguments are the type id, the colour mode and the bits per channel.
    EXPECT_TRUE(factory.SupportsFormat(51, 0, 8));
    EXPECT_FALSE(factory.SupportsFormat(51, 0, 16));
    EXPECT_TRUE(factory.SupportsFormat(69, 1, 8));
    EXPECT_FALSE(factory.SupportsFormat(69, 0, 16));
    EXPECT_TRUE(factory.SupportsFormat(15, 3, 16));
    // Limits that hold for every entry: modes 2 and 4 are refused at both depths, mode 1 at 16
    // bits and mode 0 at 32.
    for (const FilterFactoryEntry& entry : factory.GetEntries()) {
        const int type = entry.prototype->GetType();
        for (int bits : {8, 16}) {
            EXPECT_FALSE(factory.SupportsFormat(type, 2, bits)) << type;
            EXPECT_FALSE(factory.SupportsFormat(type, 4, bits)) << type;
        }
        EXPECT_FALSE(factory.SupportsFormat(type, 1, 16)) << type;
        EXPECT_FALSE(factory.SupportsFormat(type, 0, 32)) << type;
    }
}

TEST(FilterFactory, TheLastFilterIsKeptUntilAnotherReplacesIt)
{
    CFilterFactory factory;
    EXPECT_EQ(factory.GetLastFilter(), nullptr);
    // Released from its smart pointer, so the factory takes over the object and the test must not
    // delete it.
    CFilterParams* first = factory.CreateParams(12).release();
    factory.SetLastFilter(first);
    // Setting the same pointer again must not free it, or the GetType call below would read a dead
    // object.
    factory.SetLastFilter(first);
    EXPECT_EQ(factory.GetLastFilter(), first);
    EXPECT_EQ(factory.GetFilterName(factory.GetLastFilter()->GetType()), "Gaussian Blur");
    CFilterParams* second = factory.CreateParams(15).release();
    factory.SetLastFilter(second);
    EXPECT_EQ(factory.GetLastFilter(), second);
}

TEST(FilterFactory, EveryKindIsFiledInTheFilterRegistryByItsTypeId)
{
    FilterRegistry registry;
    RegisterFilterKinds(registry);
    EXPECT_EQ(registry.Entries().size(), GetFilterFactory().GetEntries().size());
    const auto created = registry.Create(25);
    // The registry returns a more general type, so a cast is needed to reach GetType.
    const auto* params = dynamic_cast<CFilterParams*>(created.get());
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->GetType(), 25);
    EXPECT_EQ(registry.Create(30), nullptr);
}
