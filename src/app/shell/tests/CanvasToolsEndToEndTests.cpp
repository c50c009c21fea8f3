// The crop, deform, gradient and flood fill tools in the running program, offscreen, driven
// by mouse events on the view: a crop rectangle keeps a preset's aspect, Shift frees it and
// Ctrl squares it, its top-centre handle changes only the height, Esc keeps a moved
// rectangle, and a double-click inside crops as one undo step; a deform corner drag scales
// the layer and undoes; a gradient drag paints black to white along the drag, and the gradient
// edited in the dialog behind the bar's preview is the one it paints; a flood fill acts where
// the mouse is released.
#include "platform/ui/bars/XTPToolBar.h"
#include "src/app/shell/MainFrame.h"
#include "src/dialogs/galleries/ColourRect.h"
#include "src/dialogs/gradients/GradientDlg.h"
#include "src/dialogs/gradients/GradientPages.h"
#include "src/dialogs/gradients/GradientStopsWnd.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/fill/FillMt.h"
#include "src/tools/fill/FillToolCommands.h"
#include "src/tools/fill/FillToolStrings.h"
#include "src/tools/fill/GradientBarSwatch.h"
#include "src/tools/fill/GradientFillMt.h"
#include "src/tools/transform/CropMt.h"
#include "src/tools/transform/DeformMt.h"
#include "src/undo/core/Cmd.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/paintcontext/WinPaintContext.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/gradients/GradientRect.h"
#include "src/view/toolbase/ToolManager.h"

#include "src/app/shell/tests/RunningProgram.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

namespace {

constexpr DWORD kRed = 0x0000FF;

struct CanvasToolsEndToEnd : RunningProgram {
    CTavrinView* view = nullptr;
    CTavrinDoc* doc = nullptr;

    void SetUp() override
    {
        Start(QSize(60, 40), qRgb(255, 0, 0));
        view = app.GetDocumentWindows()->GetActiveFrame()->GetView();
        doc = view->GetDocument();
        view->SetZoom(1, 1);
        view->SetSnapping(false);
    }
    void Mouse(QEvent::Type type, CPoint docPoint, Qt::KeyboardModifiers keys = {})
    {
        const CPoint at = view->DocToView(docPoint);
        const QPointF p(at.x, at.y);
        const bool move = type == QEvent::MouseMove;
        QMouseEvent event(type, p, view->mapToGlobal(p), move ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : (move ? Qt::NoButton : Qt::LeftButton),
                          keys);
        QCoreApplication::sendEvent(view, &event);
    }
    void Hover(CPoint at) { Mouse(QEvent::MouseMove, at); }
    void Drag(CPoint from, CPoint to, Qt::KeyboardModifiers keys = {})
    {
        Hover(from);
        Press(from, keys);
        DragTo(to, keys);
        Mouse(QEvent::MouseButtonRelease, to, keys);
    }
    void Press(CPoint at, Qt::KeyboardModifiers keys = {}) { Mouse(QEvent::MouseButtonPress, at, keys); }
    void DragTo(CPoint to, Qt::KeyboardModifiers keys = {})
    {
        const CPoint at = view->DocToView(to);
        const QPointF p(at.x, at.y);
        QMouseEvent event(QEvent::MouseMove, p, view->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, keys);
        QCoreApplication::sendEvent(view, &event);
    }
    void Escape()
    {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Escape, {});
        QCoreApplication::sendEvent(view, &event);
    }
    CCropMt& Crop() const { return *dynamic_cast<CCropMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_CROP))); }
    LumivexCmdStack& Stack() const { return *GetCommandStack(doc); }
};

} // namespace

TEST_F(CanvasToolsEndToEnd, CropRectangleKeepsThePresetAspectUnlessShiftOrCtrl)
{
    Command(ID_TOOL_CROP);
    ASSERT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_CROP));
    Crop().SetFixedSize(4, 6);
    Drag({5, 2}, {35, 38});
    const CRect kept = Crop().GetCropRect();
    EXPECT_EQ(kept.Width() * 600, kept.Height() * 400) << kept.Width() << " x " << kept.Height();
    Crop().ResetCrop();
    Drag({5, 2}, {35, 38}, Qt::ShiftModifier);
    EXPECT_EQ(Crop().GetCropRect(), CRect(5, 2, 35, 38));
    Crop().ResetCrop();
    Crop().SetFixedSize(0, 0);
    Drag({5, 2}, {35, 38}, Qt::ControlModifier);
    EXPECT_EQ(Crop().GetCropRect().Width(), Crop().GetCropRect().Height());
    Crop().ResetCrop();
}

