/*
 * Checks the transparency classes: how they keep values, what the solid one draws, and how records
 * of several schemas are read. The archive tests build a byte stream, read an object from it with
 * ReadArchived and then look at the object. A marker read after the object must equal
 * kArchiveEndMarker, which shows that reading stopped exactly at the record's end; one byte too
 * many or too few would shift it. The older layouts are written by hand, so the order of the <<
 * calls is itself the format under test.
 */
#include "src/drawingengine/viruv/VirUVTrans.h"
#include "src/drawingengine/viruv/tests/VirUVArchiveFixture.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include <gtest/gtest.h>

namespace {

// A transparency record's class tag and schema as older versions wrote them.
template <class T>
void WriteTransHead(CArchive& ar, LONG schema)
{
    // The tag tells the archive which class to create; the schema is the first field of the
    // object's own data and decides what is read next.
    ar.WriteClass(T::GetThisClass());
    ar << schema;
}

} // namespace

TEST(VirUVTrans, ValuesKeepTheirLowByte)
{
    VirUVTransSolid solid;
    // Only the low byte stays: 300 - 256 = 44, and the call returns the kept value.
    EXPECT_EQ(solid.SetValue(300), 44);
    EXPECT_EQ(solid.GetValue(), 44);
    VirUVTransLinear linear;
    EXPECT_EQ(linear.GetValue(), 255);
    // Unlike the solid kind, this call returns 255, the value held before, while 0xAB is what is
    // kept.
    EXPECT_EQ(linear.SetValue(0x1AB), 255);
    EXPECT_EQ(linear.GetValue(), 0xAB);
}

TEST(VirUVTrans, SolidRendersItsGreyInEveryPixel)
{
    VirUVTransSolid solid;
    CMemoryBitmap target;
    ASSERT_TRUE(target.CreateBitmap(3, 2, 32, 1, 0, true, 0));
    // No value is set, so this is the default grey, 127 in each channel.
    solid.Render(target, false, false);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(reinterpret_cast<const DWORD*>(target.GetRow(y))[x] & 0xFFFFFF, 0x7F7F7Fu);
}

TEST(VirUVTransArchive, EveryKindRoundTrips)
{
    for (const char* name : {"VirUVTransNone", "VirUVTransSolid", "VirUVTransGradient", "VirUVTransLinear",
                             "VirUVTransRadial", "VirUVTransEllipse", "VirUVTransConical", "VirUVTransFractal",
                             "VirUVTransSquare", "VirUVTransFourColour", "VirUVTransThreeColour", "VirUVTransBlend"}) {
        const std::unique_ptr<VirUVTrans> trans(static_cast<VirUVTrans*>(CRuntimeClass::CreateObject(name)));
        ASSERT_TRUE(trans) << name;
        const std::vector<BYTE> bytes = ObjectBytes(trans.get());
        LONG marker = 0;
        const std::unique_ptr<VirUVTrans> back = ReadArchived<VirUVTrans>(bytes, &marker);
        ASSERT_TRUE(back) << name;
        EXPECT_EQ(marker, kArchiveEndMarker) << name;
        // Writing the copy again and comparing bytes covers each stored field without naming it.
        EXPECT_EQ(ObjectBytes(back.get()), bytes) << name;
    }
}

TEST(VirUVTransArchive, OlderSchemasReadTheirOwnLayouts)
{
    LONG marker = 0;
    // Schema 15 has one byte after the schema.
    auto solid = ReadArchived<VirUVTrans>(ArchiveBytes([](CArchive& ar) {
                                              WriteTransHead<VirUVTransSolid>(ar, 15);
                                              ar << BYTE(9) << LONG(77);
                                          }),
                                          &marker);
    EXPECT_EQ(solid->GetValue(), 77);
    EXPECT_EQ(marker, kArchiveEndMarker);

    // Schema 11 keeps two values and an unused int32 in place of the stop arrays.
    auto linear = ReadArchived<VirUVTrans>(ArchiveBytes([](CArchive& ar) {
                                               WriteTransHead<VirUVTransLinear>(ar, 11);
                                               ar << LONG(200) << LONG(40) << LONG(-1);
                                               ar << CPoint(1, 2) << CPoint(3, 4);
                                           }),
                                           &marker);
    const auto* gradient = dynamic_cast<VirUVTransGradient*>(linear.get());
    ASSERT_TRUE(gradient);
    EXPECT_EQ(gradient->GetValues(), (std::vector<WORD>{200, 40}));
    EXPECT_EQ(gradient->GetPositions(), (std::vector<WORD>{0, 100}));
    EXPECT_EQ(gradient->GetFlag(), 1);
    EXPECT_EQ(marker, kArchiveEndMarker);

    // Schema 12 patches take their stop values from bytes after the corners.
    auto patch = ReadArchived<VirUVTrans>(ArchiveBytes([](CArchive& ar) {
                                              WriteTransHead<VirUVTransFourColour>(ar, 12);
                                              // The flag is followed by two empty arrays, a WORD
                                              // count of 0 each, so the values can only come from
                                              // the bytes below.
                                              ar << LONG(1) << WORD(0) << WORD(0);
                                              for (int i = 0; i < 4; ++i) ar << CPoint(i, i);
                                              ar << BYTE(10) << BYTE(20) << BYTE(30) << BYTE(40);
                                          }),
                                          &marker);
    const auto* four = dynamic_cast<VirUVTransFourColour*>(patch.get());
    ASSERT_TRUE(four);
    EXPECT_EQ(four->GetValues(), (std::vector<WORD>{10, 20, 30, 40}));
    // Four stops without stored positions are spread evenly: 100 / 3 = 33.3 gives 33, and 66.7
    // gives 67.
    EXPECT_EQ(four->GetPositions(), (std::vector<WORD>{0, 33, 67, 100}));
    EXPECT_EQ(marker, kArchiveEndMarker);
}

TEST(VirUVTransArchive, FractalSettingsBySchema)
{
    struct Case { LONG schema; LONG seed; int expectedSeed; int expectedTile; };
    // Schema 10 stores neither seed nor tile size, so its 5 is never written and the expected 1
    // and 128 are defaults. At schema 16 a stored seed of 0 reads as 1, while 9 stays 9.
    for (const Case& c : {Case{10, 5, 1, 128}, Case{16, 0, 1, 64}, Case{16, 9, 9, 64}}) {
        LONG marker = 0;
        auto trans = ReadArchived<VirUVTrans>(ArchiveBytes([&](CArchive& ar) {
                                                  WriteTransHead<VirUVTransFractal>(ar, c.schema);
                                                  // From schema 12 on, the flag and two stop arrays
                                                  // stand here; before it, two values and an unused
                                                  // number.
                                                  if (c.schema >= 12) ar << LONG(1) << WORD(0) << WORD(0);
                                                  else ar << LONG(255) << LONG(0) << LONG(0);
                                                  ar << CPoint(0, 0) << CPoint(100, 0) << CPoint(0, 100) << LONG(1);
                                                  if (c.schema > 10) ar << c.seed << LONG(20) << LONG(64);
                                              }),
                                              &marker);
        const auto* fractal = dynamic_cast<VirUVTransFractal*>(trans.get());
        ASSERT_TRUE(fractal);
        EXPECT_EQ(fractal->m_Seed, c.expectedSeed) << c.schema;
        EXPECT_EQ(fractal->m_TileSize, c.expectedTile) << c.schema;
        EXPECT_EQ(fractal->m_Mapping, 1);
        EXPECT_EQ(marker, kArchiveEndMarker);
    }
}
