// The stream and property forms of the bitmaps, and how they refuse damaged input.
#include "platform/afx/Archive.h"
#include "platform/gdi/PngCodec.h"
#include "src/util/bitmap/LockedLTB.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include "platform/gdi/filters/CodecFilter.h"
#include "platform/gdi/filters/FilterManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

std::vector<BYTE> Store(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        // The archive's scope closes before the file's bytes are taken, because an archive may
        // hold written data in its buffer until it is closed.
        CArchive ar(&file, CArchive::store);
        write(ar);
    }
    return file.Data();
}

// An exception from read passes through to the caller; left, when given, then keeps its old value.
void Load(std::vector<BYTE> bytes, const std::function<void(CArchive&)>& read, ULONGLONG* left = nullptr)
{
    CMemFile file(std::move(bytes));
    CArchive ar(&file, CArchive::load);
    read(ar);
    if (left) *left = ar.BytesRemaining();
}

// The LockedBitmap part of a stream followed by the given fields.
std::vector<BYTE> WithBitmapPart(const std::function<void(CArchive&)>& rest)
{
    return Store([&](CArchive& ar) {
        ar << LONG(-100) << LONG(10) << LONG(1); // marker, version, kernel schema
        rest(ar);
    });
}

// Gives byte i of row y the value y * 31 + i modulo 256, so neighbouring rows differ at each
// position: row 3, byte 2 holds 95. A swapped row or a shifted column then shows in the byte
// comparisons.
void Paint(LockedBitmap& bitmap)
{
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int i = 0; i < bitmap.Width() * bitmap.GetBytesPerPixel(); ++i) bitmap.GetRow(y)[i] = BYTE(y * 31 + i);
}

TEST(MemoryBitmapStream, RoundTripsTheClipRectangle)
{
    CMemoryBitmap original;
    ASSERT_TRUE(original.Create(6, 5, 24, 0, 0));
    Paint(original);
    // The clip leaves 3 by 4 pixels, and the bitmap read back has just that size. Its row 3 is row
    // 4 of the original from x = 1, compared over 3 pixels of 3 bytes.
    original.SetClipRect(CRect(1, 1, 4, 5));
    const auto bytes = Store([&](CArchive& ar) { original.Serialize(ar); });
    CMemoryBitmap read;
    ULONGLONG left = 1;
    Load(bytes, [&](CArchive& ar) { read.Serialize(ar); }, &left);
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(read.GetSize(), CSize(3, 4));
    EXPECT_EQ(read.GetColourOrder(), 0);
    EXPECT_EQ(std::memcmp(read.GetRow(3), original.GetBits(CPoint(1, 4)), 9), 0);
}

TEST(MemoryBitmapStream, RefusesShortAndOversizedStreams)
{
    CMemoryBitmap original;
    ASSERT_TRUE(original.Create(8, 8, 32, 1, 0));
    auto bytes = Store([&](CArchive& ar) { original.Serialize(ar); });
    // One missing byte at the end must make the load throw instead of giving a partly filled
    // bitmap.
    bytes.resize(bytes.size() - 1);
    CMemoryBitmap read;
    EXPECT_THROW(Load(bytes, [&](CArchive& ar) { read.Serialize(ar); }), CArchiveException);

    auto header = [](LONG width, LONG height, LONG bits, DWORD order) {
        return Store([&](CArchive& ar) {
            ar << LONG(10) << LONG(-100) << LONG(10) << LONG(1) << width << height << bits << order;
        });
    };
    // The headers hold, in turn, a size whose byte count exceeds a signed 64-bit number, a
    // negative width, 12 bits per pixel, colour order 9, and 100000 squared pixels of 8 bytes,
    // which would take 80 GB.
    for (const auto& bad : {header(0x7FFFFFFF, 0x7FFFFFFF, 32, 1), header(-3, 4, 32, 1), header(4, 4, 12, 1),
                            header(4, 4, 32, 9), header(100000, 100000, 64, 1)})
        EXPECT_THROW(Load(bad, [&](CArchive& ar) { read.Serialize(ar); }), CArchiveException);
    EXPECT_FALSE(read.HasPixels());
}

TEST(LockedLTBStream, RoundTripsRawRowsWithColourOrderOne)
{
    LockedLTB original;
    ASSERT_TRUE(original.CreateBitmap(5, 3, 32, 0, 0, false, 0));
    Paint(original);
    const auto bytes = Store([&](CArchive& ar) { original.Serialize(ar); });
    LockedLTB read;
    Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    // The original was created with colour order 0, yet order 1 comes back with the row bytes
    // unchanged. CMemoryBitmap, in the test above, keeps its order 0.
    EXPECT_EQ(read.GetColourOrder(), 1);
    EXPECT_EQ(std::memcmp(read.GetRow(2), original.GetRow(2), 20), 0);
    EXPECT_TRUE(read.HasPixelsSet());
}

