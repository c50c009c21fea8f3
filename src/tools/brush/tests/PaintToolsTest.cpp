// The paintbrush, pencil and eraser driven with the mouse through a shown view: strokes and
// their undo steps, Esc, Shift lines, opacity, airbrush, the canvas clip and the colours the
// tools lay on layers and masks.
#include "BrushToolFixture.h"

#include "src/drawingengine/viruv/VirUVBrush.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/brush/PaintTools.h"
#include "src/util/region/Region.h"

#include "platform/ui/view/DC.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

constexpr DWORD kWhite = 0xFFFFFFFF;
constexpr DWORD kBlack = 0xFF000000;

// Pixels hold alpha in the high byte and red in the low one, with blue above green, so 0xFFFF0000
// is opaque blue and 0xFF0000FF opaque red.
BYTE Red(DWORD pixel) { return BYTE(pixel & 0xFF); }
BYTE Alpha(DWORD pixel) { return BYTE(pixel >> 24); }

} // namespace

TEST_F(BrushToolTest, AStrokeIsOneNamedUndoStepAndEscTakesAStrokeBack)
{
    CTavrinView& view = AddView({400, 300});
    CTavrinDoc& doc = Doc(view);
    CLayer& layer = *doc.GetActiveLayer();
    Use<CPaintbrushMt>(ID_TOOL_PAINTBRUSH);

    // The stroke runs along row 50. The pixel at row 80 lies 30 rows below it, out of reach of the
    // tip, so it must keep its white.
    Drag(view, {{50, 50}, {100, 50}, {150, 50}});
    EXPECT_EQ(Pixel(layer, {100, 50}), kBlack);
    EXPECT_EQ(Pixel(layer, {100, 80}), kWhite);
    // The count is asserted, not just expected, because LastStep and Undo below need a step to
    // work on.
    ASSERT_EQ(Stack(doc).UndoSize(), 1);
    EXPECT_EQ(LastStep(doc), "Paint");
    Stack(doc).Undo();
    EXPECT_EQ(Pixel(layer, {100, 50}), kWhite);

    // Esc while the button is down: the layer stays as it was and no step is added.
    Mouse(view, QEvent::MouseButtonPress, {50, 150});
    Mouse(view, QEvent::MouseMove, {150, 150});
    // The Esc comes before the release, so the release must not commit what was already cancelled.
    Key(view, QEvent::KeyPress, Qt::Key_Escape);
    Mouse(view, QEvent::MouseButtonRelease, {150, 150});
    manager.OnIdle();
    EXPECT_EQ(Pixel(layer, {100, 150}), kWhite);
    EXPECT_EQ(doc.GetTempLayer(), nullptr);
    // The Undo above took the count from 1 to 0, and the cancelled stroke must leave it there.
    EXPECT_EQ(Stack(doc).UndoSize(), 0);
}

TEST_F(BrushToolTest, ShiftPressDrawsALineFromTheLastStrokeButNotRightAfterActivation)
{
    CTavrinView& view = AddView({400, 300});
    CTavrinDoc& doc = Doc(view);
    CLayer& layer = *doc.GetActiveLayer();
    Use<CPencilMt>(ID_TOOL_PENCIL);

    // The pencil has only just been activated, so the Shift press finds no earlier end point and
    // leaves a mark at the press alone.
    Drag(view, {{100, 150}}, Qt::ShiftModifier);
    EXPECT_EQ(Pixel(layer, {100, 100}), kWhite) << "no stroke to join: a new stroke at the press";
    EXPECT_EQ(Pixel(layer, {100, 150}), kBlack);

    // This stroke ends at (100, 50), so the Shift press at (100, 200) must join them along column
    // 100. A line from the start of the stroke, (50, 50), would pass row 120 at about column 73,
    // which the white pixel at (75, 120) rules out.
    Drag(view, {{50, 50}, {100, 50}});
    Drag(view, {{100, 200}}, Qt::ShiftModifier);
    EXPECT_EQ(Pixel(layer, {100, 120}), kBlack) << "the straight line from the end of the last stroke";
    EXPECT_EQ(Pixel(layer, {75, 120}), kWhite);
    // The three steps are the lone mark, the plain stroke and the joining line.
    EXPECT_EQ(Stack(doc).UndoSize(), 3);
    Stack(doc).Undo();
    EXPECT_EQ(Pixel(layer, {100, 120}), kWhite) << "the line is one step";
    EXPECT_EQ(Pixel(layer, {75, 50}), kBlack);
}

