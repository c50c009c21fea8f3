// The mesh warp tool in the running program, offscreen: chosen on the Tools toolbar, a node of
// its mesh dragged in the view, its context toolbar's mode combo, Reset Mesh and Hide/Show
// Mesh, and the mesh kept with the layer through a native save.
#include "src/app/shell/tests/RunningProgram.h"
#include "platform/ui/bars/XTPControl.h"
#include "platform/ui/core/AfxCommandIds.h"
#include "platform/ui/bars/XTPControlWidgets.h"
#include "platform/ui/bars/XTPToolBar.h"
#include "src/app/shell/FrameBars.h"
#include "src/app/shell/MainFrame.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/lifecycle/DocumentFile.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/mesh/WarpMesh.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/mesh/MeshMt.h"
#include "src/tools/mesh/TavrinMesh.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/region/MaskPixels.h"
#include "src/util/region/Region.h"
#include "src/view/childframe/ChildFrame.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ToolManager.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

struct MeshToolEndToEnd : RunningProgram {
    CTavrinView* view = nullptr;
    CTavrinDoc* doc = nullptr;

    // A picture of vertical stripes, so that a sideways pull shows.
    void StartOnStripes()
    {
        Start(QSize(120, 90), qRgb(255, 255, 255));
        view = app.GetDocumentWindows()->GetActiveFrame()->GetView();
        doc = view->GetDocument();
        view->SetZoom(1, 1);
        for (LONG x = 0; x < 120; x += 10) {
            const CRect stripe(x, 0, x + 5, 90);
            doc->GetActiveLayer()->GetBitmap()->Clear(0xFF000000, &stripe);
        }
    }
    CMainFrame& Frame() const { return *dynamic_cast<CMainFrame*>(app.m_pMainWnd); }
    CMeshMt& Tool() const { return *dynamic_cast<CMeshMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_MESH))); }
    LumivexCmdStack& Stack() const { return *GetCommandStack(doc); }
    void ChooseMeshTool()
    {
        CXTPControl* button = Frame().GetCommandBars()->GetToolBar(kToolsBarId)->GetControls()->FindControl(int(ID_TOOL_MESH));
        ASSERT_NE(button, nullptr);
        button->GetAction()->trigger();
        ASSERT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_MESH));
    }
    void Mouse(QEvent::Type type, CPoint docPoint, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const CPoint at = view->DocToView(docPoint);
        const QPointF p(at.x, at.y);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, p, view->mapToGlobal(p), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(view, &event);
    }
    void Drag(CPoint from, CPoint to)
    {
        Mouse(QEvent::MouseButtonPress, from);
        for (int step = 1; step <= 4; ++step)
            Mouse(QEvent::MouseMove, {from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4});
        Mouse(QEvent::MouseButtonRelease, to);
    }
    // Edit > Undo shows the original row, Edit > Redo the redone one.
    void ExpectUndoAndRedo(const std::vector<DWORD>& original, const std::vector<DWORD>& redone)
    {
        Command(ID_EDIT_UNDO);
        EXPECT_EQ(Row(45), original);
        Command(ID_EDIT_REDO);
        EXPECT_EQ(Row(45), redone);
    }
    void Hover(CPoint docPoint)
    {
        const CPoint at = view->DocToView(docPoint);
        const QPointF p(at.x, at.y);
        QMouseEvent event(QEvent::MouseMove, p, view->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &event);
    }
    void Click(CPoint docPoint)
    {
        Mouse(QEvent::MouseButtonPress, docPoint);
        Mouse(QEvent::MouseButtonRelease, docPoint);
    }
    void Key(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QKeyEvent event(type, key, modifiers);
        QCoreApplication::sendEvent(view, &event);
    }
    void PressKey(Qt::Key key) { Key(QEvent::KeyPress, key, Qt::NoModifier); }
    void PressDelete() { PressKey(Qt::Key_Delete); }
    // Presses, moves and presses Escape before releasing.
    void CancelledDrag(CPoint from, CPoint to)
    {
        Mouse(QEvent::MouseButtonPress, from);
        Mouse(QEvent::MouseMove, to);
        PressKey(Qt::Key_Escape);
        Mouse(QEvent::MouseButtonRelease, to);
    }
    bool BarEnabled(UINT id)
    {
        Frame().GetContextToolbar()->UpdateCmdUI();
        const CXTPControl* control = Frame().FindContextToolbarControl(int(id));
        return control && control->GetEnabled();
    }
    // Both meshes have the shape of a grid of rows x columns patches.
    void ExpectGrids(int rows, int columns)
    {
        for (const CTavrinMesh* mesh : {Tool().GetSetupMesh(), Tool().GetAppliedMesh()}) {
            EXPECT_EQ(mesh->GetNet().GetRowCount(), rows);
            EXPECT_EQ(mesh->GetNet().GetColumnCount(), columns);
        }
    }
    std::vector<DWORD> Row(int y) const
    {
        std::vector<DWORD> row;
        for (int x = 0; x < 120; ++x) row.push_back(doc->GetActiveLayer()->GetPixelAt({x, y}));
        return row;
    }
    // Chooses the item of the bar's combo box and runs its command, as a choice in the list does.
    void ChooseBarItem(UINT comboId, int item)
    {
        Frame().GetContextToolbar()->UpdateCmdUI();
        auto* combo = dynamic_cast<CXTPControlComboBox*>(Frame().FindContextToolbarControl(int(comboId)));
        ASSERT_NE(combo, nullptr) << comboId;
        combo->SetCurSel(item);
        Command(comboId);
    }
    bool BarChecked(UINT id)
    {
        Frame().GetContextToolbar()->UpdateCmdUI();
        const CXTPControl* control = Frame().FindContextToolbarControl(int(id));
        return control && control->GetChecked();
    }
};

} // namespace

