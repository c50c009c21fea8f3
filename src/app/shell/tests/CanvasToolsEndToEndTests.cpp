// The crop, deform, gradient and flood fill tools in the running program, offscreen, driven
// by mouse events on the view: a crop rectangle keeps a preset's aspect, Shift frees it and
// Ctrl squares it, its top-centre handle changes only the height, Esc keeps a moved
// rectangle, and a double-click inside crops as one undo step; a deform corner drag scales
// the layer and undoes; a gradient drag paints black to white along the drag, and the gradient
// edited in the dialog behind the bar's preview is the one it paints; a flood fill acts where
// the mouse is released; the vector fill tool moves one end of a vector layer's gradient axis
// or draws a new one, each drag one "Edit Fill" step, and Esc puts the fill back; its bar's
// type box changes the kind of fill, and its fill well shows the layer's fill and opens the
// colour selector whose colour becomes the layer's as one step; the flood eraser's bar reaches its command; a straighten
// drag turns and crops the image, and its bar keeps the canvas when only one layer turns;
// the hotspot tools draw rectangles, circles and polygons, select the front one, move it and
// move a polygon's first vertex with its closing point; the view shows the hotspots only while
// a hotspot tool is current, the rectangle and circle tools make presets, and a right click
// with the selection tool selects the hotspot under it and offers the "ImageMap" menu; the line bar keeps the width within
// 1 to 1000 and the path-transform bar checks no combination without a path item; the
// QuickShape tool in "Fill Bitmaps" mode paints its shape into the layer with the bar's blend
// mode, opacity and anti-aliasing, one step each, and the line tool in that mode paints the
// dragged line of the bar's width; the shape buttons are disabled while the animation plays; a press
// with the Node Edit Tool on a curve hands over to the curve node tool, whose node drag and
// Delete Node button are one step each.
#include "platform/raster/BlendMode.h"
#include "platform/ui/bars/XTPControlWidgets.h"
#include "platform/ui/bars/XTPToolBar.h"
#include "platform/ui/bars/XTPUnitEdit.h"
#include "platform/ui/core/MenuMgr.h"
#include "platform/ui/core/MenuResource.h"
#include "src/app/shell/MainFrame.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/document/doc/Selection.h"
#include "src/dialogs/controls/FillRect.h"
#include "src/dialogs/weblinks/WebLinkDlg.h"
#include "src/dialogs/galleries/ColourRect.h"
#include "src/dialogs/galleries/ColourSelectorDlg.h"
#include "src/dialogs/gradients/GradientDlg.h"
#include "src/dialogs/gradients/GradientPages.h"
#include "src/dialogs/gradients/GradientStopsWnd.h"
#include "src/document/doc/EditTarget.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/imagemaps/DocumentWebMaps.h"
#include "src/document/imagemaps/ImageMapList.h"
#include "src/document/layer/Layer.h"
#include "src/document/layer/VectorLayer.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathItem.h"
#include "src/document/vector/PathObject.h"
#include "src/drawingengine/viruv/Fill.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/fill/FillMt.h"
#include "src/tools/fill/FillToolCommands.h"
#include "src/tools/fill/FillToolStrings.h"
#include "src/tools/fill/GradientBarSwatch.h"
#include "src/tools/fill/GradientFillMt.h"
#include "src/view/toolbase/BarWidgetHolder.h"
#include "src/tools/fill/MagicEraserMt.h"
#include "src/tools/fill/VectorFillMt.h"
#include "src/tools/imagemaps/ImageMapCt.h"
#include "src/view/toolbase/ToolPreset.h"
#include "src/tools/transform/CropMt.h"
#include "src/tools/vector/CurveNodeMt.h"
#include "src/tools/vector/LineMt.h"
#include "src/tools/vector/PathBarCts.h"
#include "src/tools/vector/ShapeCt.h"
#include "src/tools/vector/ShapeMt.h"
#include "src/tools/transform/DeformMt.h"
#include "src/tools/transform/StraightenMt.h"
#include "src/tools/transform/TransformToolStrings.h"
#include "src/undo/core/Cmd.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/paintcontext/WinPaintContext.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/ImageMapDisplay.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/rulers/RulerMan.h"
#include "src/settings/Preferences.h"
#include "src/view/gradients/GradientRect.h"
#include "src/view/toolbase/BlendModeChoice.h"
#include "src/view/toolbase/ToolManager.h"

#include "src/app/shell/tests/RunningProgram.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QStatusBar>
#include <QTimer>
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
    CVectorLayer* AddVectorLayer(const CFill& fill)
    {
        auto shape = std::make_unique<CVectorLayer>();
        shape->SetDocument(doc);
        shape->SetFill(&fill);
        CVectorLayer* layer = shape.get();
        doc->AddLayer(std::move(shape), true);
        return layer;
    }
    CMainFrame& Frame() const { return *dynamic_cast<CMainFrame*>(app.m_pMainWnd); }
    // Chooses the item of the bar's combo box and runs its command, as a choice in the list does.
    void ChooseBarItem(UINT comboId, int item)
    {
        Frame().GetContextToolbar()->UpdateCmdUI();
        auto* combo = dynamic_cast<CXTPControlComboBox*>(Frame().FindContextToolbarControl(int(comboId)));
        ASSERT_NE(combo, nullptr) << comboId;
        combo->SetCurSel(item);
        Command(comboId);
    }
    CCropMt& Crop() const { return *dynamic_cast<CCropMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_CROP))); }
    LumivexCmdStack& Stack() const { return *GetCommandStack(doc); }
};

} // namespace

