/*
 * Checks the typed arrays built on CKArrayG: how they grow, insert, sort, reject misuse and travel
 * through archives and property lists, along with DrawPolyline, CCurveNodeList and FindPtrIndex.
 * The fixture collects debug output in reports, so a test can read the exact message of a misuse
 * and then check that the array is unchanged.
 */
#include "src/util/KArray.h"
#include "src/util/FatalError.h"
#include "platform/win/Debug.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// Captures fatal-error reports and answers Ignore, so misuse can be observed.
class ArrayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reports.clear();
        SetDebugOutputSink([](std::string_view t) { reports += t; });
        SetFatalErrorUi({[](const std::string&) { return FatalChoice::Ignore; }, nullptr});
    }
    // Both hooks are process-wide; left in place, they would answer Ignore for later tests in the
    // same program.
    void TearDown() override
    {
        SetFatalErrorUi({});
        SetDebugOutputSink(nullptr);
    }
    static std::vector<BYTE> Store(CKArrayG& a)
    {
        CMemFile f;
        CArchive ar(&f, CArchive::store);
        a.Serialize(ar);
        return f.Detach();
    }
    // Static, so the sink can be a lambda without captures; SetUp therefore has to clear it for
    // each test.
    static inline std::string reports;
};

} // namespace

TEST_F(ArrayTest, GrowthLeavesHeadroomOnInsertOnly)
{
    CArrayLong a;
    a.Add(5);
    EXPECT_EQ(a.GetAllocSize(), 11);
    CArrayLong b;
    b.SetSize(5);
    EXPECT_EQ(b.GetAllocSize(), 5);
    EXPECT_EQ(b[4], 0) << "new elements are zeroed";
    for (int i = 0; i < 100; ++i) a.Add(i);
    EXPECT_EQ(a.GetSize(), 101);
    EXPECT_EQ(a[100], 99);
    // Index 0 holds the 5, so removing 99 elements from index 1 takes the values 0 to 98 and
    // leaves 5 and 99.
    a.RemoveAt(1, 99);
    EXPECT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a[1], 99);
    a.AssertValid();
}

TEST_F(ArrayTest, InsertCopyAndSort)
{
    CArrayLong a;
    const std::int32_t values[] = {3, 1, 2};
    a.InsertArrayAt(0, values, 3);
    std::int32_t zero = 0;
    // The single value goes in twice, giving 3, 0, 0, 1, 2.
    a.InsertAt(1, &zero, 2);
    EXPECT_EQ(a.GetSize(), 5);
    EXPECT_EQ(a[1], 0);
    EXPECT_EQ(a[3], 1);
    a.Sort(CompareLong);
    std::vector<int> sorted(a.GetSize());
    for (int i = 0; i < a.GetSize(); ++i) sorted[i] = a[i];
    EXPECT_EQ(sorted, (std::vector<int>{0, 0, 1, 2, 3}));
    CArrayLong copy(a);
    EXPECT_EQ(copy.GetSize(), 5);
    EXPECT_EQ(copy[4], 3);

    // Stability: sort points by x only; equal keys keep their order.
    CArrayPoint p;
    for (CPoint pt : {CPoint(2, 0), CPoint(1, 0), CPoint(2, 1), CPoint(1, 1)}) p.Add(pt);
    p.Sort([](const void* x, const void* y) {
        return static_cast<const CPoint*>(x)->x - static_cast<const CPoint*>(y)->x;
    });
    EXPECT_EQ(p[0], CPoint(1, 0));
    EXPECT_EQ(p[1], CPoint(1, 1));
    EXPECT_EQ(p[2], CPoint(2, 0));
    EXPECT_EQ(p[3], CPoint(2, 1));
}

TEST_F(ArrayTest, MisuseIsReportedAndChangesNothing)
{
    CArrayLong a(2);
    a.RemoveAt(2, 1);
    EXPECT_EQ(reports, "CArrayLong: RemoveAt 2,1 (2)\n");
    EXPECT_EQ(a.GetSize(), 2);
    reports.clear();
    // The report gives index, count and, in brackets, the current size; index 3 lies past the end
    // at 2.
    a.InsertAt(3, nullptr, 1);
    EXPECT_EQ(reports, "CArrayLong: InsertAt 3,1 (2)\n");
    reports.clear();
    // INT_MAX / 4 is 536870911 four-byte elements, or 2147483644 bytes, just under 2^31; the
    // request is refused and the two allocated elements stay.
    a.SetAllocSize(INT_MAX / 4);
    EXPECT_EQ(reports, "CArrayLong: SetAllocSize 536870911 (536870911)\n");
    EXPECT_EQ(a.GetAllocSize(), 2);
    EXPECT_THROW(a.SetSize(-1), CKAssertException);
}

