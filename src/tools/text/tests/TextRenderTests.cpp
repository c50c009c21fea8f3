/*
 * Checks how the type layer renderer splits text into runs and paints them. Three renderer
 * subclasses override DrawRun, the point where a finished run would be painted: one stores the
 * run, one shifts its line rectangle first, one renders its mask twice and compares. VisitColumn
 * and VisitLine drive those overrides, while the remaining tests ask a layer for its bitmap and
 * judge the pixels. Each test builds its own document and declares it before the layer that points
 * to it.
 */
#include "platform/prosel/Commands.h"
#include "src/document/text/TypeLayerLayout.h"
#include "src/document/text/TypeLayerRenderer.h"
#include "src/tools/text/tests/TextTestDocument.h"
#include "src/drawingengine/viruv/Fill.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

using TextTest::CDocument;

namespace {

// Records runs instead of drawing them.
class RunRecorder : public CTypeLayerRenderer {
public:
    using CTypeLayerRenderer::CTypeLayerRenderer;
    using CTypeLayerRenderer::FlushRun;
    using CTypeLayerRenderer::VisitLineRun;
    struct Run { std::u32string text; CPoint pen; };
    std::vector<Run> runs;
    // The base DrawRun is not called, so nothing is painted and the tests can pass a null bitmap.
    void DrawRun() override { runs.push_back({m_runText, m_pen}); }
};

// Collects the distinct alpha values on the scale of the bitmap's own depth, up to 255 or 65535.
// Alpha is the fourth channel, so it lies at byte 3 with 8 bits per channel and at byte 6 with 16.
std::set<int> Alphas(const Kernel::CBaseBitmap& bitmap)
{
    std::set<int> alphas;
    const bool wide = bitmap.GetBitsPerChannel() == 16;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            const BYTE* p = bitmap.GetRow(y) + x * bitmap.GetBytesPerPixel();
            WORD a = p[3];
            if (wide) std::memcpy(&a, p + 6, 2);
            alphas.insert(a);
        }
    return alphas;
}

TEST(TypeLayerRenderer, SoftHyphenOfNoAdvanceNeverReachesARun)
{
    CDocument document;
    auto layer = document.NewText(U"a\u00ADb-");
    RunRecorder recorder(nullptr, layer->GetWorldTransform(), 1);
    recorder.SetDrawSelection(false);
    recorder.VisitColumn(layer->GetColumn());
    // A single run also shows that the dropped hyphen does not split the text around it.
    ASSERT_EQ(recorder.runs.size(), 1u);
    EXPECT_EQ(recorder.runs[0].text, U"ab-");
}

TEST(TypeLayerRenderer, PiecesWithAGapAreTwoRunsEachAtItsOwnPosition)
{
    CDocument document;
    auto layer = document.NewText(U"ab");
    Prosel::CLinePart line;
    line.m_baseline = CPoint(0, 100);
    Prosel::CGlyphAtts* atts = layer->GetProsel()->GetAtts(0);
    line.m_states = {{0, U'a', atts, 100, 0, 0, 0}, {1, U'b', atts, 100, 300, 300, 0}};
    RunRecorder recorder(nullptr, O2DLtBase(), 1);
    recorder.SetDrawSelection(false);
    recorder.VisitLine(&line);
    // Whatever VisitLine recorded is dropped, so that the count below covers just the two pieces
    // passed by hand.
    recorder.runs.clear();
    const auto* s = line.m_states.data();
    recorder.VisitLineRun(&line, s, s + 1);
    recorder.VisitLineRun(&line, s + 1, s + 2);
    // Runs are gathered across VisitLineRun calls, so the last one must be flushed before
    // counting.
    recorder.FlushRun();
    ASSERT_EQ(recorder.runs.size(), 2u);
    EXPECT_EQ(recorder.runs[1].pen, CPoint(300, 100));
}

// Draws one run of the text with the line rectangle moved; the column box stays.
class MovedLine : public CTypeLayerRenderer {
public:
    using CTypeLayerRenderer::CTypeLayerRenderer;
    CSize shift;
    void DrawRun() override
    {
        m_lineRect.OffsetRect(shift.cx, shift.cy);
        CTypeLayerRenderer::DrawRun();
    }
};

TEST(TypeLayerRenderer, LineOutsideTheColumnBoxDrawsNothing)
{
    struct Case { CSize shift; bool drawn; };
    // The unmoved case is the control that proves the text draws at all. At 1/32 scale the other
    // shift is 100000 / 32 = 3125 pixels down.
    for (const Case c : {Case{CSize(0, 0), true}, Case{CSize(0, 100000), false}}) {
        CDocument document;
        auto layer = document.NewText(U"Hi");
        Kernel::CPtr<LockedBitmap> target = CRegion::NewMaskBitmap(1, 1, 0, 8);
        // The 1 by 1 mask only supplies a bitmap object; this gives it the real size and the four
        // channels that Alphas reads.
        ASSERT_TRUE(target->CreateBitmap(200, 100, 32, 1, 0, true, 0));
        MovedLine renderer(target.get(), O2DLtScale(1.0 / 32, 1.0 / 32), 1);
        renderer.shift = c.shift;
        renderer.SetDrawSelection(false);
        renderer.VisitColumn(layer->GetColumn());
        EXPECT_EQ(Alphas(*target).contains(255), c.drawn) << c.shift.cy;
    }
}