// While a marquee or a crop rectangle is dragged, the status bar reads its size in the ruler
// unit: in pixels the dragged pixels, in inches the pixels over the document's resolution.
TEST_F(CanvasToolsEndToEnd, DraggedRectanglesReadTheirSizeInTheRulerUnit)
{
    doc->SetResolution(20);
    auto* bar = app.m_pMainWnd->GetWidget()->findChild<QStatusBar*>();
    ASSERT_NE(bar, nullptr);
    struct Case {
        int unit;
        const char* size;
    };
    for (const Case& c : {Case{7, "40 pix x 20 pix"}, Case{1, "2.00 in x 1.00 in"}}) {
        view->SetRulerUnits(c.unit);
        for (const UINT tool : {ID_TOOL_STANDARD_SELECTION, ID_TOOL_CROP}) {
            Command(tool);
            // Shift frees the crop from a preset's aspect.
            const Qt::KeyboardModifiers keys = tool == ID_TOOL_CROP ? Qt::ShiftModifier : Qt::NoModifier;
            Hover({10, 10});
            Press({10, 10}, keys);
            DragTo({30, 20}, keys);
            DragTo({50, 30}, keys);
            EXPECT_NE(bar->currentMessage().toStdString().find(c.size), std::string::npos)
                << tool << ": " << bar->currentMessage().toStdString();
            Escape();
            Mouse(QEvent::MouseButtonRelease, {50, 30});
        }
    }
    Crop().ResetCrop();
}

// The measure line, a guide dragged out of a ruler and the ruler origin dragged out of the
// corner read document pixels in the ruler unit too, from the rulers' origin.
TEST_F(CanvasToolsEndToEnd, MeasureGuideAndOriginReadoutsAreInTheRulerUnit)
{
    doc->SetResolution(20);
    view->ShowRulers(true);
    auto* bar = app.m_pMainWnd->GetWidget()->findChild<QStatusBar*>();
    ASSERT_NE(bar, nullptr);
    const auto shows = [bar](const std::string& text) {
        return bar->currentMessage().toStdString().find(text) != std::string::npos;
    };
    const auto pressIn = [this](QWidget& part, CPoint at) {
        const QPointF p(at.x, at.y);
        QMouseEvent event(QEvent::MouseButtonPress, p, part.mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&part, &event);
    };
    CRulerMan& rulers = view->GetRulerMan();
    struct Case {
        int unit;
        const char *measure, *guide, *origin;
    };
    for (const Case& c : {Case{7, "Origin(10 pix, 4 pix), Length 40 pix", "Guide: 30 pix", "Ruler Origin: 40 pix, 30 pix"},
                          Case{1, "Origin(0.50 in, 0.20 in), Length 2.00 in", "Guide: 1.50 in",
                               "Ruler Origin: 2.00 in, 1.50 in"}}) {
        view->SetRulerUnits(c.unit);
        Command(ID_TOOL_MEASURE);
        Hover({10, 4});
        Press({10, 4});
        DragTo({50, 4});
        EXPECT_TRUE(shows(c.measure)) << bar->currentMessage().toStdString();
        Mouse(QEvent::MouseButtonRelease, {50, 4});
        Escape(); // clears the line, so that the next press draws a new one
        pressIn(rulers.GetHorizontalRuler(), CPoint(view->DocToView({20, 0}).x, 5));
        DragTo({20, 30});
        EXPECT_TRUE(shows(c.guide)) << bar->currentMessage().toStdString();
        Escape();
        Mouse(QEvent::MouseButtonRelease, {20, 30});

        pressIn(rulers, CPoint(5, 5));
        DragTo({40, 30});
        EXPECT_TRUE(shows(c.origin)) << bar->currentMessage().toStdString();
        // Shift at the release keeps the origin where it was.
        Mouse(QEvent::MouseButtonRelease, {40, 30}, Qt::ShiftModifier);
        EXPECT_EQ(rulers.GetOrigin(), CPoint(0, 0));
    }
}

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

    // Zoomed out, the bands' edges fall inside view pixels: each pixel is shaded once (alpha 127),
    // never twice (191), so no darker line runs along the crop's edges across the picture.
    for (const double zoom : {1.0 / 3, 0.25, 0.7}) {
        tile.GetBitmap()->Clear(0);
        Crop().RenderOverlay(tile, O2DLtGeneral(zoom, 0, 0, zoom, 0, 0));
        int once = 0, twice = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x) {
                const DWORD alpha = tile.GetBitmap()->GetPixelColour({x, y}) >> 24;
                once += alpha == 127;
                twice += alpha == 191;
            }
        EXPECT_GT(once, 0) << zoom;
        EXPECT_EQ(twice, 0) << zoom;
    }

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