TEST_F(CanvasToolsEndToEnd, CropTopHandleChangesOnlyTheHeightAndEscKeepsAMove)
{
    Command(ID_TOOL_CROP);
    Crop().SetFixedSize(4, 6);
    Drag({10, 10}, {50, 30}, Qt::ShiftModifier);
    ASSERT_EQ(Crop().GetCropRect(), CRect(10, 10, 50, 30));
    Drag({30, 10}, {36, 4});
    EXPECT_EQ(Crop().GetCropRect(), CRect(10, 4, 50, 30));

    // Esc while moving keeps the rectangle where the drag left it.
    Hover({20, 20});
    Press({20, 20});
    DragTo({25, 22});
    Escape();
    EXPECT_EQ(Crop().GetCropRect(), CRect(15, 6, 55, 32));
    Mouse(QEvent::MouseButtonRelease, {25, 22});

    // Esc while drawing a new one removes it.
    Crop().ResetCrop();
    Press({2, 2});
    DragTo({20, 20});
    Escape();
    EXPECT_TRUE(Crop().GetCropRect().IsRectEmpty());
    Mouse(QEvent::MouseButtonRelease, {20, 20});
    Crop().SetFixedSize(0, 0);
}

TEST_F(CanvasToolsEndToEnd, CropShadesAtHalfOpacityAndDoubleClickCropsAsOneStep)
{
    Command(ID_TOOL_CROP);
    Drag({10, 5}, {40, 25});
    ASSERT_EQ(Crop().GetCropRect(), CRect(10, 5, 40, 25));

    // The overlay over a transparent tile: the discarded bands take alpha 127.
    CLayer tile;
    ASSERT_TRUE(tile.CreateBitmap(CSize(60, 40), ColourMode::RGB, 8, true));
    tile.GetBitmap()->Clear(0);
    Crop().RenderOverlay(tile, O2DLtGeneral());
    EXPECT_EQ(tile.GetBitmap()->GetPixelColour({2, 2}) >> 24, 127u);
    EXPECT_EQ(tile.GetBitmap()->GetPixelColour({20, 15}) >> 24, 0u);

    const int steps = Stack().UndoSize();
    Hover({20, 15});
    Mouse(QEvent::MouseButtonDblClick, {20, 15});
    EXPECT_EQ(doc->GetSize(), CSize(30, 20));
    EXPECT_EQ(Stack().UndoSize(), steps + 1);
    EXPECT_TRUE(Crop().GetCropRect().IsRectEmpty());
    Stack().Undo();
    EXPECT_EQ(doc->GetSize(), CSize(60, 40));
}

TEST_F(CanvasToolsEndToEnd, DeformCornerDragScalesTheLayerAsOneUndoStep)
{
    CLayer& layer = *doc->GetActiveLayer();
    Command(ID_TOOL_DEFORM);
    ASSERT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_DEFORM));
    const int steps = Stack().UndoSize();
    // The bottom-right corner of the 60 x 40 layer, dragged in to (30, 20): the red picture
    // shrinks to the top-left quarter and the background colour fills the rest of the canvas.
    Drag({60, 40}, {30, 20});
    EXPECT_EQ(layer.GetPixelAt({10, 10}) & 0xFFFFFF, kRed);
    const DWORD uncovered = layer.GetPixelAt({45, 30}) & 0xFFFFFF;
    EXPECT_NE(uncovered, kRed);
    ASSERT_EQ(Stack().UndoSize(), steps + 1);
    EXPECT_EQ(Stack().GetUndo(0)->GetDescription(0), "Deform");
    Stack().Undo();
    EXPECT_EQ(layer.GetPixelAt({45, 30}) & 0xFFFFFF, kRed);
    EXPECT_EQ(layer.GetBounds(), CRect(0, 0, 60, 40));
}

TEST_F(CanvasToolsEndToEnd, GradientDragPaintsBlackToWhiteAndAClickAddsNothing)
{
    CLayer& layer = *doc->GetActiveLayer();
    Command(ID_TOOL_GRADIENTFILL);
    ASSERT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_GRADIENTFILL));
    const int steps = Stack().UndoSize();
    Drag({10, 20}, {50, 20});
    ASSERT_EQ(Stack().UndoSize(), steps + 1);
    const auto grey = [&](int x) { return int(layer.GetPixelAt({x, 20}) & 0xFF); };
    EXPECT_LT(grey(5), 10);
    EXPECT_GT(grey(55), 245);
    EXPECT_LT(grey(20), grey(30));
    EXPECT_LT(grey(30), grey(40));

    Mouse(QEvent::MouseButtonPress, {30, 30});
    Mouse(QEvent::MouseButtonRelease, {30, 30});
    EXPECT_EQ(Stack().UndoSize(), steps + 1);

    // Shift ends the line on a multiple of 15 degrees.
    auto& tool = *dynamic_cast<CGradientFillMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_GRADIENTFILL)));
    Hover({10, 10});
    Press({10, 10}, Qt::ShiftModifier);
    DragTo({40, 19}, Qt::ShiftModifier);
    EXPECT_EQ(tool.GetDragAngle() % 1500, 0);
    Escape();
    Mouse(QEvent::MouseButtonRelease, {40, 19}, Qt::ShiftModifier);

    Stack().Undo();
    EXPECT_EQ(layer.GetPixelAt({5, 20}) & 0xFFFFFF, kRed);
}

