// Damaged region records and property lists: each is refused or reads as a region that the
// selection operations can work on.
#include "platform/afx/tests/ArchiveDamage.h"
#include "platform/kernel/AllocationCap.h"
#include "platform/schema/OCFF.h"
#include "src/util/region/tests/RegionTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// An 8-bit and a 16-bit region with masks, placed inside their extents.
std::vector<std::vector<BYTE>> Records()
{
    // The grid mixes full, zero and partial samples: the 5 becomes 80 at 8 bits and 80 × 257 =
    // 20560 at 16 bits. The mask covers (3, 2) to (6, 5), well inside the 12 x 10 extent.
    std::vector<std::vector<BYTE>> records;
    for (int depth : {8, 16}) {
        CRegion region = RegionFrom({"#.#", ".5.", "##."}, CPoint(3, 2), depth);
        region.SetExtent(CRect(0, 0, 12, 10));
        records.push_back(ArchiveDamage::StoredObject(region));
    }
    return records;
}

// What a selection goes through after it is read.
void Use(CRegion& region)
{
    region.GetBounds();
    region.GetValueAt(CPoint(4, 3));
    // The second region takes its depth from the one that was read, so the two masks agree in
    // depth whichever record it came from. Results are ignored here; what matters is that each
    // step completes.
    CRegion other = RegionFrom({"##", "##"}, CPoint(1, 1), region.GetBitDepth());
    region.Combine(other, CRegion::Add);
    region.Invert();
    region.BuildEdges(nullptr);
    region.CropToContent();
    std::unique_ptr<CDrawObject> copy(region.Clone());
}

} // namespace

TEST(CRegionDamage, DamagedRecordsAreRefusedOrReadAsUsableRegions)
{
    for (const auto& record : Records())
        ArchiveDamage::ExpectRefusedOrRead(record, [](CArchive& ar) {
            // ReadObject hands over a new object, so the pointer owns it. A record damaged into a
            // stored null object gives a null pointer, which counts as read and is not used.
            std::unique_ptr<CRegion> region(static_cast<CRegion*>(ar.ReadObject(RUNTIME_CLASS(CRegion))));
            if (region) Use(*region);
        });
}

TEST(CRegionDamage, ValuesNoRegionCanHaveAreRefused)
{
    struct Case {
        const char* what;
        CRect extent;
        int depth;
        CPoint place;
    } const cases[] = {
        {"extent beyond the stored coordinates", CRect(INT_MIN, 0, INT_MAX, 10), 8, CPoint()},
        {"extent larger than any canvas", CRect(0, -65536, 32767, 10), 8, CPoint()},
        {"depth that no mask has", CRect(0, 0, 12, 10), 7, CPoint()},
        {"place beyond the stored coordinates", CRect(0, 0, 12, 10), 8, CPoint(0, 1 << 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRegion region(8);
        region.SetExtent(c.extent);
        region.Offset(c.place);
        IClassProperty list;
        ASSERT_TRUE(region.GetProperties(list));
        // The region itself is built at 8 bits, so a bad depth has to be written into the list
        // afterwards. In the other cases this puts back the same 8.
        list.SetValue("BitDepth", CVariant(c.depth));
        CRegion fromList;
        EXPECT_FALSE(fromList.SetProperties(list));

        CMemFile file;
        {
            // The inner scope destroys the archive, which flushes its buffer into the file before
            // the bytes are detached.
            CArchive ar(&file, CArchive::store);
            region.Serialize(ar);
        }
        std::vector<BYTE> bytes = file.Detach();
        // The stored depth follows the extent, the default value and the transform.
        const size_t depthAt = 4 + 4 + 48 + 16 + 1;
        const LONG depth = c.depth;
        // The offset is 73, so bytes 73 to 76 are replaced and the record keeps its length.
        std::memcpy(bytes.data() + depthAt, &depth, sizeof depth);
        EXPECT_FALSE(ArchiveDamage::ReadsOrRefuses(bytes, [](CArchive& ar) {
            CRegion fromArchive;
            fromArchive.Serialize(ar);
        }));
    }
}

TEST(CRegionDamage, AnOlderRecordIsRefusedBeforeAMaskIsMadeForBytesItDoesNotHold)
{
    // Schema 10: placement and extent of 16384 x 16384, the mask's byte count, 25 of them.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        int schema = 10;
        OCFF::SerializeSchema(ar, schema);
        // The count of 268435456 agrees with the placement, so only the record's length
        // contradicts it: 4 + 16 + 16 + 4 + 25 = 65 bytes.
        ar << CRect(0, 0, 16384, 16384) << CRect(0, 0, 16384, 16384) << DWORD(16384u * 16384u);
        for (int i = 0; i < 25; ++i) ar << BYTE(0xFF);
    }
    const std::vector<BYTE> record = file.Detach();
    ASSERT_EQ(record.size(), 65u);
    // The cap of 1 GiB lies above the 256 MiB the mask would take, so the refusal can't be put
    // down to the cap.
    const Kernel::AllocationCap::CScope cap(std::uint64_t(1) << 30);
    EXPECT_FALSE(ArchiveDamage::ReadsOrRefuses(record, [](CArchive& ar) {
        CRegion region;
        region.Serialize(ar);
    }));
    EXPECT_LT(Kernel::AllocationCap::LargestRequest(), 1024u);
}