TEST_F(CanvasToolsEndToEnd, VectorFillDragsMoveAnAxisEndOrDrawANewAxisAsOneStepEach)
{
    // A vector layer over the canvas whose linear fill runs from (10, 20) to (50, 20); its
    // points are in the layer's own units, 32 to a pixel.
    constexpr int kUnits = 32;
    CLinearFill linear;
    linear.SetStart({10 * kUnits, 20 * kUnits});
    linear.SetEnd({50 * kUnits, 20 * kUnits});
    const Kernel::CGradientSolid blackToWhite(0xFF000000, 0xFFFFFFFF);
    linear.SetGradient(&blackToWhite);
    CVectorLayer* layer = AddVectorLayer(linear);
    const auto axis = [&] {
        const auto* fill = dynamic_cast<const CGradientFill*>(layer->GetFill());
        return fill ? std::pair(fill->GetStart(), fill->GetEnd()) : std::pair(CPoint(-1, -1), CPoint(-1, -1));
    };

    Command(ID_TOOL_GRADIENTFILL);
    ASSERT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_VECTORFILL)) << "the gradient tools' choice on a vector layer";
    const int steps = Stack().UndoSize();
    Hover({50, 20});
    Press({50, 20});
    DragTo({40, 20});
    DragTo({30, 20});
    Mouse(QEvent::MouseButtonRelease, {30, 20});
    EXPECT_EQ(axis(), std::pair(CPoint(10 * kUnits, 20 * kUnits), CPoint(30 * kUnits, 20 * kUnits)));
    ASSERT_EQ(Stack().UndoSize(), steps + 1);
    EXPECT_EQ(Stack().GetUndo(0)->GetDescription(0), "Edit Fill");
    layer->Rasterise();
    EXPECT_GT(layer->GetPixelAt({35, 20}) & 0xFF, 245u) << "white past the new end";

    // Elsewhere on the layer a drag draws a new axis; Esc during one puts the fill back.
    Drag({5, 30}, {25, 30});
    EXPECT_EQ(axis(), std::pair(CPoint(5 * kUnits, 30 * kUnits), CPoint(25 * kUnits, 30 * kUnits)));
    Hover({5, 5});
    Press({5, 5});
    DragTo({15, 5});
    Escape();
    Mouse(QEvent::MouseButtonRelease, {15, 5});
    EXPECT_EQ(axis().second, CPoint(25 * kUnits, 30 * kUnits));
    ASSERT_EQ(Stack().UndoSize(), steps + 2);

    Stack().Undo();
    Stack().Undo();
    EXPECT_EQ(axis(), std::pair(CPoint(10 * kUnits, 20 * kUnits), CPoint(50 * kUnits, 20 * kUnits)));
}

TEST_F(CanvasToolsEndToEnd, VectorFillBarTypeBoxKeepsTheAxisOrStartsFromTheLayersCorners)
{
    CVectorLayer* layer = AddVectorLayer(CSolidFill(0x00FF00, 255));
    Command(ID_TOOL_GRADIENTFILL);
    ASSERT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_VECTORFILL));
    const auto fill = [&] { return dynamic_cast<const CFill*>(layer->GetFill()); };
    const int steps = Stack().UndoSize();

    // "Solid" to "Linear": the layer's corners, black to white.
    ChooseBarItem(FillToolStrings::VectorTypeCombo, 1);
    const auto* linear = dynamic_cast<const CGradientFill*>(fill());
    ASSERT_TRUE(linear && linear->GetFillType() == FillType::Linear);
    EXPECT_EQ(linear->GetStart(), layer->GetLocalRect().TopLeft());
    EXPECT_EQ(linear->GetEnd(), layer->GetLocalRect().BottomRight());
    ASSERT_NE(linear->GetGradient(), nullptr);
    const CPoint start = linear->GetStart(), end = linear->GetEnd();

    // "Linear" to "Radial" keeps the axis; the reverse box flips the new fill; each is a step.
    ChooseBarItem(FillToolStrings::VectorTypeCombo, 2);
    const auto* radial = dynamic_cast<const CGradientFill*>(fill());
    ASSERT_TRUE(radial && radial->GetFillType() == FillType::Radial);
    EXPECT_EQ(radial->GetStart(), start);
    EXPECT_EQ(radial->GetEnd(), end);
    Command(FillToolStrings::VectorReverse);
    EXPECT_TRUE(dynamic_cast<const CGradientFill*>(fill())->GetReverse());
    ASSERT_EQ(Stack().UndoSize(), steps + 3);
    EXPECT_EQ(Stack().GetUndo(0)->GetDescription(0), "Edit Fill");
    Stack().Undo();
    Stack().Undo();
    Stack().Undo();
    EXPECT_EQ(fill()->GetFillType(), FillType::Solid);
}

