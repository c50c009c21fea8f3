/*
 * Calls the callback tables of PluginHostServices straight through their function pointers, with
 * no plug-in and no runner process. A fixture makes the services and has them fill a filter
 * record, and each test takes the table it needs from that record, as a plug-in would. Properties,
 * buffers and handles are checked in turn.
 */
#include "src/filters/plugins/host/PluginHostServices.h"

#include "src/filters/plugins/PluginResources.h"

#include <gtest/gtest.h>

namespace {

struct PluginHostServicesTest : ::testing::Test {
    PluginHostServices services{{[] { return false; }, [](std::int32_t, std::int32_t) {}, {}}};
    PluginFilterRecord record{};
    PluginHostServicesTest() { services.FillCallbacks(record); }

    // The value starts as before, so an unanswered key shows up as 77 coming back unchanged; the
    // call must still return 0 for it.
    intptr_t Property(const char* key, intptr_t before = 77)
    {
        intptr_t value = before;
        PluginHandle complex = reinterpret_cast<PluginHandle>(&value);
        EXPECT_EQ(record.propertyProcs->getProperty(0, FourCharCode(key[0], key[1], key[2], key[3]), 0, &value, &complex),
                  0);
        return value;
    }
};

} // namespace

TEST_F(PluginHostServicesTest, PropertiesAnswerTheirFixedValuesAndUnknownKeysNothing)
{
    EXPECT_EQ(Property("docW"), 0);
    EXPECT_EQ(Property("mode"), 3);
    EXPECT_EQ(Property("intp"), 1);
    EXPECT_EQ(Property("wkpa"), -1);
    EXPECT_EQ(Property("zzzz"), 77);
}

TEST_F(PluginHostServicesTest, BuffersTakeTheLowestFreeIdAndBadIdsLockToNull)
{
    const PluginBufferProcs& buffers = *record.bufferProcs;
    std::int32_t first = 0, second = 0, again = 0;
    ASSERT_EQ(buffers.allocate(16, &first), 0);
    ASSERT_EQ(buffers.allocate(16, &second), 0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    buffers.free(first);
    // Id 1 is free again while 2 is still taken, so the next buffer gets 1 and not 3.
    ASSERT_EQ(buffers.allocate(4, &again), 0);
    EXPECT_EQ(again, 1);
    EXPECT_NE(buffers.lock(second, 0), nullptr);
    EXPECT_EQ(buffers.lock(9, 0), nullptr);
}

TEST_F(PluginHostServicesTest, HandlesKeepTheirBytesAndRefuseStrangers)
{
    const PluginHandleProcs& handles = *record.handleProcs;
    PluginHandle handle = handles.newHandle(2);
    ASSERT_NE(handle, nullptr);
    static_cast<std::uint8_t*>(handles.lock(handle, 0))[1] = 9;
    ASSERT_EQ(handles.setSize(handle, 4), 0);
    EXPECT_EQ(handles.getSize(handle), 4);
    EXPECT_EQ(services.HandleBytes(handle), (std::vector<std::uint8_t>{0, 9, 0, 0}));

    // The tag is right but the record was not made by these services, so the tag alone must not
    // get it accepted.
    PluginHandleRecord stranger{nullptr, {'O', 'T', 'O', 'F'}};
    const auto strangerHandle = reinterpret_cast<PluginHandle>(&stranger);
    EXPECT_EQ(handles.getSize(strangerHandle), 0);
    EXPECT_EQ(handles.setSize(strangerHandle, 4), kPluginBadHandle);
    EXPECT_FALSE(services.HandleBytes(strangerHandle));
    handles.dispose(handle);
    EXPECT_FALSE(services.HandleBytes(handle));
}
