// Compressed blocks of the older document format: packing, the stored form and unpacking.
#include "platform/afx/Archive.h"
#include "src/document/layer/Layer.h"
#include "src/document/layer/OldCompressed.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// One flat colour over 16 by 8 pixels is highly repetitive, so a method that really compresses
// yields fewer bytes, which the size check below relies on.
std::unique_ptr<CLayer> OldBlockLayer()
{
    auto layer = std::make_unique<CLayer>();
    layer->SetName("Packed");
    layer->CreateBitmap({16, 8}, ColourMode::RGB, 8, false);
    layer->FillColour(RGB(10, 200, 30), 100, nullptr, 7);
    return layer;
}

std::vector<BYTE> OldBlockBytes(COldCompressed& block)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    block.Serialize(ar);
    // The archive is still open when the bytes are taken, so what it has buffered must be pushed
    // to the file first.
    ar.Flush();
    return file.Detach();
}

// The block read from the bytes; throws the archive exception for a damaged one.
COldCompressed OldBlockRead(std::vector<BYTE> bytes)
{
    CMemFile file(std::move(bytes));
    CArchive ar(&file, CArchive::load);
    COldCompressed block;
    block.Serialize(ar);
    return block;
}

// Overwrites four bytes in place, in the machine's byte order; the offset needs no alignment but
// must leave four bytes before the end.
void OldBlockPut(std::vector<BYTE>& bytes, size_t offset, DWORD value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// Offsets of the block layout.
constexpr size_t kUncompressedAt = 4, kStoredAt = 8, kDataAt = 12;

} // namespace

TEST(OldCompressed, BlocksOfEveryMethodReadBackIntoTheObject)
{
    const std::unique_ptr<CLayer> layer = OldBlockLayer();
    const struct {
        int method, level;
        // Whether the data is kept uncompressed, seen from equal stored and uncompressed sizes.
        // For method 2 the level decides: 1 stores plainly, 2 compresses.
        bool plain;
    } cases[] = {{1, 5, true}, {2, 1, true}, {2, 2, false}, {2, 7, false}, {3, 11, false}};
    for (const auto& c : cases) {
        COldCompressed packed(*layer, c.method, c.level);
        const COldCompressed block = OldBlockRead(OldBlockBytes(packed));
        ASSERT_GT(block.GetUncompressedSize(), 0u);
        EXPECT_EQ(block.GetStoredSize() == block.GetUncompressedSize(), c.plain) << c.method << "/" << c.level;
        CLayer read;
        ASSERT_TRUE(block.Extract(read, nullptr)) << c.method << "/" << c.level;
        EXPECT_EQ(read.GetName(), "Packed");
        // The far corner of the bitmap. The value reads as alpha 0xFF, blue 0x1E (30), green 0xC8
        // (200) and red 0x0A (10).
        EXPECT_EQ(read.GetPixelAt({15, 7}), 0xFF1EC80Au);
    }
    // An unknown method gives no compressor, and a block built with it stays empty instead of
    // throwing.
    EXPECT_EQ(COldCompressor::Create(4, 5), nullptr);
    EXPECT_EQ(COldCompressed(*layer, 4, 5).GetStoredSize(), 0u);
}

TEST(OldCompressed, DamagedBlocksLeaveTheObjectUnread)
{
    const std::unique_ptr<CLayer> layer = OldBlockLayer();
    COldCompressed packed(*layer, 2, 7);
    const std::vector<BYTE> bytes = OldBlockBytes(packed);
    // The name serves as a marker: Extract must report success exactly when it has changed, so a
    // refused block leaves the layer's name alone.
    const auto extracts = [](std::vector<BYTE> changed) {
        CLayer read;
        read.SetName("untouched");
        const bool done = OldBlockRead(std::move(changed)).Extract(read, nullptr);
        EXPECT_EQ(done, read.GetName() != "untouched");
        return done;
    };

    std::vector<BYTE> corrupt = bytes;
    // Flips bits in ten stored bytes and leaves the sizes as they were, so the block still reads
    // and the failure comes from Extract.
    for (size_t i = kDataAt + 2; i < kDataAt + 12; ++i) corrupt[i] ^= 0x5A;
    EXPECT_FALSE(extracts(corrupt)) << "stored bytes that do not decompress";
    // One byte too many and one too few are both refused, so the claimed size has to match
    // exactly.
    for (const DWORD claimed : {packed.GetUncompressedSize() + 1, packed.GetUncompressedSize() - 1}) {
        std::vector<BYTE> wrongSize = bytes;
        OldBlockPut(wrongSize, kUncompressedAt, claimed);
        EXPECT_FALSE(extracts(wrongSize)) << "an uncompressed size of " << claimed;
    }

    CRegion region;
    region.Create(CRect(0, 0, 4, 4), 255, 8);
    // This block is intact, but it holds a region, so extracting it into a layer must fail on the
    // class.
    COldCompressed other(region, 2, 7);
    CLayer read;
    EXPECT_FALSE(other.Extract(read, nullptr)) << "a block of another class";
}

TEST(OldCompressed, OversizedClaimsAreRefusedBeforeAllocating)
{
    const std::unique_ptr<CLayer> layer = OldBlockLayer();
    COldCompressed packed(*layer, 2, 7);
    const std::vector<BYTE> bytes = OldBlockBytes(packed);
    const struct {
        size_t offset;
        DWORD value;
        const char* what;
    } cases[] = {
        {kStoredAt, 0x7FFFFFFF, "more stored bytes than the archive holds"},
        {kUncompressedAt, 0xFFFFFFFF, "an uncompressed size above the limit"},
        {kUncompressedAt, COldCompressed::kMaxUncompressedSize, "more than zlib can give from the stored bytes"},
    };
    // These claims must fail while the block is being read, before Extract is reached. The third
    // is the limit itself, which passes the limit check and is refused because so few stored bytes
    // can't expand that far.
    for (const auto& c : cases) {
        std::vector<BYTE> changed = bytes;
        OldBlockPut(changed, c.offset, c.value);
        EXPECT_THROW(OldBlockRead(changed), CArchiveException) << c.what;
    }
}