TEST_F(CanvasToolsEndToEnd, TheBarsGradientPreviewOpensTheGradientDialogWhoseGradientTheToolPaints)
{
    CLayer& layer = *doc->GetActiveLayer();
    Command(ID_TOOL_GRADIENTFILL);
    auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    frame->GetContextToolbar()->UpdateCmdUI();
    CGradientRect* swatch = GradientBarSwatch(frame->FindContextToolbarControl(int(FillToolStrings::GradientPreview)));
    ASSERT_NE(swatch, nullptr);
    ASSERT_NE(swatch->GetGradient(), nullptr) << "the preview shows the tool's gradient";

    // The end colour stop becomes blue: a click on its marker, then the colour well.
    CDialog::SetRunHook([](CDialog& d) {
        auto& dialog = dynamic_cast<CGradientDlg&>(d);
        CGradientSolidDlg& page = dialog.GetSolidPage();
        CGradientStopsWnd& bar = *page.GetStopBar();
        const CRect marker = bar.GetModel().GetMarkerRect(CGradientStopsModel::kColourBand, 1);
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(marker.left + 5, marker.bottom - 3));
        page.GetColourWell()->SetColour(RGB(0, 0, 255), true);
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    QTest::mouseClick(swatch, Qt::LeftButton);
    CDialog::SetRunHook({});

    const int steps = Stack().UndoSize();
    Drag({10, 20}, {50, 20});
    ASSERT_EQ(Stack().UndoSize(), steps + 1);
    EXPECT_EQ(layer.GetPixelAt({55, 20}) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(layer.GetPixelAt({5, 20}) & 0xFFFFFF, 0u);
    Stack().Undo();
    EXPECT_EQ(layer.GetPixelAt({55, 20}) & 0xFFFFFF, kRed);
}

TEST_F(CanvasToolsEndToEnd, FloodFillActsAtTheReleasePointInsideTheCanvas)
{
    // The tool's request is recorded on its way to the flood fill command.
    FillToolCommands& commands = GetFillToolCommands();
    const auto installed = commands.flood;
    std::vector<CPoint> seeds;
    commands.flood = [&](CTavrinDoc* document, const FloodFillRequest& request) {
        seeds.push_back(request.seed);
        return installed(document, request);
    };
    CLayer& layer = *doc->GetActiveLayer();
    const int steps = Stack().UndoSize();
    Command(ID_TOOL_FLOODFILL);
    ASSERT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_FLOODFILL));
    Hover({30, 20});
    Press({10, 10});
    Mouse(QEvent::MouseButtonRelease, {30, 20});
    EXPECT_NE(layer.GetPixelAt({5, 5}) & 0xFFFFFF, kRed) << "the one-coloured picture is filled";
    EXPECT_EQ(Stack().UndoSize(), steps + 1);
    // Pressed inside, released outside the canvas: nothing.
    Hover({30, 20});
    Press({30, 20});
    Mouse(QEvent::MouseButtonRelease, {70, 20});
    commands.flood = installed;
    EXPECT_EQ(seeds, std::vector<CPoint>{CPoint(30, 20)});
    EXPECT_EQ(Stack().UndoSize(), steps + 1);

    Stack().Undo();
    EXPECT_EQ(layer.GetPixelAt({5, 5}) & 0xFFFFFF, kRed);
}

TEST_F(CanvasToolsEndToEnd, FloodEraserClearsTheBackgroundAroundTheClickAsOneStep)
{
    CLayer* background = doc->GetActiveLayer();
    ASSERT_TRUE(doc->IsBackgroundLayer(background));
    const int steps = Stack().UndoSize();
    Command(ID_TOOL_MAGICERASER);
    ASSERT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_MAGICERASER));
    Hover({30, 20});
    Press({30, 20});
    Mouse(QEvent::MouseButtonRelease, {30, 20});
    CLayer& erased = *doc->GetActiveLayer();
    EXPECT_FALSE(doc->IsBackgroundLayer(&erased)) << "promoted to a transparent layer";
    EXPECT_EQ(erased.GetPixelAt({5, 5}) >> 24, 0u) << "the one-coloured picture is cleared";
    EXPECT_EQ(Stack().UndoSize(), steps + 1);

    Stack().Undo();
    EXPECT_TRUE(doc->IsBackgroundLayer(doc->GetActiveLayer()));
    EXPECT_EQ(doc->GetActiveLayer()->GetPixelAt({5, 5}) & 0xFFFFFF, kRed);
}