TEST_F(MeshToolEndToEnd, DraggingANodeWarpsTheLayerAsOneUndoStepAndTheBarSwitchesModesResetsAndHides)
{
    StartOnStripes();
    const std::vector<DWORD> original = Row(45);
    ChooseMeshTool();
    ASSERT_TRUE(Tool().HasWarp());
    EXPECT_TRUE(*Tool().GetSetupMesh() == *Tool().GetAppliedMesh());
    EXPECT_EQ(Tool().GetAppliedMesh()->GetNet().GetRowCount(), 2);
    EXPECT_EQ(Row(45), original) << "choosing the tool changes no pixel";

    // Three drags of the centre node: the stripes bend, and the warp is one step.
    const int steps = Stack().UndoSize();
    Drag({60, 45}, {75, 45});
    const std::vector<DWORD> once = Row(45);
    EXPECT_NE(once, original);
    Drag({75, 45}, {80, 50});
    Drag({80, 50}, {75, 45});
    const std::vector<DWORD> warped = Row(45);
    EXPECT_EQ(warped, once) << "dragged back to where the first drag left it";
    ASSERT_EQ(Stack().UndoSize(), steps + 1);
    EXPECT_EQ(Stack().GetUndo(0)->GetDescription(0), "Mesh Warp");
    ASSERT_NE(doc->GetActiveLayer()->GetMesh(), nullptr) << "the layer keeps the mesh";

    // Setup shows the picture unwarped, Applied warps it again.
    ChooseBarItem(4207, 0);
    EXPECT_TRUE(Tool().IsSetupMode());
    EXPECT_EQ(Row(45), original);
    ChooseBarItem(4207, 1);
    EXPECT_FALSE(Tool().IsSetupMode());
    EXPECT_EQ(Row(45), warped);

    // Hidden, the mesh takes no drag; the button shows checked.
    Command(603);
    EXPECT_TRUE(BarChecked(603));
    Drag({75, 45}, {40, 45});
    EXPECT_EQ(Row(45), warped);
    Command(603);
    EXPECT_FALSE(BarChecked(603));

    // Reset Mesh puts the grid back: the picture shows as it was, still in the same step.
    Command(602);
    EXPECT_EQ(Row(45), original);
    EXPECT_EQ(Stack().UndoSize(), steps + 1);

    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Row(45), original);
    Command(ID_EDIT_REDO);
    EXPECT_EQ(Row(45), original) << "the redone step is the warp as it last stood: reset";
}

TEST_F(MeshToolEndToEnd, EscapeDuringADragChangesNothingUndoRestoresThePixelsExactlyAndRedoWarpsAgain)
{
    StartOnStripes();
    const std::vector<DWORD> original = Row(45);
    ChooseMeshTool();
    // Escape during a drag puts the node back: no pixel changes, no step.
    const int steps = Stack().UndoSize();
    CancelledDrag({60, 45}, {70, 50});
    EXPECT_EQ(Row(45), original);
    EXPECT_EQ(Stack().UndoSize(), steps);
    EXPECT_TRUE(Tool().GetSetupMesh()->GetNet().HasSameGeometry(Tool().GetAppliedMesh()->GetNet()));

    Drag({60, 45}, {72, 45});
    const std::vector<DWORD> warped = Row(45);
    ASSERT_NE(warped, original);
    ExpectUndoAndRedo(original, warped);
}

