// The clone tool: its pickup point set with Shift-click, copying across documents, the message
// without a source (also after the source closed) and the documents it cannot copy between.
// The scratch remover: a stroke heals what it covers, from a pickup point or a pattern.
#include "BrushToolFixture.h"

#include "platform/common/OCMessage.h"
#include "platform/ui/view/DC.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/brush/CloneTools.h"
#include "src/tools/brush/ScratchRemoverMt.h"
#include "src/document/doc/EditTarget.h"
#include "src/drawingengine/viruv/VirUVBrushTip.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include <QImage>
#include <QPainter>

namespace {

struct CloneToolTest : BrushToolTest {
    std::vector<std::string> messages;

    CloneToolTest()
    {
        // Messages are collected for the checks; the handler holds this fixture's address, so the
        // destructor has to remove it.
        OCSetMessageHandler([this](OCMessageKind, std::string_view text) { messages.emplace_back(text); });
    }
    ~CloneToolTest() override { OCSetMessageHandler({}); }
    void Activate(CTavrinView& view, CTavrinView* old) { manager.SetActiveView(true, &view, old); }
};

// A dark grey scratch down a column of an opaque layer.
void CtScratch(CLayer& layer, int x)
{
    for (int y = 0; y < layer.GetBounds().Height(); ++y) {
        // Only the three colour bytes are written; the fourth keeps the layer opaque.
        BYTE* p = layer.GetBitmap()->GetBits(CPoint(x, y));
        p[0] = p[1] = p[2] = 0x20;
    }
}

// Red is the lowest byte of a pixel value, as in 0xFF0000FF for opaque red.
int CtRed(DWORD pixel) { return int(pixel & 0xFF); }

} // namespace

TEST_F(CloneToolTest, APressWithoutASourceAsksForOne)
{
    CTavrinView& view = AddView({200, 200});
    CTavrinDoc& doc = Doc(view);
    Use<CCloneMt>(ID_TOOL_CLONE);
    Drag(view, {{50, 50}, {150, 50}});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Shift-Click to define clone source");
    EXPECT_EQ(Stack(doc).UndoSize(), 0);
    // The middle of the stroke's path must still be opaque white.
    EXPECT_EQ(doc.GetActiveLayer()->GetPixelAt({100, 50}), 0xFFFFFFFFu);
}

