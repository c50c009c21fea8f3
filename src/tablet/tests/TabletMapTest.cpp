// The function map of the tablet's controls: its defaults, its stored form, the set-up that
// hands the mapped functions over to the driver, and the commands keys, rings and strips send.
#include "src/tablet/tests/TabletFixture.h"

#include "platform/common/OCRegistry.h"
#include "src/tablet/TabletFunctionTables.h"

#include <cstring>

namespace {

using TabletMapping = TabletFixture;

// The leaves of the map as (type, control, function, command, type of command).
std::vector<std::tuple<DWORD, DWORD, DWORD, DWORD, int>> Leaves(const CTabletMapper& map, DWORD tablet)
{
    // The map is nested four deep: tablet, control type, control, function, and then the command.
    // The tablet is looked up with at, which throws if the map has no entry for it, so callers
    // pass only a tablet that has been set up.
    std::vector<std::tuple<DWORD, DWORD, DWORD, DWORD, int>> leaves;
    for (const auto& [type, controls] : map.Tablets().at(tablet).Map)
        for (const auto& [control, functions] : controls.Map)
            for (const auto& [function, command] : functions.Map)
                leaves.emplace_back(type, control, function, command.Command, command.Type);
    return leaves;
}


// The 24 leaves are eight keys with one function each, plus two rings and two strips with four
// modes each: 8 + 4 * 4 = 24. The stored tree repeats the nesting, each level as items with the
// key in First and the next level in Second under Map.
TEST_F(TabletMapping, DefaultsStoreAsOneTabletWithThreeControlTypes)
{
    CTabletMapper& map = Helper().GetTabletMap();
    Helper().SetDefaultTabletMap(0);
    EXPECT_EQ(Leaves(map, 0).size(), 24u);
    TabletCommand found;
    ASSERT_TRUE(map.FindCommand(0, WTX_TOUCHRING, 1, 2, found));
    EXPECT_EQ(found.Command, 2547u);
    EXPECT_EQ(found.Type, TabletCommand::kTouchRing);

    IClassProperty root;
    map.GetProperties(root);
    const auto tablets = root.GetChild("TabletMap")->GetItems();
    ASSERT_EQ(tablets.size(), 1u);
    EXPECT_EQ(tablets[0]->GetChild("First")->FindValue("Value")->AsUInt(), 0u);
    const auto types = tablets[0]->GetChild("Second")->GetChild("Map")->GetItems();
    ASSERT_EQ(types.size(), 3u);
    const struct {
        unsigned type;
        size_t controls;
    } expected[] = {{6, 2}, {7, 2}, {8, 8}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(types[i]->GetChild("First")->FindValue("Value")->AsUInt(), expected[i].type);
        EXPECT_EQ(types[i]->GetChild("Second")->GetChild("Map")->GetItems().size(), expected[i].controls);
    }
}

// The command is saved under tablet 3, while the map that reads it starts with an entry for tablet
// 0. If reading merged the two, tablet 0 would survive.
TEST_F(TabletMapping, StoredMapReadsBackWholeAndReplacesTheOld)
{
    CTabletMapper& map = Helper().GetTabletMap();
    map.SetCommand(3, WTX_EXPKEYS2, 4, 0, TabletCommand(TabletCommand::kNoCommand, TabletCommand::kExpressKey));
    EXPECT_TRUE(map.HasTablet(3)) << "every level is made in one call";
    map.SaveDefaultConfiguration();

    CTabletMapper read;
    read.SetCommand(0, WTX_EXPKEYS2, 0, 0, TabletCommand(11822, TabletCommand::kExpressKey));
    read.LoadDefaultConfiguration();
    EXPECT_FALSE(read.HasTablet(0)) << "reading replaces the whole map";
    // The marker values 5 and 5 make sure that the none found afterwards was written by
    // FindCommand and was not already there.
    TabletCommand found(5, 5);
    ASSERT_TRUE(read.FindCommand(3, WTX_EXPKEYS2, 4, 0, found));
    EXPECT_EQ(found.Command, TabletCommand::kNoCommand) << "stored without a command, read back as none";
    EXPECT_EQ(found.Type, TabletCommand::kExpressKey);
    EXPECT_FALSE(read.FindCommand(3, WTX_EXPKEYS2, 5, 0, found));

    IClassProperty stored;
    map.GetProperties(stored);
    const IClassProperty* leaf = stored.GetChild("TabletMap")->GetItems()[0]->GetChild("Second");
    // Starting from the tablet's Second, three steps lead down through type, control and function
    // to the command itself. There a missing Command value stands for none, while Type is still
    // written.
    for (int level = 0; level < 3; ++level) leaf = leaf->GetChild("Map")->GetItems()[0]->GetChild("Second");
    EXPECT_FALSE(leaf->HasValue("Command"));
    EXPECT_TRUE(leaf->HasValue("Type"));
}

// The map holds a command before loading, so its being empty afterwards shows that a failed read
// clears it instead of leaving the old entries. The unreadable bytes are copied unchanged to a
// second registry value, from which they can still be recovered.
TEST_F(TabletMapping, DamagedStoredMapIsKeptAsBackupAndLeftEmpty)
{
    OCRegistry* user = OCAppRegistry::UserRegistry();
    const std::vector<BYTE> damaged{'P', 'K', 1, 2, 3};
    user->Set("Tablet", "Tablet Map", damaged);
    CTabletMapper map;
    map.SetCommand(0, 8, 0, 0, TabletCommand(1, 1));
    map.LoadDefaultConfiguration();
    EXPECT_TRUE(map.Tablets().empty());
    std::vector<BYTE> backup;
    ASSERT_TRUE(user->Get("Tablet", "Tablet Map Backup", backup));
    EXPECT_EQ(backup, damaged);
}

// The property requests the driver saw for one control function, as (set, property, data).
struct PropertyRequest {
    bool set;
    int property;
    std::vector<BYTE> data;
    // The size of the whole record as sent, kept beside the data because it may be larger than the
    // header and data together.
    size_t recordSize;
};
// Keeps only the requests that set a property, in the order they were sent, so the tests can check
// the sequence as well as the content. The header is copied out with memcpy, since a byte buffer
// may not be aligned for it, and the data is the dataSize bytes that follow it.
std::vector<PropertyRequest> Requests(const FakeTabletBackend& driver, UINT type, int control)
{
    std::vector<PropertyRequest> requests;
    for (const auto& call : driver.propertyCalls) {
        EXTPROPERTY header;
        std::memcpy(&header, call.record.data(), sizeof header);
        if (call.extension != type || header.controlIndex != control || !call.set) continue;
        requests.push_back({call.set, header.propertyID,
                            std::vector<BYTE>(call.record.begin() + sizeof header, call.record.begin() + sizeof header + header.dataSize), call.record.size()});
    }
    return requests;
}

// The three record sizes share one rule, the payload plus 16 bytes. "Pan" with its terminator is 4
// bytes and makes 20, a number is 4 bytes and also makes 20, and an empty icon makes 16.
TEST_F(TabletMapping, SetupHandsMappedFunctionsToTheProgramAndLabelsThem)
{
    driver->extensions = {{WTX_EXPKEYS2, 0}};
    driver->controls = {{WTX_EXPKEYS2, 0, 0, 1, true, 0, 0}, {WTX_EXPKEYS2, 0, 9, 1, true, 0, 0}};
    ASSERT_TRUE(Start());
    // Key 0 has Pan by default: its name, then the override.
    const auto mapped = Requests(*driver, WTX_EXPKEYS2, 0);
    ASSERT_EQ(mapped.size(), 2u);
    EXPECT_EQ(mapped[0].property, TABLET_PROPERTY_OVERRIDE_NAME);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapped[0].data.data())), "Pan");
    EXPECT_EQ(mapped[0].recordSize, 3u + 17u) << "a text of n bytes makes a record of n + 17";
    EXPECT_EQ(mapped[1].property, TABLET_PROPERTY_OVERRIDE);
    EXPECT_EQ(mapped[1].recordSize, 20u) << "a number makes a record of 20";
    // The number 1 as four bytes, lowest first: the program takes the key over. The same property
    // with four zero bytes, sent for key 9 below, hands it back to the driver.
    EXPECT_EQ(mapped[1].data, (std::vector<BYTE>{1, 0, 0, 0}));
    // Key 9 is not in the map: left to the driver, with an empty icon and name.
    const auto unmapped = Requests(*driver, WTX_EXPKEYS2, 9);
    ASSERT_EQ(unmapped.size(), 3u);
    EXPECT_EQ(unmapped[0].property, TABLET_PROPERTY_OVERRIDE_ICON);
    EXPECT_EQ(unmapped[0].recordSize, 16u) << "n bytes make a record of n + 16";
    EXPECT_EQ(unmapped[1].property, TABLET_PROPERTY_OVERRIDE_NAME);
    EXPECT_EQ(unmapped[1].data, std::vector<BYTE>{0});
    EXPECT_EQ(unmapped[2].data, (std::vector<BYTE>{0, 0, 0, 0}));
    // The driver reports only keys 0 and 9, but the list is indexed by key number, so it grows to
    // ten entries to hold key 9.
    ASSERT_EQ(Helper().GetDevice(0).expressKeys.size(), 10u);
    EXPECT_TRUE(Helper().GetDevice(0).expressKeys[9].available);
}

