// The QuickShape tool driven through a shown view: a shape button, drags, release, undo.
#include "platform/ui/core/CmdTarget.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/VectorLayer.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathItem.h"
#include "src/document/vector/PathObject.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/vector/CurveMt.h"
#include "src/tools/vector/CurveNodeMt.h"
#include "src/tools/vector/FreehandLineMt.h"
#include "src/tools/vector/LineMt.h"
#include "src/tools/vector/PathBarCts.h"
#include "src/tools/vector/PathTransformMt.h"
#include "src/tools/vector/QShapeEditTool.h"
#include "src/tools/vector/ShapeCt.h"
#include "src/tools/vector/ShapeMt.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/view/docview/TavrinView.h"
#include "src/util/region/Region.h"
#include "src/view/toolbase/ToolManager.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A 200 by 150 document with one white raster layer, shown in a view with the QuickShape tool
// current. Tests drive the tools by mouse events sent to the view.
struct ShapeTool : ::testing::Test {
    CToolManager& manager = CToolManager::Instance();
    CTavrinDoc document;
    CTavrinView view;
    // AddTool hands the tool to the manager, and nothing in the fixture deletes it; this reference
    // is only for access.
    CShapeMt& tool = *new CShapeMt(int(ID_TOOL_QUICKSHAPE));
    CShapeCt bar;

    ShapeTool()
    {
        // The manager is a single shared instance, so tools from an earlier test have to go first.
        manager.RemoveAllTools();
        document.SetSize({200, 150});
        auto layer = std::make_unique<CLayer>();
        layer->CreateBitmap({200, 150}, ColourMode::RGB, 8, false);
        layer->FillColour(0xFFFFFF, 100, nullptr, 7);
        // The layer is added directly, not by a command, so undoing everything still leaves one
        // layer.
        document.AddLayer(std::move(layer), true);
        document.SetCommandStack(std::make_unique<LumivexCmdStack>(&document, 25));
        view.resize(400, 300);
        view.SetDocument(&document);
        view.show();
        view.OnInitialUpdate();
        // At 1:1 a document pixel equals a view pixel, which lets tests give drag lengths such as
        // 7 or 8 in document points although the tool measures them in the view.
        view.SetZoom(1, 1);
        manager.SetActiveView(true, &view, nullptr);
        manager.AddTool(&tool);
        manager.SelectTool(int(ID_TOOL_QUICKSHAPE));
    }
    // The body runs before the members are destroyed, so the tools are removed while the document
    // and view still exist.
    ~ShapeTool() override { manager.RemoveAllTools(); }

    LumivexCmdStack& Stack() { return static_cast<LumivexCmdStack&>(*document.GetCommandStack()); }
    // Mouse input at a document point.
    void Mouse(QEvent::Type type, CPoint doc, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        MouseAt(type, view.DocToView(doc), keys);
    }
    void Drag(CPoint from, CPoint to, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        Mouse(QEvent::MouseButtonPress, from, keys);
        Mouse(QEvent::MouseMove, to, keys);
        Mouse(QEvent::MouseButtonRelease, to, keys);
    }
    // Null when the active layer is not a shape layer.
    CQuickShapeLayer* ShapeLayer() const { return dynamic_cast<CQuickShapeLayer*>(document.GetActiveLayer()); }
    // Needs a quick shape as the active path item; neither the cast nor the item is checked.
    const O2DQuickShape& ShapeItem() const
    {
        return *dynamic_cast<const CQuickShapeItem*>(document.GetActivePathItem())->GetShape();
    }
    // Mouse input at a view point.
    void MouseAt(QEvent::Type type, CPoint at, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        const QPointF p(at.x, at.y);
        // Qt names the button that changed, which is none for a move, and passes the held buttons
        // separately. Moves sent here carry the left button as held, even those sent before a
        // press to set the hover state.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, p, p, button, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, keys);
        // Delivered before the call returns, so a test can check the result on its next line.
        QCoreApplication::sendEvent(&view, &event);
    }
    // Collects the top byte of each pixel, its alpha, row by row, so two renderings can be
    // compared as a whole.
    static std::vector<BYTE> Pixels(const CLayer& layer)
    {
        std::vector<BYTE> bytes;
        layer.GetBitmap(); // built on first use
        const CRect bounds = layer.GetBounds();
        for (int y = bounds.top; y < bounds.bottom; ++y)
            for (int x = bounds.left; x < bounds.right; ++x) bytes.push_back(BYTE(layer.GetPixelAt({x, y}) >> 24));
        return bytes;
    }
};

} // namespace