TEST(LockedLTBStream, DecodesAnEmbeddedPngAndReadsNothingAfterIt)
{
    LockedLTB picture;
    ASSERT_TRUE(picture.CreateBitmap(4, 3, 32, 1, 0, true, 0x80102030));
    std::vector<BYTE> png;
    ASSERT_TRUE(OndixGDI::Png::Encode(picture, png));
    auto bytes = WithBitmapPart([&](CArchive& ar) {
        // The length in front marks where the picture ends; the reader has to stop there, so that
        // the 4 bytes of the LONG behind it are still left.
        ar << LONG(png.size());
        ar.Write(png.data(), UINT(png.size()));
        ar << LONG(12345); // the next record
    });
    LockedLTB read;
    ULONGLONG left = 0;
    Load(bytes, [&](CArchive& ar) { read.Serialize(ar); }, &left);
    EXPECT_EQ(left, 4u);
    EXPECT_EQ(read.GetPixelColour(CPoint(3, 2)), 0x80102030u);
    EXPECT_EQ(read.GetClipRect(), CRect(0, 0, 4, 3));
}

TEST(LockedLTBStream, DecodesEmbeddedPicturesOfEveryCodec)
{
    LockedLTB picture;
    ASSERT_TRUE(picture.CreateBitmap(8, 5, 24, 1, 0, true, 0xFF3060C0));
    OndixGDI::FilterManager codecs;
    for (const GUID& format : {OndixGDI::GUID_FilterJPEG, OndixGDI::GUID_FilterBMP, OndixGDI::GUID_FilterTIFF,
                               OndixGDI::GUID_FilterGIF}) {
        std::vector<BYTE> encoded;
        ASSERT_TRUE(codecs.Save(picture, encoded, format, -1, 90, false)) << format.ToString();
        auto bytes = WithBitmapPart([&](CArchive& ar) {
            ar << LONG(encoded.size());
            ar.Write(encoded.data(), UINT(encoded.size()));
        });
        LockedLTB read;
        Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
        ASSERT_TRUE(read.HasPixels()) << format.ToString();
        // The size survives all four formats; colours are not compared because JPEG is lossy and
        // GIF is limited to a palette.
        EXPECT_EQ(read.GetSize(), CSize(8, 5)) << format.ToString();
    }
}

TEST(LockedLTBStream, UnknownEmbeddedBytesAreConsumedAndLeaveAnEmptyBitmap)
{
    auto bytes = WithBitmapPart([](CArchive& ar) {
        // The length matches the bytes, so merely the content is unknown: that gives an empty
        // bitmap and no exception, and the archive stands behind the 6 bytes.
        ar << LONG(6);
        ar.Write("abcdef", 6);
    });
    LockedLTB read;
    ULONGLONG left = 1;
    Load(bytes, [&](CArchive& ar) { read.Serialize(ar); }, &left);
    EXPECT_EQ(left, 0u);
    EXPECT_FALSE(read.HasPixels());

    // A length of 1000 with nothing behind it, like a negative one, is a damaged stream and
    // throws.
    auto tooLong = WithBitmapPart([](CArchive& ar) { ar << LONG(1000); });
    EXPECT_THROW(Load(tooLong, [&](CArchive& ar) { read.Serialize(ar); }), CArchiveException);
    auto negative = WithBitmapPart([](CArchive& ar) { ar << LONG(-5); });
    EXPECT_THROW(Load(negative, [&](CArchive& ar) { read.Serialize(ar); }), CArchiveException);
}

// Legacy raw form: width, height, bits, a reserved int, four reserved shorts, the byte count
// and the padded pixel block.
std::vector<BYTE> Legacy(LONG width, LONG height, LONG bits, LONG count, size_t pixels)
{
    return WithBitmapPart([&](CArchive& ar) {
        // The leading 0 stands where the embedded form has its picture length, and so tells the
        // reader that the raw form follows.
        ar << LONG(0) << width << height << bits << LONG(0);
        for (int i = 0; i < 4; ++i) ar << std::int16_t(0);
        // The count and the number of pixel bytes are separate arguments, so that a test can make
        // them disagree.
        ar << count;
        std::vector<BYTE> data(pixels, 7);
        ar.Write(data.data(), UINT(data.size()));
    });
}

