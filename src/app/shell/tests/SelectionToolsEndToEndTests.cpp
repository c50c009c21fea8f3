// The selection tools in the running program, offscreen, driven by mouse events on the view:
// the standard selection tool drags rectangles combined by Shift and Alt, drags the outline
// and deselects on a click; the magic wand selects a red square on white; the move tool moves
// pixels and, with Alt, copies of layers; each step undoes. Outlines and layers dragged out of
// the view land in another document's view as one step there.
#include "platform/ui/bars/XTPControl.h"
#include "platform/ui/bars/XTPUnitEdit.h"
#include "platform/ui/core/CmdUI.h"
#include "platform/ui/core/VirtualKeys.h"
#include "src/app/shell/MainFrame.h"
#include "src/commands/layers/LayerCommandIds.h"
#include "src/commands/selection/SelectionCommandIds.h"
#include "src/document/doc/EditTarget.h"
#include "src/document/doc/Selection.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/document/guides/Guides.h"
#include "src/panels/layers/LayerPropertiesDlg.h"
#include "src/panels/layers/LayersTreeModel.h"
#include "src/settings/Preferences.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/select/LassoTools.h"
#include "src/tools/select/MagicWandMt.h"
#include "src/tools/select/MagneticLassoMt.h"
#include "src/tools/select/MoveMt.h"
#include "src/tools/select/QuickShapeMt.h"
#include "platform/geom2d/O2DQuickShape.h"
#include "src/tools/select/QuickLassoMt.h"
#include "src/tools/select/SelectControls.h"
#include "src/undo/core/Cmd.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/region/Region.h"
#include "src/view/childframe/ChildFrame.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/docview/ViewDragOut.h"
#include "src/view/toolbase/ToolManager.h"

#include "src/app/shell/tests/RunningProgram.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMouseEvent>

namespace {

// A COLORREF keeps red in the lowest byte and blue in the third, so this is full red. Pixels are
// masked with 0xFFFFFF before they are compared with it.
constexpr COLORREF kRed = 0x0000FF;
// The right and bottom edges are exclusive: the square covers x 20 to 29 and y 10 to 19.
const CRect kRedSquare(20, 10, 30, 20);

// The helpers work on view and doc, which start at the window SetUp opens. A test that opens a
// second window has to change both together, or the mouse would go to one document and the checks
// to the other.
struct SelectionToolsEndToEnd : RunningProgram {
    CTavrinView* view = nullptr;
    CTavrinDoc* doc = nullptr;

    void SetUp() override
    {
        Start(QSize(60, 40), qRgb(255, 255, 255));
        view = app.GetDocumentWindows()->GetActiveFrame()->GetView();
        doc = view->GetDocument();
        // At 1:1 a view pixel is a document pixel, so distances the tools measure in view pixels
        // can be read straight from the document points in the tests.
        view->SetZoom(1, 1);
        // Points land where the mouse is, not on the canvas edges nearby.
        view->SetSnapping(false);
    }
    // Paints straight onto the active layer and then empties the stack, so the steps a test counts
    // begin after the painting.
    void PaintRedSquare()
    {
        CRegion square;
        ASSERT_TRUE(square.Create(kRedSquare, 255, 8));
        doc->GetActiveLayer()->FillColour(kRed, 100, &square, 7);
        GetCommandStack(doc)->Clear();
    }
    // Takes document coordinates and converts them with the view's present zoom and position.
    void Mouse(QEvent::Type type, CPoint docPoint, Qt::KeyboardModifiers keys = {})
    {
        MouseInView(type, view->DocToView(docPoint), keys);
    }
    // Takes view coordinates, for tool handles and for points beyond the view's edge. The event
    // goes directly to the view and is handled before this returns, so a test can check the state
    // in the middle of a drag.
    void MouseInView(QEvent::Type type, CPoint at, Qt::KeyboardModifiers keys = {})
    {
        const QPointF p(at.x, at.y);
        // As Qt has it, a move names no button of its own and a release no longer lists the left
        // button as held. A move sent here reports the left button down even where a test only
        // hovers.
        QMouseEvent event(type, p, view->mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, keys);
        QCoreApplication::sendEvent(view, &event);
    }
    // The stop halfway gives the tool two moves, so a result that depended on a single jump to the
    // end would show.
    void Drag(CPoint from, CPoint to, Qt::KeyboardModifiers keys = {})
    {
        Mouse(QEvent::MouseButtonPress, from, keys);
        Mouse(QEvent::MouseMove, CPoint((from.x + to.x) / 2, (from.y + to.y) / 2), keys);
        Mouse(QEvent::MouseMove, to, keys);
        Mouse(QEvent::MouseButtonRelease, to, keys);
    }
    // No move lies between press and release, which is what sets a click apart from a drag.
    void Click(CPoint at, Qt::KeyboardModifiers keys = {})
    {
        Mouse(QEvent::MouseButtonPress, at, keys);
        Mouse(QEvent::MouseButtonRelease, at, keys);
    }
    void Key(QEvent::Type type, int key, Qt::KeyboardModifiers keys = {})
    {
        QKeyEvent event(type, key, keys);
        QCoreApplication::sendEvent(view, &event);
    }
    CRect Selected() const
    {
        const CRegion* selection = doc->GetSelectionRegion();
        return selection && !selection->IsEmpty() ? selection->GetBounds() : CRect();
    }
    // A pixel counts as selected from 128 of 255 up, so faint soft edges are left out.
    bool IsSelected(CPoint point) const
    {
        const CRegion* selection = doc->GetSelectionRegion();
        return selection && selection->GetValueAt(point) > 127;
    }
    LumivexCmdStack& Stack() const { return *GetCommandStack(doc); }
    // A red layer over the rectangle, the current and only selected one; no undo steps yet.
    CLayer* AddRedLayer(const CRect& rect)
    {
        auto made = std::make_unique<CLayer>();
        // The bitmap is only as large as the rectangle, so the layer has bounds of its own and
        // MoveTo puts it in place.
        EXPECT_TRUE(made->CreateBitmap(rect.Size(), ColourMode::RGB, 8, false));
        made->FillColour(kRed, 100, nullptr, 7);
        made->MoveTo(rect.TopLeft());
        CLayer* layer = made.get();
        doc->AddLayer(std::move(made), true);
        doc->SetCurrentLayer(layer);
        // The current layer and the list of selected layers are set separately; both must name
        // this layer, or a move could take another one along.
        doc->GetSelectedLayers().Clear();
        doc->GetSelectedLayers().AddLayer(layer, true);
        Stack().Clear();
        return layer;
    }
    // Relies on this tool id being registered to CQuickLassoMt. The object belongs to the tool
    // manager, so settings changed through it reach the tool that the mouse events drive.
    CQuickLassoMt& Standard() const
    {
        return *dynamic_cast<CQuickLassoMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_STANDARD_SELECTION)));
    }
    CMagicWandMt& Wand() const
    {
        return *dynamic_cast<CMagicWandMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_MAGICWAND)));
    }
    int Checked(UINT id)
    {
        CCmdUI state(id);
        state.DoUpdate(app.m_pMainWnd, true);
        return state.GetCheck();
    }
    // Looks the control up in the context toolbar anew at each call and gives null when the bar
    // has no unit edit of that id. Tests assert on it before they use it.
    CXTPUnitEdit* Edit(UINT id)
    {
        auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
        return dynamic_cast<CXTPUnitEdit*>(frame->GetContextToolbar()->GetControls()->FindControl(int(id)));
    }
};

} // namespace