TEST(ShapeRouting, ModeCombineModeAndOwnerChooseWhereAnItemGoes)
{
    // Each row fixes one rule. Combine mode 4 never joins, mode 0 does not join while a path
    // object is active, and mode 1 joins only then. The last row shows that mode 2 follows the
    // layer rule, as the function treats only mode 1 specially.
    const struct {
        int mode, combine;
        bool pathObject, ownerHasPath;
        int route;
    } cases[] = {
        {0, 4, false, true, ShapeRoute::NewLayer},  {0, 0, false, true, ShapeRoute::AddToPath},
        {0, 1, false, true, ShapeRoute::AddToPath}, {0, 0, false, false, ShapeRoute::NewLayer},
        {0, 0, true, true, ShapeRoute::NewLayer},   {1, 0, true, true, ShapeRoute::AddToPath},
        {1, 4, true, true, ShapeRoute::NewPath},    {1, 0, false, true, ShapeRoute::NewPath},
        {1, 3, false, false, ShapeRoute::NewPath},  {2, 0, false, true, ShapeRoute::AddToPath},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RouteShapeItem(c.mode, c.combine, c.pathObject, c.ownerHasPath), c.route)
            << c.mode << " " << c.combine << " " << c.pathObject << " " << c.ownerHasPath;
}

