/*
 * Exercises the DIB classes, the BMP encoder and the filter wrapper on bitmaps of a few pixels,
 * where expected bytes can be worked out by hand. BMP bytes come from LockedLTB::SaveAsBmpGlobal,
 * go to a scratch file, in one test changed or damaged on the way, and are read back through
 * LockedDIB::LoadFromFile. Header and palette values are then read straight from the DIB's memory
 * block. The last test checks the reference counting around LvxFilterWrapper.
 */
#include "platform/testing/ScratchFolder.h"
#include "src/util/bitmap/FilterWrapper.h"
#include "src/util/bitmap/LockedDIB.h"
#include "src/util/bitmap/LockedLTB.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace {

// Reads four bytes at an offset from the start of the info header: 8 is the height, kHeaderSize +
// 4 * n is palette entry n. The copy avoids an unaligned read; the offset is not checked against
// the block's size.
LONG HeaderLong(const LockedDIB& dib, size_t offset)
{
    LONG v;
    std::memcpy(&v, dib.GetBlock().data() + offset, 4);
    return v;
}

// One private folder for the files this test program writes, removed when it ends.
const std::filesystem::path& Scratch()
{
    static const ScratchFolder folder("lumvex-dib-test");
    return folder.Path();
}

std::filesystem::path WriteFile(const std::string& name, const std::vector<BYTE>& bytes)
{
    const std::filesystem::path path = Scratch() / name;
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // test opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

TEST(LockedDIB, CreateBitmapWritesTheHeaderAndPadsRows)
{
    LockedDIB colour, grey;
    ASSERT_TRUE(colour.CreateBitmap(3, 2, 24, 1, 0, false, 0));
    // 3 pixels of 3 bytes make 9, padded to 12. The height in the header is negative here, which
    // marks rows stored top-down, while the 8-bit bitmap below has a positive one.
    EXPECT_EQ(colour.GetBytesPerScanline(), 12);
    EXPECT_EQ(colour.GetScanlinePadding(), 3);
    EXPECT_EQ(HeaderLong(colour, 8), -2);
    EXPECT_EQ(colour.GetState(), LockedDIB::kCreated);

    ASSERT_TRUE(grey.CreateBitmap(3, 2, 8, 1, 0, false, 0));
    EXPECT_EQ(HeaderLong(grey, 8), 2);
    EXPECT_EQ(grey.GetScanlinePadding(), 1);
    EXPECT_EQ(HeaderLong(grey, LockedDIB::kHeaderSize), 0x00FFFFFF); // palette entry 0 is white
    // The pixels start behind the 40-byte header and 256 palette entries of 4 bytes: 40 + 1024 =
    // 1064.
    EXPECT_EQ(grey.GetBits() - grey.GetBlock().data(), 1064);

    EXPECT_FALSE(colour.CreateBitmap(0, 2, 24, 1, 0, false, 0));
    EXPECT_FALSE(colour.CreateBitmap(3, 2, 16, 1, 0, false, 0));
}

TEST(LockedDIB, DibSectionClearsWhiteWhateverTheFillColour)
{
    CDIBSection section;
    ASSERT_TRUE(section.CreateBitmap(2, 2, 32, 1, 0, true, 0));
    EXPECT_EQ(section.GetPixelColour(CPoint(1, 1)), 0x00FFFFFFu); // white, alpha from the colour
    CDIBSection grey;
    ASSERT_TRUE(grey.CreateBitmap(3, 1, 8, 1, 0, false, 0));
    // This palette runs the other way from the 8-bit LockedDIB created above, whose entry 0 is
    // white.
    EXPECT_EQ(HeaderLong(grey, LockedDIB::kHeaderSize + 4 * 255), 0x00FFFFFF); // entry 255 white
    Kernel::CPtr<LockedBitmap> clone = section.Clone();
    ASSERT_TRUE(clone && clone->IsKindOf(RUNTIME_CLASS(CDIBSection)));
    EXPECT_EQ(clone->GetPixelColour(CPoint(0, 0)), 0x00FFFFFFu);
}

TEST(LockedDIB, LoadFromFileHonoursThePixelOffsetAndChecksTheSize)
{
    LockedLTB picture;
    ASSERT_TRUE(picture.CreateBitmap(3, 2, 24, 1, 0, true, 0x00112233));
    picture.GetBits(CPoint(0, 1))[0] = 0x99; // bottom-left pixel's blue, first row in the file
    Kernel::CPtr<Kernel::RefRawData<>> encoded = LockedLTB::SaveAsBmpGlobal(&picture);
    ASSERT_TRUE(encoded);
    std::vector<BYTE> bmp = encoded->GetAsGlobal();
    // Move the rows 16 bytes further back and say so in the file header.
    const DWORD offset = 54 + 16;
    // The filler 0xEE would turn up as the first pixel if the loader took the rows from byte 54
    // and not from the offset stored at byte 10.
    bmp.insert(bmp.begin() + 54, 16, 0xEE);
    std::memcpy(bmp.data() + 10, &offset, 4);

    LockedDIB dib;
    ASSERT_TRUE(dib.LoadFromFile(WriteFile("offset.bmp", bmp)));
    EXPECT_EQ(dib.GetState(), LockedDIB::kLoaded);
    EXPECT_EQ(dib.GetSize(), CSize(3, 2));
    EXPECT_EQ(dib.GetBits()[0], 0x99);
    EXPECT_EQ(dib.GetXDpi(), 96);

    // The loads from here on fail: rows 4 bytes short, then a first byte that breaks the BM
    // signature, then no file.
    bmp.resize(bmp.size() - 4);
    EXPECT_FALSE(dib.LoadFromFile(WriteFile("short.bmp", bmp)));
    bmp[0] = 'X';
    EXPECT_FALSE(dib.LoadFromFile(WriteFile("notbm.bmp", bmp)));
    EXPECT_FALSE(dib.LoadFromFile(Scratch() / "missing.bmp"));
    EXPECT_EQ(dib.GetSize(), CSize(3, 2)); // failures leave the bitmap as it was
}

std::vector<BYTE> EncodeAsBmp(const LockedBitmap& bitmap)
{
    Kernel::CPtr<Kernel::RefRawData<>> encoded = LockedLTB::SaveAsBmpGlobal(&bitmap);
    return encoded ? encoded->GetAsGlobal() : std::vector<BYTE>();
}

TEST(LockedDIB, LoadFromFileBuildsABottomUpBlockFromTheDecodedPixels)
{
    struct Case {
        int bits, order;
        DWORD fill;
        int loadedBits, padding;
        std::vector<BYTE> firstPixel; // bottom-left, as the block stores it
    };
    // The fill is 0xAABBGGRR, so 0x00112233 has blue 0x11 and red 0x33. Five pixels take 5, 20 and
    // 15 bytes, which leaves paddings of 3, 0 and 1 up to the next multiple of 4.
    const Case cases[] = {
        {8, 4, 0x00C8C8C8, 8, 3, {0xC8}},
        {32, 1, 0x80112233, 32, 0, {0x11, 0x22, 0x33, 0x80}},
        {24, 0, 0x00112233, 24, 1, {0x11, 0x22, 0x33}}, // red first in memory, blue first in the block
    };
    const ScratchFolder folder;
    for (const Case& c : cases) {
        LockedLTB picture;
        ASSERT_TRUE(picture.CreateBitmap(5, 3, c.bits, c.order, 0, true, c.fill));
        const size_t bytesPerPixel = size_t(c.bits / 8);
        // One value in all bytes reads the same in any channel order. Row 0 of the picture becomes
        // row 2 of the three bottom-up rows, so this pixel is looked for at (4, 2).
        std::memset(picture.GetBits(CPoint(4, 0)), 0x40, bytesPerPixel); // top-right pixel
        const std::vector<BYTE> bmp = EncodeAsBmp(picture);
        const std::filesystem::path path = folder / "picture.bmp";
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bmp.data()), std::streamsize(bmp.size()));

        LockedDIB dib;
        ASSERT_TRUE(dib.LoadFromFile(path)) << c.bits;
        ASSERT_EQ(dib.GetBitsPerPixel(), c.loadedBits);
        EXPECT_EQ(HeaderLong(dib, 0), 40);
        EXPECT_EQ(HeaderLong(dib, 8), 3); // rows bottom-up
        EXPECT_EQ(dib.GetScanlinePadding(), c.padding);
        EXPECT_EQ(std::vector<BYTE>(dib.GetBits(), dib.GetBits() + bytesPerPixel), c.firstPixel) << c.bits;
        EXPECT_EQ(std::vector<BYTE>(dib.GetBits(CPoint(4, 2)), dib.GetBits(CPoint(4, 2)) + bytesPerPixel),
                  std::vector<BYTE>(bytesPerPixel, 0x40))
            << c.bits;
        if (c.loadedBits == 8) { // grey values index a black-to-white palette
            EXPECT_EQ(HeaderLong(dib, LockedDIB::kHeaderSize + 4 * 200), 0x00C8C8C8);
            EXPECT_EQ(dib.GetColourOrder(), 0);
        }
    }
}