TEST_F(SelectionToolsEndToEnd, RectanglesUnionAndAWandedSquareUndoStepByStep)
{
    PaintRedSquare();
    Command(ID_LASSORECTANGLE);
    ASSERT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_STANDARD_SELECTION));
    Drag({2, 2}, {12, 8});
    EXPECT_EQ(Selected(), CRect(2, 2, 12, 8));
    Drag({40, 30}, {50, 36}, Qt::ShiftModifier);
    // The bounds span both rectangles, 2 to 50 and 2 to 36, so the checks below are what show that
    // the gap between them stays unselected.
    EXPECT_EQ(Selected(), CRect(2, 2, 50, 36));
    EXPECT_TRUE(IsSelected({5, 5}));
    EXPECT_TRUE(IsSelected({45, 33}));
    EXPECT_FALSE(IsSelected({25, 20}));

    Command(ID_TOOL_MAGICWAND);
    Click({25, 15});
    // Bounds would not reveal a hole or a ragged edge, so the whole canvas is compared pixel by
    // pixel. The plain click also has to have replaced the two rectangles.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ(IsSelected({x, y}), kRedSquare.PtInRect(CPoint(x, y))) << x << ", " << y;

    // The move tool takes the square along and leaves the background colour in its place.
    Command(ID_TOOL_MOVE);
    // The press is inside the selection, so the pixels move with it by (10, 10): 20 to 30 becomes
    // 30 to 40 across, and 10 to 20 becomes 20 to 30 down.
    Drag({25, 15}, {35, 25});
    CLayer& layer = *doc->GetActiveLayer();
    EXPECT_EQ(Selected(), CRect(30, 20, 40, 30));
    // (38, 28) lies in the new place alone and (22, 12) in the old place alone, so neither check
    // is blurred by the overlap of the two squares.
    EXPECT_EQ(layer.GetPixelAt({38, 28}) & 0xFFFFFF, kRed);
    EXPECT_EQ(layer.GetPixelAt({22, 12}) & 0xFFFFFF, GetPreferences().GetBackColour(-1) & 0xFFFFFF);

    // Newest first: undoing the move gives the wanded square, undoing the wand the union, undoing
    // the Shift drag the first rectangle, and the last undo no selection.
    const CRect before[] = {kRedSquare, CRect(2, 2, 50, 36), CRect(2, 2, 12, 8), CRect()};
    for (const CRect& bounds : before) {
        Stack().Undo();
        EXPECT_EQ(Selected(), bounds);
    }
    EXPECT_EQ(layer.GetPixelAt({22, 12}) & 0xFFFFFF, kRed);
    EXPECT_EQ(layer.GetPixelAt({38, 28}) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(SelectionToolsEndToEnd, TheCombineModeIsReadAtTheReleaseAndAClickDeselects)
{
    Command(ID_LASSORECTANGLE);
    Drag({10, 10}, {30, 30});
    // Shift and Alt held: the bar shows Intersect checked, and the release intersects.
    Mouse(QEvent::MouseButtonPress, {20, 20}, Qt::ShiftModifier | Qt::AltModifier);
    Mouse(QEvent::MouseMove, {40, 35}, Qt::ShiftModifier | Qt::AltModifier);
    // The button ids are indexed by the combine mode, so the array and the mode values have to
    // stay in the same order.
    EXPECT_EQ(Checked(kLassoCombineButtons[CBaseSelectionMt::kIntersect]), 1);
    EXPECT_EQ(Checked(kLassoCombineButtons[CBaseSelectionMt::kNew]), 0);
    Mouse(QEvent::MouseButtonRelease, {40, 35}, Qt::ShiftModifier | Qt::AltModifier);
    // The drag spans (20, 20) to (40, 35), and what it shares with (10, 10) to (30, 30) is 20 to
    // 30 both ways.
    EXPECT_EQ(Selected(), CRect(20, 20, 30, 30));

    // A click without a drag deselects, with Shift too.
    for (const Qt::KeyboardModifiers keys : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        // The selection is made anew in each round, because the click of the round before has
        // removed it.
        Drag({10, 10}, {30, 30});
        Click({5, 5}, keys);
        EXPECT_EQ(Selected(), CRect()) << "modifiers " << int(keys);
    }

    // With the bar on Add, a press inside the selection starts a new shape.
    Drag({10, 10}, {30, 30});
    // In New mode a press inside the selection would drag its outline, as the next test does. Add
    // makes (20, 20) the corner of a second rectangle, and the union reaches from 10 to 40 and
    // from 10 to 35.
    Command(kLassoCombineButtons[CBaseSelectionMt::kAdd]);
    Drag({20, 20}, {40, 35});
    EXPECT_EQ(Selected(), CRect(10, 10, 40, 35));
}

TEST_F(SelectionToolsEndToEnd, TheOutlineDragIsOneMoveSelectionStepAndEscLeavesNone)
{
    Command(ID_LASSORECTANGLE);
    Drag({10, 10}, {20, 20});
    const int steps = Stack().UndoSize();
    Drag({15, 15}, {25, 18});
    // The outline went along by (10, 3), from (15, 15) to (25, 18).
    EXPECT_EQ(Selected(), CRect(20, 13, 30, 23));
    ASSERT_EQ(Stack().UndoSize(), steps + 1);
    // Index 0 is the newest step on the stack.
    EXPECT_EQ(Stack().GetUndo(0)->GetDescription(0), "Move Selection");
    Stack().Undo();
    EXPECT_EQ(Selected(), CRect(10, 10, 20, 20));

    Mouse(QEvent::MouseButtonPress, {15, 15});
    Mouse(QEvent::MouseMove, {35, 30});
    EXPECT_EQ(Selected(), CRect(30, 25, 40, 35)) << "the outline follows the drag";
    // Esc comes while the button is still down, so the release follows as it would from a real
    // mouse. It must not bring the abandoned move back or add a step.
    Key(QEvent::KeyPress, Qt::Key_Escape);
    Mouse(QEvent::MouseButtonRelease, {35, 30});
    EXPECT_EQ(Selected(), CRect(10, 10, 20, 20));
    EXPECT_EQ(Stack().UndoSize(), steps);
}

TEST_F(SelectionToolsEndToEnd, ADragEndsWhenItsWindowClosesOrAnotherWindowBecomesActive)
{
    Command(ID_LASSORECTANGLE);
    // A press left held while another document's window is made active.
    CChildFrame* first = app.GetDocumentWindows()->GetActiveFrame();
    // No release is sent for this press: the change of active window has to end the drag by
    // itself.
    Mouse(QEvent::MouseButtonPress, {10, 10});
    Mouse(QEvent::MouseMove, {20, 20});
    CChildFrame* second = OpenWhitePicture(QSize(60, 40), "second.png");
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(Standard().IsTracking());
    // The doc member still points at the first document here, as it is changed only below.
    EXPECT_EQ(Selected(), CRect()) << "the first document keeps no half-made rectangle";

    // A press left held while its window closes.
    view = second->GetView();
    doc = view->GetDocument();
    // Zoom and snapping belong to the view, so the second one needs the settings that SetUp gave
    // the first.
    view->SetZoom(1, 1);
    view->SetSnapping(false);
    Mouse(QEvent::MouseButtonPress, {5, 5});
    Mouse(QEvent::MouseMove, {15, 15});
    // From here view and doc must not be used until they point at the first window again.
    Command(ID_FILE_CLOSE);
    EXPECT_FALSE(Standard().IsTracking());

    // The next drag starts where it is pressed.
    ASSERT_EQ(app.GetDocumentWindows()->GetActiveFrame(), first);
    view = first->GetView();
    doc = view->GetDocument();
    Drag({40, 20}, {50, 30});
    // Had the tool kept the abandoned press at (5, 5), the rectangle would have begun there.
    EXPECT_EQ(Selected(), CRect(40, 20, 50, 30));
}

TEST_F(SelectionToolsEndToEnd, OutlinesAndLayersDraggedOutOfTheViewLandInAnotherDocumentAsOneStepThere)
{
    CChildFrame* first = app.GetDocumentWindows()->GetActiveFrame();
    CChildFrame* second = OpenWhitePicture(QSize(40, 30), "other.png");
    ASSERT_NE(second, nullptr);
    CTavrinView* otherView = second->GetView();
    CTavrinDoc* other = otherView->GetDocument();
    LumivexCmdStack& otherStack = *GetCommandStack(other);
    // Opening the second picture made it active. The commands below go to the active document, so
    // the first window has to be brought back before the drags.
    first->mdiArea()->setActiveSubWindow(first);
    CLayer* square = AddRedLayer(CRect(10, 10, 20, 20));
    // The drag loop drops whatever leaves the view on the other document's view at (5, 5).
    SetViewDragLoop([&](QObject& source, const QMimeData& data) {
        // The loop is handed the view where the drag began, which is the first document's.
        EXPECT_EQ(&source, static_cast<QObject*>(view));
        DropOn(*otherView, CPoint(5, 5), data);
    });
    // In view coordinates, 20 pixels past the right edge.
    const CPoint outside(view->width() + 20, 10);
    // The short move starts an ordinary drag inside the view; only the next one, past the edge,
    // hands it to the drag loop. The release afterwards must find nothing left to finish.
    const auto dragOut = [&](CPoint from) {
        Mouse(QEvent::MouseButtonPress, from);
        Mouse(QEvent::MouseMove, from + CSize(2, 0));
        MouseInView(QEvent::MouseMove, outside);
        MouseInView(QEvent::MouseButtonRelease, outside);
    };

    // Layers: a copy lands with the press point at the drop point; the source stays put.
    Command(ID_TOOL_MOVE);
    dragOut({15, 15});
    EXPECT_EQ(square->GetBounds().TopLeft(), CPoint(10, 10));
    // The move begun inside the view is taken back when the drag leaves, so this document gets no
    // step.
    EXPECT_EQ(Stack().UndoSize(), 0);
    ASSERT_EQ(other->GetLayerCount(), 2);
    // The press at (15, 15) was 5 pixels into the layer on both axes. Dropped at (5, 5), its
    // corner therefore lands at (0, 0).
    EXPECT_EQ(other->GetLayer(1)->GetBounds(), CRect(0, 0, 10, 10));
    EXPECT_EQ(other->GetLayer(1)->GetPixelAt({5, 5}) & 0xFFFFFF, kRed);
    ASSERT_EQ(otherStack.UndoSize(), 1);
    otherStack.Undo();
    EXPECT_EQ(other->GetLayerCount(), 1);

    // The outline: the other document is given the selection; this one keeps its own.
    Command(ID_LASSORECTANGLE);
    Drag({30, 10}, {40, 20});
    const int steps = Stack().UndoSize();
    dragOut({35, 15});
    // The two pixels the outline had moved before it left the view are taken back too.
    EXPECT_EQ(Selected(), CRect(30, 10, 40, 20));
    EXPECT_EQ(Stack().UndoSize(), steps);
    const CRegion* given = other->GetSelectionRegion();
    ASSERT_TRUE(given && !given->IsEmpty());
    // Unlike the layer, the outline lands with its top left corner on the drop point, although the
    // press was 5 pixels inside it.
    EXPECT_EQ(given->GetBounds(), CRect(5, 5, 15, 15));
    ASSERT_EQ(otherStack.UndoSize(), 1);
    otherStack.Undo();
    EXPECT_TRUE(!other->GetSelectionRegion() || other->GetSelectionRegion()->IsEmpty());

    // Dropped where no view takes it: nothing changes anywhere.
    SetViewDragLoop([](QObject&, const QMimeData&) {});
    // With a loop that drops nowhere, the drag still has to end with the outline back in its
    // place.
    dragOut({35, 15});
    EXPECT_EQ(Selected(), CRect(30, 10, 40, 20));
    EXPECT_EQ(Stack().UndoSize(), steps);
    EXPECT_EQ(otherStack.UndoSize(), 0);
    // The loop is set outside the fixture and would outlast this test, so it is emptied here.
    SetViewDragLoop({});
    other->SetModifiedFlag(false);
}

TEST_F(SelectionToolsEndToEnd, StylesShapeTheRectangle)
{
    Command(ID_LASSORECTANGLE);
    CQuickLassoMt& tool = Standard();
    // Shift-drag ignores Ctrl's square and the fixed aspect.
    tool.SetStyle(CQuickLassoMt::kFixedAspect);
    Drag({5, 5}, {25, 10}, Qt::ShiftModifier | Qt::ControlModifier);
    // With neither Ctrl nor the style in force, the drag keeps its own 20 x 5 shape.
    EXPECT_EQ(Selected(), CRect(5, 5, 25, 10));
    Drag({30, 20}, {50, 25});
    // The drag is 20 wide and 5 high; the shorter side decides, giving 5 x 5 from the press point.
    EXPECT_EQ(Selected(), CRect(30, 20, 35, 25)) << "100 x 100 keeps a square";

    // "Rows" with height 1 selects one full row at the pointer.
    tool.SetStyle(CQuickLassoMt::kRows);
    tool.SetHeight(1);
    Click({7, 12});
    // The row spans the canvas width of 60 whatever the x of the click, and takes y 12 alone. This
    // style needs no drag, where a click in the plain style would deselect.
    EXPECT_EQ(Selected(), CRect(0, 12, 60, 13));
}

TEST_F(SelectionToolsEndToEnd, TheLassoBarKeepsFeatherAndSizeInRange)
{
    Command(ID_LASSORECTANGLE);
    CQuickLassoMt& tool = Standard();
    // Pairs of typed and stored values: above the maximum gives 250, below the minimum gives 0,
    // and 12.5 is rounded up to 13.
    const std::pair<double, int> feathers[] = {{300, 250}, {-5, 0}, {12.5, 13}};
    for (const auto& [typed, stored] : feathers) {
        ASSERT_NE(Edit(ID_LASSO_FEATHER), nullptr);
        Edit(ID_LASSO_FEATHER)->SetValue(typed, true);
        EXPECT_EQ(tool.GetFeather(), stored) << "typed " << typed;
    }
    tool.SetStyle(CQuickLassoMt::kFixedSize);
    // Widths are held between 1 and 30000, so zero and negative entries both become 1.
    const std::pair<double, int> widths[] = {{0, 1}, {40000, 30000}, {-2.5, 1}};
    for (const auto& [typed, stored] : widths) {
        ASSERT_NE(Edit(ID_LASSO_WIDTH), nullptr);
        Edit(ID_LASSO_WIDTH)->SetValue(typed, true);
        EXPECT_EQ(tool.GetSize().cx, stored) << "typed " << typed;
    }
}

TEST_F(SelectionToolsEndToEnd, TheWandStartsWithItsDefaultsAndTakesOnlyTheClickedValueAtToleranceZero)
{
    CMagicWandMt& wand = Wand();
    // The tool has not been touched yet, so these are its starting values. The calls further down
    // change the tool itself, so the check has to come first.
    EXPECT_EQ(wand.GetTolerance(), 31);
    EXPECT_TRUE(wand.GetContiguous());
    EXPECT_TRUE(wand.GetAntialias());
    EXPECT_FALSE(wand.GetSampleMerged());

    // A near-red column beside the square: tolerance 31 takes it, tolerance 0 does not.
    CRegion column;
    // One pixel wide at x 30, the first column the red square does not cover.
    ASSERT_TRUE(column.Create(CRect(30, 10, 31, 20), 255, 8));
    // Its red is 240 against the square's 255. The difference of 15 is within tolerance 31 and
    // outside tolerance 0. PaintRedSquare runs after this so that its clearing of the stack comes
    // last.
    doc->GetActiveLayer()->FillColour(0x0000F0, 100, &column, 7);
    PaintRedSquare();
    Command(ID_TOOL_MAGICWAND);
    Click({25, 15});
    EXPECT_TRUE(IsSelected({30, 15}));
    // Without anti-aliasing's soft edge, tolerance 0 takes the clicked value alone.
    wand.SetTolerance(0);
    // The command toggles the setting, which was checked to be on above.
    Command(ID_WAND_ANTIALIAS);
    EXPECT_FALSE(wand.GetAntialias());
    // Clears the first result, which held the column, so what is selected below comes from the
    // second click alone.
    Command(ID_SELECT_DESELECT);
    Click({25, 15});
    EXPECT_TRUE(IsSelected({29, 15}));
    EXPECT_EQ(doc->GetSelectionRegion()->GetValueAt({30, 15}), 0);

    // Outside the canvas: New deselects, Add keeps the selection.
    Click({70, 15}, Qt::ShiftModifier);
    // The canvas is 60 wide, so x 70 hits no pixel and gives the wand no value to match.
    EXPECT_TRUE(IsSelected({29, 15}));
    Click({70, 15});
    EXPECT_EQ(Selected(), CRect());
}

TEST_F(SelectionToolsEndToEnd, TheLassosSelectTheirPolygons)
{
    Command(ID_TOOL_FREEHAND_LASSO);
    ASSERT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_FREEHAND_LASSO));
    // The path runs right along the top and down to (30, 30). The release closes it with a
    // straight line back to (10, 10), which makes a triangle.
    Mouse(QEvent::MouseButtonPress, {10, 10});
    for (const CPoint at : {CPoint(20, 10), CPoint(30, 10), CPoint(30, 20), CPoint(30, 30)}) Mouse(QEvent::MouseMove, at);
    Mouse(QEvent::MouseButtonRelease, {30, 30});
    // The closing line is the diagonal where x equals y: (27, 13) lies above it, inside, and (12,
    // 27) below it, outside.
    EXPECT_TRUE(IsSelected({27, 13}));
    EXPECT_FALSE(IsSelected({12, 27}));
    Stack().Undo();
    EXPECT_EQ(Selected(), CRect());

    Command(ID_TOOL_POLYGONAL_LASSO);
    auto& polygon = *dynamic_cast<CPolygonalLassoMt*>(CToolManager::Instance().GetCurrentTool());
    Click({10, 10});
    Mouse(QEvent::MouseMove, {40, 10});
    Click({40, 10});
    // Two vertices: a double-click leaves the shape open.
    Mouse(QEvent::MouseButtonDblClick, {40, 10});
    Mouse(QEvent::MouseButtonRelease, {40, 10});
    EXPECT_TRUE(polygon.IsTracking());
    // The double-click falls on the second vertex and adds no third, and two vertices enclose no
    // area.
    EXPECT_EQ(polygon.GetVertexCount(), 2);
    EXPECT_EQ(Selected(), CRect());
    Mouse(QEvent::MouseMove, {40, 30});
    Click({40, 30});
    // A release within 3 view pixels of the first vertex closes the polygon.
    Mouse(QEvent::MouseMove, {12, 12});
    // (12, 12) is 2 pixels from the first vertex (10, 10) on each axis. The mode changes on the
    // hover already, before the click that closes the shape.
    EXPECT_EQ(polygon.GetMode(), CBaseSelectionMt::kModeClose);
    Click({12, 12});
    EXPECT_FALSE(polygon.IsTracking());
    // The closing edge runs from (40, 30) to (10, 10). At x 35 it is at about y 26.7, so y 15 is
    // inside; at x 15 it is at about y 13.3, so y 25 is outside.
    EXPECT_TRUE(IsSelected({35, 15}));
    EXPECT_FALSE(IsSelected({15, 25}));
}

