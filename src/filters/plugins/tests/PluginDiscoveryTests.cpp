/*
 * Checks how plug-ins are described and found: first the parsers on byte vectors built here, then
 * the list on real folders of test plug-ins. PropertyListBytes builds a property list, whole or
 * damaged on purpose, for ReadPropertyList. The list tests share one global CPluginList, which
 * their fixture creates before and destroys after each test, so nothing scanned by one test
 * reaches the next. Each of them scans a folder first and then reads the results back.
 */
#include "src/filters/plugins/PluginList.h"
#include "src/filters/plugins/PluginResources.h"

#include "platform/afx/Exceptions.h"
#include "platform/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A property list built property by property, as discovery reads it.
struct PropertyListBytes {
    std::vector<std::uint8_t> bytes{1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::uint32_t count = 0;

    void U32(std::vector<std::uint8_t>& to, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i) to.push_back(std::uint8_t(v >> (8 * i)));
    }
    // Appends four little-endian words ('8BIM', key, zero, length) and the data without padding,
    // then rewrites the count in bytes 6 to 9 of the header. A claimedLength of ~0u stands for the
    // true size; another value puts a false length in front of the same data.
    PropertyListBytes& Add(const char* key, std::vector<std::uint8_t> data, std::uint32_t claimedLength = ~0u)
    {
        U32(bytes, FourCharCode('8', 'B', 'I', 'M'));
        U32(bytes, FourCharCode(key[0], key[1], key[2], key[3]));
        U32(bytes, 0);
        U32(bytes, claimedLength == ~0u ? std::uint32_t(data.size()) : claimedLength);
        bytes.insert(bytes.end(), data.begin(), data.end());
        ++count;
        for (int i = 0; i < 4; ++i) bytes[6 + i] = std::uint8_t(count >> (8 * i));
        return *this;
    }
    // One length byte goes before the text, so "Blur" is stored as 4, B, l, u, r, and a text may
    // hold at most 255 bytes.
    PropertyListBytes& Text(const char* key, const std::string& text)
    {
        std::vector<std::uint8_t> data{std::uint8_t(text.size())};
        data.insert(data.end(), text.begin(), text.end());
        return Add(key, data);
    }
    PropertyListBytes& Entry(const char* key, const std::string& name)
    {
        std::vector<std::uint8_t> data(name.begin(), name.end());
        data.push_back(0);
        return Add(key, data);
    }
};

const std::filesystem::path kTestPlugins = LUMVEX_TEST_PLUGINS;

struct PluginListTest : ::testing::Test {
    PluginListTest() { CPluginList::CreateInstance("None", 11930); }
    ~PluginListTest() override { CPluginList::DestroyInstance(); }
    CPluginList& List() { return *GetPluginList(); }
    std::vector<std::string> Categories()
    {
        std::vector<std::string> names;
        for (int i = 0; i < List().GetCategoryCount(); ++i) names.push_back(List().GetCategoryAt(i));
        return names;
    }
};

} // namespace

TEST(PluginResources, APropertyListGivesNameCategoryModesCasesAndTheLastEntryPoint)
{
    PropertyListBytes list;
    // Two entry points are given, and the later one must win. Mode 0x40 turns on grey and not RGB.
    list.Text("catg", "Blur").Text("name", "Soft").Add("mode", {0x40}).Entry("wx86", "First").Entry("8664", "Last");
    // 28 bytes make seven cases of four bytes, so index 6 is the last; the three-byte property
    // after them must not upset the reading.
    list.Add("fici", std::vector<std::uint8_t>(28, 2)).Add("kind", {1, 2, 3});
    const auto description = ReadPropertyList(list.bytes);
    ASSERT_TRUE(description);
    EXPECT_EQ(description->category, "Blur");
    EXPECT_EQ(description->name, "Soft");
    EXPECT_EQ(description->entryPoint, "Last");
    EXPECT_TRUE(description->supportsGreyscale);
    EXPECT_FALSE(description->supportsRGB);
    EXPECT_EQ(description->filterCases[6].flags2, 2);
}

TEST(PluginResources, ModesComeFromTheModeByteOrAnEnableTrue)
{
    struct Case {
        std::vector<std::uint8_t> mode;
        std::vector<std::uint8_t> enable;
        bool grey, rgb;
    } cases[] = {
        {{0x20}, {}, false, false},
        {{0x10}, {}, false, true},
        {{0x20}, {'t', 'r', 'u', 'e', 0, 0, 0, 0}, true, true},
        {{0x20}, {'t', 'r', 'u', 'e', 0, 0, 0}, false, false}, // not eight bytes
        {{0x20}, {'t', 'r', 'u', 'e', 1, 0, 0, 0}, false, false},
    };
    for (const Case& c : cases) {
        PropertyListBytes list;
        list.Add("mode", c.mode);
        if (!c.enable.empty()) list.Add("enbl", c.enable);
        const auto description = ReadPropertyList(list.bytes);
        ASSERT_TRUE(description);
        EXPECT_EQ(description->supportsGreyscale, c.grey);
        EXPECT_EQ(description->supportsRGB, c.rgb);
    }
}

