// A bitmap resource packs its pixels away only while no one holds them, and gives them back
// unchanged, in the same bitmap, whatever the bitmap's layout.
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/kernel/ColourOrder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using OndixGDI::BitmapResource;
using OndixGDI::CLtBitmap;

namespace {

// A bitmap whose every byte differs from its neighbours', so a lost or shifted row shows.
Kernel::CPtr<CLtBitmap> Patterned(int width, int height, int bitsPerPixel, int colourOrder)
{
    // The steps of 7 along a row and 13 between rows wrap at 256 in the cast below, so byte 40 of
    // row 0 is 280 - 256 = 24.
    Kernel::CPtr<CLtBitmap> bitmap(new CLtBitmap(width, height, bitsPerPixel, colourOrder));
    const size_t rowBytes = (size_t(width) * size_t(bitsPerPixel) + 7) / 8;
    for (int y = 0; y < height; ++y)
        for (size_t i = 0; i < rowBytes; ++i) bitmap->GetRow(y)[i] = BYTE(i * 7 + size_t(y) * 13);
    return bitmap;
}

std::vector<BYTE> Rows(const Kernel::CBaseBitmap& bitmap)
{
    // Bits are rounded up to whole bytes, and each row is copied from its own pointer, so padding
    // after the pixels stays out of the comparison: 33 pixels of 24 bits give 99 bytes.
    const size_t rowBytes = (size_t(bitmap.Width()) * size_t(bitmap.GetBitsPerPixel()) + 7) / 8;
    std::vector<BYTE> rows;
    for (int y = 0; y < bitmap.Height(); ++y) rows.insert(rows.end(), bitmap.GetRow(y), bitmap.GetRow(y) + rowBytes);
    return rows;
}

} // namespace

TEST(BitmapResource, StowedPixelsLeaveMemoryAndComeBackUnchangedInTheSameBitmap)
{
    const struct {
        const char* what;
        int width, height, bitsPerPixel, colourOrder;
    } cases[] = {
        {"blue-first with alpha", 37, 21, 32, Kernel::ColourOrder::BGR},
        {"odd-width rows of three bytes", 33, 9, 24, Kernel::ColourOrder::RGB},
        {"grey", 15, 30, 8, Kernel::ColourOrder::Grey},
        {"CMYK", 12, 12, 32, Kernel::ColourOrder::CMYK},
        {"16 bits a channel", 10, 7, 64, Kernel::ColourOrder::BGR},
    };
    for (const auto& c : cases) {
        // The test keeps its own pointer to the bitmap, so that it can look at the bitmap while it
        // is stowed without asking the resource, whose GetBitmap brings the pixels back.
        const Kernel::CPtr<CLtBitmap> bitmap = Patterned(c.width, c.height, c.bitsPerPixel, c.colourOrder);
        const std::vector<BYTE> before = Rows(*bitmap);
        Kernel::CPtr<BitmapResource> resource(new BitmapResource);
        resource->Attach(bitmap);
        ASSERT_TRUE(resource->StowEmbedded()) << c.what;
        EXPECT_TRUE(resource->IsStowed()) << c.what;
        EXPECT_EQ(bitmap->GetBits(), nullptr) << c.what << ": the pixels are freed";
        EXPECT_EQ(resource->GetOriginalSize(), CSize(c.width, c.height)) << c.what;
        EXPECT_FALSE(resource->StowEmbedded()) << c.what << ": stowed once";

        // GetBitmap is the call that unpacks here, so the checks of the stowed state have to stand
        // above it.
        ASSERT_EQ(resource->GetBitmap(), bitmap.get()) << c.what;
        EXPECT_FALSE(resource->IsStowed()) << c.what;
        EXPECT_EQ(bitmap->GetBitsPerPixel(), c.bitsPerPixel) << c.what;
        EXPECT_EQ(bitmap->GetColourOrder(), c.colourOrder) << c.what;
        EXPECT_EQ(Rows(*bitmap), before) << c.what;
    }
}

TEST(BitmapResource, AHeldResourceIsNotStowedAndHoldingItUnpacksIt)
{
    const Kernel::CPtr<CLtBitmap> bitmap = Patterned(64, 64, 32, Kernel::ColourOrder::BGR);
    const std::vector<BYTE> before = Rows(*bitmap);
    Kernel::CPtr<BitmapResource> resource(new BitmapResource);
    resource->Attach(bitmap);
    // Each of these two calls counts as a hold of its own, and each needs its own
    // DecrementSubSampleLevelLock before stowing succeeds.
    resource->SetSubSamplingIndex(0, true);
    resource->SetSubSamplingIndex(0, true);
    EXPECT_FALSE(resource->StowEmbedded());
    resource->DecrementSubSampleLevelLock();
    EXPECT_FALSE(resource->StowEmbedded()) << "one hold is left";
    resource->DecrementSubSampleLevelLock();
    ASSERT_TRUE(resource->StowEmbedded());
    // 64 x 64 pixels of 4 bytes are 16384 bytes; the regular pattern has to pack into fewer.
    EXPECT_LT(resource->GetStowedBytes(), before.size());

    // Taking a hold on a stowed resource unpacks it at once: the rows are read through the test's
    // own pointer, with no GetBitmap in between.
    resource->SetSubSamplingIndex(0, true);
    EXPECT_FALSE(resource->IsStowed());
    EXPECT_EQ(Rows(*bitmap), before);
    EXPECT_FALSE(resource->StowEmbedded());
}