TEST_F(SelectionToolsEndToEnd, TheMagneticLassoTracesTheEdgeOfADarkSquare)
{
    CRegion square;
    const CRect dark(20, 10, 40, 30);
    ASSERT_TRUE(square.Create(dark, 255, 8));
    // Dark grey on white gives the wire a strong edge to follow.
    doc->GetActiveLayer()->FillColour(0x202020, 100, &square, 7);
    Command(ID_LASSORECTANGLE);
    // This selection gives the Up key something to nudge if the tool let it through, and gives the
    // last undo a result to return to.
    Drag({2, 2}, {10, 8});
    Command(ID_TOOL_MAGNETIC_LASSO);
    auto& lasso = *dynamic_cast<CMagneticLassoMt*>(CToolManager::Instance().GetCurrentTool());
    EXPECT_EQ(lasso.GetFrequency(), 45);
    EXPECT_EQ(lasso.GetContrast(), 12);

    // Up during a trace changes the edge level; it does not nudge the selection.
    Click({20, 10});
    ASSERT_TRUE(lasso.IsTracking());
    Key(QEvent::KeyPress, Qt::Key_Up);
    Key(QEvent::KeyRelease, Qt::Key_Up);
    EXPECT_EQ(Selected(), CRect(2, 2, 10, 8));
    // One press raises the contrast by one, from 12 to 13.
    EXPECT_EQ(lasso.GetContrast(), 13);
    // Ctrl makes the wire a straight segment to the pointer.
    Mouse(QEvent::MouseMove, {33, 22}, Qt::ControlModifier);
    // The wire holds the pointer position alone, with no traced points between.
    EXPECT_EQ(lasso.GetLiveWire(), std::list<CPoint>{CPoint(33, 22)});
    // Drops the trace, so the clicks below start a new one at (20, 10).
    Key(QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_FALSE(lasso.IsTracking());

    // Round the square, roughly: the wire snaps to its edge.
    Click({20, 10});
    // The points stay within a few pixels of the square without lying exactly on it, so a clean
    // outline has to come from the wire and not from the mouse path.
    for (const CPoint at : {CPoint(30, 8), CPoint(39, 9)}) Mouse(QEvent::MouseMove, at);
    Click({39, 9});
    for (const CPoint at : {CPoint(42, 20), CPoint(40, 29)}) Mouse(QEvent::MouseMove, at);
    Click({40, 29});
    for (const CPoint at : {CPoint(30, 31), CPoint(19, 29)}) Mouse(QEvent::MouseMove, at);
    Click({19, 29});
    Mouse(QEvent::MouseMove, {19, 20});
    Mouse(QEvent::MouseMove, {21, 11});
    // (21, 11) is one pixel from the first vertex on each axis, near enough to close.
    EXPECT_EQ(lasso.GetMode(), CBaseSelectionMt::kModeClose);
    Click({21, 11});
    ASSERT_FALSE(lasso.IsTracking());
    CRect inner = dark, outer = dark;
    // Leaves a tolerance of 2 pixels on both sides of the edge. Pixels in x 22 to 37 and y 12 to
    // 27 must be selected, those outside x 18 to 41 and y 8 to 31 must not, and the band between
    // is not checked.
    inner.DeflateRect(2, 2);
    outer.InflateRect(2, 2);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            const CPoint p(x, y);
            if (inner.PtInRect(p)) { EXPECT_TRUE(IsSelected(p)) << x << ", " << y; }
            if (!outer.PtInRect(p)) { EXPECT_FALSE(IsSelected(p)) << x << ", " << y; }
        }
    Stack().Undo();
    EXPECT_EQ(Selected(), CRect(2, 2, 10, 8));
}