TEST_F(ShapeTool, AStarDraggedInTheViewBecomesAnAntialiasedShapeLayerThatUndoes)
{
    // The bar's button is sent as a command and has to reach the tool as a new shape id.
    ASSERT_TRUE(bar.OnCmdMsg(ID_QS_STAR, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(tool.GetShapeId(), 2);
    EXPECT_EQ(manager.GetCurrentToolId(), int(ID_TOOL_QUICKSHAPE));

    Drag({20, 20}, {120, 120});
    ASSERT_EQ(document.GetLayerCount(), 2);
    CQuickShapeLayer* layer = ShapeLayer();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->GetPath(), nullptr);
    const auto* item = dynamic_cast<const CQuickShapeItem*>(layer->GetPath()->GetItem(0));
    ASSERT_NE(item, nullptr);
    // The dragged pixels 20 to 120 are kept as 640 to 3840.
    EXPECT_EQ(item->GetBox(), CRect(20 * 32, 20 * 32, 120 * 32, 120 * 32));
    EXPECT_EQ(item->GetShape()->GetKind(), 2);
    EXPECT_EQ(document.GetActivePathItem(), item) << "the new shape is selected for the node tools";

    ASSERT_NE(layer->GetBitmap(), nullptr);
    EXPECT_EQ(layer->GetPixelAt({70, 70}) >> 24, 0xFFu) << "the star's middle";
    EXPECT_EQ(layer->GetPixelAt({22, 22}) >> 24, 0u) << "between two points";
    int partial = 0;
    for (int x = 20; x < 120; ++x)
        for (int y = 20; y < 120; ++y) {
            const DWORD alpha = layer->GetPixelAt({x, y}) >> 24;
            // Counts pixels that are partly covered; a shape without antialiasing would have only
            // 0 and 255.
            partial += alpha > 0 && alpha < 255;
        }
    EXPECT_GT(partial, 50) << "the edges are antialiased";

    // The QuickShape edit tool drags the star's first parameter (its points, on the top edge)
    // half way along its track.
    auto* edit = new CQShapeEditTool(int(ID_TOOL_QSHAPEEDIT));
    manager.AddTool(edit);
    manager.SelectTool(int(ID_TOOL_QSHAPEEDIT));
    const CPoint a = edit->GetTrackStart(0), b = edit->GetTrackEnd(0);
    // The track runs 7 view pixels above the box, starting at its left edge.
    EXPECT_EQ(a, view.DocToView({20, 20}) - CSize(0, 7));
    const CPoint handle = edit->GetHandlePoint(0, a, b);
    const std::vector<BYTE> before = Pixels(*layer);
    // The move before the press lets the tool find the handle under the mouse.
    MouseAt(QEvent::MouseMove, handle);
    EXPECT_EQ(edit->GetHoveredHandle(), 0);
    MouseAt(QEvent::MouseButtonPress, handle);
    MouseAt(QEvent::MouseMove, handle + CSize((b.x - a.x) / 2, 0));
    MouseAt(QEvent::MouseButtonRelease, handle + CSize((b.x - a.x) / 2, 0));
    // The layer and item are fetched again, because pointers taken before the edit may no longer
    // be the current ones.
    layer = ShapeLayer();
    const auto* edited = dynamic_cast<const CQuickShapeItem*>(layer->GetPath()->GetItem(0));
    ASSERT_NE(edited, nullptr);
    EXPECT_GT(edited->GetShape()->GetParam(0).GetValue(), 20);
    EXPECT_NE(Pixels(*layer), before) << "the star has more points";

    // The edit and the creation are separate steps: the first undo brings the parameter back to 5,
    // the second removes the layer.
    Stack().Undo();
    EXPECT_EQ(dynamic_cast<const CQuickShapeItem*>(ShapeLayer()->GetPath()->GetItem(0))->GetShape()->GetParam(0).GetValue(), 5);
    EXPECT_EQ(Pixels(*ShapeLayer()), before);
    Stack().Undo();
    EXPECT_EQ(document.GetLayerCount(), 1);
    Stack().Redo();
    EXPECT_EQ(document.GetLayerCount(), 2);
}

TEST_F(ShapeTool, AQuarterAlongATopTrackAddsAQuarterAndEscapePutsTheShapeBack)
{
    Drag({20, 20}, {120, 120}); // a rectangle: its corner parameter (0 to 100) on the top edge
    auto* edit = new CQShapeEditTool(int(ID_TOOL_QSHAPEEDIT));
    manager.AddTool(edit);
    manager.SelectTool(int(ID_TOOL_QSHAPEEDIT));
    const CPoint handle = edit->GetHandlePoint(0, edit->GetTrackStart(0), edit->GetTrackEnd(0));
    MouseAt(QEvent::MouseMove, handle);
    MouseAt(QEvent::MouseButtonPress, handle);
    // The box is 100 pixels wide at 1:1 and the parameter runs from 0 to 100, so 25 pixels along
    // the track add 25.
    MouseAt(QEvent::MouseMove, handle + CSize(25, 0));
    MouseAt(QEvent::MouseButtonRelease, handle + CSize(25, 0));
    EXPECT_EQ(ShapeItem().GetParam(0).GetValue(), 25);

    const int steps = Stack().UndoSize();
    const CPoint moved = edit->GetHandlePoint(0, edit->GetTrackStart(0), edit->GetTrackEnd(0));
    MouseAt(QEvent::MouseMove, moved);
    MouseAt(QEvent::MouseButtonPress, moved);
    MouseAt(QEvent::MouseMove, moved + CSize(500, 0));
    EXPECT_EQ(ShapeItem().GetParam(0).GetValue(), 100) << "pinned at the end of the track";
    // Cancelled with the button still down: no release is sent, so the value goes back to the 25
    // it had at the press.
    edit->CancelTracking();
    EXPECT_EQ(ShapeItem().GetParam(0).GetValue(), 25) << "Esc restores the shape";
    EXPECT_EQ(Stack().UndoSize(), steps) << "and records nothing";
}

TEST_F(ShapeTool, SmallDragsMakeNothingAndCtrlMakesItSquare)
{
    // The height of 40 does not help, since both sides must reach 8.
    Drag({20, 20}, {27, 60});
    EXPECT_EQ(document.GetLayerCount(), 1) << "7 pixels wide";
    // Exactly 8 is accepted, because EndTrack rejects only what is smaller.
    Drag({20, 20}, {28, 28});
    EXPECT_EQ(document.GetLayerCount(), 2) << "8 by 8";

    tool.SetShapeId(1);
    // The drag is 60 by 30; Ctrl reduces it to 30 by 30 from the start, so the box ends at (60,
    // 60).
    Drag({30, 30}, {90, 60}, Qt::ControlModifier);
    const auto* item = dynamic_cast<const CQuickShapeItem*>(ShapeLayer()->GetPath()->GetItem(0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetBox(), CRect(30 * 32, 30 * 32, 60 * 32, 60 * 32)) << "a circle keeps the shorter side";
}

TEST_F(ShapeTool, PathModeMakesADocumentPathAndAddsToItByCombineMode)
{
    tool.Settings().mode = 1;
    // Adding needs an active path object, and the document has none yet, so the first drag is
    // routed to a new path.
    tool.Settings().combineMode = 0;
    Drag({10, 10}, {50, 50});
    ASSERT_EQ(document.GetPathCount(), 1) << "a new path even when adding";
    EXPECT_EQ(document.GetPathObject(0)->GetPath()->GetName(), "Path 1");
    // The second square, 30 to 70, is taken out of the first, 10 to 50. They overlap from 30 to
    // 50, so (40, 40) becomes empty while (20, 20) stays filled.
    tool.Settings().combineMode = 1;
    Drag({30, 30}, {70, 70});
    ASSERT_EQ(document.GetPathCount(), 1);
    const CPath* path = document.GetPathObject(0)->GetPath();
    ASSERT_EQ(path->GetItemCount(), 2);
    EXPECT_EQ(path->GetPathItem(1)->GetCombineMode(), 1u);
    EXPECT_EQ(path->GetItem(1)->GetBounds(), CRect(30, 30, 70, 70)) << "document units through the path object";
    const auto region = path->CreateRegion(true, 0, 8, 0);
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->GetValueAt({20, 20}), 255);
    EXPECT_EQ(region->GetValueAt({40, 40}), 0) << "subtracted";
    EXPECT_EQ(document.GetLayerCount(), 1);

    // Each drag was one step: the first undo takes back the second item, the next one the path
    // itself.
    Stack().Undo();
    EXPECT_EQ(document.GetPathObject(0)->GetPath()->GetItemCount(), 1);
    Stack().Undo();
    EXPECT_EQ(document.GetPathCount(), 0);
}

TEST(LineOutline, AWeightOneLineIsThirtyUnitsHighAndALineOfNoLengthIsNone)
{
    // One pixel is 32 units and half the weight is (32 - 1) / 2 = 15 in whole numbers, hence 30
    // units and not 32.
    const auto outline = CLineMt::GetLineOutline({0, 0}, {3200, 0}, 1);
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->GetBBox(), CRect(0, -15, 3200, 15));
    EXPECT_FALSE(CLineMt::GetLineOutline({64, 64}, {64, 64}, 10));
    // The same rounding at weight 1000 gives 15999 on each side, 31998 in all.
    const auto wide = CLineMt::GetLineOutline({0, 0}, {0, 96000}, 1000);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->GetBBox().Width(), 2 * ((1000 * 32 - 1) / 2)) << "the full weight along the whole length";
}