TEST_F(ArrayTest, StoredFormAndTags)
{
    CArrayLong a;
    for (int v : {7, 8, 9}) a.Add(v);
    auto bytes = Store(a);
    // A four-byte count, low byte first, then three four-byte elements: 16 bytes.
    EXPECT_EQ(bytes.size(), 4u + 12);
    EXPECT_EQ(bytes[0], 3);

    CMemFile f(bytes);
    CArchive ar(&f, CArchive::load);
    CArrayLong back;
    back.Serialize(ar);
    ASSERT_EQ(back.GetSize(), 3);
    EXPECT_EQ(back[2], 9);

    auto load = [](std::vector<BYTE> b) {
        CMemFile file(std::move(b));
        CArchive in(&file, CArchive::load);
        CArrayShort s;
        s.Serialize(in);
        return s.GetSize();
    };
    // Tag -5 with a non-zero count does not match the array's tag 0; with count 0 it passes.
    EXPECT_THROW(load({0xFB, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 1, 0}), CArchiveException);
    EXPECT_EQ(load({0xFB, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}), 0);
}

TEST_F(ArrayTest, StoredCountsBeyondTheArchiveAreRefusedBeforeAllocating)
{
    // The announced count has to be checked against what the archive still holds: 16 shorts need
    // 32 bytes where 4 follow.
    const std::vector<std::vector<BYTE>> bad = {
        {0xFF, 0xFF, 0xFF, 0x7F},                // a count of 2^31-1 with no data
        {0x10, 0, 0, 0, 1, 0, 2, 0},             // 16 elements announced, 2 present
        {0x80, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80}, // a tag followed by a negative count
    };
    for (const auto& bytes : bad) {
        CMemFile f(bytes);
        CArchive ar(&f, CArchive::load);
        CArrayShort s;
        EXPECT_THROW(s.Serialize(ar), CArchiveException);
        EXPECT_EQ(s.GetAllocSize(), 0) << "nothing allocated";
    }
    EXPECT_TRUE(reports.empty()) << "no fatal box for bad files";
}

TEST_F(ArrayTest, PointsAsPropertyList)
{
    CArrayPoint p;
    p.Add({1, 2});
    p.Add({-3, 4});
    IClassProperty list("l");
    p.GetProperties(list);
    CArrayPoint back;
    EXPECT_TRUE(back.SetProperties(list));
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_EQ(back[1], CPoint(-3, 4));

    // A failed SetProperties does not keep the old contents: the first point was (1, 2) and is (0,
    // 0) afterwards.
    list.GetChild("Points")->GetItems()[0]->SetValue(IClassProperty::VALUE_TAG, "not a point");
    EXPECT_FALSE(back.SetProperties(list));
    EXPECT_EQ(back[0], CPoint(0, 0));

    IClassProperty empty("e");
    CArrayPoint none;
    none.GetProperties(empty);
    EXPECT_FALSE(empty.GetChild("Points")) << "an empty array writes nothing";
}

TEST_F(ArrayTest, PolylinesAreDrawnInSharedChunks)
{
    CArrayPoint p(40000);
    for (int i = 0; i < p.GetSize(); ++i) p[i] = CPoint(i, 0);
    std::vector<std::pair<int, int>> chunks;
    DrawPolyline([&](const CPoint* pts, int n) { chunks.emplace_back(pts->x, n); return true; }, p);
    // Chunks hold at most 16383 points and share their end points, so the line has no gaps: 0 to
    // 16382, 16382 to 32764, then the 7236 points from 32764 to 39999.
    EXPECT_EQ(chunks, (std::vector<std::pair<int, int>>{{0, 16383}, {16382, 16383}, {32764, 7236}}));

    // With the same failing callback, two equal neighbours lead to CKAssertException and distinct
    // points to CResourceException.
    p[5] = p[4];
    EXPECT_THROW(DrawPolyline([](const CPoint*, int) { return false; }, p), CKAssertException);
    p[5] = CPoint(5, 0);
    EXPECT_THROW(DrawPolyline([](const CPoint*, int) { return false; }, p), CResourceException);
}

TEST_F(ArrayTest, CurveNodes)
{
    CMemFile f;
    {
        CArchive ar(&f, CArchive::store);
        CArrayPoint nodes;
        nodes.Add({0, 0});
        nodes.Add({255, 255});
        CArrayShort flags;
        flags.Add(0x10);
        // 0x10 is set in both flags; the extra 0x20 is what makes IsNode false for the second.
        flags.Add(0x30);
        nodes.Serialize(ar);
        flags.Serialize(ar);
        ar << LONG(42);
    }
    CMemFile in(f.Detach());
    CArchive ar(&in, CArchive::load);
    CCurveNodeList list;
    list.Read(ar);
    EXPECT_EQ(list.value, 42);
    EXPECT_TRUE(list.IsNode(0));
    EXPECT_FALSE(list.IsNode(1));
    // The temporary vector lives until the end of the full expression, so data() stays valid
    // during the call.
    EXPECT_EQ(FindPtrIndex(std::vector<const void*>{&list, &ar}.data(), 2, &ar), 1);
}