TEST_F(SelectionToolsEndToEnd, TheMoveToolLiftsOncePerSeriesAndEachStepUndoes)
{
    // Blue is the third byte of a COLORREF. The colour differs from the white canvas and from the
    // square, so a hole can be told from both.
    constexpr COLORREF kBlue = 0xFF0000;
    // The preference is shared by the program, so it is kept here and put back at the end of the
    // test.
    const COLORREF background = GetPreferences().GetBackColour(-1);
    GetPreferences().SetBackColour(kBlue, -1);
    PaintRedSquare();
    CLayer& layer = *doc->GetActiveLayer();
    const auto at = [&](CPoint p) { return layer.GetPixelAt(p) & 0xFFFFFF; };
    Command(ID_LASSORECTANGLE);
    Drag({20, 10}, {30, 20});
    Command(ID_TOOL_MOVE);

    // Three drags of one series and one undo restore everything.
    Drag({25, 15}, {30, 15});
    // After a move of 5 the square covers x 25 to 34, which uncovers x 21.
    EXPECT_EQ(at({21, 15}), kBlue) << "the hole takes the background colour";
    Drag({30, 15}, {30, 20});
    Drag({30, 20}, {35, 25});
    EXPECT_EQ(Selected(), CRect(30, 20, 40, 30));
    // The second drag covered (27, 22) and the third uncovered it again. White there shows that
    // the lifted pixels were moved on without cutting a second hole.
    EXPECT_EQ(at({27, 22}), 0xFFFFFFu) << "the pixels leave nothing on their way";
    EXPECT_EQ(at({21, 15}), kBlue);
    // One undo covers all three drags, because no other step came between them.
    Stack().Undo();
    EXPECT_EQ(Selected(), kRedSquare);
    EXPECT_EQ(at({21, 15}), kRed);
    EXPECT_EQ(at({35, 25}), 0xFFFFFFu);

    // Another step between two drags makes the next drag lift again from the new place.
    Drag({25, 15}, {35, 25});
    // Inverting twice gives the same selection back but adds two steps, and that is what ends the
    // series.
    Command(ID_SELECT_INVERT);
    Command(ID_SELECT_INVERT);
    Drag({35, 25}, {45, 25});
    // (32, 22) was inside the square's place after the first drag. The new lift leaves the
    // background colour there, where a continued series would have left white.
    EXPECT_EQ(at({32, 22}), kBlue);
    EXPECT_EQ(at({42, 22}), kRed);
    // The undos take back the second drag and the two inversions. The first drag stays, so the
    // square is red at x 30 to 39 again.
    Stack().Undo();
    Stack().Undo();
    Stack().Undo();
    EXPECT_EQ(at({32, 22}), kRed) << "the first drag's place again";

    // Alt leaves the source as it was.
    Drag({35, 25}, {45, 25}, Qt::AltModifier);
    EXPECT_EQ(at({32, 22}), kRed);
    // The copy lies 10 pixels to the right, over x 40 to 49 and y 20 to 29, while the check above
    // finds the source still filled.
    EXPECT_EQ(at({48, 28}), kRed);
    EXPECT_EQ(Stack().GetUndo(0)->GetDescription(0), "Duplicate");
    GetPreferences().SetBackColour(background, -1);
}

