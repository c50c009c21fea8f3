/*
 * Checks a region's basic state: its defaults, placement, depth conversion, clipping, and storage
 * as an archive record or a property list. Placement is kept apart from the samples, so a plain
 * move leaves the mask as it is, while a rotation resamples it. Both storage forms are read into a
 * newly made region, whose depth of 8 and default value of 0 differ from what was stored, so
 * matching fields must have come from the data. Records of schema 10 are built by hand, byte by
 * byte.
 */
#include "RegionTestSupport.h"

#include "platform/afx/Archive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numbers>

TEST(CRegion, NewRegionIsEmptyWithDefaultZero)
{
    CRegion region;
    EXPECT_EQ(region.GetBitmap(), nullptr);
    EXPECT_EQ(region.GetBounds(), CRect(0, 0, 0, 0));
    EXPECT_TRUE(region.IsEmpty());
    EXPECT_EQ(region.GetValueAt({0, 0}), 0);
    // With no mask, every point reads as the default value, including negative coordinates.
    EXPECT_EQ(region.GetValueAt({-5, 100}), 0);
    EXPECT_EQ(region.GetBitDepth(), 8);
}

TEST(CRegion, OffsetKeepsOrInvalidatesEdges)
{
    CRegion region = RegionFrom({"##", "#."}, {3, 4});
    region.UpdateEdges();
    region.Offset({0, 0});
    EXPECT_TRUE(region.AreEdgesValid());
    region.Offset({1, 0});
    // The edge lists hold document coordinates, so a real move makes them stale; a move by zero
    // does not.
    EXPECT_FALSE(region.AreEdgesValid());
    EXPECT_EQ(region.GetBounds(), CRect(4, 4, 6, 6));
    EXPECT_TRUE(region.PtInRegion({4, 5}));
    EXPECT_FALSE(region.PtInRegion({5, 5}));
}

TEST(CRegion, BitDepthConversion)
{
    CRegion region = RegionFrom({"#."});
    WriteMaskSample(*region.GetBitmap(), 1, 0, 1);
    ASSERT_TRUE(region.SetBitDepth(16));
    EXPECT_EQ(ValueAt(region, {0, 0}), 65535u);
    // Widening multiplies by 257, which takes 1 to 257 and 255 to exactly 65535.
    EXPECT_EQ(ValueAt(region, {1, 0}), 257u);
    WriteMaskSample(*region.GetBitmap(), 1, 0, 256);
    ASSERT_TRUE(region.SetBitDepth(8));
    EXPECT_EQ(ValueAt(region, {0, 0}), 255u);
    // Narrowing divides by 257 and rounds down, so 256 becomes 0 and a faintly selected pixel
    // drops out. Taking the high byte would have given 1.
    EXPECT_EQ(ValueAt(region, {1, 0}), 0u);
}

TEST(CRegion, SixteenBitMasksReadTheFullValue)
{
    // 0xFF00 has a zero low byte but is nearly fully selected.
    CRegion region = RegionFrom({".."}, {0, 0}, 16);
    WriteMaskSample(*region.GetBitmap(), 0, 0, 0xFF00);
    EXPECT_TRUE(region.PtInRegion({0, 0}));
    // 65280 / 257 is just over 254; the high byte alone would be 255.
    EXPECT_EQ(region.GetValueAt({0, 0}), 254);
    EXPECT_FALSE(region.PtInRegion({1, 0}));
}

TEST(CRegion, TransformMovesOrResamples)
{
    CRegion region = RegionFrom({"###", "..."}, {10, 10});
    region.Transform(O2DLtTranslate(5, -2));
    // A translation does not trim: the empty second row is still inside the bounds.
    EXPECT_EQ(region.GetBounds(), CRect(15, 8, 18, 10));

    // A quarter turn about the origin resamples, resets the transform and trims.
    CRegion turned = RegionFrom({"###", "..."}, {10, 10});
    turned.Transform(O2DLtRotate(std::numbers::pi / 2));
    EXPECT_TRUE(turned.GetTransform().IsTranslate());
    // The turn takes (x, y) to (−y, x), so row 10 becomes the column from −11 to −10. The empty
    // row would reach to −12 and is trimmed off.
    EXPECT_EQ(turned.GetBounds(), CRect(-11, 10, -10, 13));
    EXPECT_EQ(Picture(turned, turned.GetBounds()), (std::vector<std::string>{"#", "#", "#"}));
}

TEST(CRegion, ClipAndExtend)
{
    CRegion region = RegionFrom({"##", "##"}, {5, 5});
    region.ClipToRect(CRect(0, 0, 100, 100));
    EXPECT_EQ(region.GetBounds(), CRect(5, 5, 7, 7));
    region.ClipToRect(CRect(6, 6, 100, 100));
    // The overlap is the one pixel at (6, 6), given here from the rectangle's own corner. The
    // first rectangle starts at (0, 0), so there both readings agree.
    EXPECT_EQ(region.GetBounds(), CRect(0, 0, 1, 1)); // relative to the rectangle

    CRegion grown = RegionFrom({"#"}, {2, 2});
    grown.SetDefaultValue(9);
    ASSERT_TRUE(grown.ExtendToRect(CRect(0, 0, 4, 4)));
    EXPECT_EQ(grown.GetBounds(), CRect(0, 0, 4, 4));
    EXPECT_EQ(ValueAt(grown, {2, 2}), 255u);
    // Pixels gained by extending take the default value, while the old sample keeps its own.
    EXPECT_EQ(ValueAt(grown, {0, 0}), 9u);
}