TEST_F(ShapeTool, ShiftTurnsALineAtFortyDegreesToFortyFive)
{
    auto* line = new CLineMt(int(ID_TOOL_LINE));
    manager.AddTool(line);
    manager.SelectTool(int(ID_TOOL_LINE));
    line->SetWeight(4);
    const double a = 40 * 3.14159265358979 / 180;
    // The end lies 77 pixels right of and 64 above the start, rounded from 100 pixels at 40
    // degrees. The sine is subtracted because y grows downwards.
    Drag({20, 120}, CPoint(20 + LONG(std::lround(100 * std::cos(a))), 120 - LONG(std::lround(100 * std::sin(a)))),
         Qt::ShiftModifier);
    const CPoint d(line->GetEnd().x - line->GetStart().x, line->GetEnd().y - line->GetStart().y);
    // The tolerance leaves room for end points held in whole coordinates.
    EXPECT_NEAR(std::atan2(-double(d.y), double(d.x)) * 180 / 3.14159265358979, 45, 0.7);
    ASSERT_EQ(document.GetLayerCount(), 2);
    const auto* item = dynamic_cast<const CCurveItem*>(ShapeLayer()->GetPath()->GetItem(0));
    ASSERT_NE(item, nullptr);
    // The line is stored as a closed outline around its width, not as a stroke between two points.
    EXPECT_TRUE(item->GetCurve()->IsClosed());
    EXPECT_EQ(item->GetCurve()->GetOnCurveCount(), 5);

    Mouse(QEvent::MouseButtonPress, {50, 50});
    Mouse(QEvent::MouseButtonRelease, {50, 50});
    EXPECT_EQ(document.GetLayerCount(), 2) << "a click makes no line";
}

TEST(FreehandFitting, SmoothnessSetsTheToleranceFromTheTrailsSize)
{
    // The rows agree with size * smoothness / 5000, cut to a whole number: 3200 * 100 / 5000 is
    // 64, and 49 * 100 / 5000 falls to 0.
    const struct {
        int size, smoothness, tolerance;
    } cases[] = {{3200, 100, 64}, {3200, 0, 0}, {3200, 50, 32}, {49, 100, 0}, {5000, 1, 1}};
    for (const auto& c : cases) EXPECT_EQ(CFreehandLineMt::FittingTolerance(c.size, c.smoothness), c.tolerance);
}