TEST_F(CanvasToolsEndToEnd, VectorFillWellShowsTheLayersFillAndItsPickedColourIsOneEditFillStep)
{
    CVectorLayer* layer = AddVectorLayer(CSolidFill(0x00FF00, 255));
    Command(ID_TOOL_GRADIENTFILL);
    ASSERT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_VECTORFILL));
    Frame().GetContextToolbar()->UpdateCmdUI();
    auto* well =
        dynamic_cast<CFillRect*>(HeldBarWidget(Frame().FindContextToolbarControl(int(FillToolStrings::VectorFillWell))));
    ASSERT_NE(well, nullptr);
    const auto colour = [](const CObject* fill) {
        const auto* solid = dynamic_cast<const CSolidFill*>(fill);
        return solid ? solid->GetColour() : ~DWORD(0);
    };
    EXPECT_EQ(colour(well->GetFill()), 0x00FF00u) << "the well shows the layer's fill";

    const int steps = Stack().UndoSize();
    CDialog::SetRunHook([](CDialog& dialog) {
        dialog.SetDlgItemText(ColourSelectorDlg::IDC_HEX, "ff8000");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    QTest::mouseClick(well, Qt::LeftButton, {}, QPoint(3, 3));
    CDialog::SetRunHook({});
    EXPECT_EQ(colour(layer->GetFill()), DWORD(RGB(255, 128, 0)));
    ASSERT_EQ(Stack().UndoSize(), steps + 1);
    EXPECT_EQ(Stack().GetUndo(0)->GetDescription(0), "Edit Fill");

    // Cancel changes nothing; undo gives the old colour back, and the well follows.
    CDialog::SetRunHook([](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, IDCANCEL, 0); });
    QTest::mouseClick(well, Qt::LeftButton, {}, QPoint(3, 3));
    CDialog::SetRunHook({});
    EXPECT_EQ(Stack().UndoSize(), steps + 1);
    Stack().Undo();
    EXPECT_EQ(colour(layer->GetFill()), 0x00FF00u);
    Frame().GetContextToolbar()->UpdateCmdUI();
    EXPECT_EQ(colour(well->GetFill()), 0x00FF00u);
}

TEST_F(CanvasToolsEndToEnd, FloodEraserBarMakesTheEraseContiguous)
{
    // A blue column splits the red picture; with "Contiguous" on only the clicked side clears.
    LockedBitmap& pixels = *doc->GetActiveLayer()->GetBitmap();
    for (int y = 0; y < 40; ++y)
        for (int x = 28; x < 32; ++x) {
            BYTE* p = pixels.GetRow(y) + x * 4;
            p[0] = 255, p[1] = 0, p[2] = 0;
        }
    Command(ID_TOOL_MAGICERASER);
    auto& eraser = *dynamic_cast<CMagicEraserMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_MAGICERASER)));
    ASSERT_FALSE(eraser.GetContiguous());
    Frame().GetContextToolbar()->UpdateCmdUI();
    ASSERT_NE(Frame().FindContextToolbarControl(int(FillToolStrings::EraserContiguous)), nullptr);
    Command(FillToolStrings::EraserContiguous);
    EXPECT_TRUE(eraser.GetContiguous());
    Hover({10, 20});
    Press({10, 20});
    Mouse(QEvent::MouseButtonRelease, {10, 20});
    CLayer& erased = *doc->GetActiveLayer();
    EXPECT_EQ(erased.GetPixelAt({5, 5}) >> 24, 0u);
    EXPECT_EQ(erased.GetPixelAt({50, 5}) & 0xFFFFFF, kRed) << "the far side is not connected";
    Command(FillToolStrings::EraserContiguous);
}

TEST_F(CanvasToolsEndToEnd, StraightenDragTurnsAndCropsAsOneStepAndItsBarKeepsTheCanvas)
{
    Command(ID_TOOL_STRAIGHTEN);
    ASSERT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_STRAIGHTEN));
    const int steps = Stack().UndoSize();
    // A level line or a click runs nothing.
    Drag({5, 10}, {55, 10});
    Drag({5, 10}, {5, 10});
    EXPECT_EQ(Stack().UndoSize(), steps);

    Drag({5, 10}, {55, 13});
    ASSERT_EQ(Stack().UndoSize(), steps + 1);
    EXPECT_EQ(Stack().GetUndo(0)->GetDescription(0), "Straighten");
    EXPECT_LT(doc->GetSize().cx, 60) << "cropped to what the turned picture fills";
    EXPECT_EQ(doc->GetActiveLayer()->GetPixelAt({doc->GetSize().cx / 2, 1}) & 0xFFFFFF, kRed);
    Stack().Undo();
    EXPECT_EQ(doc->GetSize(), CSize(60, 40));

    // "Rotate All Layers" off: the canvas box shows "Original Size" and is disabled.
    auto& tool = *dynamic_cast<CStraightenMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_STRAIGHTEN)));
    Frame().GetContextToolbar()->UpdateCmdUI();
    Command(TransformToolStrings::StraightenAllLayers);
    EXPECT_FALSE(tool.GetRotateAllLayers());
    EXPECT_EQ(tool.GetCanvasOption(), CStraightenMt::kOriginalSize);
    EXPECT_FALSE(Enabled(TransformToolStrings::StraightenCanvasCombo));
    Command(TransformToolStrings::StraightenAllLayers);
    EXPECT_TRUE(Enabled(TransformToolStrings::StraightenCanvasCombo));
    ChooseBarItem(TransformToolStrings::StraightenCanvasCombo, CStraightenMt::kExpandToFit);
    EXPECT_EQ(tool.GetCanvasOption(), CStraightenMt::kExpandToFit);
    tool.SetCanvasOption(CStraightenMt::kCrop);
}

