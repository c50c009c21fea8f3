// Damaged layer records: each is refused with the archive exception or reads as a layer that
// can be drawn, copied and stored again.
#include "platform/afx/tests/ArchiveDamage.h"
#include "src/document/layer/tests/RichLayer.h"

#include <gtest/gtest.h>

namespace {

// A rich layer alone, and inside a group.
std::vector<std::vector<BYTE>> Records()
{
    auto group = std::make_unique<CCompositeLayer>();
    group->SetName("group");
    group->AddLayer(RichLayer());
    return {ArchiveDamage::StoredObject(*RichLayer()), ArchiveDamage::StoredObject(*group)};
}

// What the program does with a layer it has read.
void Use(CLayer& layer)
{
    auto target = MakeLayer(CSize(24, 24), true);
    layer.RenderIntoLayer(*target);
    layer.RenderInto(*target, O2DLtTranslate(2, 1), true);
    std::unique_ptr<CLayer> copy(layer.Duplicate());
    ASSERT_NE(copy, nullptr);
    ArchiveDamage::StoredObject(*copy);
}

} // namespace

TEST(LayerArchiveDamage, DamagedRecordsAreRefusedOrReadAsUsableLayers)
{
    for (const auto& record : Records())
        ArchiveDamage::ExpectRefusedOrRead(record, [](CArchive& ar) {
            std::unique_ptr<CLayer> layer(ReadLayer(ar));
            if (layer) Use(*layer);
        });
}