namespace {
CRegion RoundTrip(const std::vector<BYTE>& bytes)
{
    CMemFile file;
    file.Write(bytes.data(), UINT(bytes.size()));
    // Writing leaves the position at the end, so it has to go back before loading. Exceptions from
    // Serialize pass through to the caller, which the refusal checks rely on.
    file.Seek(0, CFile::begin);
    CArchive ar(&file, CArchive::load);
    CRegion region;
    region.Serialize(ar);
    return region;
}

void Put(std::vector<BYTE>& out, std::int32_t v)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&v);
    out.insert(out.end(), p, p + 4);
}

// A schema-10 record: placement, extent, byte count, raw mask bytes.
std::vector<BYTE> LegacyRecord(CRect placement, std::int32_t count, const std::vector<BYTE>& pixels)
{
    // The count is given apart from the pixels so that the two can disagree. Forty bytes come
    // before the mask: 4 + 16 + 16 + 4.
    std::vector<BYTE> out;
    Put(out, 10);
    for (LONG v : {placement.left, placement.top, placement.right, placement.bottom}) Put(out, v);
    for (LONG v : {0, 0, 100, 100}) Put(out, v);
    Put(out, count);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}
} // namespace

TEST(CRegionArchive, LegacySchemaTenRecordReadsAndABadCountIsRefused)
{
    // A 3 × 2 mask: rows of 3 bytes padded to 4.
    const std::vector<BYTE> pixels{255, 0, 7, 0xEE, 0, 128, 255, 0xEE};
    CRegion region = RoundTrip(LegacyRecord(CRect(20, 30, 23, 32), 8, pixels));
    EXPECT_EQ(region.GetBounds(), CRect(20, 30, 23, 32));
    EXPECT_EQ(region.GetExtent(), CRect(0, 0, 100, 100));
    EXPECT_EQ(ValueAt(region, {20, 30}), 255u);
    // Each row takes four bytes and the 0xEE padding is skipped, so the second row starts at the
    // fifth byte.
    EXPECT_EQ(ValueAt(region, {22, 30}), 7u);
    EXPECT_EQ(ValueAt(region, {21, 31}), 128u);

    EXPECT_EQ(RoundTrip(LegacyRecord(CRect(20, 30, 23, 32), 0, {})).GetBitmap(), nullptr);
    // The right count is 4 × 2 = 8. One too few, one too many, a huge and a negative count are all
    // refused, and so is a count of 4 with an empty placement.
    for (std::int32_t bad : {7, 9, 1 << 30, -1})
        EXPECT_THROW(RoundTrip(LegacyRecord(CRect(20, 30, 23, 32), bad, pixels)), CArchiveException) << bad;
    EXPECT_THROW(RoundTrip(LegacyRecord(CRect(0, 0, 0, 0), 4, pixels)), CArchiveException);
    // A short placement rectangle is the end of the file.
    EXPECT_THROW(RoundTrip({10, 0, 0, 0, 1, 0}), CArchiveException);
}

TEST(CRegionArchive, CurrentRecordRoundTripsItsFields)
{
    CRegion region(16);
    region.SetExtent(CRect(0, 0, 640, 480));
    region.SetDefaultValue(3);
    region.SetDropEmpty(false);
    region.Offset({7, 9});
    CMemFile file;
    {
        // The archive must be destroyed before the file is read back, since that is what flushes
        // it.
        CArchive ar(&file, CArchive::store);
        region.Serialize(ar);
    }
    file.Seek(0, CFile::begin);
    CArchive ar(&file, CArchive::load);
    CRegion read;
    read.Serialize(ar);
    EXPECT_EQ(read.GetExtent(), region.GetExtent());
    EXPECT_EQ(read.GetDefaultValue(), 3);
    EXPECT_EQ(read.GetBitDepth(), 16);
    EXPECT_FALSE(read.GetDropEmpty());
    EXPECT_TRUE(read.IsEqual(region));
}

TEST(CRegionProperties, PropertyListKeepsTheFields)
{
    CRegion region(16);
    region.SetExtent(CRect(1, 2, 3, 4));
    region.SetDefaultValue(200);
    IClassProperty list;
    ASSERT_TRUE(region.GetProperties(list));
    // Without a mask the list has no Bitmap child, and reading it must still succeed.
    EXPECT_EQ(list.GetChild("Bitmap"), nullptr);
    CRegion read;
    ASSERT_TRUE(read.SetProperties(list));
    EXPECT_EQ(read.GetExtent(), CRect(1, 2, 3, 4));
    EXPECT_EQ(read.GetDefaultValue(), 200);
    EXPECT_EQ(read.GetBitDepth(), 16);
}
