// The trace export's metafiles: polygons with their colours read back, sizes past 16 bits
// refused, and damaged records refused by the reader.
#include "platform/gdi/metafile/Metafile.h"

#include <gtest/gtest.h>

using OndixGDI::CMetafile;

// The polygons differ in colour and in number of points, so a brush colour carried over from the
// first, or a wrong step past its points, would show in the second.
TEST(Metafile, PolygonsReadBackWithTheirColoursAndTheWindowExtent)
{
    CMetafile metafile;
    ASSERT_TRUE(metafile.Begin(CSize(40, 30)));
    ASSERT_TRUE(metafile.AddPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, RGB(255, 0, 0)));
    ASSERT_TRUE(metafile.AddPolygon({{20, 5}, {39, 5}, {39, 29}}, RGB(0, 128, 255)));
    const std::vector<BYTE> bytes = metafile.ToRaw();
    CSize extent;
    std::vector<CMetafile::Polygon> polygons;
    ASSERT_TRUE(CMetafile::ReadPolygons(bytes.data(), bytes.size(), extent, polygons));
    EXPECT_EQ(extent, CSize(40, 30));
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[0].colour, RGB(255, 0, 0));
    EXPECT_EQ(polygons[1].colour, RGB(0, 128, 255));
    EXPECT_EQ(polygons[1].points, (std::vector<CPoint>{{20, 5}, {39, 5}, {39, 29}}));
}

TEST(Metafile, SizesPastSixteenBitsAreRefused)
{
    CMetafile metafile;
    EXPECT_TRUE(metafile.Begin(CSize(32767, 1)));
    // This follows a Begin that succeeded, so the empty ToRaw below also shows that a refused size
    // drops the earlier metafile.
    EXPECT_FALSE(metafile.Begin(CSize(32768, 10)));
    EXPECT_FALSE(metafile.Begin(CSize(10, 0)));
    EXPECT_TRUE(metafile.ToRaw().empty());
    EXPECT_FALSE(metafile.AddPolygon({{0, 0}, {1, 1}}, 0));
}

TEST(Metafile, TheReaderRefusesRecordsThatRunPastTheData)
{
    CMetafile metafile;
    ASSERT_TRUE(metafile.Begin(CSize(8, 8)));
    ASSERT_TRUE(metafile.AddPolygon({{0, 0}, {4, 0}, {4, 4}}, RGB(1, 2, 3)));
    const std::vector<BYTE> good = metafile.ToRaw();
    CSize extent;
    std::vector<CMetafile::Polygon> polygons;
    // The bytes are taken by value, while extent and polygons are shared by all the calls; the
    // reader clears the polygons each time.
    const auto read = [&](std::vector<BYTE> bytes) { return CMetafile::ReadPolygons(bytes.data(), bytes.size(), extent, polygons); };
    // The end record is 3 words, so dropping 6 bytes removes exactly that record.
    EXPECT_FALSE(read(std::vector<BYTE>(good.begin(), good.end() - 6))) << "no end-of-file record";
    EXPECT_FALSE(read(std::vector<BYTE>(good.begin(), good.begin() + 30))) << "cut inside the records";
    std::vector<BYTE> huge = good;
    // The first record starts after the 22-byte and 18-byte headers. Setting the lowest and
    // highest bytes of its size makes 0x7F0000FF words.
    huge[22 + 18] = 0xFF; // the first record's size
    huge[22 + 18 + 3] = 0x7F;
    EXPECT_FALSE(read(huge));
    std::vector<BYTE> manyPoints = good;
    // Walks the records by their own sizes to find the polygon. Its count goes from 3 to 200,
    // which would need 802 parameter bytes where the record has 14.
    for (std::size_t at = 22 + 18; at + 6 <= manyPoints.size();) {
        const std::size_t words = manyPoints[at] | (manyPoints[at + 1] << 8);
        if ((manyPoints[at + 4] | (manyPoints[at + 5] << 8)) == 0x0324) manyPoints[at + 6] = 200; // point count
        at += words * 2;
    }
    EXPECT_FALSE(read(manyPoints)) << "more points than the record holds";
    // The undamaged bytes still read, so the refusals above come from the changes made to the
    // copies.
    EXPECT_TRUE(read(good));
}
