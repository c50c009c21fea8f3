/*
 * Tests a brush tip whose shape comes from a grey bitmap. The geometry test changes diameter,
 * roundness and angle in turn on one tip, so each expected size builds on the settings before it.
 * The other tests check the two-level dab and that the source bitmap survives archiving, property
 * lists and cloning. The archive test also writes an older record by hand, field by field, to hold
 * the reader to that layout.
 */
#include "platform/kernel/ArchiveMaps.h"
#include "src/drawingengine/viruv/VirUVBitmapBrushTip.h"
#include "src/drawingengine/viruv/tests/VirUVArchiveFixture.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A 200 x 100 grey source, dark in its left half and mid-grey in its right half.
Kernel::CPtr<LockedBitmap> BtSource(int w = 200, int h = 100)
{
    Kernel::CPtr<LockedBitmap> source(new CMemoryBitmap);
    EXPECT_TRUE(source->CreateBitmap(w, h, 8, Kernel::ColourOrder::Grey, 0, true, 0));
    // The value 100 is neither 0 nor 255, so the solid dab test has an in-between level that must
    // be forced to one of the two.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) source->GetRow(y)[x] = x < w / 2 ? 255 : 100;
    return source;
}

// Scaling and turning round the size to whole pixels, so two pixels of slack are allowed on each
// axis.
bool BtNear(CSize size, CSize expected)
{
    return std::abs(size.cx - expected.cx) <= 2 && std::abs(size.cy - expected.cy) <= 2;
}

} // namespace

TEST(VirUVBitmapBrushTip, DabFollowsDiameterRoundnessAndAngle)
{
    VirUVBitmapBrushTip tip(BtSource().get(), 25);
    EXPECT_EQ(tip.GetSize(), CSize(200, 100));
    EXPECT_EQ(tip.GetDiameter(), 200);
    EXPECT_EQ(tip.GetSampleDiameter(), 200);
    EXPECT_EQ(tip.GetHardness(), 100);
    tip.SetDiameter(50);
    // The diameter measures the longer side: 50 / 200 scales 200 × 100 to 50 × 25. Roundness 50
    // then halves the height to about 13, and a quarter turn at full roundness swaps the sides to
    // 25 × 50.
    EXPECT_TRUE(BtNear(tip.GetSize(), CSize(50, 25))) << tip.GetSize().cx << "x" << tip.GetSize().cy;
    tip.SetRoundness(50);
    EXPECT_TRUE(BtNear(tip.GetDabBitmap(8)->GetSize(), CSize(50, 13))) << tip.GetSize().cy;
    tip.SetRoundness(100);
    tip.SetAngle(90);
    EXPECT_TRUE(BtNear(tip.GetSize(), CSize(25, 50))) << tip.GetSize().cx << "x" << tip.GetSize().cy;
    // A squeeze to nothing leaves a 1 x 1 dab.
    tip.SetRoundness(0);
    const auto dab = tip.GetDabBitmap(8);
    EXPECT_EQ(dab->GetSize(), CSize(1, 1));
    EXPECT_EQ(dab->GetBitsPerPixel(), 8);
}

TEST(VirUVBitmapBrushTip, SolidDabIsOnlyEmptyOrFull)
{
    VirUVBitmapBrushTip tip(BtSource().get(), 25);
    tip.SetDiameter(40);
    tip.SetSolidDab(true);
    const auto dab = tip.GetDabBitmap(8);
    bool sawFull = false;
    for (int y = 0; y < dab->Height(); ++y)
        for (int x = 0; x < dab->Width(); ++x) {
            const BYTE v = dab->GetRow(y)[x];
            EXPECT_TRUE(v == 0 || v == 255) << int(v);
            // Without this an entirely blank dab would pass the loop.
            sawFull = sawFull || v == 255;
        }
    EXPECT_TRUE(sawFull);
}

TEST(VirUVBitmapBrushTip, ArchiveKeepsTheSourceAndReadsTheOlderSchema)
{
    VirUVBitmapBrushTip tip(BtSource(20, 10).get(), 25);
    tip.SetAngle(30);
    const auto bytes = ArchiveBytes([&](CArchive& ar) {
        Persist::CArchiveMapsScope maps(ar);
        ar.WriteObject(&tip);
    });
    LONG marker = 0;
    const auto back = ReadArchived<VirUVBitmapBrushTip>(bytes, &marker);
    ASSERT_TRUE(back && back->GetSource());
    EXPECT_EQ(marker, kArchiveEndMarker);
    EXPECT_EQ(back->GetAngle(), 30);
    EXPECT_EQ(back->GetSize(), CSize(20, 10));

    // Schema 10 kept an old dab size (8 bytes) between the base fields and the source.
    const auto older = ArchiveBytes([&](CArchive& ar) {
        Persist::CArchiveMapsScope maps(ar);
        ar.WriteClass(RUNTIME_CLASS(VirUVBitmapBrushTip));
        const VirUVBitmapBrushTip tipIndex; // takes the tip's object index, as WriteObject would
        // WriteObject numbers the tip before its fields. Without the same step here, the objects
        // written later would carry numbers one lower than the reader's count.
        ar.MapObject(&tipIndex);
        ar << LONG(10);
        VirUVBrushTip base;
        base.Serialize(ar);
        ar << LONG(7) << LONG(9);
        ar.WriteObject(tip.GetSource());
    });
    const auto old = ReadArchived<VirUVBitmapBrushTip>(older, &marker);
    ASSERT_TRUE(old && old->GetSource());
    EXPECT_EQ(marker, kArchiveEndMarker);
    // The size comes from the 20 × 10 source. The stored 7 × 9 only has to be read past, and the
    // marker shows that exactly those 8 bytes were taken.
    EXPECT_EQ(old->GetSize(), CSize(20, 10));
}

TEST(VirUVBitmapBrushTip, PropertiesKeepTheSourceAndCopiesShareNothing)
{
    VirUVBitmapBrushTip tip(BtSource(20, 10).get(), 25);
    IClassProperty list;
    tip.GetProperties(list);
    VirUVBitmapBrushTip read;
    ASSERT_TRUE(read.SetProperties(list));
    ASSERT_TRUE(read.GetSource());
    EXPECT_EQ(read.GetSize(), CSize(20, 10));
    IClassProperty empty;
    // A tip with no source of its own reports failure when the list brings none either.
    EXPECT_FALSE(VirUVBitmapBrushTip().SetProperties(empty));

    const Kernel::CPtr<VirUVBrushTip> copy(tip.Clone());
    auto* bitmapCopy = dynamic_cast<VirUVBitmapBrushTip*>(copy.get());
    ASSERT_TRUE(bitmapCopy && bitmapCopy->GetSource());
    // A different pointer shows that the clone has its own source bitmap, so a change to one tip's
    // pixels cannot reach the other.
    EXPECT_NE(bitmapCopy->GetSource(), tip.GetSource());
    EXPECT_EQ(bitmapCopy->GetSize(), tip.GetSize());
}