TEST_F(SelectionToolsEndToEnd, AnAltLayerMoveCopiesTheLayerAsOneStepThatEscTakesBackWhole)
{
    CLayer* square = AddRedLayer(CRect(10, 10, 20, 20));
    // Counted with the red layer already added, so a copy shows as one more.
    const int layers = doc->GetLayerCount();
    Command(ID_TOOL_MOVE);

    // Esc during the drag leaves neither the copy nor a step.
    Mouse(QEvent::MouseButtonPress, {15, 15}, Qt::AltModifier);
    Mouse(QEvent::MouseMove, {35, 15}, Qt::AltModifier);
    // The copy is made while the drag is still going on, so Esc has a real layer to take out
    // again.
    EXPECT_EQ(doc->GetLayerCount(), layers + 1);
    Key(QEvent::KeyPress, Qt::Key_Escape);
    Mouse(QEvent::MouseButtonRelease, {35, 15});
    EXPECT_EQ(doc->GetLayerCount(), layers);
    // The copy was the current layer during the drag; the original has to become current again.
    EXPECT_EQ(doc->GetCurrentLayer(), square);
    EXPECT_EQ(square->GetBounds().TopLeft(), CPoint(10, 10));
    EXPECT_EQ(Stack().UndoSize(), 0);
    const auto& tab = dynamic_cast<CLayerPropertiesDlg&>(
        *dynamic_cast<CMainFrame&>(*app.m_pMainWnd).GetStudioTab(ILayersTab::kPaneId));
    // The panel keeps rows of its own, so a layer removed without telling it would leave a row
    // behind.
    EXPECT_EQ(tab.GetTreeModel().GetRoot().GetChildren().size(), size_t(layers)) << "the copy's row went with it";

    Drag({15, 15}, {35, 15}, Qt::AltModifier);
    ASSERT_EQ(doc->GetLayerCount(), layers + 1);
    EXPECT_EQ(square->GetBounds().TopLeft(), CPoint(10, 10)) << "the original stays";
    EXPECT_EQ(doc->GetCurrentLayer()->GetBounds().TopLeft(), CPoint(30, 10)) << "the copy moved";
    // Making the copy and moving it count as one step, so a single undo removes both.
    EXPECT_EQ(Stack().UndoSize(), 1);
    Stack().Undo();
    EXPECT_EQ(doc->GetLayerCount(), layers);
    EXPECT_EQ(square->GetBounds().TopLeft(), CPoint(10, 10));
}

