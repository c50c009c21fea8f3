/*
 * Checks which bitmaps the spare store accepts, which requests get them back and in what order,
 * and that copies are made into them. The store is reached without an object, so what one test
 * leaves in it could reach the next. The tests therefore work with different widths, 7 and 9, and
 * take back the spares they put in.
 */
#include "src/document/layer/SpareBitmaps.h"
#include "src/util/bitmap/LockedLTB.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

Kernel::CPtr<LockedBitmap> SbBitmap(int width, BYTE fill)
{
    Kernel::CPtr<LockedBitmap> bitmap(new LockedLTB);
    bitmap->CreateBitmap(width, 3, 32, Kernel::ColourOrder::BGR, 0, false, 0);
    // Filling goes row by row from each row's own address, so it assumes nothing about padding or
    // row order. Every pixel byte equals the fill, so one byte tells bitmaps apart.
    for (int y = 0; y < 3; ++y) std::memset(bitmap->GetBits(CPoint(0, y)), fill, size_t(width) * 4);
    return bitmap;
}

// The height of 3 matches SbBitmap, so a request differs from a kept bitmap just by what the
// caller passes.
Kernel::CPtr<LockedBitmap> SbTake(const std::type_info& kind, int width, int bits = 32)
{
    return SpareBitmaps::Take(kind, CSize(width, 3), bits, Kernel::ColourOrder::BGR);
}

} // namespace

TEST(SpareBitmaps, KeepsOnlyUnsharedBitmapsAndGivesThemBackForTheSameLayout)
{
    Kernel::CPtr<LockedBitmap> shared = SbBitmap(7, 1);
    // A second pointer to the same bitmap makes it shared.
    Kernel::CPtr<LockedBitmap> other = shared;
    SpareBitmaps::Keep(shared);
    EXPECT_FALSE(SbTake(typeid(LockedLTB), 7)) << "a bitmap owned elsewhere is not kept";

    Kernel::CPtr<LockedBitmap> kept = SbBitmap(7, 2);
    // Both settings are moved off their defaults so that the checks after Take can show them
    // reset.
    kept->SetClipRect(CRect(1, 1, 2, 2));
    kept->SetResolution(300, 300);
    const LockedBitmap* address = kept.get();
    // Moving gives up the test's own reference, without which the bitmap would count as shared;
    // the raw address serves for comparison alone.
    SpareBitmaps::Keep(std::move(kept));
    EXPECT_FALSE(SbTake(typeid(CMemoryBitmap), 7)) << "another class";
    EXPECT_FALSE(SbTake(typeid(LockedLTB), 8)) << "another size";
    EXPECT_FALSE(SbTake(typeid(LockedLTB), 7, 24)) << "another depth";
    // The three failed requests before this one must have left the spare in place.
    Kernel::CPtr<LockedBitmap> taken = SbTake(typeid(LockedLTB), 7);
    ASSERT_EQ(taken.get(), address);
    EXPECT_EQ(taken->GetClipRect(), taken->GetBounds());
    EXPECT_EQ(taken->GetSafeXResolution(), LockedBitmap::kDefaultResolution);
    EXPECT_FALSE(SbTake(typeid(LockedLTB), 7)) << "taken once";
}

TEST(SpareBitmaps, KeepsTheTwoLatestAndCopiesIntoThem)
{
    // Of fills 1, 2 and 3 the store drops 1, then hands out 3 before 2.
    for (BYTE fill = 1; fill <= 3; ++fill) SpareBitmaps::Keep(SbBitmap(9, fill));
    EXPECT_EQ(SbTake(typeid(LockedLTB), 9)->GetBits()[0], 3);
    EXPECT_EQ(SbTake(typeid(LockedLTB), 9)->GetBits()[0], 2);
    EXPECT_FALSE(SbTake(typeid(LockedLTB), 9)) << "the oldest was let go";

    Kernel::CPtr<LockedBitmap> spare = SbBitmap(9, 5);
    const LockedBitmap* address = spare.get();
    SpareBitmaps::Keep(std::move(spare));
    const Kernel::CPtr<LockedBitmap> source = SbBitmap(9, 77);
    // Braced initialisers run left to right, so the first copy uses up the spare and the second
    // has to do without one.
    const Kernel::CPtr<LockedBitmap> copies[2] = {SpareBitmaps::CopyOf(*source), SpareBitmaps::CopyOf(*source)};
    EXPECT_EQ(copies[0].get(), address) << "the spare first";
    for (const Kernel::CPtr<LockedBitmap>& copy : copies) {
        ASSERT_TRUE(copy);
        for (int y = 0; y < 3; ++y)
            EXPECT_EQ(std::memcmp(copy->GetBits(CPoint(0, y)), source->GetBits(CPoint(0, y)), 9 * 4), 0);
    }
}