TEST_F(CloneToolTest, ClonesFromAnotherDocumentUntilItCloses)
{
    CTavrinView& target = AddView({200, 200});
    auto& clone = Use<CCloneMt>(ID_TOOL_CLONE);
    // In blue, green, red order this is pure red, which cannot be confused with the white target.
    CTavrinView& source = AddView({200, 200}, 0x0000FF);
    Activate(source, &target);
    Mouse(source, QEvent::MouseButtonPress, {100, 100}, Qt::ShiftModifier);
    Mouse(source, QEvent::MouseButtonRelease, {100, 100}, Qt::ShiftModifier);
    ASSERT_TRUE(clone.IsSourceValid());
    EXPECT_EQ(clone.GetSourcePoint(), CPoint(100, 100));

    Activate(target, &source);
    manager.OnIdle();
    Drag(target, {{50, 50}, {150, 50}});
    CTavrinDoc& doc = Doc(target);
    EXPECT_EQ(doc.GetActiveLayer()->GetPixelAt({100, 50}), 0xFF0000FFu) << "red from the other document";

    // While a stroke runs the source's view shows a cross at the pickup position, drawn and
    // erased by exclusive or; the other views show none.
    Mouse(target, QEvent::MouseButtonPress, {20, 120});
    Mouse(target, QEvent::MouseMove, {40, 120});
    // The position is read while the button is down and converted by the source's view, since the
    // cross is drawn in that view's coordinates.
    const CPoint cross = source.DocToView(clone.GetSourcePosition());
    QImage image(source.width(), source.height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    // QImage copies share their pixels until one is changed, so painting on image detaches it and
    // blank stays white.
    const QImage blank = image;
    const auto draw = [&](CTavrinView& in) {
        QPainter painter(&image);
        CDC dc(&painter, CRect(0, 0, image.width(), image.height()));
        clone.DrawFeedbackInOtherView(&dc, in);
    };
    draw(target);
    EXPECT_EQ(image, blank);
    draw(source);
    // Points five pixels to the right of the centre and five above it must change, while the
    // diagonal one must not: the mark has two thin arms and no filled area.
    EXPECT_NE(image.pixel(cross.x + 5, cross.y), blank.pixel(cross.x + 5, cross.y));
    EXPECT_NE(image.pixel(cross.x, cross.y - 5), blank.pixel(cross.x, cross.y - 5));
    EXPECT_EQ(image.pixel(cross.x + 5, cross.y + 5), blank.pixel(cross.x + 5, cross.y + 5));
    draw(source);
    EXPECT_EQ(image, blank);
    Mouse(target, QEvent::MouseButtonRelease, {40, 120});
    manager.OnIdle();
    EXPECT_EQ(LastStep(doc), "Clone");
    EXPECT_TRUE(messages.empty());

    // The source's window and document go away: the next press asks for a source again.
    views.pop_back();
    // The view goes before the document because it was given a plain pointer to it.
    documents.pop_back();
    EXPECT_FALSE(clone.IsSourceValid());
    Drag(target, {{50, 150}, {150, 150}});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Shift-Click to define clone source");
    // The earlier strokes ran along rows 50 and 120, so white in row 150 means that this one left
    // nothing.
    EXPECT_EQ(doc.GetActiveLayer()->GetPixelAt({100, 150}), 0xFFFFFFFFu);
}

TEST_F(CloneToolTest, ASourceInAnotherColourModeCannotBePaintedFrom)
{
    CTavrinView& target = AddView({200, 200});
    auto& clone = Use<CCloneMt>(ID_TOOL_CLONE);
    CTavrinView& grey = AddView({200, 200}, 0x808080, false, ColourMode::Greyscale);
    Activate(grey, &target);
    Mouse(grey, QEvent::MouseButtonPress, {100, 100}, Qt::ShiftModifier);
    Mouse(grey, QEvent::MouseButtonRelease, {100, 100}, Qt::ShiftModifier);
    Activate(target, &grey);
    // The move puts the pointer over the target, so the cursor answers for painting here from the
    // grey source.
    Mouse(target, QEvent::MouseMove, {60, 60});
    Qt::CursorShape cursor = Qt::ArrowCursor;
    clone.GetCursor(cursor);
    EXPECT_EQ(cursor, Qt::ForbiddenCursor);
    Drag(target, {{50, 50}, {150, 50}});
    EXPECT_EQ(Stack(Doc(target)).UndoSize(), 0);
}

TEST_F(CloneToolTest, TheScratchRemoverHealsWhatItsStrokeCoversAsOneStep)
{
    CTavrinView& view = AddView({200, 200});
    CTavrinDoc& doc = Doc(view);
    CLayer& layer = *doc.GetActiveLayer();
    CtScratch(layer, 100);
    // A mid-grey pickup area: a heal keeps the brightness around the scratch, a clone would not.
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) {
            BYTE* p = layer.GetBitmap()->GetBits(CPoint(x, y));
            p[0] = p[1] = p[2] = 0x80;
        }
    auto& scratch = Use<CScratchRemoverMt>(ID_TOOL_SCRATCH_REMOVER);
    Drag(view, {{80, 100}, {120, 100}});
    ASSERT_EQ(messages.size(), 1u) << "a stroke needs a pickup point first";
    EXPECT_EQ(Stack(doc).UndoSize(), 0);

    Mouse(view, QEvent::MouseButtonPress, {40, 40}, Qt::ShiftModifier);
    Mouse(view, QEvent::MouseButtonRelease, {40, 40}, Qt::ShiftModifier);
    manager.OnIdle();
    ASSERT_TRUE(scratch.IsSourceValid());
    // Sample Merged on a document of one opaque layer heals from the same brightness.
    std::vector<DWORD> healed[2];
    for (const bool merged : {false, true}) {
        SCOPED_TRACE(merged ? "sample merged" : "layer alone");
        scratch.SetUseAllLayers(merged);
        Drag(view, {{80, 100}, {100, 100}, {120, 100}});
        EXPECT_EQ(LastStep(doc), "Scratch Remover");
        // A plain copy of the pickup area would give 0x80 here and the untouched scratch 0x20; a
        // result above 0xC0 is nearer to the surrounding white.
        EXPECT_GT(CtRed(layer.GetPixelAt({100, 100})), 0xC0) << "healed, as bright as around the scratch";
        EXPECT_EQ(CtRed(layer.GetPixelAt({100, 30})), 0x20) << "outside the stroke";
        // Rows 90 to 110 and columns 70 to 130 give 21 * 61 = 1281 pixels. The first pass fills
        // healed[0] up to that count and later pixels go to healed[1], so a change to either
        // loop's bounds must be made in the product as well.
        for (int y = 90; y <= 110; ++y)
            for (int x = 70; x <= 130; ++x) healed[healed[0].size() == 21 * 61 ? 1 : 0].push_back(layer.GetPixelAt({x, y}));
        // Undoing brings the scratch back, so the second pass heals the same pixels as the first
        // and the two results can be compared.
        Stack(doc).Undo();
        EXPECT_EQ(CtRed(layer.GetPixelAt({100, 100})), 0x20);
    }
    EXPECT_EQ(healed[0], healed[1]);
}

TEST_F(CloneToolTest, TheScratchRemoverWithAPatternNeedsNoPickupPointAndKeepsItsTip)
{
    CTavrinView& view = AddView({200, 200});
    CTavrinDoc& doc = Doc(view);
    CLayer& layer = *doc.GetActiveLayer();
    CtScratch(layer, 100);
    auto& scratch = Use<CScratchRemoverMt>(ID_TOOL_SCRATCH_REMOVER);
    Kernel::CPtr<CMemoryBitmap> pattern(new CMemoryBitmap);
    ASSERT_TRUE(pattern->CreateBitmap(4, 4, 32, Kernel::ColourOrder::BGR, 0, true, 0xFF808080));
    // Set before the switch to pattern mode, so that the checks after switching it on and off show
    // whether the tip was replaced.
    scratch.GetBrushTip()->SetDiameter(31);
    scratch.SetPattern(pattern.get());
    scratch.SetUsePattern(true);
    EXPECT_EQ(scratch.GetBrushTip()->GetDiameter(), 31);
    Drag(view, {{80, 100}, {100, 100}, {120, 100}});
    // No pickup point is set in this test, so an empty list shows that the pattern serves as the
    // source.
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(LastStep(doc), "Scratch Remover");
    EXPECT_GT(CtRed(layer.GetPixelAt({100, 100})), 0xC0) << "the flat pattern lends no detail: the layer's brightness";

    scratch.SetUsePattern(false);
    EXPECT_EQ(scratch.GetBrushTip()->GetDiameter(), 31);
    // A mask is no target for it.
    doc.SetEditTarget(EditTarget::LayerMask);
    // The edit target was switched after the stroke, so the move and the cursor query now meet the
    // mask.
    Mouse(view, QEvent::MouseMove, {60, 60});
    Qt::CursorShape cursor = Qt::ArrowCursor;
    scratch.GetCursor(cursor);
    EXPECT_EQ(cursor, Qt::ForbiddenCursor);
}