TEST_F(SelectionToolsEndToEnd, AnUnlinkedMaskMovesOnItsOwnAsOneStepThatEscPutsBack)
{
    CLayer* layer = AddRedLayer(CRect(0, 0, 60, 40));
    auto mask = std::make_unique<CRegion>();
    ASSERT_TRUE(mask->Create(CRect(10, 10, 20, 20), 255, 8));
    layer->SetMask(std::move(mask));
    // Both settings matter: the mask is unlinked from its layer and is also the edit target, so
    // the drag moves the mask and leaves the pixels in place.
    layer->SetMaskLinked(false);
    doc->SetEditTarget(EditTarget::LayerMask);
    const auto maskAt = [&] { return layer->GetMask()->GetBounds().TopLeft(); };
    Command(ID_TOOL_MOVE);

    Mouse(QEvent::MouseButtonPress, {15, 15});
    Mouse(QEvent::MouseMove, {25, 20});
    // Moved by (10, 5) while the button is still down; the mask itself follows the drag, not just
    // a preview.
    EXPECT_EQ(maskAt(), CPoint(20, 15));
    Key(QEvent::KeyPress, Qt::Key_Escape);
    Mouse(QEvent::MouseButtonRelease, {25, 20});
    EXPECT_EQ(maskAt(), CPoint(10, 10));
    EXPECT_EQ(Stack().UndoSize(), 0);

    Drag({15, 15}, {25, 20});
    EXPECT_EQ(maskAt(), CPoint(20, 15));
    EXPECT_EQ(layer->GetBounds().TopLeft(), CPoint(0, 0)) << "the layer stays";
    ASSERT_EQ(Stack().UndoSize(), 1);
    Stack().Undo();
    EXPECT_EQ(maskAt(), CPoint(10, 10));
    // Turns editing back to the layer's pixels once the mask is done with.
    doc->SetEditTarget(EditTarget::LayerPixels);
}