// The name is 253 + 4 = 257 bytes long. Cutting at byte 254 would split the first two-byte
// character, so the whole character is dropped and 253 bytes remain, making a record of 253 + 17 =
// 270 with the terminator right behind the last letter.
TEST_F(TabletMapping, LongNamesAreCutOnACharacterBoundary)
{
    ASSERT_TRUE(Start());
    std::string name(253, 'a');
    name += "\xC3\xA9\xC3\xA9"; // two two-byte characters: the first ends past byte 254
    EXPECT_TRUE(Helper().ControlPropertySet(WTX_EXPKEYS2, 0, 0, 0, TABLET_PROPERTY_OVERRIDE_NAME, name));
    const auto& record = driver->propertyCalls.back().record;
    EXPECT_EQ(record.size(), 253u + 17u);
    EXPECT_EQ(record[sizeof(EXTPROPERTY) + 253], 0) << "terminated";
}

TEST_F(TabletMapping, KeysRingsAndStripsSendTheirMappedCommands)
{
    driver->controls = {{WTX_EXPKEYS2, 0, 1, 1, true, 0, 0},
                        {WTX_TOUCHRING, 0, 0, 4, true, 0, 71},
                        {WTX_TOUCHSTRIP, 0, 0, 4, true, 0, 100}};
    ASSERT_TRUE(Start());
    // Mode 2 of the ring is given the increase command of the second entry in the touch table.
    // Reassigning changes the command and keeps the type, so turning the ring still chooses
    // between an increase and a decrease.
    Helper().ReassignFunction(0, WTX_TOUCHRING, 0, 2, TabletControlTouchMap()[1].increaseCommand);
    TabletCommand zoom;
    ASSERT_TRUE(Helper().GetTabletMap().FindCommand(0, WTX_TOUCHRING, 0, 2, zoom));
    EXPECT_EQ(zoom.Command, 11842u);
    EXPECT_EQ(zoom.Type, TabletCommand::kTouchRing);

    // One extended packet carries key, ring and strip data together. Here the ring and strip parts
    // stay at position 0, which sends nothing, so every command recorded comes from the key.
    PACKETEXT key;
    key.pkExpKeys.nControl = 1;
    key.pkExpKeys.nState = 1;
    DeliverExt(key);
    EXPECT_TRUE(window.commands.empty()) << "nothing on press";
    DeliverExt(key);
    EXPECT_TRUE(window.commands.empty()) << "a key already pressed changes nothing";
    key.pkExpKeys.nState = 0;
    DeliverExt(key);
    EXPECT_EQ(window.commands, std::vector<UINT>{11823}) << "Zoom, once, on release";

    // Sends one ring or strip position and returns only the commands that this packet caused. The
    // key number must be one that the tablet lacks, or the packet would also count as a key event.
    const auto turn = [&](BYTE mode, DWORD position, bool strip) {
        PACKETEXT packet;
        packet.pkExpKeys.nControl = 200; // no such key
        SLIDERDATA& slider = strip ? packet.pkTouchStrip : packet.pkTouchRing;
        slider.nMode = mode;
        slider.nPosition = position;
        window.commands.clear();
        DeliverExt(packet);
        return window.commands;
    };
    // The first packet in a mode only sets the starting position, so its result is dropped. From
    // 11 to 21 the delta is -10 and the increase command goes out; back to 11 it is +10 and the
    // decrease command follows. The size of the delta does not matter here: ten positions send one
    // command.
    turn(2, 11, false);
    EXPECT_EQ(turn(2, 21, false), std::vector<UINT>{11842}) << "towards larger positions zooms in";
    EXPECT_EQ(turn(2, 11, false), std::vector<UINT>{11843});
    EXPECT_TRUE(turn(2, 0, false).empty()) << "lifting sends nothing";
    turn(1, 50, true);
    EXPECT_EQ(turn(1, 40, true), std::vector<UINT>{TabletControlTouchMap::kBrushSizeDown});
    turn(3, 50, true);
    EXPECT_TRUE(turn(3, 60, true).empty()) << "a mode left to the driver";
}

} // namespace