TEST_F(CanvasToolsEndToEnd, HotspotToolsDrawSelectMoveAndReshapeEachAsOneStep)
{
    CImageMapList& maps = GetImageMaps(*doc);
    const int steps = Stack().UndoSize();
    Command(ID_TOOL_IMAGEMAP_RECT);
    ASSERT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_IMAGEMAP_RECT));
    Drag({10, 10}, {30, 25});
    Drag({40, 5}, {40, 20}); // no area: no hotspot
    ASSERT_EQ(maps.GetImageMapCount(), 1);
    EXPECT_EQ(maps.GetImageMap(0)->GetRect(), CRect(10, 10, 30, 25));
    Command(ID_TOOL_IMAGEMAP_CIRCLE);
    Drag({20, 12}, {35, 30});
    ASSERT_EQ(maps.GetImageMapCount(), 2);
    CImageMap* circle = maps.GetImageMap(1);
    EXPECT_EQ(circle->GetRect(), CRect(20, 12, 35, 27));
    EXPECT_EQ(Stack().UndoSize(), steps + 2);

    // Where the two overlap a click selects the front one; a drag inside it moves it.
    Command(ID_TOOL_IMAGEMAP_SELECT);
    Hover({27, 20});
    Press({27, 20});
    Mouse(QEvent::MouseButtonRelease, {27, 20});
    EXPECT_EQ(maps.GetSelectedImageMap(), circle);
    EXPECT_FALSE(Enabled(ImageMapCommandIds::BringToFront)) << "already the front one";
    EXPECT_TRUE(Enabled(ImageMapCommandIds::SendToBack));
    Hover({27, 20});
    Press({27, 20});
    DragTo({31, 22});
    Mouse(QEvent::MouseButtonRelease, {31, 22});
    EXPECT_EQ(circle->GetRect(), CRect(24, 14, 39, 29));
    EXPECT_EQ(Stack().UndoSize(), steps + 3);

    // A polygon of two drags, finished by a double-click; dragging its first vertex moves the
    // closing point with it.
    Command(ID_TOOL_IMAGEMAP_POLYGON);
    Drag({5, 30}, {15, 30});
    Drag({15, 30}, {10, 38});
    Mouse(QEvent::MouseButtonDblClick, {10, 38});
    ASSERT_EQ(maps.GetImageMapCount(), 3);
    CImageMap* polygon = maps.GetImageMap(2);
    ASSERT_EQ(polygon->GetShape(), CImageMap::Polygon);
    ASSERT_EQ(polygon->GetPoints()->GetSize(), 4);
    Command(ID_TOOL_IMAGEMAP_SELECT);
    maps.SelectImageMap(polygon);
    Hover({5, 30});
    Press({5, 30});
    DragTo({3, 28});
    Mouse(QEvent::MouseButtonRelease, {3, 28});
    const CArrayPoint& points = *polygon->GetPoints();
    EXPECT_EQ(points[0], CPoint(3, 28));
    EXPECT_EQ(points[3], CPoint(3, 28));
    EXPECT_EQ(polygon->GetRect().TopLeft(), CPoint(3, 28));

    // The menu's Delete removes the selected one; Edit > Undo brings it back and takes the
    // hotspots away step by step.
    const int before = Stack().UndoSize();
    Command(ImageMapCommandIds::Delete);
    EXPECT_EQ(maps.GetImageMapCount(), 2);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(maps.GetImageMapCount(), 3);
    EXPECT_EQ(Stack().UndoSize(), before);
    while (Stack().UndoSize() > steps) Command(ID_EDIT_UNDO);
    EXPECT_EQ(maps.GetImageMapCount(), 0);
}

TEST_F(CanvasToolsEndToEnd, AHotspotsLinkSetInItsPropertiesSurvivesSavingNativelyClosingAndOpening)
{
    const auto selectTheHotspot = [this] {
        Command(ID_TOOL_IMAGEMAP_SELECT);
        Hover({20, 20});
        Press({20, 20});
        Mouse(QEvent::MouseButtonRelease, {20, 20});
        ASSERT_NE(GetImageMaps(*doc).GetSelectedImageMap(), nullptr);
    };
    Command(ID_TOOL_IMAGEMAP_RECT);
    Drag({10, 10}, {30, 25});
    selectTheHotspot();
    CDialog::SetRunHook([](CDialog& shown) {
        auto& dialog = dynamic_cast<CImageMapDlg&>(shown);
        dialog.GetDlgItem(CWebLinkDlg::IDC_URL)->SetWindowText("https://example.org/spot");
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
    });
    Command(ImageMapCommandIds::Properties);
    CDialog::SetRunHook({});
    ASSERT_EQ(GetImageMaps(*doc).GetImageMapCount(), 1);
    EXPECT_EQ(GetImageMaps(*doc).GetImageMap(0)->GetUrl(), "https://example.org/spot");

    // Save As through the file dialog, typing a native document's name.
    const std::string path = files.path().toStdString() + "/spot.Vxd";
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&path] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        dialog->selectFile(QString::fromStdString(path));
        static_cast<QDialog*>(dialog)->accept();
    });
    user.start(5);
    Command(ID_FILE_SAVE_AS);
    user.stop();
    ASSERT_TRUE(std::filesystem::exists(path));
    const GUID saved = doc->GetDocumentId();
    Command(ID_FILE_CLOSE);
    CChildFrame* reopened = app.GetDocumentWindows()->OpenDocumentFile(path);
    ASSERT_NE(reopened, nullptr);
    view = reopened->GetView();
    doc = view->GetDocument();
    view->SetZoom(1, 1);
    ASSERT_NE(doc->GetDocumentId(), saved) << "a document read from the file";
    ASSERT_EQ(GetImageMaps(*doc).GetImageMapCount(), 1);
    EXPECT_EQ(GetImageMaps(*doc).GetImageMap(0)->GetRect(), CRect(10, 10, 30, 25));

    selectTheHotspot();
    std::string shownUrl;
    CDialog::SetRunHook([&shownUrl](CDialog& shown) {
        shownUrl = shown.GetDlgItem(CWebLinkDlg::IDC_URL)->GetWindowText();
        shown.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    });
    Command(ImageMapCommandIds::Properties);
    CDialog::SetRunHook({});
    EXPECT_EQ(shownUrl, "https://example.org/spot");
}