TEST(LockedLTB, SaveAsBmpGlobalWritesBottomUpRowsBlueFirst)
{
    LockedLTB picture;
    ASSERT_TRUE(picture.CreateBitmap(3, 2, 24, 0, 0, true, 0x00112233)); // red byte first in memory
    picture.GetBits(CPoint(0, 1))[2] = 0x99; // bottom-left pixel's blue
    const std::vector<BYTE> bmp = EncodeAsBmp(picture);
    ASSERT_EQ(bmp.size(), 54u + 2 * 12); // rows of 9 bytes padded to 12
    EXPECT_EQ(bmp[10], 54);
    EXPECT_EQ(bmp[28], 24);
    EXPECT_EQ(bmp[54], 0x99); // the bottom row comes first, blue first
    // Byte 66 starts the top row, whose blue is 0x11; its red 0x33 follows two bytes later.
    EXPECT_EQ(bmp[54 + 12], 0x11);
    EXPECT_EQ(bmp[54 + 14], 0x33);
    EXPECT_FALSE(LockedLTB::SaveAsBmpGlobal(nullptr));
    const LockedLTB empty;
    EXPECT_FALSE(LockedLTB::SaveAsBmpGlobal(&empty));
}

TEST(LockedDIB, CloneAndCopyRectKeepTheDepth)
{
    LockedDIB grey;
    ASSERT_TRUE(grey.CreateBitmap(5, 3, 8, 4, 0, false, 0));
    grey.GetBits(CPoint(4, 2))[0] = 77;
    Kernel::CPtr<LockedBitmap> clone = grey.Clone();
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetBitsPerPixel(), 8);
    EXPECT_EQ(clone->GetBits(CPoint(4, 2))[0], 77);
    // The rectangle starts at (3, 1), so the marked pixel (4, 2) becomes (1, 1) of the copy.
    Kernel::CPtr<LockedBitmap> part = grey.CopyRect(CRect(3, 1, 5, 3));
    ASSERT_TRUE(part);
    EXPECT_EQ(part->GetBits(CPoint(1, 1))[0], 77);
}

