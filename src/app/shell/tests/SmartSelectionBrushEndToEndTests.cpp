// The Smart Selection Brush in the running program, offscreen, dragged in the view: no picture,
// selection or stroke place makes it fail, and a stroke across an evenly coloured object in a
// photograph selects the whole object.
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/image/ImageCommandIds.h"
#include "src/commands/selection/SelectionCommandIds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/select/PaintSelectionMt.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/smartselect/tests/TestPictures.h"
#include "src/util/region/Region.h"
#include "src/view/childframe/ChildFrame.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ToolManager.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <cmath>

namespace {

// One stroke of the brush on a picture prepared for it.
struct BrushCase {
    const char* what;
    QSize size;
    UINT mode;      // an Image > Mode command, or 0
    bool selectAll; // Select > All before the stroke
    CPoint from, to;
    Qt::KeyboardModifiers keys; // Alt subtracts
    CPoint probe;
    bool selected; // at the probe afterwards
};

struct SmartSelectionBrushEndToEnd : RunningProgram {
    CTavrinView* view = nullptr;
    CTavrinDoc* doc = nullptr;

    void StartOn(QSize size, QRgb colour)
    {
        Start(size, colour);
        view = app.GetDocumentWindows()->GetActiveFrame()->GetView();
        doc = view->GetDocument();
        view->SetZoom(1, 1);
    }
    void Mouse(QEvent::Type type, CPoint docPoint, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        const CPoint at = view->DocToView(docPoint);
        const QPointF p(at.x, at.y);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, p, view->mapToGlobal(p), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, keys);
        QCoreApplication::sendEvent(view, &event);
    }
    // A stroke of the brush in steps of a few pixels, as a hand moves it.
    void Stroke(CPoint from, CPoint to, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        CToolManager::Instance().OnIdle();
        Mouse(QEvent::MouseButtonPress, from, keys);
        const int steps = std::max(1, int(std::hypot(to.x - from.x, to.y - from.y) / 4));
        for (int i = 1; i <= steps; ++i)
            Mouse(QEvent::MouseMove, {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps}, keys);
        Mouse(QEvent::MouseButtonRelease, to, keys);
    }
    int Selected(CPoint at) const
    {
        const CRegion* selection = doc->GetSelectionRegion();
        return selection ? int(selection->GetValueAt(at)) : 0;
    }
};

struct SmartSelectionBrushCases : SmartSelectionBrushEndToEnd, ::testing::WithParamInterface<BrushCase> {};

} // namespace

// Strokes on pictures of every kind the brush takes, with nothing or everything selected,
// inside and outside the picture, end with a selection that follows them.
TEST_P(SmartSelectionBrushCases, NoPictureSelectionOrStrokePlaceMakesTheBrushFail)
{
    const BrushCase& c = GetParam();
    StartOn(c.size, qRgb(0, 0, 255));
    // Red on the left half: the cut has an edge to find.
    const CRect red(0, 0, std::max(1, c.size.width() / 2), c.size.height());
    doc->GetActiveLayer()->GetBitmap()->Clear(0xFFFF0000, &red);
    if (c.mode) Command(c.mode);
    if (c.selectAll) Command(ID_SELECT_SELECTALL);
    Command(ID_TOOL_PAINTSELECTION);
    ASSERT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_PAINTSELECTION));
    Stroke(c.from, c.to, c.keys);
    EXPECT_EQ(Selected(c.probe) > 0, c.selected);
}

INSTANTIATE_TEST_SUITE_P(
    Strokes, SmartSelectionBrushCases,
    ::testing::Values(
        BrushCase{"OnePixel", QSize(1, 1), 0, false, {0, 0}, {0, 0}, Qt::NoModifier, {0, 0}, true},
        BrushCase{"SixteenBitColour", QSize(80, 60), ID_COLOUR_MODE_RGB_16BPC, false, {10, 30}, {30, 30}, Qt::NoModifier, {20, 30}, true},
        BrushCase{"Grey", QSize(80, 60), ID_COLOUR_MODE_GREYSCALE_8BPC, false, {10, 30}, {30, 30}, Qt::NoModifier, {20, 30}, true},
        BrushCase{"SixteenBitGrey", QSize(80, 60), ID_COLOUR_MODE_GREYSCALE_16BPC, false, {10, 30}, {30, 30}, Qt::NoModifier, {20, 30}, true},
        BrushCase{"AddingToEverything", QSize(80, 60), 0, true, {10, 30}, {30, 30}, Qt::NoModifier, {60, 30}, true},
        BrushCase{"TakingFromNothing", QSize(80, 60), 0, false, {10, 30}, {30, 30}, Qt::AltModifier, {20, 30}, false},
        BrushCase{"TakingFromEverything", QSize(80, 60), 0, true, {10, 30}, {30, 30}, Qt::AltModifier, {20, 30}, false},
        BrushCase{"OutsideThePicture", QSize(80, 60), 0, false, {-60, -40}, {-30, -40}, Qt::NoModifier, {20, 30}, false},
        BrushCase{"IntoThePicture", QSize(80, 60), 0, false, {-40, 30}, {20, 30}, Qt::NoModifier, {20, 30}, true}),
    [](const ::testing::TestParamInfo<BrushCase>& info) { return std::string(info.param.what); });


// One downward stroke across the middle of a saucer in a photograph, the whole photograph in
// the view, at the default grow tolerance, selects the saucer up to its rim and leaves the
// table out.
TEST_F(SmartSelectionBrushEndToEnd, OneStrokeAcrossAnEvenlyColouredSaucerSelectsTheWholeSaucer)
{
    using TestPictures::SaucerPhoto;
    StartOn(QSize(SaucerPhoto::kSide, SaucerPhoto::kSide), qRgb(0, 0, 0));
    SaucerPhoto::Paint(*doc->GetActiveLayer()->GetBitmap());
    view->SetZoom(1, 4);
    Command(ID_TOOL_PAINTSELECTION);
    auto* tool = dynamic_cast<CPaintSelectionMt*>(CToolManager::Instance().GetCurrentTool());
    ASSERT_NE(tool, nullptr);
    tool->SetGrowTolerance(0.5f); // the default; the tool outlives other tests of this program
    Stroke({768, 640}, {768, 930});
    ASSERT_NE(doc->GetSelectionRegion(), nullptr);
    const auto [saucer, table] = SaucerPhoto::Coverage([&](int x, int y) { return Selected({x, y}) > 0; });
    EXPECT_GE(saucer, 97);
    EXPECT_EQ(table, 0);
}