TEST_F(ShapeTool, AFreehandDragBecomesASelectedSmoothCurveItem)
{
    auto* pen = new CFreehandLineMt(int(ID_TOOL_FREEHAND_LINE));
    manager.AddTool(pen);
    manager.SelectTool(int(ID_TOOL_FREEHAND_LINE));
    pen->SetSmoothness(50);
    Mouse(QEvent::MouseButtonPress, {20, 80});
    // Sends 65 moves two pixels apart along a sine wave, far more than the 20 nodes allowed below,
    // so a curve with one node for each move would fail.
    for (int x = 22; x <= 150; x += 2) Mouse(QEvent::MouseMove, {x, 80 - LONG(std::lround(30 * std::sin(x / 20.0)))});
    Mouse(QEvent::MouseButtonRelease, {150, 80 - LONG(std::lround(30 * std::sin(150 / 20.0)))});
    ASSERT_EQ(document.GetLayerCount(), 2);
    const auto* item = dynamic_cast<const CCurveItem*>(document.GetActivePathItem());
    ASSERT_NE(item, nullptr) << "the new line is selected";
    EXPECT_FALSE(item->GetCurve()->IsClosed());
    EXPECT_LT(item->GetCurve()->GetOnCurveCount(), 20) << "fitted, not one node a mouse move";
    // Unlike the QuickShape tool, which asks for the node tool after placing an item, this one
    // stays current.
    EXPECT_EQ(manager.GetCurrentToolId(), int(ID_TOOL_FREEHAND_LINE));

    Mouse(QEvent::MouseButtonPress, {60, 60});
    Mouse(QEvent::MouseButtonRelease, {60, 60});
    EXPECT_EQ(document.GetLayerCount(), 2) << "a click leaves no line";
}

TEST_F(ShapeTool, ThreePenNodesUndoAsASegmentThenTheItem)
{
    auto* pen = new CCurveMt(int(ID_TOOL_CURVE));
    manager.AddTool(pen);
    manager.SelectTool(int(ID_TOOL_CURVE));
    // Moves to the point before pressing, as a real mouse would, so the tool's hover state is up
    // to date.
    const auto click = [&](CPoint at) {
        Mouse(QEvent::MouseMove, at);
        Mouse(QEvent::MouseButtonPress, at);
        Mouse(QEvent::MouseButtonRelease, at);
    };
    click({20, 20});
    EXPECT_EQ(document.GetLayerCount(), 1) << "one node makes nothing yet";
    click({100, 30});
    ASSERT_EQ(document.GetLayerCount(), 2);
    Mouse(QEvent::MouseMove, {120, 110});
    Mouse(QEvent::MouseButtonPress, {120, 110});
    Mouse(QEvent::MouseMove, {140, 120}); // pulls out the third node's handle
    Mouse(QEvent::MouseButtonRelease, {140, 120});
    // Looked up on each call, so the checks after an undo see the curve as it is then.
    const auto curve = [&] { return dynamic_cast<const CCurveItem*>(ShapeLayer()->GetPath()->GetItem(0))->GetCurve(); };
    ASSERT_EQ(curve()->GetOnCurveCount(), 3);
    // Each cubic segment adds two control points and a node, so the nodes sit at 0, 3 and 6.
    EXPECT_EQ(curve()->GetPoint(6), CPoint(120 * 32, 110 * 32));
    // The drag pulled the handle by (20, 10) from the node at (120, 110); its mirror image lies at
    // (100, 100).
    EXPECT_EQ(curve()->GetPoint(5), CPoint(100 * 32, 100 * 32)) << "the mirrored handle";
    EXPECT_EQ(curve()->GetType(2), 0x33);

    // The third node is undone alone, but the first two go together, because no item existed until
    // the second click.
    Stack().Undo();
    ASSERT_EQ(document.GetLayerCount(), 2);
    EXPECT_EQ(curve()->GetOnCurveCount(), 2) << "first the last segment";
    Stack().Undo();
    EXPECT_EQ(document.GetLayerCount(), 1) << "then the item";
}