TEST_F(BrushToolTest, CrossingPassesOfOneStrokeStayAtTheToolsOpacity)
{
    CTavrinView& view = AddView({400, 300});
    CLayer& layer = *Doc(view).GetActiveLayer();
    auto& brush = Use<CPaintbrushMt>(ID_TOOL_PAINTBRUSH);
    brush.SetOpacity(50);
    brush.GetBrushTip()->SetHardness(100);

    // The path crosses (150, 100) four times, three times along the row and once down the column.
    // Half opacity applied once gives 255 * 0.5, about 128; applied at each crossing it would
    // leave about 16.
    Drag(view, {{50, 100}, {250, 100}, {50, 100}, {250, 100}, {150, 50}, {150, 200}});
    const int red = Red(Pixel(layer, {150, 100}));
    EXPECT_NEAR(red, 128, 2) << "half way from white to black, however often the stroke passed";
}

TEST_F(BrushToolTest, TheAirbrushKeepsDabbingWhileThePointerRests)
{
    CTavrinView& view = AddView({400, 300});
    auto& brush = Use<CPaintbrushMt>(ID_TOOL_PAINTBRUSH);
    for (const bool airbrush : {false, true}) {
        brush.SetAirbrush(airbrush);
        Mouse(view, QEvent::MouseButtonPress, {100, 100});
        // The count is taken after the press, so the dabs the press itself lays are left out and
        // only those added while the pointer rests are measured.
        const int atPress = brush.GetBrush()->GetDabCounter();
        const auto dabs = [&] { return brush.GetBrush()->GetDabCounter() - atPress; };
        // The timer's ticks arrive through the event loop; a busy machine only delays them.
        if (airbrush) EXPECT_TRUE(QTest::qWaitFor([&] { return dabs() >= 3; }, 5000));
        else QTest::qWait(60);
        if (!airbrush) { EXPECT_EQ(dabs(), 0); }
        // The stroke is ended before the next pass changes the airbrush setting.
        Mouse(view, QEvent::MouseButtonRelease, {100, 100});
        manager.OnIdle();
    }
}

TEST_F(BrushToolTest, DabsAreClippedToTheCanvasOfALargerLayer)
{
    CTavrinView& view = AddView({400, 400});
    CTavrinDoc& doc = Doc(view);
    CLayer& layer = *doc.GetActiveLayer();
    // The layer must reach past the 400-pixel canvas, or there would be no pixel at column 405 to
    // check.
    ASSERT_TRUE(layer.CreateBitmap({600, 600}, ColourMode::RGB, 8, false));
    layer.FillColour(0xFFFFFF, 100, nullptr, 7);
    doc.SetModifiedAndUpdateAll(1);
    Use<CPaintbrushMt>(ID_TOOL_PAINTBRUSH);

    // A 20-pixel tip centred on column 399 reaches to about column 409. Column 405 would therefore
    // be painted without the clip.
    Drag(view, {{380, 200}, {399, 200}});
    EXPECT_EQ(Pixel(layer, {395, 200}), kBlack);
    EXPECT_EQ(Pixel(layer, {405, 200}), kWhite) << "outside the canvas";
}

