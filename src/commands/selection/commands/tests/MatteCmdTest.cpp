// The matte command: what it writes into the active layer's pixels, how the layer is grown to
// the canvas and trimmed, its undo, and its archive.
#include "src/commands/selection/commands/tests/SelectionTestDoc.h"

#include "platform/afx/Archive.h"
#include "src/commands/selection/commands/MatteCmd.h"
#include "src/document/layer/Layer.h"
#include "src/util/bitmap/LockedBitmap.h"

namespace {

// A layer with alpha of opaque grey over the rectangle, made the active layer.
CLayer& AddGreyLayer(CTavrinDoc& doc, const CRect& rect)
{
    auto layer = std::make_unique<CLayer>();
    EXPECT_TRUE(layer->CreateBitmapForRect(rect, 32, Kernel::ColourOrder::BGR));
    layer->GetBitmap()->Clear(0xFF808080);
    CLayer* added = layer.get();
    doc.AddLayer(std::move(layer), false);
    doc.SetCurrentLayer(added);
    return *added;
}

// Everything foreground, with the runs given in row y.
Trimap Matte(int y, std::initializer_list<std::tuple<int, int, int>> runs)
{
    Trimap t(100, 100);
    t.ReplaceLabel(TrimapUnknown, TrimapForeground);
    for (const auto& [x, length, label] : runs) t.SetRun(x, y, length, label);
    return t;
}

} // namespace

// Row 0: four matted pixels, two background, two of label 4. Values are rounded half up and
// clamped; background pixels are cleared; other labels keep their pixels.
TEST_F(SelectionTest, TheMatteWritesItsColoursAndAlphaAndClearsTheBackground)
{
    CLayer& layer = AddGreyLayer(doc, CRect(0, 0, 100, 100));
    const Trimap trimap = Matte(0, {{0, 4, TrimapUnknown}, {4, 2, TrimapBackground}, {6, 2, TrimapExcluded}});
    const std::vector<MattingColour> colours{{1, 0, 0}, {-0.01f, 0.5f, 1}, {0, 0, 0}, {0.2f, 0.2f, 0.2f}};
    const std::vector<float> alpha{0.5f, 1.0f, 1.02f, 0.0f};
    ASSERT_EQ(Execute(new CMatteCmd(trimap, colours, alpha)), CmdResult::Done);
    const auto pixel = [&](int x, int y) { return layer.GetPixelAt(CPoint(x, y)); };
    EXPECT_EQ(pixel(0, 0), 0x800000FFu) << "alpha 0.5 is 128";
    EXPECT_EQ(pixel(1, 0), 0xFFFF8000u) << "-0.01 is 0, 0.5 of green 128";
    EXPECT_EQ(pixel(2, 0) >> 24, 0xFFu) << "1.02 is clamped";
    EXPECT_EQ(pixel(3, 0) >> 24, 0u);
    EXPECT_EQ(pixel(4, 0), 0u);
    EXPECT_EQ(pixel(5, 0), 0u);
    EXPECT_EQ(pixel(6, 0), 0xFF808080u) << "label 4 keeps its pixel";
    EXPECT_EQ(pixel(50, 50), 0xFF808080u);

    stack->Undo();
    EXPECT_EQ(layer.GetPixelAt(CPoint(0, 0)), 0xFF808080u);
    EXPECT_EQ(layer.GetPixelAt(CPoint(4, 0)), 0xFF808080u);
}

// A layer smaller than the canvas takes matted pixels outside it, then shrinks to what shows.
TEST_F(SelectionTest, TheMatteGrowsASmallLayerToTheCanvasThenTrimsIt)
{
    CLayer& layer = AddGreyLayer(doc, CRect(10, 10, 40, 40));
    Trimap trimap(100, 100);
    trimap.ReplaceLabel(TrimapUnknown, TrimapBackground);
    for (int y = 20; y < 30; ++y) trimap.SetRun(20, y, 10, TrimapForeground);
    trimap.SetRun(60, 60, 3, TrimapUnknown);
    ASSERT_EQ(Execute(new CMatteCmd(trimap, std::vector<MattingColour>(3, {1, 1, 1}), std::vector<float>(3, 1.0f))),
              CmdResult::Done);
    EXPECT_EQ(layer.GetBounds(), CRect(20, 20, 63, 61));
    EXPECT_EQ(layer.GetPixelAt(CPoint(61, 60)), 0xFFFFFFFFu);
}

// An archive keeps the trimap, the colours and the alpha; one whose count differs from the
// matted cells, or a cut one, is refused; such a command does nothing either.
TEST_F(SelectionTest, TheMatteArchiveRoundTripsAndRefusesAWrongCount)
{
    const Trimap trimap = Matte(3, {{5, 2, TrimapUnknown}});
    const CMatteCmd command(trimap, {{0.1f, 0.2f, 0.3f}, {0.4f, 0.5f, 0.6f}}, {0.25f, 0.75f});
    const std::vector<BYTE> bytes = Store(const_cast<CMatteCmd&>(command));
    const Kernel::CPtr<CCmd> read = ReadBack(bytes);
    const auto* matte = dynamic_cast<const CMatteCmd*>(read.get());
    ASSERT_NE(matte, nullptr);
    EXPECT_TRUE(matte->GetTrimap() == trimap);
    EXPECT_EQ(matte->GetAlpha(), command.GetAlpha());
    EXPECT_EQ(matte->GetForeground()[1].c2, 0.6f);

    std::vector<BYTE> cut(bytes.begin(), bytes.end() - 6);
    EXPECT_THROW(ReadBack(cut), CArchiveException);
    CMatteCmd wrong(trimap, {{0, 0, 0}}, {0.5f});
    EXPECT_THROW(ReadBack(Store(wrong)), CArchiveException);
    AddGreyLayer(doc, CRect(0, 0, 100, 100));
    EXPECT_EQ(Execute(new CMatteCmd(trimap, {{0, 0, 0}}, {0.5f})), CmdResult::NothingDone);
}