TEST_F(MeshToolEndToEnd, ResamplingRendersAtOnceAKindButtonSetsTheClickedNodeAndSynchronizeUnwarps)
{
    StartOnStripes();
    const std::vector<DWORD> original = Row(45);
    ChooseMeshTool();
    // Bilinear is the kind a warp starts with, and the bar shows it.
    Frame().GetContextToolbar()->UpdateCmdUI();
    auto* resampling = dynamic_cast<CXTPControlComboBox*>(Frame().FindContextToolbarControl(1919));
    ASSERT_NE(resampling, nullptr);
    EXPECT_EQ(resampling->GetLBText(resampling->GetCurSel()), "Bilinear interpolation");
    Drag({60, 45}, {71, 45});
    const std::vector<DWORD> bilinear = Row(45);
    const auto blended = [](const std::vector<DWORD>& row) {
        return std::any_of(row.begin(), row.end(), [](DWORD p) { return (p & 0xFF) != 0 && (p & 0xFF) != 0xFF; });
    };
    EXPECT_TRUE(blended(bilinear)) << "bilinear sampling blends the stripes' edges";
    ChooseBarItem(1919, 0);
    EXPECT_EQ(Tool().GetResampleKind(), 0);
    EXPECT_FALSE(blended(Row(45))) << "nearest pixel keeps them hard";
    ChooseBarItem(1919, 2);
    EXPECT_EQ(Tool().GetResampleKind(), 3);
    EXPECT_NE(Row(45), bilinear);
    ChooseBarItem(1919, 1); // the tool outlives the program of this test

    // A click selects the node; Sharp makes it sharp and shows checked.
    Mouse(QEvent::MouseButtonPress, {71, 45});
    Mouse(QEvent::MouseButtonRelease, {71, 45});
    EXPECT_FALSE(BarChecked(597));
    Command(597);
    EXPECT_TRUE(BarChecked(597));
    EXPECT_FALSE(BarChecked(599));

    Command(4206);
    EXPECT_EQ(Row(45), original);
    EXPECT_TRUE(Tool().GetSetupMesh()->GetNet().HasSameGeometry(Tool().GetAppliedMesh()->GetNet()));
}

TEST_F(MeshToolEndToEnd, TheLayerKeepsItsMeshThroughANativeSaveAndTheNextWarpStartsFromIt)
{
    StartOnStripes();
    ChooseMeshTool();
    Drag({60, 45}, {75, 50});
    const CMesh* kept = doc->GetActiveLayer()->GetMesh();
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->GetNet().HasSameGeometry(Tool().GetAppliedMesh()->GetNet()));

    const std::filesystem::path path = std::filesystem::path(files.path().toStdString()) / "warped.Vxd";
    doc->SetNativeFormat(true);
    ASSERT_TRUE(CDocumentFile(*doc, *app.GetDocTemplate()).OnSaveDocument(path, true));
    CChildFrame* reopened = app.GetDocumentWindows()->OpenDocumentFile(path);
    ASSERT_NE(reopened, nullptr);
    const CLayer* read = reopened->GetView()->GetDocument()->GetActiveLayer();
    ASSERT_NE(read, nullptr);
    const auto* mesh = dynamic_cast<const CWarpMesh*>(read->GetMesh());
    ASSERT_NE(mesh, nullptr) << "read back as a warp mesh";
    EXPECT_TRUE(mesh->GetNet().HasSameGeometry(kept->GetNet()));

    // Choosing the tool on the reopened document starts both meshes from the kept one.
    view = reopened->GetView();
    doc = view->GetDocument();
    ChooseMeshTool();
    ASSERT_TRUE(Tool().HasWarp());
    EXPECT_TRUE(Tool().GetAppliedMesh()->GetNet().HasSameGeometry(kept->GetNet()));
    EXPECT_TRUE(Tool().GetSetupMesh()->GetNet().HasSameGeometry(kept->GetNet()));
    reopened->close();
}