TEST_F(CanvasToolsEndToEnd, HotspotsShowWhileAHotspotToolIsCurrentAndARightClickOffersTheImageMapMenu)
{
    CImageMapList& maps = GetImageMaps(*doc);
    CToolManager& manager = CToolManager::Instance();
    Command(ID_TOOL_IMAGEMAP_RECT);
    EXPECT_TRUE(AreHotspotsShown());
    Drag({10, 10}, {30, 25});
    ASSERT_EQ(maps.GetImageMapCount(), 1);
    EXPECT_NE(Shown({20, 10}), 0xFF0000u) << "the view draws the hotspot's outline";
    // Inside, red under cyan at alpha 127.
    const auto tinted = [this](CPoint at) {
        const unsigned rgb = Shown(at) & 0xFFFFFFu;
        return std::abs(int(rgb >> 16) - 128) <= 1 && std::abs(int((rgb >> 8) & 0xFF) - 127) <= 1 &&
               std::abs(int(rgb & 0xFF) - 127) <= 1;
    };
    EXPECT_TRUE(tinted({20, 18})) << std::hex << Shown({20, 18});
    EXPECT_EQ(Shown({40, 18}), 0xFF0000u) << "only the hotspot is tinted";

    for (const auto& [id, makes] : {std::pair(ID_TOOL_IMAGEMAP_RECT, true), std::pair(ID_TOOL_IMAGEMAP_CIRCLE, true),
                                    std::pair(ID_TOOL_IMAGEMAP_POLYGON, false)}) {
        const CBaseMt& tool = *manager.GetTool(int(id));
        ASSERT_EQ(tool.CanMakePreset(), makes) << id;
        if (makes) { EXPECT_EQ(tool.CreatePreset()->GetToolId(), int(id)); }
    }

    Command(ID_TOOL_IMAGEMAP_SELECT);
    const CBaseMt& select = *manager.GetTool(int(ID_TOOL_IMAGEMAP_SELECT));
    const auto rightClick = [&](CPoint at) {
        const CPoint p = view->DocToView(at);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(p.x, p.y), view->mapToGlobal(QPointF(p.x, p.y)),
                          Qt::RightButton, Qt::RightButton, {});
        QCoreApplication::sendEvent(view, &press);
    };
    maps.SelectImageMap(nullptr);
    rightClick({20, 20});
    EXPECT_EQ(maps.GetSelectedImageMap(), maps.GetImageMap(0));
    EXPECT_EQ(select.GetContextMenu(), std::optional<std::string>(kImageMapMenuName));
    const std::vector<MenuItemDef>* menu = OUIMenuMgr::Instance().GetDefaultMenu(kImageMapMenuName);
    ASSERT_NE(menu, nullptr);
    std::vector<UINT> commands;
    for (const MenuItemDef& item : *menu)
        if (item.kind == MenuItemDef::Kind::Command) commands.push_back(item.id);
    namespace IC = ImageMapCommandIds;
    EXPECT_EQ(commands, (std::vector<UINT>{IC::Properties, IC::Delete, IC::BringToFront, IC::SendToBack,
                                           IC::ForwardOne, IC::BackOne}));
    rightClick({50, 35});
    EXPECT_EQ(maps.GetSelectedImageMap(), nullptr);
    EXPECT_EQ(select.GetContextMenu(), std::optional<std::string>("")) << "no menu over nothing";

    Command(ID_TOOL_MOVE);
    EXPECT_FALSE(AreHotspotsShown());
    EXPECT_EQ(Shown({20, 10}), 0xFF0000u);
    EXPECT_EQ(Shown({20, 18}), 0xFF0000u) << "no tint without a hotspot tool";
}

TEST_F(CanvasToolsEndToEnd, LineBarKeepsTheWidthInRangeAndNoCombinationIsCheckedWithoutAPathItem)
{
    Command(ID_TOOL_LINE);
    ASSERT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_LINE));
    auto& line = *dynamic_cast<CLineMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_LINE)));
    Frame().GetContextToolbar()->UpdateCmdUI();
    auto* width = dynamic_cast<CXTPUnitEdit*>(Frame().FindContextToolbarControl(int(CLineCt::kLineWidth)));
    ASSERT_NE(width, nullptr);
    for (const auto& [typed, stored] : {std::pair(0, 1), std::pair(2000, 1000), std::pair(25, 25)}) {
        width->SetValue(typed, true);
        EXPECT_EQ(line.GetWeight(), stored) << typed;
    }

    ASSERT_EQ(doc->GetActivePathItem(), nullptr);
    for (UINT id = CPathTransformCt::kFirstCombine; id <= CPathTransformCt::kLastCombine; ++id) {
        CCmdUI state(id);
        state.DoUpdate(app.m_pMainWnd, true);
        EXPECT_EQ(state.GetCheck(), 0) << id;
    }
}