TEST(FilterWrapper, DescribesTheWrappedBitmapAndHoldsOneReference)
{
    Kernel::CPtr<LvxFilterWrapper> wrapper(new LvxFilterWrapper);
    EXPECT_EQ(wrapper->Width(), 0);
    EXPECT_EQ(wrapper->GetBitsPerPixel(), 0);
    EXPECT_EQ(wrapper->GetColourOrder(), 1);
    // The cast picks the const GetBits, which passes on the wrapped pixels once there are some;
    // the non-const one gives none even then.
    EXPECT_FALSE(static_cast<const LvxFilterWrapper&>(*wrapper).GetBits());
    EXPECT_FALSE(wrapper->Create(1, 1, 8, 4, 0));

    Kernel::CPtr<LockedLTB> bitmap(new LockedLTB);
    ASSERT_TRUE(bitmap->CreateBitmap(4, 2, 16, 5, 0, false, 0));
    wrapper->SetBitmap(bitmap.get());
    // Setting the same bitmap again must not add a reference: the count of 2 is the test's own
    // pointer and the wrapper's.
    wrapper->SetBitmap(bitmap.get());
    EXPECT_EQ(bitmap->GetRefCount(), 2);
    EXPECT_EQ(wrapper->Width(), 4);
    EXPECT_EQ(wrapper->GetColourOrder(), 5);
    EXPECT_EQ(static_cast<const LvxFilterWrapper&>(*wrapper).GetBits(), bitmap->GetBits());
    EXPECT_FALSE(wrapper->GetBits()); // filters read only
    EXPECT_EQ(wrapper->GetBitmap().get(), bitmap.get());
    wrapper = nullptr;
    EXPECT_EQ(bitmap->GetRefCount(), 1);

    tagLvxFilterImportInfo info;
    info.target = bitmap;
    OndixGDI::Filter::tagImportInfo* base = &info;
    // Code that is handed the base type can reach the target through this cast, which needs the
    // base to be polymorphic.
    auto* typed = dynamic_cast<tagLvxFilterImportInfo*>(base);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->target.get(), bitmap.get());
}

} // namespace