TEST(LockedLTBStream, LegacyRawFormNeedsAByteCountThatMatchesThePixelBlock)
{
    LockedLTB read;
    // Rows of 3 bytes are padded to 4, so 2 rows need 8 bytes. A count of 4000 fails although all
    // 4000 bytes are there, and the right count of 8 fails when 5 bytes follow.
    Load(Legacy(3, 2, 8, 8, 8), [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetSize(), CSize(3, 2));
    EXPECT_EQ(read.GetBits(CPoint(2, 1))[0], 7);
    EXPECT_THROW(Load(Legacy(3, 2, 8, 4000, 4000), [&](CArchive& ar) { read.Serialize(ar); }), CArchiveException);
    EXPECT_THROW(Load(Legacy(3, 2, 8, 8, 5), [&](CArchive& ar) { read.Serialize(ar); }), CArchiveException);
}

TEST(LockedBitmapStream, ObjectsReadBackByClassIntoCountedSlots)
{
    Kernel::CPtr<CMemoryBitmap> original(new CMemoryBitmap);
    ASSERT_TRUE(original->Create(2, 2, 8, 4, 0));
    const auto bytes = Store([&](CArchive& ar) { ar.WriteObject(original.get()); });
    LockedBitmap* slot = nullptr;
    // The slot has the base type; the class written with the object decides what is created. The
    // slot ends up with the one reference, which has to be released by hand.
    Load(bytes, [&](CArchive& ar) { LoadLockedBitmap(ar, slot); });
    ASSERT_TRUE(slot);
    EXPECT_TRUE(slot->IsKindOf(RUNTIME_CLASS(CMemoryBitmap)));
    EXPECT_EQ(slot->GetRefCount(), 1);
    slot->Release();
}

struct PropertyCase {
    int order, bits;
};

class LockedBitmapProperties : public testing::TestWithParam<PropertyCase> {};

TEST_P(LockedBitmapProperties, RoundTripThroughTheStore)
{
    const PropertyCase c = GetParam();
    CMemoryBitmap original;
    ASSERT_TRUE(original.Create(5, 4, c.bits, c.order, 0));
    Paint(original);
    IClassProperty root;
    ASSERT_TRUE(original.GetProperties(root));
    // Order 1 is the default and is left out of the properties; reading them without the value
    // must give order 1 again.
    EXPECT_EQ(root.GetChild("LockedBitmap")->HasValue("ColourOrder"), c.order != 1);
    CMemoryBitmap read;
    ASSERT_TRUE(read.SetProperties(root));
    EXPECT_EQ(read.GetColourOrder(), c.order);
    EXPECT_EQ(read.GetBitsPerPixel(), c.bits);
    for (int y = 0; y < 4; ++y) EXPECT_EQ(std::memcmp(read.GetRow(y), original.GetRow(y), size_t(5 * c.bits / 8)), 0);
}

INSTANTIATE_TEST_SUITE_P(Orders, LockedBitmapProperties,
                         testing::Values(PropertyCase{1, 32}, PropertyCase{0, 24}, PropertyCase{1, 64},
                                         PropertyCase{4, 8}, PropertyCase{4, 16}, PropertyCase{5, 16},
                                         PropertyCase{5, 32}, PropertyCase{2, 40}),
                         [](const testing::TestParamInfo<PropertyCase>& info) {
                             // Google Test needs a distinct name for each case, so no two cases
                             // may share both order and bits.
                             return "Order" + std::to_string(info.param.order) + "_Bits" + std::to_string(info.param.bits);
                         });

TEST(LockedBitmapProperties, RefuseBadRawSizesUnknownOrdersAndFormats)
{
    CMemoryBitmap cmyk;
    ASSERT_TRUE(cmyk.Create(3, 3, 40, 2, 0));
    IClassProperty root;
    ASSERT_TRUE(cmyk.GetProperties(root));
    IClassProperty* group = root.GetChild("LockedBitmap");
    CMemoryBitmap read;
    group->SetValue("ClipWidth", CVariant(300000)); // the blob no longer matches
    EXPECT_FALSE(read.SetProperties(root));
    // The width is put back first, so that 12 bits per pixel is the value left to refuse.
    group->SetValue("ClipWidth", CVariant(3));
    group->SetValue("BPP", CVariant(12));
    EXPECT_FALSE(read.SetProperties(root));

    CMemoryBitmap colour;
    ASSERT_TRUE(colour.Create(2, 2, 32, 1, 0));
    IClassProperty other;
    ASSERT_TRUE(colour.GetProperties(other));
    other.GetChild("LockedBitmap")->SetValue("ColourOrder", CVariant("Sepia"));
    EXPECT_FALSE(read.SetProperties(other));
    other.GetChild("LockedBitmap")->SetValue("ColourOrder", CVariant("BGR"));
    other.GetChild("LockedBitmap")->SetValue("Format", CVariant(GUID{}));
    EXPECT_FALSE(read.SetProperties(other));
    EXPECT_FALSE(read.SetProperties(root.GetChild("LockedBitmap") ? *root.GetChild("LockedBitmap") : root));
}

} // namespace