TEST_F(CanvasToolsEndToEnd, FillBitmapsModePaintsTheShapeWithTheBarsBlendOpacityAndAntialiasAsOneStep)
{
    CLayer& layer = *doc->GetActiveLayer();
    GetPreferences().SetForeColour(0xFFFFFF, EditTarget::LayerPixels);
    auto& tool = *dynamic_cast<CShapeMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_QUICKSHAPE)));
    // A shape button makes the QuickShape tool current with its shape.
    Command(ID_TOOL_MOVE);
    Command(ID_QS_HEART);
    EXPECT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_QUICKSHAPE));
    EXPECT_EQ(tool.GetShapeId(), 13);
    Command(ID_QS_RECT);
    Command(ID_SHAPE_MODE_FILL);
    ASSERT_EQ(tool.GetSettings().mode, CShapeMt::kFillBitmaps);
    Frame().GetContextToolbar()->UpdateCmdUI();
    auto* opacity = dynamic_cast<CXTPUnitEdit*>(Frame().FindContextToolbarControl(int(CShapeCt::kOpacity)));
    auto* blend = dynamic_cast<IBlendModeChoice*>(Frame().FindContextToolbarControl(int(CShapeCt::kBlendMode)));
    ASSERT_TRUE(opacity && blend) << "the pixel mode shows its options";
    ASSERT_NE(Frame().FindContextToolbarControl(int(CShapeCt::kAntialias)), nullptr);
    EXPECT_EQ(Frame().FindContextToolbarControl(int(ID_SHAPE_COMBINE_ADD)), nullptr);
    for (const auto& [typed, stored] : {std::pair(150, 100), std::pair(-5, 0), std::pair(100, 100)}) {
        opacity->SetValue(typed, true);
        EXPECT_EQ(tool.GetSettings().opacity, stored) << typed;
    }

    // White in "Difference" without anti-aliasing: exactly cyan inside the drag, red outside.
    blend->SelectBlendMode(BlendMode::Difference);
    Command(CShapeCt::kBlendMode);
    Command(CShapeCt::kAntialias);
    ASSERT_EQ(tool.GetSettings().antialiased, 0);
    const int steps = Stack().UndoSize();
    Drag({10, 10}, {30, 30});
    ASSERT_EQ(Stack().UndoSize(), steps + 1);
    EXPECT_EQ(Stack().GetUndo(0)->GetDescription(0), "Draw Shape");
    // The view shows the pixels, with no outline of the drag left over them.
    EXPECT_EQ(Shown({10, 10}), 0x00FFFFu);
    EXPECT_EQ(Shown({30, 30}), 0xFF0000u);
    EXPECT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_QUICKSHAPE));
    EXPECT_EQ(layer.GetPixelAt({10, 10}) & 0xFFFFFF, 0xFFFF00u);
    EXPECT_EQ(layer.GetPixelAt({29, 29}) & 0xFFFFFF, 0xFFFF00u);
    EXPECT_EQ(layer.GetPixelAt({9, 20}) & 0xFFFFFF, kRed);
    EXPECT_EQ(layer.GetPixelAt({30, 20}) & 0xFFFFFF, kRed);

    // Normal at half opacity: white halfway over red.
    blend->SelectBlendMode(BlendMode::Normal);
    Command(CShapeCt::kBlendMode);
    opacity->SetValue(50, true);
    Drag({40, 10}, {55, 30});
    ASSERT_EQ(Stack().UndoSize(), steps + 2);
    const DWORD half = layer.GetPixelAt({47, 20});
    EXPECT_EQ(half & 0xFF, 0xFFu);
    EXPECT_NEAR(int((half >> 8) & 0xFF), 128, 2);

    Stack().Undo();
    Stack().Undo();
    for (CPoint at : {CPoint(20, 20), CPoint(47, 20)}) EXPECT_EQ(layer.GetPixelAt(at) & 0xFFFFFF, kRed);
}

// A new shape layer and a new text layer each become the only selected layer (commands on one
// layer, such as Cut, Clear and Fill, need a single selected layer).
TEST_F(CanvasToolsEndToEnd, NewShapeAndTextLayersBecomeTheOnlySelectedLayer)
{
    const auto onlySelected = [this] {
        const CSelection& selected = doc->GetSelectedLayers();
        return selected.GetCount() == 1 && selected.GetLayer(0) == doc->GetCurrentLayer();
    };
    Command(ID_QS_RECT);
    Command(ID_SHAPE_MODE_LAYER);
    // No button of the shape bar is blank.
    for (const UINT id : {ID_SHAPE_MODE_LAYER, ID_SHAPE_MODE_PATH, ID_SHAPE_MODE_FILL, ID_SHAPE_COMBINE_NEW, ID_SHAPE_COMBINE_ADD,
                          ID_SHAPE_COMBINE_SUBTRACT, ID_SHAPE_COMBINE_INTERSECT, ID_SHAPE_COMBINE_EXCLUDE}) {
        const CXTPControl* button = Frame().FindContextToolbarControl(int(id));
        ASSERT_NE(button, nullptr) << id;
        EXPECT_FALSE(button->GetCaption().empty()) << id;
    }
    const int layers = doc->GetLayerCount();
    Drag({10, 10}, {30, 30});
    ASSERT_EQ(doc->GetLayerCount(), layers + 1);
    EXPECT_TRUE(onlySelected()) << doc->GetSelectedLayers().GetCount() << " selected after the shape";

    Command(ID_TOOL_TEXT);
    Mouse(QEvent::MouseButtonPress, {40, 30});
    Mouse(QEvent::MouseButtonRelease, {40, 30});
    ASSERT_EQ(doc->GetLayerCount(), layers + 2);
    EXPECT_TRUE(onlySelected()) << doc->GetSelectedLayers().GetCount() << " selected after the text";
}