TEST_F(MeshToolEndToEnd, TheMaskIsWarpedWithThePixelsAndIsBlackWhereTheMeshLeavesTheLayer)
{
    StartOnStripes();
    // A mask that is white exactly where the picture's stripes are black.
    auto mask = std::make_unique<CRegion>(8);
    ASSERT_TRUE(mask->Create(CRect(0, 0, 120, 90), 0, 8));
    for (LONG y = 0; y < 90; ++y)
        for (LONG x = 0; x < 120; ++x) WriteMaskSample(*mask->GetBitmap(), x, y, x % 10 < 5 ? 255 : 0);
    ASSERT_TRUE(doc->GetActiveLayer()->SetMask(std::move(mask)));
    ChooseMeshTool();
    Drag({60, 45}, {78, 52});
    Drag({0, 0}, {20, 15}); // the top-left corner leaves the layer's corner uncovered
    const CLayer& layer = *doc->GetActiveLayer();
    const Kernel::CBaseBitmap& warped = *layer.GetMask()->GetBitmap();
    int stripes = 0;
    for (LONG x = 0; x < 120; ++x) {
        const bool black = (layer.GetPixelAt({x, 45}) & 0xFFFFFF) == 0;
        EXPECT_EQ(ReadMaskSample(warped, x, 45) == 255, black) << x;
        stripes += black && x % 10 >= 5; // a black pixel where the unwarped stripes were white
    }
    EXPECT_GT(stripes, 0) << "the stripes moved";
    EXPECT_EQ(ReadMaskSample(warped, 3, 3), 0u);
    EXPECT_EQ(layer.GetPixelAt({3, 3}) & 0xFFFFFF, 0xFFFFFFu) << "outside the warp the pixels are white";
}

TEST_F(MeshToolEndToEnd, TheToolsOwnUpdatesKeepTheWarpAndAnotherLayerChangeStartsAnewFromTheKeptMesh)
{
    StartOnStripes();
    ChooseMeshTool();
    Drag({60, 45}, {75, 45});
    ASSERT_FALSE(Tool().GetSetupMesh()->GetNet().HasSameGeometry(Tool().GetAppliedMesh()->GetNet()));
    Drag({75, 45}, {70, 45}); // sends the tool's own updates: the warp goes on
    EXPECT_FALSE(Tool().GetSetupMesh()->GetNet().HasSameGeometry(Tool().GetAppliedMesh()->GetNet()));
    const int steps = Stack().UndoSize();

    doc->SetModifiedAndUpdateAll(3); // a change of the layer by someone else
    ASSERT_TRUE(Tool().HasWarp());
    EXPECT_TRUE(Tool().GetSetupMesh()->GetNet().HasSameGeometry(Tool().GetAppliedMesh()->GetNet()))
        << "both meshes start from the mesh the layer keeps";
    Drag({70, 45}, {60, 45});
    EXPECT_EQ(Stack().UndoSize(), steps + 1) << "the new warp is a step of its own";
}

TEST_F(MeshToolEndToEnd, AddNodeAndDeleteChangeBothMeshesWithinTheWarpsOneStepButNotDuringADrag)
{
    StartOnStripes();
    const std::vector<DWORD> original = Row(45);
    ChooseMeshTool();
    Drag({60, 45}, {72, 45});
    const int steps = Stack().UndoSize();
    EXPECT_FALSE(BarEnabled(600)) << "no target yet";

    // A click on the middle row's left curve sets the target there; Add node cuts the strip.
    Click({30, 45});
    ASSERT_NE(Tool().GetAppliedMesh()->GetTarget(), nullptr);
    EXPECT_TRUE(BarEnabled(600));
    Command(600);
    ExpectGrids(2, 3);
    EXPECT_EQ(Tool().GetAppliedMesh()->GetTarget(), nullptr);

    // The new junction on the middle row drags like any other and warps the stripes there.
    const CMesh_Node* added = Tool().GetAppliedMesh()->GetNet().GetHead()->NextJunction(MeshDir::Down)->NextJunction(MeshDir::Right);
    const CPoint at(int(std::lround(added->Pt.x * 120)), 45);
    const std::vector<DWORD> before = Row(45);
    Drag(at, {at.x + 8, 45});
    EXPECT_NE(Row(45), before);
    EXPECT_EQ(Stack().UndoSize(), steps) << "still the warp's one step";

    // Delete while the drag is under way does nothing; after it, the junction's row and column go.
    Mouse(QEvent::MouseButtonPress, {at.x + 8, 45});
    Mouse(QEvent::MouseMove, {at.x + 10, 45});
    PressDelete();
    ExpectGrids(2, 3);
    Mouse(QEvent::MouseButtonRelease, {at.x + 10, 45});
    EXPECT_TRUE(BarEnabled(601));
    PressDelete();
    ExpectGrids(1, 2);
    EXPECT_TRUE(Tool().GetAppliedMesh()->GetNet().HasSameGeometry(doc->GetActiveLayer()->GetMesh()->GetNet()))
        << "the layer keeps the mesh as it now stands";

    // Delete node(s) on the bar: the selected top junction takes its column.
    Click({60, 0});
    Command(601);
    ExpectGrids(1, 1);
    const std::vector<DWORD> last = Row(45);
    EXPECT_EQ(Stack().UndoSize(), steps);
    ExpectUndoAndRedo(original, last);
}