TEST_F(SelectionToolsEndToEnd, ArrowsNudgeByTenWithShiftAndByOneViewPixel)
{
    Command(ID_LASSORECTANGLE);
    Drag({20, 10}, {30, 20});
    Command(ID_TOOL_MOVE);
    struct Case {
        LONG zoomNum, zoomDen;
        Qt::KeyboardModifiers keys;
        LONG step;
    };
    // A plain arrow moves by one view pixel in document units. At 1:4 that is 4 pixels; at 4:1 it
    // would be a quarter, so the least step of 1 applies. Shift at 1:1 gives 10.
    const Case cases[] = {{1, 1, Qt::ShiftModifier, 10}, {1, 4, {}, 4}, {4, 1, {}, 1}};
    for (const Case& c : cases) {
        view->SetZoom(c.zoomNum, c.zoomDen);
        // The nudges add up, so the step is measured from the present place: the left edge goes
        // from 20 to 30, 34 and 35.
        const CRect from = Selected();
        Key(QEvent::KeyPress, Qt::Key_Right, c.keys);
        Key(QEvent::KeyRelease, Qt::Key_Right, c.keys);
        EXPECT_EQ(Selected().left - from.left, c.step) << c.zoomNum << "/" << c.zoomDen;
    }
}

TEST_F(SelectionToolsEndToEnd, TheMoveToolRefusesTheBackgroundOutsideTheSelectionAndDragsGuides)
{
    // The refusal below depends on the current layer being the background, so the test checks this
    // first.
    ASSERT_TRUE(doc->IsBackgroundLayer(doc->GetCurrentLayer()));
    PaintRedSquare();
    Command(ID_TOOL_MOVE);
    Drag({25, 15}, {35, 25});
    // No selection exists, so the press would move the layer itself. The red stays where it was
    // and no step is added.
    EXPECT_EQ(doc->GetActiveLayer()->GetPixelAt({25, 15}) & 0xFFFFFF, kRed);
    EXPECT_EQ(Stack().UndoSize(), 0);

    CGuides& guides = doc->GetGuides(true);
    // Adds the guide directly to the list, at x 45.
    guides.Positions().push_back(45);
    view->ShowGuides(true);
    Mouse(QEvent::MouseMove, {45, 20});
    // The hover alone has to recognise the guide. This is why the drag below moves it, although a
    // drag just before was refused on the same layer.
    EXPECT_EQ(CToolManager::Instance().GetTool(int(ID_TOOL_MOVE))->GetMode(), CMoveMt::kModeVerticalGuide);
    Drag({45, 20}, {50, 20});
    // Still one guide: it was moved, not copied.
    ASSERT_EQ(guides.GetCount(), 1);
    EXPECT_EQ(guides.Positions()[0], 50);
}