TEST_F(BrushToolTest, PaintAndEraseLayTheColoursOfTheEditTarget)
{
    GetPreferences().SetBackColour(0xFF0000, EditTarget::LayerPixels); // blue
    CTavrinView& view = AddView({400, 300});
    CTavrinDoc& doc = Doc(view);
    CLayer& bottom = *doc.GetActiveLayer();
    auto& eraser = Use<CEraserMt>(ID_TOOL_ERASER);

    // The opaque bottom layer takes the background colour.
    Drag(view, {{50, 50}, {150, 50}});
    EXPECT_EQ(Pixel(bottom, {100, 50}), 0xFFFF0000u);

    // A transparent layer is cleared.
    auto upper = std::make_unique<CLayer>();
    upper->CreateBitmap({400, 300}, ColourMode::RGB, 8, true);
    upper->FillColour(0x0000FF, 100, nullptr, 7);
    // The reference is taken before the move. Moving the unique_ptr hands over ownership and
    // leaves the layer object where it is.
    CLayer& top = *upper;
    doc.AddLayer(std::move(upper), true);
    doc.SetModifiedAndUpdateAll(1);
    manager.OnIdle();
    Drag(view, {{50, 100}, {150, 100}});
    EXPECT_EQ(Alpha(Pixel(top, {100, 100})), 0);
    EXPECT_EQ(Pixel(top, {100, 150}), 0xFF0000FFu);

    // With hard edge on, a stroke leaves no partly erased rim.
    eraser.SetHardEdge(true);
    Drag(view, {{50, 200}, {150, 200}});
    // Rows 180 to 220 reach 20 pixels to each side of the stroke's centre line, so both of its
    // rims are read.
    for (int y = 180; y <= 220; ++y) {
        const BYTE alpha = Alpha(Pixel(top, {100, y}));
        EXPECT_TRUE(alpha == 0 || alpha == 255) << "row " << y << " alpha " << int(alpha);
    }

    // On a layer mask the eraser lays the mask background and the paintbrush the mask
    // foreground.
    auto mask = std::make_unique<CRegion>();
    // The mask starts at 128 so that the eraser's 0 and the paintbrush's 255 can both be told from
    // untouched mask, which the last check reads at row 100.
    ASSERT_TRUE(mask->Create(CRect(0, 0, 400, 300), 128, 8));
    top.SetMask(std::move(mask));
    doc.SetEditTarget(EditTarget::LayerMask);
    doc.SetModifiedAndUpdateAll(1);
    manager.OnIdle();
    Drag(view, {{50, 250}, {150, 250}});
    EXPECT_EQ(top.GetMask()->GetValueAt({100, 250}), 0);
    Use<CPaintbrushMt>(ID_TOOL_PAINTBRUSH);
    Drag(view, {{200, 250}, {300, 250}});
    EXPECT_EQ(top.GetMask()->GetValueAt({250, 250}), 255);
    EXPECT_EQ(top.GetMask()->GetValueAt({250, 100}), 128);
}

TEST_F(BrushToolTest, TheOutlineFollowsThePointerAndDrawingItTwiceErasesIt)
{
    CTavrinView& view = AddView({400, 300});
    for (const UINT id : {ID_TOOL_PAINTBRUSH, ID_TOOL_PENCIL}) {
        manager.SetActiveView(true, &view, nullptr);
        CBrushMt& tool = id == ID_TOOL_PENCIL ? static_cast<CBrushMt&>(Use<CPencilMt>(id))
                                              : static_cast<CBrushMt&>(Use<CPaintbrushMt>(id));
        Mouse(view, QEvent::MouseMove, {100, 100});
        // The feedback is drawn in view coordinates, so the distances below are measured from the
        // converted point and not from the document point.
        const CPoint at = view.DocToView({100, 100});
        QImage image(view.width(), view.height(), QImage::Format_RGB32);
        image.fill(Qt::white);
        // The copy shares its pixels with the image until the painter writes; the image then
        // detaches and the copy stays white.
        const QImage blank = image;
        {
            // The block ends the painter before the image is read pixel by pixel.
            QPainter painter(&image);
            CDC dc(&painter, CRect(0, 0, image.width(), image.height()));
            tool.DrawFeedback(&dc);
        }
        // The 20-pixel tip of hardness 50 shows an outline about 15 pixels across (the pencil
        // traces the dab itself), centred on the pointer and not inside it.
        int changed = 0, inside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != blank.pixel(x, y)) {
                    ++changed;
                    const int dx = x - at.x, dy = y - at.y;
                    // An outline 15 pixels across has a radius of about 7.5, between the limits of
                    // 4 and 12. Its circumference is about 47 pixels, well over the 20 changed
                    // pixels asked for.
                    if (dx * dx + dy * dy < 4 * 4) ++inside;
                    EXPECT_LE(dx * dx + dy * dy, 12 * 12) << id;
                }
        EXPECT_GT(changed, 20) << id;
        EXPECT_EQ(inside, 0) << id;
        {
            QPainter painter(&image);
            CDC dc(&painter, CRect(0, 0, image.width(), image.height()));
            // The second call meets the same pointer position and the pixels left by the first.
            // Only if every changed pixel returns to its old value does the image equal the blank
            // one.
            tool.DrawFeedback(&dc);
        }
        EXPECT_EQ(image, blank) << id;
        manager.RemoveAllTools();
    }
}