namespace {

// The shape tool's view with a stored path of one curve item, selected, and the curve node
// tool current.
struct CurveNodeTool : ShapeTool {
    // As with the shape tool, the manager receives it in the constructor below.
    CCurveNodeMt& nodes = *new CCurveNodeMt(int(ID_TOOL_CURVENODE));
    CNodeToolCt nodeBar;

    // Added but not yet selected: Outline selects the tool once there is an item to work on.
    CurveNodeTool() { manager.AddTool(&nodes); }
    // An open outline of lines through the document pixels.
    void Outline(std::initializer_list<CPoint> pixels)
    {
        auto curve = std::make_unique<O2DCurve>();
        // The first point starts the curve and the later ones add lines; pixels are scaled by 32
        // to path units.
        for (const CPoint p : pixels)
            curve->GetPointCount() ? curve->AddLine(CPoint(p.x * 32, p.y * 32)) : curve->StartCurve(CPoint(p.x * 32, p.y * 32));
        auto path = std::make_unique<CPath>();
        path->AddItem(std::make_unique<CCurveItem>(std::move(curve)));
        document.AddPath(std::make_unique<CPathObject>(std::move(path)));
        // The item becomes active before the tool is selected, so the tool starts with an item to
        // edit.
        document.SetActivePathItem(document.GetActivePath()->GetItem(0));
        manager.SelectTool(int(ID_TOOL_CURVENODE));
    }
    // Reads the first item of the active path on each call and needs it to be a curve.
    const O2DCurve& Curve() const
    {
        return *dynamic_cast<const CCurveItem*>(document.GetActivePath()->GetItem(0))->GetCurve();
    }
    bool Bar(UINT id) { return nodeBar.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
};

} // namespace

TEST(CurveNodeBend, ABendAtTheMiddleByEightUnitsMovesEachControlPointTen)
{
    O2DCurve curve;
    curve.StartCurve({0, 0});
    curve.AddCubic({100, 0}, {200, 0}, {300, 0}, 2, 2, true);
    // At the middle of a cubic each inner control point weighs 3/8, together 3/4. Moving the curve
    // by 8 therefore takes 8 / 0.75 = 10.67 for both points, kept as 10.
    CCurveNodeMt::BendSegment(curve, 0, 0.5f, CSize(8, 0));
    EXPECT_EQ(curve.GetPoint(1), CPoint(110, 0));
    EXPECT_EQ(curve.GetPoint(2), CPoint(210, 0));
}

TEST_F(CurveNodeTool, DroppingAnEndOnTheOtherClosesAnOutlineOfThreeNodesAsOneStep)
{
    const struct {
        bool threeNodes;
        bool closes;
    } cases[] = {{true, true}, {false, false}};
    // The loop removes the previous case's path first, so Curve() reads the new outline.
    for (const auto& c : cases) {
        while (document.GetPathCount()) document.RemovePathObjectAt(0);
        if (c.threeNodes) Outline({{20, 20}, {100, 20}, {100, 100}});
        else Outline({{20, 20}, {100, 100}});
        const int last = Curve().GetPointCount() - 1, steps = Stack().UndoSize();
        Mouse(QEvent::MouseMove, {100, 100});
        // The drop is only 1 and 2 pixels away from the first node at (20, 20). With three nodes
        // the end takes that node's exact position; with two it stays where it was dropped.
        Drag({100, 100}, {21, 22});
        EXPECT_EQ(Curve().IsClosed(), c.closes);
        EXPECT_EQ(Curve().GetPoint(last), c.closes ? Curve().GetPoint(0) : CPoint(21 * 32, 22 * 32));
        EXPECT_EQ(Stack().UndoSize(), steps + 1);
        // One undo must take back both the closing and the move.
        Stack().Undo();
        EXPECT_FALSE(Curve().IsClosed());
        EXPECT_EQ(Curve().GetPoint(last), CPoint(100 * 32, 100 * 32));
    }
}

TEST_F(CurveNodeTool, TheBarDeletesStraightensAndSetsCornersOnlyThroughTheCurveNodeTool)
{
    Outline({{20, 20}, {100, 20}, {100, 100}});
    nodes.SetSelectedNode(1);
    const int steps = Stack().UndoSize();
    manager.SelectTool(int(ID_TOOL_QUICKSHAPE));
    // The bar reports the command as handled although nothing is deleted, because the curve node
    // tool is not current.
    EXPECT_TRUE(Bar(CCurveNodeMt::kDeleteNode));
    EXPECT_EQ(Curve().GetOnCurveCount(), 3) << "another tool is current";

    manager.SelectTool(int(ID_TOOL_CURVENODE));
    EXPECT_TRUE(Bar(CCurveNodeMt::kStraightenLine));
    EXPECT_EQ(Stack().UndoSize(), steps + 1) << "a straight segment still records one edit";
    // Deletes the middle of three nodes, which leaves the two that the next deletion must refuse
    // to reduce.
    EXPECT_TRUE(Bar(CCurveNodeMt::kDeleteNode));
    EXPECT_EQ(Curve().GetOnCurveCount(), 2);
    nodes.SetSelectedNode(0);
    EXPECT_FALSE(nodes.DeleteNode()) << "two nodes stay";
    // The curve has only nodes 0 and 1 left, so 7 is out of range.
    nodes.SetSelectedNode(7);
    EXPECT_EQ(nodes.GetSelectedNode(), -1) << "an index from another item selects nothing";
    // With no node selected there is no corner to set.
    EXPECT_FALSE(nodes.SetCornerKind(O2DCornerKind::Smooth));
}

TEST_F(CurveNodeTool, DoubleClickingASegmentInsertsANodeAndAClickOnEmptyCanvasDeselects)
{
    Outline({{20, 20}, {100, 20}, {100, 100}});
    // The point lies half way along the first segment, so the new node takes index 1, between the
    // old first and second.
    MouseAt(QEvent::MouseButtonDblClick, view.DocToView({60, 20}));
    ASSERT_EQ(Curve().GetOnCurveCount(), 4);
    EXPECT_EQ(Curve().GetPoint(1), CPoint(60 * 32, 20 * 32));
    Stack().Undo();
    EXPECT_EQ(Curve().GetOnCurveCount(), 3);

    // Cleared so that the last check can tell that deselecting by itself marks the document as
    // modified.
    document.SetModifiedFlag(false);
    Mouse(QEvent::MouseMove, {180, 140});
    Mouse(QEvent::MouseButtonPress, {180, 140});
    Mouse(QEvent::MouseButtonRelease, {180, 140});
    EXPECT_EQ(document.GetActivePathItem(), nullptr);
    EXPECT_TRUE(document.IsModified());
}

TEST_F(CurveNodeTool, TheShapeEditFrameMovesTheItemAsOneStepAndAClickWithoutAMoveRecordsNothing)
{
    Outline({{20, 20}, {100, 20}, {100, 100}});
    auto* frameTool = new CPathTransformMt(int(ID_TOOL_PATHTRANSFORM));
    manager.AddTool(frameTool);
    manager.SelectTool(int(ID_TOOL_PATHTRANSFORM));
    O2DDblQuad quad = frameTool->GetFrame().GetPoints();
    EXPECT_EQ(quad.GetBounds().left, 20.0) << "the frame lies on the item in document pixels";
    EXPECT_EQ(quad.GetBounds().right, 100.0);
    const int steps = Stack().UndoSize();

    // A press and release at one point, inside the frame.
    Mouse(QEvent::MouseMove, {60, 60});
    Mouse(QEvent::MouseButtonPress, {60, 60});
    Mouse(QEvent::MouseButtonRelease, {60, 60});
    EXPECT_EQ(Stack().UndoSize(), steps) << "an unaltered frame records nothing";

    Mouse(QEvent::MouseMove, {60, 60});
    // The drag moves the item by (10, 5), so its left edge goes from 20 to 30 and its top from 20
    // to 25.
    Drag({60, 60}, {70, 65});
    ASSERT_EQ(Stack().UndoSize(), steps + 1);
    O2DDblQuad moved;
    ASSERT_TRUE(document.GetActivePathItem()->GetQuad(moved));
    EXPECT_NEAR(moved.GetBounds().left, 30.0, 1e-6);
    EXPECT_NEAR(moved.GetBounds().top, 25.0, 1e-6);
    EXPECT_NEAR(frameTool->GetFrame().GetPoints().GetBounds().left, 30.0, 1e-6) << "the frame follows the item";
    Stack().Undo();
    // The item is read through the path here, so the check does not depend on which item is active
    // after the undo.
    ASSERT_TRUE(document.GetActivePath()->GetItem(0)->GetQuad(moved));
    EXPECT_NEAR(moved.GetBounds().left, 20.0, 1e-6);
}