TEST_F(SelectionToolsEndToEnd, APressOutsideTheSelectionMovesTheLayerAsOneStep)
{
    // The picture's own layer is the background, which the move tool refuses, so the test works on
    // a duplicate.
    CommandAccepted(ID_LAYER_DUPLICATE);
    CLayer& layer = *doc->GetCurrentLayer();
    ASSERT_FALSE(doc->IsBackgroundLayer(&layer));
    const CPoint origin = layer.GetBounds().TopLeft();
    Command(ID_TOOL_MOVE);
    // Nothing is selected, so any press is outside the selection and takes the whole layer along,
    // here by (10, 3).
    Drag({5, 5}, {15, 8});
    EXPECT_EQ(layer.GetBounds().TopLeft(), CPoint(origin.x + 10, origin.y + 3));
    EXPECT_EQ(Stack().GetUndo(0)->GetDescription(0), "Move");
    Stack().Undo();
    EXPECT_EQ(layer.GetBounds().TopLeft(), origin);
    // Redo has to reach the same place as the drag did, without another mouse event.
    Stack().Redo();
    EXPECT_EQ(layer.GetBounds().TopLeft(), CPoint(origin.x + 10, origin.y + 3));
}

TEST_F(SelectionToolsEndToEnd, AQuickShapeIsDraggedOutAdjustedAndSelectedByADoubleClick)
{
    Command(ID_QSS_HEART);
    ASSERT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_QUICKSHAPE_SELECTION));
    auto& tool = *dynamic_cast<CQuickShapeMt*>(CToolManager::Instance().GetCurrentTool());
    Drag({10, 10}, {17, 30});
    // The drag is 20 high but just 7 wide, so one short side is enough to refuse the shape.
    EXPECT_EQ(tool.GetPendingShape(), nullptr) << "7 view pixels make no shape";
    Drag({10, 10}, {40, 30});
    ASSERT_NE(tool.GetPendingShape(), nullptr);
    EXPECT_EQ(tool.GetShapeRect(), CRect(10, 10, 40, 30));

    // Choosing "Star" keeps the pending heart; the next drag makes a star.
    Command(ID_QSS_STAR);
    // Kind 13 is the heart and 2 the star; the command sets what the next drag makes and leaves
    // the pending shape alone.
    EXPECT_EQ(tool.GetPendingShape()->GetKind(), 13);
    // The press at y 5 is above the heart's rectangle, which begins at y 10, so it starts a new
    // shape and does not adjust the old one.
    Drag({10, 5}, {50, 35});
    ASSERT_EQ(tool.GetPendingShape()->GetKind(), 2);

    // A parameter handle dragged past its bar's end stops at the maximum.
    ASSERT_GT(tool.GetPendingShape()->GetParamCount(), 0);
    // The handle is given in view coordinates, so the events for it go through MouseInView and are
    // not converted.
    const CPoint handle = tool.GetParameterHandle(0);
    MouseInView(QEvent::MouseMove, handle);
    // The drag below changes the parameter only if the hover has found the handle, so this stops
    // the test early if it has not.
    ASSERT_EQ(tool.GetMode(), CQuickShapeMt::kModeOverParameter);
    MouseInView(QEvent::MouseButtonPress, handle);
    MouseInView(QEvent::MouseMove, CPoint(handle.x + 300, handle.y + 300));
    MouseInView(QEvent::MouseButtonRelease, CPoint(handle.x + 300, handle.y + 300));
    const O2DQuickShapeParam& parameter = tool.GetPendingShape()->GetParam(0);
    EXPECT_EQ(parameter.GetValue(), parameter.GetMax());

    // A double-click inside selects the shape.
    Mouse(QEvent::MouseMove, {30, 20});
    // (30, 20) is the centre of the star's rectangle, (10, 5) to (50, 35).
    EXPECT_EQ(tool.GetMode(), CQuickShapeMt::kModeInsideShape);
    Mouse(QEvent::MouseButtonDblClick, {30, 20});
    // The pending shape is used up when it becomes the selection.
    EXPECT_EQ(tool.GetPendingShape(), nullptr);
    EXPECT_TRUE(IsSelected({30, 20}));
    EXPECT_FALSE(IsSelected({5, 5}));
    Stack().Undo();
    // Undo takes the selection back to nothing; it was the shape's first effect on the document.
    EXPECT_EQ(Selected(), CRect());
}