TEST_F(MeshToolEndToEnd, DeformMeshMovesTheSelectedNodesWithItsQuadAndTakesTheKeys)
{
    StartOnStripes();
    const std::vector<DWORD> original = Row(45);
    ChooseMeshTool();
    EXPECT_FALSE(BarEnabled(12063)) << "nothing selected";
    Click({60, 45});
    ASSERT_TRUE(BarEnabled(12063));
    Command(12063);
    ASSERT_TRUE(Tool().IsQuadMode());
    EXPECT_TRUE(BarChecked(12063));
    EXPECT_FALSE(BarEnabled(602)) << "Reset Mesh waits for the quad";

    // A drag inside the quad is cancelled by Escape: nothing moved, nothing recorded.
    const int steps = Stack().UndoSize();
    CancelledDrag({50, 40}, {62, 40});
    EXPECT_EQ(Row(45), original);
    EXPECT_EQ(Stack().UndoSize(), steps);

    // Dragged 12 pixels right and 4 down, with Shift pressed on the way while Alt is held (a
    // system key), the quad keeps to the larger axis: it carries the centre 12 pixels to the
    // right only, and the stripes bend there.
    const CMesh_Node* centre = Tool().GetAppliedMesh()->GetNet().GetHead()->NextJunction(MeshDir::Down)->NextJunction(MeshDir::Right);
    Mouse(QEvent::MouseButtonPress, {50, 40});
    Mouse(QEvent::MouseMove, {62, 44});
    EXPECT_DOUBLE_EQ(centre->Pt.y, 49.0 / 90);
    Key(QEvent::KeyPress, Qt::Key_Shift, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(centre->Pt.y, 0.5) << "the system key reached the quad";
    Mouse(QEvent::MouseButtonRelease, {62, 44}, Qt::AltModifier | Qt::ShiftModifier);
    Key(QEvent::KeyRelease, Qt::Key_Shift, Qt::AltModifier);
    EXPECT_DOUBLE_EQ(centre->Pt.x, 72.0 / 120);
    EXPECT_DOUBLE_EQ(centre->Pt.y, 0.5);
    const std::vector<DWORD> warped = Row(45);
    EXPECT_NE(warped, original);
    EXPECT_EQ(Stack().UndoSize(), steps + 1);

    // Delete goes to the quad: no node goes.
    PressDelete();
    EXPECT_EQ(Tool().GetAppliedMesh()->GetNet().GetRowCount(), 2);

    Command(12063);
    EXPECT_FALSE(Tool().IsQuadMode());
    ExpectUndoAndRedo(original, warped);
}

TEST_F(MeshToolEndToEnd, HoveringAJunctionDrawsItsHotSquareOnceAndLeavingItErasesTheSquare)
{
    StartOnStripes();
    ChooseMeshTool();
    Hover({30, 20}); // inside a patch, away from every curve
    const QImage normal = view->grab().toImage();
    // The right side of the hot square, 4 pixels right of the centre junction, on a white stripe.
    const CPoint ring = view->DocToView({64, 43});
    Hover({60, 45});
    const QImage hot = view->grab().toImage();
    EXPECT_NE(hot.pixel(ring.x, ring.y), normal.pixel(ring.x, ring.y)) << "the hot square is drawn";
    Hover({61, 46});
    EXPECT_EQ(view->grab().toImage(), hot) << "the same junction again: drawn once, not erased";
    Hover({30, 20});
    EXPECT_EQ(view->grab().toImage(), normal);
}