TEST(TypeLayerRenderer, QualityZeroIsAliasedAndOthersAreAntialiased)
{
    for (int quality : {0, 1, 2, 3}) {
        CDocument document;
        auto layer = document.NewText(U"Hello", 40, quality);
        const LockedBitmap* bitmap = layer->GetBitmap();
        ASSERT_TRUE(bitmap) << quality;
        const std::set<int> alphas = Alphas(*bitmap);
        EXPECT_TRUE(alphas.contains(255)) << quality;
        // Aliased text has just the alphas 0 and 255, while smoothed edges add values between
        // them. Comparing two bools checks both directions.
        EXPECT_EQ(alphas.size() == 2, quality == 0) << quality;
    }
}

TEST(TypeLayerRenderer, SixteenBitTargetsGetFullCoverage)
{
    CDocument document;
    document.bitsPerChannel = 16;
    auto layer = document.NewText(U"H", 60);
    ASSERT_TRUE(layer->GetBitmap());
    // The set is sorted, so its last element is the highest alpha.
    EXPECT_EQ(*Alphas(*layer->GetBitmap()).rbegin(), 65535);
}

TEST(TypeLayerRenderer, AutomaticColourIsBlackAndASolidFillIsIgnored)
{
    CDocument document;
    CTypeLayer layer;
    layer.SetDocument(&document);
    const CSolidFill red(RGB(255, 0, 0), 255);
    layer.SetFill(&red);
    // NewText would give the text an explicit colour, so this layer is set up by hand and no
    // colour is applied.
    layer.AttachProsel(document.root.NewProsel().get(), &document.root);
    Prosel::CSelection* selection = layer.GetLayout()->GetSelection();
    // The size, 60 * 32 = 1920, goes in before the letter so that the inserted text takes it.
    Prosel::CCmdApplyGlyphDelta(selection, Prosel::Delta(Prosel::GlyphIntSize, 60 * 32)).Do();
    Prosel::CCmdInsertText(selection, U"H").Do();
    const LockedBitmap* bitmap = layer.GetBitmap();
    ASSERT_TRUE(bitmap);
    int opaque = 0;
    for (int y = 0; y < bitmap->Height(); ++y)
        for (int x = 0; x < bitmap->Width(); ++x) {
            const BYTE* p = bitmap->GetRow(y) + 4 * x;
            if (p[3] != 255) continue;
            ++opaque;
            EXPECT_EQ(p[0] | p[1] | p[2], 0) << x << "," << y;
        }
    // Without an opaque pixel the loop would pass having compared nothing.
    EXPECT_GT(opaque, 0);
}

// Compares the run masks of a wide run rendered in tiles and as one tile.
class TileComparer : public CTypeLayerRenderer {
public:
    using CTypeLayerRenderer::CTypeLayerRenderer;
    int widest = 0;
    int worst = 0;
    void DrawRun() override
    {
        const CRect r = m_transform.ApplyToMaxRect(m_lineRect);
        O2DLtBase toMask = m_transform;
        // Moves the run's corner to (0, 0), the origin of the mask.
        toMask += O2DLtTranslate(-r.left, -r.top);
        const auto tiled = RenderRunMask(r.Size(), toMask, 1366);
        // A tile width of 1048576 exceeds the run, so this mask is made in one piece.
        const auto whole = RenderRunMask(r.Size(), toMask, 1 << 20);
        ASSERT_TRUE(tiled && whole);
        widest = std::max(widest, r.Width());
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width(); ++x)
                worst = std::max(worst, std::abs(int(tiled->GetRow(y)[x]) - int(whole->GetRow(y)[x])));
    }
};

TEST(TypeLayerRenderer, SuperSampledTilesShowNoSeams)
{
    CDocument document;
    auto layer = document.NewText(U"The quick brown fox jumps over the lazy dog", 100, 3);
    Kernel::CPtr<LockedBitmap> target = CRegion::NewMaskBitmap(1, 1, 0, 8);
    TileComparer comparer(target.get(), O2DLtScale(1.0 / 32, 1.0 / 32), 3);
    comparer.SetDrawSelection(false);
    comparer.VisitColumn(layer->GetColumn());
    // A run no wider than 1366 would fit one tile, and the comparison would prove nothing.
    EXPECT_GT(comparer.widest, 1366);
    EXPECT_LE(comparer.worst, 1);
}

} // namespace