TEST(PluginResources, ListsThatRunPastTheirBlockAreRefused)
{
    PropertyListBytes past;
    past.Text("catg", "Blur").Add("name", {4, 'S', 'o'}, 3); // the name's length byte claims 4
    EXPECT_FALSE(ReadPropertyList(past.bytes));

    PropertyListBytes longer;
    longer.Text("catg", "Blur").Add("name", {4, 'S', 'o', 'f', 't'}, 4000);
    EXPECT_FALSE(ReadPropertyList(longer.bytes));

    PropertyListBytes counted; // claims a second property it does not hold
    counted.Text("catg", "Blur");
    // Byte 6 is the low byte of the count, so the list now says 2 where Add wrote 1.
    counted.bytes[6] = 2;
    EXPECT_FALSE(ReadPropertyList(counted.bytes));

    PropertyListBytes unterminated;
    // None of the 300 bytes is the zero that Entry would have put at the end of the name.
    unterminated.Add("wx86", std::vector<std::uint8_t>(300, 'a'));
    EXPECT_FALSE(ReadPropertyList(unterminated.bytes));
    // One byte short of the ten-byte header.
    EXPECT_FALSE(ReadPropertyList(std::vector<std::uint8_t>(9, 0)));
}

TEST(PluginResources, AnOlderDescriptionNamesItsEntryPointByItsId)
{
    // Each block is two leading bytes, a length byte and the text; the refused name below claims 9
    // characters and holds one.
    const std::vector<std::uint8_t> category{1, 0, 3, 'A', 'r', 't'}, name{1, 0, 2, 'O', 'n'};
    const auto description = ReadOlderDescription(category, name, 3);
    ASSERT_TRUE(description);
    EXPECT_EQ(description->category, "Art");
    EXPECT_EQ(description->name, "On");
    EXPECT_EQ(description->entryPoint, "ENTRYPOINT3");
    EXPECT_TRUE(description->supportsGreyscale && description->supportsRGB);
    EXPECT_FALSE(ReadOlderDescription(category, std::vector<std::uint8_t>{1, 0, 9, 'O'}, 3));
}

TEST_F(PluginListTest, ScanFindsEveryUsableEntryAndSortsCategoriesAndNames)
{
    List().Scan(kTestPlugins);
    // The damaged list and the file without blocks give no entry.
    EXPECT_EQ(List().GetPluginCount(), 7);
    // "None" is the name given to CreateInstance and stays at index 0 ahead of the sorted ones,
    // though L comes before N.
    EXPECT_EQ(Categories(), (std::vector<std::string>{"None", "Lumvex Tests", "Older Tests"}));
    EXPECT_EQ(List().GetNames(), std::vector<std::string>{"None"});
    List().SelectCategory(1);
    EXPECT_EQ(List().GetNames(), (std::vector<std::string>{"Crash", "Hang", "Invert", "Overrun", "Sampler", "Shift Down"}));
    List().SelectCategory(2);
    EXPECT_EQ(List().GetNames(), std::vector<std::string>{"Older Blurs"});
    const CAdobePlugin* older = List().FindPlugin("Older Tests", "Older Blurs");
    ASSERT_TRUE(older);
    EXPECT_EQ(older->GetDescription().entryPoint, "ENTRYPOINT3");
    // Names match by exact case.
    EXPECT_EQ(List().FindPlugin("Lumvex Tests", "invert"), nullptr);
    // With seven plug-ins the last index is 6, so 7 is the first one out of range.
    EXPECT_THROW(List().GetPluginAt(7), CInvalidArgException);
    EXPECT_THROW(List().GetCategoryAt(-1), CInvalidArgException);
}

TEST_F(PluginListTest, LinkedFoldersAreFollowedOnceAndACycleEnds)
{
    ScratchFolder root("plugin-links");
    const std::filesystem::path inner = root.Path() / "a" / "b";
    std::filesystem::create_directories(inner);
    std::filesystem::create_symlink(kTestPlugins, inner / "linked");
    std::filesystem::create_symlink(root.Path(), inner / "loop");               // back to the top
    // The same file is also reached through the folder link, yet this link still adds an entry of
    // its own. The upper-case ending is accepted too.
    std::filesystem::create_symlink(kTestPlugins / "OlderPlugin.so", root.Path() / "Older.SO");
    List().Scan(root.Path());
    EXPECT_EQ(List().GetPluginCount(), 8); // seven through the folder link, one more through the file link
    EXPECT_EQ(Categories(), (std::vector<std::string>{"None", "Lumvex Tests", "Older Tests"}));
}

TEST_F(PluginListTest, CategoriesSortByCodePoint)
{
    List().Scan(kTestPlugins.parent_path() / "test-plugins-sorting");
    // 'Z' is 0x5A and 'a' is 0x61, so upper case comes first whatever the alphabet says.
    EXPECT_EQ(Categories(), (std::vector<std::string>{"None", "Zeta", "alpha"}));
}
