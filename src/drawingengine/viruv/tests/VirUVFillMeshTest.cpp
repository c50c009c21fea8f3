/*
 * Reads a mesh fill from a hand-written record, renders it and checks that a render quality of 8
 * applies only during the call. A subclass of the mesh records the quality in force as rendering
 * starts, since the value is back to its stored 3 by the time the test can look.
 */
#include "src/drawingengine/viruv/VirUVFill.h"
#include "src/drawingengine/viruv/tests/VirUVArchiveFixture.h"
#include "src/mesh/WarpMesh.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include <gtest/gtest.h>

// A warp mesh that notes the Quality it renders with.
class QualityNotingMesh : public CWarpMesh {
    DECLARE_SERIAL(QualityNotingMesh)
public:
    // Static because the archive creates the mesh that renders, so the test holds no typed object
    // to ask. The value -1 means no render has started.
    static inline int rendered = -1;

protected:
    void OnRenderStart() override
    {
        rendered = Quality;
        CWarpMesh::OnRenderStart();
    }
};
IMPLEMENT_SERIAL(QualityNotingMesh, CWarpMesh, VERSIONABLE_SCHEMA | 12)

TEST(VirUVFillMesh, AStoredWarpMeshReadsAndRendersAtQualityEightAndKeepsItsOwnQuality)
{
    for (const bool noting : {false, true}) {
        std::unique_ptr<CWarpMesh> mesh(noting ? new QualityNotingMesh : new CWarpMesh);
        mesh->CreateGrid(2, 2);
        mesh->Quality = 3;
        const auto bytes = ArchiveBytes([&](CArchive& ar) {
            ar.WriteClass(RUNTIME_CLASS(VirUVFillMesh));
            ar << LONG(11) << LONG(0);
            ar.WriteObject(mesh.get());
            // ReadArchived takes this as its marker, so getting 77 back shows that the fill's
            // record ends right after the mesh. The usual end marker follows it unread.
            ar << LONG(77);
        });
        LONG marker = 0;
        const std::unique_ptr<VirUVFill> fill = ReadArchived<VirUVFill>(bytes, &marker);
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(marker, 77);
        const auto* read = dynamic_cast<const CWarpMesh*>(dynamic_cast<VirUVFillMesh&>(*fill).GetMesh());
        ASSERT_NE(read, nullptr) << noting;

        CMemoryBitmap target;
        ASSERT_TRUE(target.CreateBitmap(16, 12, 32, Kernel::ColourOrder::BGR, 0, true, 0));
        // Opaque black differs from the expected result in colour and alpha, so white with alpha 0
        // can only come from the render.
        target.Clear(0xFF000000);
        QualityNotingMesh::rendered = -1;
        fill->Render(target, false, false);
        if (noting) {
            EXPECT_EQ(QualityNotingMesh::rendered, 8);
        }
        EXPECT_EQ(read->Quality, 3) << "the mesh's own Quality comes back after the call";
        const BYTE* pixel = target.GetBits(CPoint(5, 5));
        EXPECT_EQ(pixel[0] + pixel[1] + pixel[2], 3 * 255) << "the render clears to its background, white";
        EXPECT_EQ(pixel[3], 0);
    }
}
