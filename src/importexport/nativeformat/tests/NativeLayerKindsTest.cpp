/*
 * Checks that a filter layer and an adjustment layer survive the native format, judged mainly by
 * the flattened pixels. One helper adds the same two layers for both tests, and another turns a
 * document into bytes that can be compared. The first test saves and reloads a built document; the
 * second loads a stored sample and compares it with a freshly built one. The values in the helper
 * must therefore stay in step with that sample.
 */
#include "src/importexport/nativeformat/tests/NativeDocumentTestSupport.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/document/layer/AdjustmentLayer.h"
#include "src/document/layer/FilterLayer.h"

namespace {

// Copies width times bytes per pixel from each row, so padding at the end of a scanline stays out
// of the comparison. An empty result means that flattening gave no bitmap; two such results would
// compare equal, which is why the first test asserts that its own is not empty.
std::vector<BYTE> NlkFlattened(CTavrinDoc& doc)
{
    const Kernel::CPtr<LockedBitmap> bitmap = CDocumentFlattener(&doc).FlattenToBitmap();
    std::vector<BYTE> bytes;
    if (!bitmap) return bytes;
    const size_t row = size_t(bitmap->Width()) * size_t(bitmap->GetBytesPerPixel());
    for (int y = 0; y < bitmap->Height(); ++y) {
        const BYTE* p = bitmap->GetBits() + size_t(y) * size_t(bitmap->GetBytesPerScanline());
        bytes.insert(bytes.end(), p, p + row);
    }
    return bytes;
}

// Adds a filter layer (a group blurring its source, at 60 %) under an inverting adjustment
// layer at 70 %.
void NlkAddFilterAndAdjustmentLayers(CTavrinDoc& doc)
{
    auto source = std::make_unique<CLayer>();
    source->CreateBitmap(CSize(12, 10), ColourMode::RGB, 8, false);
    source->GetBitmap()->Clear(0xFF10C0F0);
    auto filter = std::make_unique<CFilterLayer>();
    filter->SetName("Filtered");
    filter->SetSourceBitmap(source->GetBitmap());
    filter->Offset(CPoint(5, 4));
    // Taken before the move, since filter is null once the document owns the layer; the group is
    // added through this pointer.
    CFilterLayer* filterLayer = filter.get();
    doc.AddLayer(std::move(filter), true);
    auto group = std::make_unique<FilterGroup>();
    group->SetOpacity(60);
    auto blur = std::make_unique<CGaussianBlurParams>();
    blur->m_radius = 1.5;
    group->AddItem(std::make_unique<FilterParamsItem>(std::move(blur), 100, 0, nullptr));
    filterLayer->AddFilterGroup(std::move(group));

    auto adjustment = std::make_unique<CAdjustmentLayer>();
    adjustment->SetName("Inverted");
    adjustment->SetParams(std::make_unique<CInvertParams>());
    adjustment->SetOpacity(70);
    doc.AddLayer(std::move(adjustment), true);
}

TEST_F(NativeDocumentTest, AdjustmentAndFilterLayersReopenRenderingTheSame)
{
    auto doc = NewDocument(CSize(40, 30), ColourMode::RGB, 8, CSize(), 0xFF204080);
    NlkAddFilterAndAdjustmentLayers(*doc);
    const std::vector<BYTE> shown = NlkFlattened(*doc);
    ASSERT_FALSE(shown.empty());
    ASSERT_TRUE(CNativeDocument(*doc).SaveToFile(Path("kinds.Vxd")));
    auto reopened = Load(Path("kinds.Vxd"));
    ASSERT_NE(reopened, nullptr);
    // NewDocument's background is layer 0, so the filter layer is 1 and the adjustment layer is 2.
    ASSERT_EQ(reopened->GetLayerCount(), 3);
    EXPECT_NE(dynamic_cast<CFilterLayer*>(reopened->GetLayer(1)), nullptr);
    EXPECT_NE(dynamic_cast<CAdjustmentLayer*>(reopened->GetLayer(2)), nullptr);
    EXPECT_EQ(NlkFlattened(*reopened), shown);
}

// The same document as the builds before filter parameters kept their editors' state wrote it.
TEST_F(NativeDocumentTest, AFilterLayerStoredBeforeTheEditorStateReadsAndRendersAsItWasBuilt)
{
    auto stored = Load(std::filesystem::path(LUMVEX_NATIVE_TEST_DATA) / "filter-layer-schema-ten.Vxd");
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(stored->GetLayerCount(), 3);
    const auto* filterLayer = dynamic_cast<const CFilterLayer*>(stored->GetLayer(1));
    ASSERT_NE(filterLayer, nullptr);
    const auto* item = dynamic_cast<const FilterParamsItem*>(filterLayer->GetFilterGroup(0)->GetItem(0));
    ASSERT_NE(item, nullptr);
    CGaussianBlurParams expected;
    expected.m_radius = 1.5;
    EXPECT_TRUE(item->GetParams()->IsEqual(expected));
    EXPECT_TRUE(item->GetParams()->IsExpanded());
    EXPECT_FALSE(item->GetParams()->HasMask());
    auto built = NewDocument(CSize(40, 30), ColourMode::RGB, 8, CSize(), 0xFF204080);
    NlkAddFilterAndAdjustmentLayers(*built);
    EXPECT_EQ(NlkFlattened(*stored), NlkFlattened(*built));
}

} // namespace
