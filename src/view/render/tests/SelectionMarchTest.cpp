/*
 * Draws a selection's marching outline into a render cache and reads single pixels back to check
 * that it follows a changed selection and a changed zoom. One document, cache and draw state run
 * through the whole test, so each step starts from the bitmap the earlier steps left.
 */
#include "RenderTestDocuments.h"

#include "src/util/region/Region.h"
#include "src/view/render/ViewOverlays.h"
#include "src/view/render/ViewRenderCache.h"

#include <gtest/gtest.h>

namespace {

constexpr DWORD kGround = 0xFF9F9F9F;

void SelectRect(CTavrinDoc& document, const CRect& rect)
{
    auto selection = std::make_unique<CRegion>();
    selection->Create(rect, 255, 8);
    document.SetSelectionRegion(std::move(selection));
}

bool Dashed(const CViewRenderCache& cache, CPoint at)
{
    return *reinterpret_cast<const DWORD*>(cache.GetBitmap()->GetBits(at)) != kGround;
}

} // namespace

// A step draws the outline it kept until the cache is invalidated (as every selection change
// does) or the view's transform changes; then it draws the outline as it is.
TEST(SelectionMarch, AStepFollowsTheOutlineAfterAnInvalidationOrANewTransform)
{
    auto document = MakeDocument({100, 80});
    SelectRect(*document, CRect(10, 10, 50, 40));
    auto cache = CViewRenderCache::Create({120, 100});
    ViewDrawState state = StateFor(*document, 1.0, {0, 0});
    const std::vector<CRect> first = MarchSelectionOutline(*cache, state);
    EXPECT_TRUE(Dashed(*cache, {10, 10}));
    // The rectangle's right and bottom are exclusive, so (49, 39) is its last pixel.
    EXPECT_TRUE(Dashed(*cache, {49, 39}));
    EXPECT_FALSE(Dashed(*cache, {30, 25})) << "nothing inside the outline";
    ASSERT_FALSE(first.empty());

    SelectRect(*document, CRect(60, 50, 90, 70));
    cache->InvalidateRect(CRect(60, 50, 91, 71));
    const std::vector<CRect> second = MarchSelectionOutline(*cache, state);
    EXPECT_TRUE(Dashed(*cache, {60, 50}));
    EXPECT_NE(second, first);

    // Nothing is invalidated here, so only the new transform can bring the change. Pixel (30, 25)
    // was clear after the first step, and the second outline does not reach it.
    state = StateFor(*document, 0.5, {0, 0});
    MarchSelectionOutline(*cache, state);
    EXPECT_TRUE(Dashed(*cache, {30, 25})) << "(60, 50) at 50 %";

    state.selectionDisplayMode = 1;
    EXPECT_TRUE(MarchSelectionOutline(*cache, state).empty()) << "an overlay does not march";
}