TEST_F(CanvasToolsEndToEnd, LineToolInFillBitmapsModePaintsTheDraggedLineOfTheBarsWidthAsOneStep)
{
    CLayer& layer = *doc->GetActiveLayer();
    GetPreferences().SetForeColour(0x00FF00, EditTarget::LayerPixels);
    auto& line = *dynamic_cast<CLineMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_LINE)));
    Command(ID_TOOL_LINE);
    ASSERT_NE(Frame().FindContextToolbarControl(int(ID_SHAPE_MODE_FILL)), nullptr) << "the line bar offers the modes";
    Command(ID_SHAPE_MODE_FILL);
    ASSERT_EQ(line.GetSettings().mode, CShapeMt::kFillBitmaps);
    Frame().GetContextToolbar()->UpdateCmdUI();
    ASSERT_NE(Frame().FindContextToolbarControl(int(CShapeCt::kOpacity)), nullptr);
    auto* width = dynamic_cast<CXTPUnitEdit*>(Frame().FindContextToolbarControl(int(CLineCt::kLineWidth)));
    ASSERT_NE(width, nullptr) << "the width stays on the bar in the pixel mode";
    width->SetValue(5, true);
    ASSERT_EQ(line.GetWeight(), 5);
    if (line.GetSettings().antialiased) Command(CShapeCt::kAntialias);
    line.Settings().opacity = 100;

    const int steps = Stack().UndoSize();
    Drag({10, 20}, {50, 20});
    ASSERT_EQ(Stack().UndoSize(), steps + 1);
    EXPECT_EQ(Stack().GetUndo(0)->GetDescription(0), "Line");
    EXPECT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_LINE)) << "no path item to edit";
    // Five pixels across the line, flat ends at the drag's ends; red elsewhere.
    for (CPoint on : {CPoint(10, 20), CPoint(30, 18), CPoint(30, 22), CPoint(49, 20)})
        EXPECT_EQ(layer.GetPixelAt(on) & 0xFFFFFF, 0x00FF00u) << on.x << "," << on.y;
    for (CPoint off : {CPoint(30, 16), CPoint(30, 24), CPoint(8, 20), CPoint(52, 20)})
        EXPECT_EQ(layer.GetPixelAt(off) & 0xFFFFFF, kRed) << off.x << "," << off.y;

    Command(ID_EDIT_UNDO);
    EXPECT_EQ(layer.GetPixelAt({30, 20}) & 0xFFFFFF, kRed);
}

TEST_F(CanvasToolsEndToEnd, ShapeButtonsAreDisabledWhileTheAnimationPlays)
{
    const auto enabled = [&](UINT id) {
        CCmdUI state(id);
        state.DoUpdate(app.m_pMainWnd, true);
        return state.IsEnabled();
    };
    for (const auto& [playing, expected] : {std::pair(true, false), std::pair(false, true)}) {
        doc->SetAnimationPlaying(playing);
        for (UINT id : {ID_QS_RECT, ID_QS_HEART, ID_QS_BUTTON}) EXPECT_EQ(enabled(id), expected) << id;
    }
}

TEST_F(CanvasToolsEndToEnd, TheNodeToolHandsACurveToTheCurveNodeToolWhoseDragAndBarAreOneStepEach)
{
    auto curve = std::make_unique<O2DCurve>();
    curve->StartCurve({10 * 32, 10 * 32});
    curve->AddLine({40 * 32, 10 * 32});
    curve->AddLine({40 * 32, 30 * 32});
    auto path = std::make_unique<CPath>();
    path->AddItem(std::make_unique<CCurveItem>(std::move(curve)));
    doc->AddPath(std::make_unique<CPathObject>(std::move(path)));
    doc->SetActivePathOwner(doc->GetPathObject(0));
    const auto points = [&] { return dynamic_cast<const CCurveItem*>(doc->GetActivePath()->GetItem(0))->GetCurve(); };
    const int steps = Stack().UndoSize();

    Command(ID_TOOL_NODE);
    ASSERT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_NODE));
    Hover({25, 10});
    Press({25, 10});
    Mouse(QEvent::MouseButtonRelease, {25, 10});
    ASSERT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_CURVENODE)) << "the curve's own node tool";

    Drag({40, 30}, {50, 35});
    EXPECT_EQ(points()->GetPoint(2), CPoint(50 * 32, 35 * 32));
    EXPECT_EQ(Stack().UndoSize(), steps + 1);
    Command(CCurveNodeMt::kDeleteNode);
    EXPECT_EQ(points()->GetOnCurveCount(), 2);
    EXPECT_EQ(Stack().UndoSize(), steps + 2);

    Command(ID_EDIT_UNDO);
    Command(ID_EDIT_UNDO);
    ASSERT_EQ(points()->GetOnCurveCount(), 3);
    EXPECT_EQ(points()->GetPoint(2), CPoint(40 * 32, 30 * 32));
}
