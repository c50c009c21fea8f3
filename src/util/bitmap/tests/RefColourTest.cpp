/*
 * The tests cover the tint arithmetic, the lookup of a colour through its named parents, and the
 * archive and property forms. Parents are found by name in one global colour table, so the tests
 * that need them fill the fixture's table and install it with SetGlobal before resolving. The
 * order matters: the same colour answers differently before and after a table is installed.
 */
#include "platform/afx/Archive.h"
#include "src/util/bitmap/RefColour.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

class GlobalTable : public testing::Test {
protected:
    // The global pointer is cleared while the table member still exists, so no later test can
    // resolve through a destroyed table.
    void TearDown() override { CColourTable::SetGlobal(nullptr); }
    CColourTable table;
};

struct TintCase {
    DWORD colour;
    int tint;
    DWORD expected;
};

class Tint : public testing::TestWithParam<TintCase> {};

TEST_P(Tint, DarkensOrLightens)
{
    const TintCase c = GetParam();
    EXPECT_EQ(ApplyTint(c.colour, c.tint), c.expected);
}

// Negative tints scale each channel towards 0: at -50, 0x99 (153) becomes 76, or 0x4C. Positive
// tints shrink the distance to 255: at 50, 0x66 lies 153 below it and ends 76 below, at 0xB3. A
// tint of 0 returns the colour whole, top byte included.
INSTANTIATE_TEST_SUITE_P(Cases, Tint,
                         testing::Values(TintCase{0x336699, -50, 0x19334C}, TintCase{0x336699, 50, 0x99B3CC},
                                         TintCase{0x336699, -100, 0}, TintCase{0x336699, 100, 0xFFFFFF},
                                         TintCase{0xAB336699, 0, 0xAB336699},
                                         // Tints from damaged files, far beyond the range.
                                         TintCase{0x336699, INT_MIN, 0}, TintCase{0x336699, INT_MAX, 0xFFFFFF}),
                         [](const testing::TestParamInfo<TintCase>& info) {
                             const int tint = info.param.tint;
                             // Widening comes before abs because the magnitude of INT_MIN does not
                             // fit an int. The sign is spelled out since a test name cannot
                             // contain a minus.
                             return "Tint" + std::string(tint < 0 ? "Minus" : "") + std::to_string(std::abs(std::int64_t(tint)));
                         });

TEST_F(GlobalTable, ColoursResolveThroughTheirParents)
{
    CRefColour blue(0xFF0000, "");
    blue.SetParentName("Nowhere");
    EXPECT_EQ(blue.GetColour(), 0xFF0000u); // no table installed

    table.Add(std::make_unique<CRefColour>(0x0080FF, "Sky"));
    CColourTable::SetGlobal(&table);
    CRefColour shade;
    shade.SetParentName("Sky");
    shade.SetTint(50);
    EXPECT_EQ(shade.GetColour(), ApplyTint(0x0080FF, 50));
    EXPECT_EQ(blue.GetColour(), 0u); // a missing parent is black
    EXPECT_TRUE(shade.GetParent());
    // The lookup ignores case: "SKY" finds "Sky" at index 0.
    EXPECT_EQ(table.Find("SKY"), 0);
}

TEST_F(GlobalTable, ParentCyclesEnd)
{
    auto a = std::make_unique<CRefColour>(0x000011, "A");
    a->SetParentName("B");
    auto b = std::make_unique<CRefColour>(0x000022, "B");
    b->SetParentName("A");
    auto self = std::make_unique<CRefColour>(0x000033, "Self");
    self->SetParentName("Self");
    table.Add(std::move(a));
    table.Add(std::move(b));
    table.Add(std::move(self));
    CColourTable::SetGlobal(&table);

    CRefColour viaA(0, "");
    viaA.SetParentName("A");
    // The walk goes from viaA to A to B, whose parent A has already been visited.
    EXPECT_EQ(viaA.GetColour(), 0x000022u); // B closes the cycle with its own value
    EXPECT_EQ(table.GetAt(2).GetColour(), 0x000033u);
    CRefColour named(0, "C");
    named.SetParentName("A");
    // A and B name each other, so a search for an absent name must also stop once the cycle
    // closes.
    EXPECT_FALSE(named.IsDerivedFrom("D"));
    EXPECT_TRUE(named.IsDerivedFrom("B"));
}

TEST_F(GlobalTable, DerivationAssignmentAndAbsoluteColours)
{
    CRefColour own(0x010203, "Own");
    EXPECT_TRUE(own.IsDerivedFrom("Own"));
    EXPECT_FALSE(CRefColour(0).IsDerivedFrom("Own"));
    table.Add(std::make_unique<CRefColour>(0x102030, "Base"));
    // Assigning a table to itself must keep its entries, which clearing the target first would
    // lose.
    table.Assign(table);
    EXPECT_EQ(table.GetSize(), 1);
    CColourTable::SetGlobal(&table);
    own.SetParentName("Base");
    own.SetTint(-100);
    own.MakeAbsolute();
    // The parent's 0x102030 at tint -100 is black, and that resolved value replaces the stored
    // 0x010203.
    EXPECT_EQ(own.GetStoredColour(), 0u);
    EXPECT_TRUE(own.GetName().empty());
    EXPECT_THROW(table.GetAt(5), std::out_of_range);

    CRefColour child(0, "Child");
    child.SetParentName("Base");
    child.OnColourRenamed("Base", "Root");
    EXPECT_EQ(child.GetParentName(), "Root");
    EXPECT_EQ(child.GetName(), "Child");
}

TEST_F(GlobalTable, TableArchivesAndPropertiesRoundTrip)
{
    auto named = std::make_unique<CRefColour>(0x123456, "N");
    named->SetParentName("P");
    named->SetTint(-20);
    table.Add(std::move(named));
    table.Add(std::make_unique<CRefColour>(1));
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        table.Serialize(ar);
    }
    file.Seek(0, CFile::begin);
    CColourTable read;
    {
        CArchive ar(&file, CArchive::load);
        read.Serialize(ar);
    }
    ASSERT_EQ(read.GetSize(), 2);
    EXPECT_TRUE(read.GetAt(0).IsEqual(table.GetAt(0)));
    // The unnamed entry went in as 1 and comes back as white, while the named one is restored
    // whole.
    EXPECT_EQ(read.GetAt(1).GetStoredColour(), 0xFFFFFFu);

    IClassProperty list;
    ASSERT_TRUE(table.GetAt(1).GetProperties(list));
    EXPECT_FALSE(list.HasValue("Name"));
    CRefColour back(0x777777, "X");
    // The list has no Name, so missing values must be reset for the old name "X" to go.
    list.SetResetsMissing(true);
    ASSERT_TRUE(back.SetProperties(list));
    EXPECT_TRUE(back.IsEqual(table.GetAt(1)));
}

} // namespace
