/*
 * Checks guide lines through the property list, the archive form, hit testing and drawing. The
 * storage tests prepare a list or a byte stream, load it into a second object and compare what
 * arrived. The hit-test and drawing cases set the extent rectangle first, because it bounds both
 * results.
 */
#include "src/document/guides/Guides.h"

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/kernel/MemoryBaseBitmap.h"
#include "platform/kernel/PropertyList.h"
#include "platform/schema/OCFF.h"
#include "src/util/KArray.h"
#include "src/util/paintcontext/WinPaintContext.h"

#include <gtest/gtest.h>

TEST(Guides, PositionsRoundTripThroughTheFloatingPointList)
{
    CGuides guides(true);
    guides.Positions() = {10.5, 200};
    guides.SetRect(CRect(0, 0, 400, 300));
    IClassProperty list;
    ASSERT_TRUE(guides.GetProperties(list));
    ASSERT_NE(list.GetChild("Guides_FP"), nullptr);
    CGuides read;
    ASSERT_TRUE(read.SetProperties(list));
    // The fraction in 10.5 would be lost in a list of integers, so it shows that the
    // floating-point list was the one read.
    EXPECT_EQ(read.Positions(), (std::vector<double>{10.5, 200}));
    EXPECT_TRUE(read.IsVert());
    EXPECT_EQ(read.GetRect(), CRect(0, 0, 400, 300));
}

TEST(Guides, OlderIntegerListIsReadWhenTheFloatingPointOneIsMissingOrDamaged)
{
    IClassProperty list;
    IClassProperty* old = list.AddChild("Guides");
    for (int position : {10, 200}) old->AddChild(IClassProperty::ITEM_TAG)->SetValue(IClassProperty::VALUE_TAG, CVariant(position));
    CGuides read;
    // Positions held beforehand must vanish: reading replaces the set and does not append to it.
    read.Positions() = {1, 2, 3};
    ASSERT_TRUE(read.SetProperties(list));
    EXPECT_EQ(read.Positions(), (std::vector<double>{10.0, 200.0}));

    // An item without a value spoils the new list; the old one is read instead.
    IClassProperty* damaged = list.AddChild("Guides_FP");
    // The first item is good and the second is not. Neither 5.5 alone nor 5.5 joined to the old
    // positions may come out, so a list counts as a whole or not at all.
    damaged->AddChild(IClassProperty::ITEM_TAG)->SetValue(IClassProperty::VALUE_TAG, CVariant(5.5));
    damaged->AddChild(IClassProperty::ITEM_TAG);
    ASSERT_TRUE(read.SetProperties(list));
    EXPECT_EQ(read.Positions(), (std::vector<double>{10.0, 200.0}));
}

TEST(Guides, AnEmptySetWritesNoListUnlessDefaultsAreAsked)
{
    CGuides guides(false);
    IClassProperty plain;
    ASSERT_TRUE(guides.GetProperties(plain));
    EXPECT_EQ(plain.GetChild("Guides_FP"), nullptr);
    IClassProperty all;
    // The choice belongs to the list, not to the guides: the same empty set writes the child here
    // and left it out above.
    all.SetWritesDefaults(true);
    ASSERT_TRUE(guides.GetProperties(all));
    EXPECT_NE(all.GetChild("Guides_FP"), nullptr);
}

TEST(Guides, HitTestKeepsToTheToleranceAndTheExtent)
{
    CGuides guides(true);
    guides.SetRect(CRect(0, 0, 100, 100));
    // The value 50 stands in the set twice, and the hit below must report the lower index, 0.
    guides.Positions() = {50, 80, 50};
    struct Case {
        O2DDblPoint point;
        int expected;
    };
    // With a tolerance of 3, x 52.9 is 2.9 away from 50 and hits, while 53.1 misses; exactly 3
    // away, at 47, still hits. At y 101 the point is past the extent although x is exact, but y
    // 100 belongs to it. 81 is 1 away from the guide at 80, index 1.
    for (const Case& c : {Case{{52.9, 20}, 0}, Case{{53.1, 20}, -1}, Case{{50, 101}, -1}, Case{{47, 100}, 0},
                          Case{{81, 0}, 1}})
        EXPECT_EQ(guides.HitTest(c.point, 3), c.expected) << c.point.x << "," << c.point.y;
    CGuides horizontal(false);
    horizontal.SetRect(CRect(0, 0, 100, 100));
    horizontal.Positions() = {20};
    EXPECT_EQ(horizontal.HitTest({90, 22}, 3), 0);
    // A horizontal guide is compared by y: this point is 70 away from the guide at 20, although
    // its x matches.
    EXPECT_EQ(horizontal.HitTest({20, 90}, 3), -1);
}

TEST(Guides, ArchiveFormHoldsOrientationAndExtentAndSkipsOldIntegerPositions)
{
    std::vector<BYTE> bytes;
    {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        int oldSchema = 11;
        OCFF::SerializeSchema(ar, oldSchema);
        CArrayLong oldPositions;
        oldPositions.Add(7);
        oldPositions.Add(9);
        oldPositions.Serialize(ar);
        bool vertical = true;
        OCFF::SerializeAsBool(ar, vertical);
        CRect rect(1, 2, 3, 4);
        OCFF::Serialize(ar, rect);
        bytes = file.Detach();
    }
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    CGuides read;
    read.Serialize(ar);
    EXPECT_TRUE(read.IsVert());
    EXPECT_EQ(read.GetRect(), CRect(1, 2, 3, 4));
    // The positions 7 and 9 are read past but not kept. The right orientation and extent above
    // show that the reader consumed them, since both follow the list in the stream.
    EXPECT_TRUE(read.Positions().empty());
}

TEST(Guides, DrawPutsOneRedPixelLineOverTheClippedExtent)
{
    Kernel::CPtr<Kernel::CBaseBitmap> target(new Kernel::CMemoryBaseBitmap);
    ASSERT_TRUE(target->Create(10, 10, 32, 1, 0));
    target->Clear(0);
    WinPaintContext context;
    ASSERT_TRUE(context.SetTarget(target.get()));
    context.SetTransform(O2DLtScale(2)); // a zoom of 200 %
    CGuides guides(true);
    guides.SetRect(CRect(0, 0, 5, 3));
    // At the zoom of 2 the guide falls at 5.5, in pixel column 5, and the extent's height of 3
    // covers rows 0 to 5. The bare columns 4 and 6 show that the line does not thicken with the
    // zoom.
    guides.Positions() = {2.75};
    guides.Draw(context, CRect(0, 0, 100, 100));
    auto red = [&](int x, int y) { return target->GetBits(CPoint(x, y))[2] == 0xFF; }; // blue first
    EXPECT_TRUE(red(5, 0));
    EXPECT_TRUE(red(5, 5));
    EXPECT_FALSE(red(5, 6));
    EXPECT_FALSE(red(4, 2));
    EXPECT_FALSE(red(6, 2));
}
