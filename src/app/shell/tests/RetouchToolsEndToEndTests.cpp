// The retouching and picking tools in the running program, offscreen: the colour pickup, the
// warp tool, the blemish remover and the patch tool are chosen on the Tools toolbar, the
// selection brush by its command, and work with the mouse in the view.
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/image/ImageCommandIds.h"
#include "platform/kernel/ColourOrder.h"
#include "platform/ui/core/AfxCommandIds.h"
#include "platform/ui/bars/XTPControlPopup.h"
#include "platform/ui/bars/XTPControl.h"
#include "platform/ui/bars/XTPControlWidgets.h"
#include "platform/ui/bars/XTPUnitEdit.h"
#include "platform/ui/bars/XTPToolBar.h"
#include "src/app/shell/FrameBars.h"
#include "src/app/shell/MainFrame.h"
#include "src/document/doc/EditTarget.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/document/layer/Layer.h"
#include "src/settings/Preferences.h"
#include "src/tools/brush/BrushControls.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/pickup/DropperMt.h"
#include "src/tools/pickup/DropperToolWnd.h"
#include "src/tools/pickup/PickerCommands.h"
#include "src/tools/select/PaintSelectionMt.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/region/Region.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/view/childframe/ChildFrame.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ToolManager.h"

#include <QAction>
#include <QImage>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include <vector>

namespace {

struct RetouchToolsEndToEnd : RunningProgram {
    CTavrinView* view = nullptr;
    CTavrinDoc* doc = nullptr;

    void StartOn(QSize size, QRgb colour)
    {
        Start(size, colour);
        view = app.GetDocumentWindows()->GetActiveFrame()->GetView();
        doc = view->GetDocument();
        view->SetZoom(1, 1);
    }
    // A red disc of radius 30 in the middle of 120 by 120 whose edge blends into the blue over 8
    // pixels.
    static double SoftDiscAlpha(int x, int y)
    {
        return std::clamp((34.0 - std::hypot(x + 0.5 - 60, y + 0.5 - 60)) / 8, 0.0, 1.0);
    }
    void StartOnSoftDisc()
    {
        StartOn(QSize(120, 120), qRgb(20, 20, 180));
        LockedBitmap& pixels = *doc->GetActiveLayer()->GetBitmap();
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 120; ++x) {
                const double a = SoftDiscAlpha(x, y);
                BYTE* p = pixels.GetBits(CPoint(x, y));
                p[0] = BYTE(std::lround(a * 40 + (1 - a) * 180));
                p[1] = BYTE(std::lround(a * 40 + (1 - a) * 20));
                p[2] = BYTE(std::lround(a * 220 + (1 - a) * 20));
            }
    }
    // The Smart Selection Brush picked on the Tools toolbar brushes the soft disc's middle
    // (after the given Image > Mode command, when there is one).
    CPaintSelectionMt& BrushSoftDisc(UINT mode = 0)
    {
        StartOnSoftDisc();
        if (mode) Command(mode);
        ToolButton(ID_TOOL_PAINTSELECTION);
        CToolManager::Instance().OnIdle();
        Mouse(QEvent::MouseButtonPress, {50, 60});
        Mouse(QEvent::MouseMove, {70, 60});
        Mouse(QEvent::MouseButtonRelease, {70, 60});
        return dynamic_cast<CPaintSelectionMt&>(*CToolManager::Instance().GetTool(int(ID_TOOL_PAINTSELECTION)));
    }
    // A control of the context bar, its state brought up to date.
    CXTPControl* BarControl(UINT id)
    {
        auto& frame = dynamic_cast<CMainFrame&>(*app.m_pMainWnd);
        frame.GetContextToolbar()->UpdateCmdUI();
        return frame.FindContextToolbarControl(int(id));
    }
    void Mouse(QEvent::Type type, CPoint docPoint, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        const CPoint at = view->DocToView(docPoint);
        const QPointF p(at.x, at.y);
        QMouseEvent event(type, p, view->mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : button, keys);
        QCoreApplication::sendEvent(view, &event);
    }
    void Click(CPoint docPoint, Qt::MouseButton button = Qt::LeftButton)
    {
        Mouse(QEvent::MouseButtonPress, docPoint, button);
        Mouse(QEvent::MouseButtonRelease, docPoint, button);
    }
    // Clicks a button of the Tools toolbar.
    void ToolButton(UINT id)
    {
        auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
        ASSERT_NE(frame, nullptr);
        CXTPControl* button = frame->GetCommandBars()->GetToolBar(kToolsBarId)->GetControls()->FindControl(int(id));
        ASSERT_NE(button, nullptr);
        button->GetAction()->trigger();
        ASSERT_EQ(CToolManager::Instance().GetCurrentToolId(), int(id));
    }
    // Picks a member of a fly-out of the Tools toolbar as a click in its popup does.
    void FlyoutTool(UINT flyoutId, UINT toolId)
    {
        auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
        ASSERT_NE(frame, nullptr);
        auto* flyout = dynamic_cast<CXTPControlPopup*>(
            frame->GetCommandBars()->GetToolBar(kToolsBarId)->GetControls()->FindControl(int(flyoutId)));
        ASSERT_NE(flyout, nullptr);
        CXTPControl* member = flyout->GetCommandBar()->GetControls()->FindControl(int(toolId));
        ASSERT_NE(member, nullptr);
        member->GetAction()->trigger();
        ASSERT_EQ(CToolManager::Instance().GetCurrentToolId(), int(toolId));
    }
    static COLORREF Foreground() { return GetPreferences().GetForeColour(EditTarget::LayerPixels); }
    static COLORREF Background() { return GetPreferences().GetBackColour(EditTarget::LayerPixels); }
};

TEST_F(RetouchToolsEndToEnd, TheColourPickupFromTheToolsToolbarPicksTheSwatchColours)
{
    StartOn(QSize(200, 100), qRgb(255, 255, 255));
    CLayer& layer = *doc->GetActiveLayer();
    const CRect red(100, 0, 200, 100);
    layer.GetBitmap()->Clear(0xFF0000FF, &red);
    ToolButton(ID_TOOL_DROPPER);

    // Every commit is counted; the picks while the button is held are not commands of the session.
    int made = 0;
    const auto original = GetPickerCommands().colour;
    GetPickerCommands().colour = [&](COLORREF colour, bool background) {
        ++made;
        return original(colour, background);
    };
    LumivexCmdStack& stack = *GetCommandStack(doc);
    const int steps = stack.UndoSize();
    Mouse(QEvent::MouseButtonPress, {20, 50});
    EXPECT_EQ(Foreground(), 0xFFFFFFu);
    Mouse(QEvent::MouseMove, {150, 50});
    EXPECT_EQ(Foreground(), 0x0000FFu) << "the colour follows the pointer";
    Mouse(QEvent::MouseButtonRelease, {150, 50});
    EXPECT_EQ(Foreground(), 0x0000FFu);
    EXPECT_EQ(made, 3) << "two picks while held and the commit";
    EXPECT_EQ(stack.UndoSize(), steps) << "no undo entry";

    Click({40, 40}, Qt::RightButton);
    EXPECT_EQ(Background(), 0xFFFFFFu);
    Click({160, 40}, Qt::RightButton);
    EXPECT_EQ(Background(), 0x0000FFu);
    EXPECT_EQ(Foreground(), 0x0000FFu);
    EXPECT_EQ(CToolManager::Instance().GetCurrentTool()->GetContextMenu(), std::string()) << "no context menu";
    GetPickerCommands().colour = original;
}

TEST_F(RetouchToolsEndToEnd, TheColourPickupDropsTheAlphaAndShowsItInThePreview)
{
    StartOn(QSize(100, 100), qRgb(255, 255, 255));
    // A transparent layer with half-transparent red over a hidden white background.
    doc->GetActiveLayer()->SetStateFlag(0, false);
    auto top = std::make_unique<CLayer>();
    top->CreateBitmap(CSize(100, 100), ColourMode::RGB, 8, true);
    top->GetBitmap()->Clear(0x800000FF);
    doc->AddLayer(std::move(top), true);
    ToolButton(ID_TOOL_DROPPER);
    GetPreferences().SetForeColour(0x000000, EditTarget::LayerPixels);

    Mouse(QEvent::MouseMove, {30, 30});
    auto* tool = dynamic_cast<CDropperMt*>(CToolManager::Instance().GetCurrentTool());
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(tool->GetPreviewWindow()->isVisible());
    EXPECT_EQ(DropperToolWnd::Readout(tool->GetPreviewWindow()->GetColour()), "R:255 G:0 B:0 O:50");
    Click({30, 30});
    EXPECT_EQ(Foreground(), 0x0000FFu) << "pure red";
    Mouse(QEvent::MouseMove, {-20, 30});
    EXPECT_FALSE(tool->GetPreviewWindow()->isVisible()) << "outside the picture";

    // The preview goes with the main window it showed over, not at the process's end.
    const QPointer<DropperToolWnd> preview = tool->GetPreviewWindow();
    delete app.m_pMainWnd;
    app.m_pMainWnd = nullptr;
    EXPECT_TRUE(preview.isNull());
}

TEST_F(RetouchToolsEndToEnd, PickRedThenWarpStripesAndUndoInOneStep)
{
    StartOn(QSize(160, 100), qRgb(255, 255, 255));
    CLayer& layer = *doc->GetActiveLayer();
    const CRect red(0, 0, 10, 10);
    layer.GetBitmap()->Clear(0xFF0000FF, &red);
    for (int x = 20; x < 160; x += 8) {
        const CRect stripe(x, 10, x + 4, 100);
        layer.GetBitmap()->Clear(0xFF000000, &stripe);
    }
    ToolButton(ID_TOOL_DROPPER);
    Click({5, 5});
    EXPECT_EQ(Foreground(), 0x0000FFu) << "the foreground turns red";

    ToolButton(ID_TOOL_WARP);
    Command(ID_WARP_ELASTIC);
    ASSERT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_WARP));
    std::vector<DWORD> before;
    for (int x = 20; x < 160; ++x) before.push_back(layer.GetPixelAt({x, 50}));
    LumivexCmdStack& stack = *GetCommandStack(doc);
    const int steps = stack.UndoSize();
    Mouse(QEvent::MouseButtonPress, {60, 50});
    for (int x = 64; x <= 90; x += 2) Mouse(QEvent::MouseMove, {x, 50});
    Mouse(QEvent::MouseButtonRelease, {90, 50});
    std::vector<DWORD> after;
    for (int x = 20; x < 160; ++x) after.push_back(layer.GetPixelAt({x, 50}));
    EXPECT_NE(after, before) << "the stripes bend";
    ASSERT_EQ(stack.UndoSize(), steps + 1);
    EXPECT_EQ(stack.GetUndo(0)->GetDescription(0), "Warp Brush");
    Command(ID_EDIT_UNDO);
    std::vector<DWORD> undone;
    for (int x = 20; x < 160; ++x) undone.push_back(layer.GetPixelAt({x, 50}));
    EXPECT_EQ(undone, before);
}

// A click heals a spot as one undo step, in 8-bit and in 16-bit pictures; the bar reads
// "Size:" beside the tool's size, 25 at first.
TEST_F(RetouchToolsEndToEnd, TheBlemishRemoverHealsAClickedSpotAsOneUndoStep)
{
    StartOn(QSize(200, 120), qRgb(200, 200, 200));
    for (const int bits : {8, 16}) {
        if (bits == 16) {
            QImage deep(200, 120, QImage::Format_RGBA64);
            deep.fill(qRgb(200, 200, 200));
            const QString path = files.path() + "/deep.png";
            ASSERT_TRUE(deep.save(path));
            CChildFrame* frame = app.GetDocumentWindows()->OpenDocumentFile(path.toStdString());
            ASSERT_NE(frame, nullptr);
            view = frame->GetView();
            doc = view->GetDocument();
            view->SetZoom(1, 1);
        }
        ASSERT_EQ(doc->GetBitsPerChannel(), bits);
        CLayer& layer = *doc->GetActiveLayer();
        const CRect spot(98, 58, 103, 63);
        layer.GetBitmap()->Clear(0xFF000000, &spot);
        FlyoutTool(ID_TOOLS_BLEMISH, ID_TOOL_BLEMISH_REMOVAL);
        auto& frame = dynamic_cast<CMainFrame&>(*app.m_pMainWnd);
        frame.GetContextToolbar()->UpdateCmdUI();
        const CXTPControl* label = frame.FindContextToolbarControl(4212);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetCaption(), "Size:");
        const auto* size = dynamic_cast<CXTPUnitEdit*>(frame.FindContextToolbarControl(4208));
        ASSERT_NE(size, nullptr);
        EXPECT_EQ(size->GetValue(), 25);

        LumivexCmdStack& stack = *GetCommandStack(doc);
        const int steps = stack.UndoSize();
        Mouse(QEvent::MouseMove, {100, 60});
        Click({100, 60});
        EXPECT_EQ(layer.GetPixelAt({100, 60}), 0xFFC8C8C8u) << bits << " bits: healed from the grey around it";
        ASSERT_EQ(stack.UndoSize(), steps + 1);
        EXPECT_EQ(stack.GetUndo(0)->GetDescription(0), "Blemish Removal");
        Command(ID_EDIT_UNDO);
        EXPECT_EQ(layer.GetPixelAt({100, 60}), 0xFF000000u);
    }
}

TEST_F(RetouchToolsEndToEnd, ThePatchToolHealsTheSelectionFromWhereItIsDragged)
{
    StartOn(QSize(200, 120), qRgb(200, 200, 200));
    CLayer& layer = *doc->GetActiveLayer();
    const CRect square(40, 40, 60, 60);
    layer.GetBitmap()->Clear(0xFF000000, &square);
    FlyoutTool(ID_TOOLS_BLEMISH, ID_TOOL_OBJECT_REMOVAL);
    // A lasso around the square selects it; a drag from inside heals it from the grey beside.
    Mouse(QEvent::MouseMove, {35, 35});
    Mouse(QEvent::MouseButtonPress, {35, 35});
    for (const CPoint p : {CPoint(65, 35), CPoint(65, 65), CPoint(35, 65), CPoint(35, 35)}) Mouse(QEvent::MouseMove, p);
    Mouse(QEvent::MouseButtonRelease, {35, 35});
    ASSERT_NE(doc->GetSelectionRegion(), nullptr);
    LumivexCmdStack& stack = *GetCommandStack(doc);
    const int steps = stack.UndoSize();
    Mouse(QEvent::MouseMove, {50, 50});
    Mouse(QEvent::MouseButtonPress, {50, 50});
    Mouse(QEvent::MouseMove, {120, 50});
    Mouse(QEvent::MouseButtonRelease, {120, 50});
    EXPECT_EQ(layer.GetPixelAt({50, 50}), 0xFFC8C8C8u);
    ASSERT_EQ(stack.UndoSize(), steps + 1);
    EXPECT_EQ(stack.GetUndo(0)->GetDescription(0), "Patch");
}

} // namespace

TEST_F(RetouchToolsEndToEnd, TheSelectionBrushPaintsTheSelectionAltTakesItAwayAndEscPutsItBack)
{
    StartOn(QSize(200, 100), qRgb(255, 255, 255));
    Command(ID_TOOL_SMARTSELECTION);
    ASSERT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_SMARTSELECTION));
    CToolManager::Instance().OnIdle();
    const auto drag = [&](CPoint from, CPoint to, Qt::KeyboardModifiers keys) {
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, keys);
        Mouse(QEvent::MouseMove, to, Qt::LeftButton, keys);
        Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, keys);
        CToolManager::Instance().OnIdle();
    };
    const auto selected = [&](CPoint at) {
        const CRegion* selection = doc->GetSelectionRegion();
        return selection ? int(selection->GetValueAt(at)) : -1;
    };
    LumivexCmdStack& stack = *GetCommandStack(doc);
    const int before = stack.UndoSize();

    drag({20, 50}, {180, 50}, Qt::NoModifier);
    EXPECT_EQ(selected({100, 50}), 255);
    EXPECT_EQ(selected({100, 10}), 0);
    ASSERT_EQ(stack.UndoSize(), before + 1);
    EXPECT_EQ(stack.GetUndo(0)->GetDescription(0), "Selection Brush");

    drag({100, 10}, {100, 90}, Qt::AltModifier);
    EXPECT_EQ(selected({100, 50}), 0) << "Alt subtracts";
    EXPECT_EQ(selected({40, 50}), 255);
    ASSERT_EQ(stack.UndoSize(), before + 2);

    // Esc during a stroke leaves the selection as it was and adds no step.
    Mouse(QEvent::MouseButtonPress, {40, 20});
    Mouse(QEvent::MouseMove, {160, 20});
    EXPECT_EQ(selected({100, 20}), 255);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &escape);
    Mouse(QEvent::MouseButtonRelease, {160, 20});
    EXPECT_EQ(selected({100, 20}), 0);
    EXPECT_EQ(stack.UndoSize(), before + 2);

    stack.Undo();
    EXPECT_EQ(selected({100, 50}), 255) << "undo gives the subtracted part back";
    stack.Undo();
    EXPECT_EQ(selected({100, 50}), 0);
}

TEST_F(RetouchToolsEndToEnd, TheSmartSelectionBrushSelectsTheColourRegionItPaintsAsOneStep)
{
    StartOn(QSize(200, 100), qRgb(0, 0, 255));
    const CRect red(0, 0, 100, 100);
    doc->GetActiveLayer()->GetBitmap()->Clear(0xFF0000FF, &red);
    ToolButton(ID_TOOL_PAINTSELECTION);
    CToolManager::Instance().OnIdle();
    const auto selected = [&](CPoint at) {
        const CRegion* selection = doc->GetSelectionRegion();
        return selection ? int(selection->GetValueAt(at)) : 0;
    };
    // Whether every sampled pixel off the colour edge is selected exactly on the red side.
    const auto redHalfSelected = [&] {
        for (int y = 0; y < 100; y += 3)
            for (int x = 0; x < 200; x += 3)
                if (std::abs(x - 100) > 1 && (selected({x, y}) == 255) != (x < 100)) return false;
        return true;
    };
    LumivexCmdStack& stack = *GetCommandStack(doc);
    const int before = stack.UndoSize();

    // Alt pressed on the way does not turn the stroke into a subtraction.
    Mouse(QEvent::MouseButtonPress, {20, 50});
    Mouse(QEvent::MouseMove, {50, 50});
    Mouse(QEvent::MouseMove, {80, 50}, Qt::LeftButton, Qt::AltModifier);
    Mouse(QEvent::MouseButtonRelease, {80, 50}, Qt::LeftButton, Qt::AltModifier);
    CToolManager::Instance().OnIdle();
    EXPECT_TRUE(redHalfSelected());
    ASSERT_EQ(stack.UndoSize(), before + 1);
    EXPECT_EQ(stack.GetUndo(0)->GetDescription(0), "Add Smart Selection");

    stack.Undo();
    EXPECT_EQ(selected({50, 50}), 0) << "undo restores the empty selection";
    stack.Redo();
    EXPECT_TRUE(redHalfSelected()) << "redo brings it back";

    // Esc during a stroke over the blue half leaves the selection as it was and adds no step.
    Mouse(QEvent::MouseButtonPress, {130, 50});
    Mouse(QEvent::MouseMove, {170, 50});
    // The passes run on a worker, whose end the event loop hands to the brush.
    EXPECT_TRUE(QTest::qWaitFor([&] { return selected({150, 50}) == 255; }, 20000)) << "the selection grows while painting";
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &escape);
    Mouse(QEvent::MouseButtonRelease, {170, 50});
    EXPECT_TRUE(redHalfSelected());
    EXPECT_EQ(stack.UndoSize(), before + 1);
}

TEST_F(RetouchToolsEndToEnd, TheSmartSelectionBrushBarSetsTheGrowToleranceAndShowsTheModeKeys)
{
    StartOn(QSize(60, 40), qRgb(255, 255, 255));
    ToolButton(ID_TOOL_PAINTSELECTION);
    auto& frame = dynamic_cast<CMainFrame&>(*app.m_pMainWnd);
    frame.GetContextToolbar()->UpdateCmdUI();
    const CXTPControl* label = frame.FindContextToolbarControl(5124);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetCaption(), "Grow Tolerance:");
    auto* edit = dynamic_cast<CXTPUnitEdit*>(frame.FindContextToolbarControl(5122));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetValue(), 50) << "the tolerance starts at 0.5";
    auto* tool = dynamic_cast<CPaintSelectionMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_PAINTSELECTION)));
    ASSERT_NE(tool, nullptr);
    for (const auto& [typed, stored] : {std::pair{20, 0.2f}, {150, 1.0f}, {0, 0.0f}}) {
        edit->SetValue(typed, true);
        EXPECT_FLOAT_EQ(tool->GetGrowTolerance(), stored) << typed;
    }

    // Shift and Alt show on the add and subtract buttons whatever mode is chosen.
    struct Case {
        int mode;
        UINT keys;
        int add, subtract;
    };
    const Case cases[] = {{CPaintSelectionMt::kSubtract, CToolManager::kShift, 1, 0},
                          {CPaintSelectionMt::kAdd, CToolManager::kAlt, 0, 1},
                          {CPaintSelectionMt::kSubtract, 0, 0, 1}};
    for (const Case& c : cases) {
        tool->SetSelectionMode(c.mode);
        CToolManager::Instance().SetKeyState(c.keys);
        frame.GetContextToolbar()->UpdateCmdUI();
        EXPECT_EQ(frame.FindContextToolbarControl(2231)->GetChecked(), c.add) << c.keys;
        EXPECT_EQ(frame.FindContextToolbarControl(2232)->GetChecked(), c.subtract) << c.keys;
    }
    CToolManager::Instance().SetKeyState(0);
    tool->SetSelectionMode(CPaintSelectionMt::kAdd);
    edit->SetValue(50, true); // the tool outlives the program of this test
}

TEST_F(RetouchToolsEndToEnd, TheSmartSelectionBrushSelectsAnObjectOfACmykDocument)
{
    StartOn(QSize(120, 80), qRgb(0, 0, 255));
    const CRect square(30, 20, 70, 60);
    doc->GetActiveLayer()->GetBitmap()->Clear(0xFF0000FF, &square);
    Command(ID_COLOUR_MODE_CMYK_8BPC);
    ASSERT_EQ(doc->GetActiveLayer()->GetColourOrder(), Kernel::ColourOrder::CMYK);
    ToolButton(ID_TOOL_PAINTSELECTION);
    CToolManager::Instance().OnIdle();
    Mouse(QEvent::MouseButtonPress, {40, 40});
    Mouse(QEvent::MouseMove, {55, 40});
    Mouse(QEvent::MouseButtonRelease, {55, 40});
    const CRegion* selection = doc->GetSelectionRegion();
    ASSERT_NE(selection, nullptr);
    int wrong = 0;
    for (int y = 0; y < 80; y += 2)
        for (int x = 0; x < 120; x += 2) wrong += (selection->GetValueAt({x, y}) == 255) != bool(square.PtInRect({x, y}));
    EXPECT_EQ(wrong, 0);
}

// The tool's strokes live as long as its session: every stroke is kept as a constraint until
// the document changes in another way or the tool is put down; undoing a stroke of an earlier
// session gives the selection back but leaves the present strokes alone.
TEST_F(RetouchToolsEndToEnd, TheSmartSelectionBrushKeepsItsStrokesOnlyWhileTheDocumentStaysAsItWas)
{
    StartOn(QSize(120, 60), qRgb(0, 0, 255));
    const CRect red(0, 0, 60, 60);
    doc->GetActiveLayer()->GetBitmap()->Clear(0xFF0000FF, &red);
    ToolButton(ID_TOOL_PAINTSELECTION);
    CToolManager::Instance().OnIdle();
    auto& tool = dynamic_cast<CPaintSelectionMt&>(*CToolManager::Instance().GetTool(int(ID_TOOL_PAINTSELECTION)));
    const auto drag = [&](CPoint from, CPoint to, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, keys);
        Mouse(QEvent::MouseMove, to, Qt::LeftButton, keys);
        Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, keys);
    };
    const auto selected = [&](CPoint at) {
        const CRegion* selection = doc->GetSelectionRegion();
        return selection ? int(selection->GetValueAt(at)) : 0;
    };
    const auto strokes = [&] { return tool.GetStrokes(false).size() + tool.GetStrokes(true).size(); };

    // Hints of other changes forget the strokes; the selection's own hint 5 and pixels do not.
    struct HintCase {
        int hint;
        bool forgets;
    };
    const HintCase hints[] = {{Hint::FormatChanged, true},         {Hint::LayerChanged, true},
                              {Hint::DocumentLoaded, true},        {Hint::SelectionChanged, true},
                              {Hint::ViewZoomOrScrollChanged, true}, {Hint::LayersAddedOrRemoved, true},
                              {Hint::LayerSelectionChanged, true},  {Hint::SelectionAboutToChange, false},
                              {Hint::PixelsChanged, false}};
    for (const HintCase& c : hints) {
        drag({10, 30}, {20, 30});
        ASSERT_GE(strokes(), 1u) << c.hint;
        doc->UpdateAllViews(nullptr, c.hint, nullptr);
        EXPECT_EQ(strokes() == 0, c.forgets) << "hint " << c.hint;
        doc->SetSelectionRegion(nullptr);
        doc->UpdateAllViews(nullptr, Hint::SelectionChanged, nullptr);
    }

    LumivexCmdStack& stack = *GetCommandStack(doc);
    const int before = stack.UndoSize();
    drag({10, 30}, {40, 30});
    ASSERT_EQ(tool.GetStrokes(false).size(), 1u);
    const int generation = tool.GetGeneration();
    // Undo and redo of the tool's own step keep the session and put its stroke back.
    stack.Undo();
    EXPECT_EQ(selected({30, 30}), 0);
    EXPECT_EQ(tool.GetGeneration(), generation);
    ASSERT_EQ(tool.GetStrokes(false).size(), 1u);
    EXPECT_EQ(tool.GetStrokes(false)[0], nullptr) << "the undone stroke is no constraint";
    stack.Redo();
    EXPECT_EQ(selected({30, 30}), 255);
    ASSERT_NE(tool.GetStrokes(false)[0], nullptr);

    // Another tool and back: a new session. Its subtract stroke stays when the stroke of the
    // earlier session is undone, though the selection goes back.
    Command(ID_TOOL_MAGICWAND);
    ToolButton(ID_TOOL_PAINTSELECTION);
    CToolManager::Instance().OnIdle();
    drag({10, 10}, {50, 10}, Qt::AltModifier);
    ASSERT_EQ(stack.UndoSize(), before + 2);
    EXPECT_EQ(stack.GetUndo(0)->GetDescription(0), "Subtract Smart Selection");
    ASSERT_EQ(tool.GetStrokes(true).size(), 1u);
    EXPECT_TRUE(tool.GetStrokes(false).empty());
    stack.Undo();
    stack.Undo();
    EXPECT_EQ(selected({30, 30}), 0) << "the selection is back to none";
    ASSERT_EQ(tool.GetStrokes(true).size(), 1u);
    EXPECT_EQ(tool.GetStrokes(true)[0], nullptr) << "this session's stroke was undone";
    EXPECT_TRUE(tool.GetStrokes(false).empty()) << "the earlier session's stroke is not brought in";
}

// On a group layer the tool shows the forbidding cursor and a drag selects nothing.
TEST_F(RetouchToolsEndToEnd, TheSmartSelectionBrushRefusesAGroupLayer)
{
    StartOn(QSize(80, 60), qRgb(255, 0, 0));
    ToolButton(ID_TOOL_PAINTSELECTION);
    CToolManager::Instance().OnIdle();
    CBaseMt& tool = *CToolManager::Instance().GetCurrentTool();
    LumivexCmdStack& stack = *GetCommandStack(doc);
    doc->AddLayer(std::make_unique<CCompositeLayer>(), true);
    const int before = stack.UndoSize();
    Mouse(QEvent::MouseMove, {30, 30});
    Qt::CursorShape cursor = Qt::ArrowCursor;
    ASSERT_TRUE(tool.GetCursor(cursor));
    EXPECT_EQ(cursor, Qt::ForbiddenCursor);
    Mouse(QEvent::MouseButtonPress, {20, 30});
    Mouse(QEvent::MouseMove, {50, 30});
    Mouse(QEvent::MouseButtonRelease, {50, 30});
    const CRegion* selection = doc->GetSelectionRegion();
    EXPECT_TRUE(!selection || selection->GetValueAt({30, 30}) == 0);
    EXPECT_EQ(stack.UndoSize(), before);
}

// The bar's whole row: the border extent is kept, the preview list sets the view's selection
// display both ways, and what needs a matte waits for one.
TEST_F(RetouchToolsEndToEnd, TheSmartSelectionBrushBarPreviewsTheSelectionAndKeepsTheMatteButtonsOff)
{
    StartOn(QSize(60, 40), qRgb(255, 255, 255));
    ToolButton(ID_TOOL_PAINTSELECTION);
    auto& frame = dynamic_cast<CMainFrame&>(*app.m_pMainWnd);
    frame.GetContextToolbar()->UpdateCmdUI();
    auto& tool = dynamic_cast<CPaintSelectionMt&>(*CToolManager::Instance().GetTool(int(ID_TOOL_PAINTSELECTION)));
    ASSERT_NE(frame.FindContextToolbarControl(5130), nullptr);
    EXPECT_EQ(frame.FindContextToolbarControl(5130)->GetCaption(), "Border:");
    for (const int id : {5126, 5127, 5128, 5133, 5134}) {
        ASSERT_NE(frame.FindContextToolbarControl(id), nullptr) << id;
        EXPECT_FALSE(frame.FindContextToolbarControl(id)->GetEnabled()) << id;
    }
    auto* border = dynamic_cast<CXTPUnitEdit*>(frame.FindContextToolbarControl(5131));
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->GetValue(), 50);
    border->SetValue(30, true);
    EXPECT_FLOAT_EQ(tool.GetBorderExtent(), 0.3f);

    // The smoothness edit, not on the bar, still works wherever its control is placed: it
    // keeps at least a hundredth.
    tool.AddContextControl(5121);
    frame.GetContextToolbar()->UpdateCmdUI();
    auto* smoothness = dynamic_cast<CXTPUnitEdit*>(frame.FindContextToolbarControl(5121));
    ASSERT_NE(smoothness, nullptr);
    EXPECT_EQ(smoothness->GetValue(), 10);
    for (const auto& [typed, stored] : {std::pair{0, 0.01f}, {150, 1.0f}, {10, 0.1f}}) {
        smoothness->SetValue(typed, true);
        EXPECT_FLOAT_EQ(tool.GetSmoothness(), stored) << typed;
    }

    auto* preview = dynamic_cast<CXTPControlComboBox*>(frame.FindContextToolbarControl(5132));
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->GetCount(), 5);
    EXPECT_EQ(preview->GetLBText(0), "Marquee");
    EXPECT_EQ(preview->GetLBText(4), "White Matte");
    auto left = std::make_unique<CRegion>(8);
    left->Create(CRect(0, 0, 30, 40), 255, 8);
    doc->SetSelectionRegion(std::move(left));
    doc->UpdateAllViews(nullptr, Hint::SelectionChanged, nullptr);
    const CPoint outside = view->DocToView(CPoint(45, 20));
    EXPECT_EQ(view->grab().toImage().pixelColor(outside.x, outside.y), QColor(Qt::white));
    preview->SetCurSel(3);
    Command(5132);
    EXPECT_EQ(view->GetSelectionDisplayMode(), 3) << "Black Matte";
    EXPECT_EQ(view->grab().toImage().pixelColor(outside.x, outside.y), QColor(Qt::black))
        << "what is not selected shows black";
    view->SetSelectionDisplayMode(1);
    frame.GetContextToolbar()->UpdateCmdUI();
    EXPECT_EQ(preview->GetCurSel(), 1) << "the list follows the view";

    Command(ID_TOOL_MAGICWAND);
    EXPECT_EQ(view->GetSelectionDisplayMode(), 0) << "another tool shows the marching dashes";
    tool.SetBorderExtent(0.5f); // the tool outlives the program of this test
}

// With undo switched off a stroke still selects, and no step is made.
TEST_F(RetouchToolsEndToEnd, WithUndoOffTheSmartSelectionBrushStillSelectsWithoutAStep)
{
    StartOn(QSize(80, 60), qRgb(0, 0, 255));
    const CRect red(0, 0, 40, 60);
    doc->GetActiveLayer()->GetBitmap()->Clear(0xFF0000FF, &red);
    ToolButton(ID_TOOL_PAINTSELECTION);
    CToolManager::Instance().OnIdle();
    LumivexCmdStack& stack = *GetCommandStack(doc);
    const int before = stack.UndoSize();
    GetPreferences().SetUndoEnabled(false);
    Mouse(QEvent::MouseButtonPress, {10, 30});
    Mouse(QEvent::MouseMove, {25, 30});
    Mouse(QEvent::MouseButtonRelease, {25, 30});
    GetPreferences().SetUndoEnabled(true);
    const CRegion* selection = doc->GetSelectionRegion();
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->GetValueAt({20, 30}), 255);
    EXPECT_EQ(selection->GetValueAt({60, 30}), 0);
    EXPECT_EQ(stack.UndoSize(), before);
}

// After a stroke the distances about the new selection edge are measured on a worker; their end
// (33008 through the main window) shows the border band over the picture, a quarter lighter.
// "Border:" cuts the band again; the next stroke drops it.
TEST_F(RetouchToolsEndToEnd, TheSmartSelectionBrushShowsTheBorderBandAfterAStrokeAndBorderResizesIt)
{
    StartOn(QSize(200, 100), qRgb(0, 0, 255));
    const CRect red(0, 0, 100, 100);
    doc->GetActiveLayer()->GetBitmap()->Clear(0xFF0000FF, &red);
    ToolButton(ID_TOOL_PAINTSELECTION);
    CToolManager::Instance().OnIdle();
    auto& frame = dynamic_cast<CMainFrame&>(*app.m_pMainWnd);
    auto& tool = dynamic_cast<CPaintSelectionMt&>(*CToolManager::Instance().GetTool(int(ID_TOOL_PAINTSELECTION)));
    const auto viewColour = [&](CPoint docPoint) {
        const CPoint at = view->DocToView(docPoint);
        return view->grab().toImage().pixelColor(at.x, at.y);
    };
    const auto bandWidth = [&](int y) {
        int undecided = 0;
        for (int x = 0; x < 200; ++x) undecided += tool.GetBand()->GetLabel(x, y) == TrimapUnknown;
        return undecided;
    };
    const QColor blue = viewColour({150, 50});

    Mouse(QEvent::MouseButtonPress, {20, 50});
    Mouse(QEvent::MouseMove, {80, 50});
    Mouse(QEvent::MouseButtonRelease, {80, 50});
    QTest::qWaitFor([&] { return tool.GetBand() != nullptr; }, 20000);
    ASSERT_NE(tool.GetBand(), nullptr) << "the measuring worker's end builds the band";
    EXPECT_TRUE(tool.HasDistanceMaps());
    EXPECT_FALSE(tool.IsMeasuring());
    EXPECT_EQ(tool.GetBand()->GetLabel(99, 50), TrimapUnknown);
    EXPECT_EQ(tool.GetBand()->GetLabel(100, 50), TrimapUnknown);
    EXPECT_EQ(tool.GetBand()->GetLabel(20, 50), TrimapForeground);
    EXPECT_EQ(tool.GetBand()->GetLabel(180, 50), TrimapBackground);
    const int wide = bandWidth(50);

    auto* border = dynamic_cast<CXTPUnitEdit*>(frame.FindContextToolbarControl(5131));
    ASSERT_NE(border, nullptr);
    border->SetValue(0, true);
    EXPECT_TRUE(tool.IsBandShown());
    EXPECT_EQ(bandWidth(50), 4) << "two pixels on each side of the edge";
    EXPECT_LT(bandWidth(50), wide);
    EXPECT_EQ(viewColour({101, 50}), QColor((blue.red() * 3 + 255) / 4, (blue.green() * 3 + 255) / 4, 255))
        << "the band shows lighter";
    EXPECT_EQ(viewColour({150, 50}), blue);

    Mouse(QEvent::MouseButtonPress, {20, 20});
    EXPECT_EQ(tool.GetBand(), nullptr) << "a new stroke drops the band";
    Mouse(QEvent::MouseButtonRelease, {20, 20});
    tool.SetBorderExtent(0.5f); // the tool outlives the program of this test
}

// Refine Border on the bar solves soft alpha over the band of a soft-edged disc: the band holds
// values between none and all (never all), the disc's middle stays selected, and the whole is
// one step. Extract then cuts the disc out to a layer with that alpha as one more step. Undo
// takes each back.
TEST_F(RetouchToolsEndToEnd, RefineBorderGivesTheSmartSelectionASoftEdgeAndExtractCutsItOut)
{
    StartOnSoftDisc();
    ToolButton(ID_TOOL_PAINTSELECTION);
    CToolManager::Instance().OnIdle();
    auto& frame = dynamic_cast<CMainFrame&>(*app.m_pMainWnd);
    auto& tool = dynamic_cast<CPaintSelectionMt&>(*CToolManager::Instance().GetTool(int(ID_TOOL_PAINTSELECTION)));
    const auto selected = [&](CPoint at) {
        const CRegion* selection = doc->GetSelectionRegion();
        return selection ? int(selection->GetValueAt(at)) : 0;
    };
    frame.GetContextToolbar()->UpdateCmdUI();
    CXTPControl* refine = frame.FindContextToolbarControl(5126);
    ASSERT_NE(refine, nullptr);
    EXPECT_FALSE(refine->GetEnabled()) << "nothing selected";

    Mouse(QEvent::MouseButtonPress, {50, 60});
    Mouse(QEvent::MouseMove, {70, 60});
    Mouse(QEvent::MouseButtonRelease, {70, 60});
    ASSERT_EQ(selected({60, 60}), 255);
    ASSERT_EQ(selected({5, 5}), 0);
    LumivexCmdStack& stack = *GetCommandStack(doc);
    const int before = stack.UndoSize();
    frame.GetContextToolbar()->UpdateCmdUI();
    ASSERT_TRUE(refine->GetEnabled());
    refine->GetAction()->trigger();

    ASSERT_TRUE(tool.HasMatte());
    ASSERT_EQ(stack.UndoSize(), before + 1);
    EXPECT_EQ(stack.GetUndo(0)->GetDescription(0), "Refine Selection Border");
    int soft = 0, full = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x) {
            const double a = SoftDiscAlpha(x, y);
            if (a <= 0 || a >= 1) continue;
            const int value = selected({x, y});
            soft += value > 0 && value < 254;
            full += value == 255;
        }
    EXPECT_GT(soft, 300) << "the blended ring is partly selected";
    EXPECT_EQ(full, 0) << "alpha 1 is written as 254 in the band";
    EXPECT_EQ(selected({60, 60}), 255) << "the middle stays selected";
    EXPECT_EQ(selected({5, 5}), 0);

    // Extract cuts the disc out to a layer with the soft edge as its alpha, and drops the selection.
    const CPoint ring(60 + 30, 60);
    const int refined = selected(ring);
    frame.GetContextToolbar()->UpdateCmdUI();
    CXTPControl* extract = frame.FindContextToolbarControl(5128);
    ASSERT_NE(extract, nullptr);
    ASSERT_TRUE(extract->GetEnabled());
    extract->GetAction()->trigger();
    ASSERT_EQ(stack.UndoSize(), before + 2);
    EXPECT_EQ(stack.GetUndo(0)->GetDescription(0), "Extract");
    EXPECT_FALSE(doc->IsBackgroundLayer(doc->GetActiveLayer()));
    const auto alphaAt = [&](CPoint at) { return int(doc->GetActiveLayer()->GetPixelAt(at) >> 24); };
    EXPECT_EQ(alphaAt({60, 60}), 255);
    EXPECT_EQ(alphaAt({5, 5}), 0);
    EXPECT_EQ(alphaAt(ring), refined) << "the layer's alpha is the refined selection";
    EXPECT_GT(refined, 0);
    EXPECT_LT(refined, 255);
    EXPECT_TRUE(!doc->GetSelectionRegion() || doc->GetSelectionRegion()->IsEmpty());

    stack.Undo();
    EXPECT_EQ(alphaAt({5, 5}), 255) << "one undo restores the layer";
    EXPECT_EQ(selected(ring), refined) << "and the selection";
    stack.Undo();
    EXPECT_FALSE(tool.HasMatte());
    EXPECT_TRUE(selected(ring) == 0 || selected(ring) == 255) << "undo restores the hard edge";
    EXPECT_EQ(selected({60, 60}), 255);
    stack.Redo();
    EXPECT_EQ(selected(ring), refined);
}

// After Refine Border the set-as buttons paint over the soft edge: a "Set as foreground" stroke
// on the ring selects its pixels fully and lowers nothing, as one step once the stroke's end
// (33009 through the main window) has solved again about it; a "Set as border" stroke inside
// the disc solves only its own pixels. The greyscale preview draws the change. Extract then
// cuts the corrected disc out, and undo takes each step back.
TEST_F(RetouchToolsEndToEnd, SetAsStrokesCorrectTheRefinedBorderAsOneStepEach)
{
    CPaintSelectionMt& tool = BrushSoftDisc();
    LumivexCmdStack& stack = *GetCommandStack(doc);
    const auto mask = [&] {
        std::vector<int> values;
        const CRegion* selection = doc->GetSelectionRegion();
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 120; ++x) values.push_back(selection ? int(selection->GetValueAt({x, y})) : 0);
        return values;
    };
    const auto at = [](const std::vector<int>& values, CPoint p) { return values[std::size_t(p.y * 120 + p.x)]; };
    // A stroke with the set-as mode; its step comes with the posted end of the stroke.
    const auto setAsStroke = [&](CPoint from, CPoint to) {
        const int before = stack.UndoSize();
        Mouse(QEvent::MouseButtonPress, from);
        Mouse(QEvent::MouseMove, to);
        Mouse(QEvent::MouseButtonRelease, to);
        QTest::qWaitFor([&] { return stack.UndoSize() != before; }, 20000);
    };

    CXTPControl* foreground = BarControl(5133);
    ASSERT_NE(foreground, nullptr);
    EXPECT_FALSE(foreground->GetEnabled()) << "no matte yet";
    BarControl(5126)->GetAction()->trigger();
    ASSERT_TRUE(tool.HasMatte());
    const int refinedStep = stack.UndoSize();
    const std::vector<int> refined = mask();
    const CPoint ring(89, 60);
    ASSERT_GT(at(refined, ring), 0);
    ASSERT_LT(at(refined, ring), 254);

    view->SetSelectionDisplayMode(2); // greyscale: the view draws the selection's values
    const auto shown = [&](CPoint docPoint) {
        const CPoint p = view->DocToView(docPoint);
        return view->grab().toImage().pixelColor(p.x, p.y).red();
    };
    EXPECT_EQ(shown(ring), at(refined, ring));

    ASSERT_TRUE(BarControl(5133)->GetEnabled());
    BarControl(5133)->GetAction()->trigger();
    EXPECT_EQ(tool.GetSelectionMode(), CPaintSelectionMt::kSetForeground);
    EXPECT_TRUE(BarControl(5133)->GetChecked());
    setAsStroke({87, 60}, {91, 60});
    ASSERT_EQ(stack.UndoSize(), refinedStep + 1);
    EXPECT_EQ(stack.GetUndo(0)->GetDescription(0), "Set As Foreground");
    ASSERT_NE(tool.GetUserEdits(), nullptr);
    EXPECT_EQ(tool.GetUserEdits()->GetLabel(ring.x, ring.y), TrimapForeground);
    const std::vector<int> raised = mask();
    EXPECT_EQ(at(raised, ring), 255);
    EXPECT_EQ(shown(ring), 255) << "the view draws the stroke selected";
    EXPECT_EQ(shown({5, 5}), 0) << "and what is not selected black, also outside the selection's bounds";
    // Solved again: the pixels up to half the brush (10 px) across and along from the stroke's.
    const Trimap& marks = *tool.GetUserEdits();
    const auto nearStroke = [&](int x, int y) {
        for (int v = std::max(0, y - 10); v <= std::min(119, y + 10); ++v)
            for (int u = std::max(0, x - 10); u <= std::min(119, x + 10); ++u)
                if (marks.GetLabel(u, v) == TrimapForeground) return true;
        return false;
    };
    int lowered = 0, widened = 0, beyond = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x) {
            const int now = at(raised, {x, y}), was = at(refined, {x, y});
            lowered += now < was;
            widened += now > was && marks.GetLabel(x, y) != TrimapForeground;
            beyond += now != was && !nearStroke(x, y);
        }
    EXPECT_EQ(lowered, 0) << "a foreground stroke keeps the larger alpha";
    EXPECT_GT(widened, 0) << "the solve reaches past the stroke";
    EXPECT_EQ(beyond, 0) << "by half the brush at most";
    EXPECT_TRUE(tool.HasMatte());

    // A border stroke inside the disc: its pixels are solved (at most 254), the rest keep theirs.
    BarControl(5127)->GetAction()->trigger();
    EXPECT_EQ(tool.GetSelectionMode(), CPaintSelectionMt::kSetBorder);
    setAsStroke({40, 60}, {44, 60});
    ASSERT_EQ(stack.UndoSize(), refinedStep + 2);
    EXPECT_EQ(stack.GetUndo(0)->GetDescription(0), "Set As Border");
    const std::vector<int> bordered = mask();
    EXPECT_GT(at(bordered, {42, 60}), 128) << "the flat red inside solves to nearly all";
    EXPECT_LE(at(bordered, {42, 60}), 254);
    int changedOutside = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
            changedOutside += std::hypot(x - 42, y - 60) > 14 && at(bordered, {x, y}) != at(raised, {x, y});
    EXPECT_EQ(changedOutside, 0) << "only the stroke's own pixels are solved again";

    // Undo takes the strokes back one at a time with the matte each was painted on.
    stack.Undo();
    EXPECT_EQ(mask(), raised);
    stack.Undo();
    EXPECT_EQ(mask(), refined) << "the foreground stroke undone";
    EXPECT_TRUE(tool.HasMatte()) << "the refinement's matte is back";
    EXPECT_EQ(tool.GetUserEdits(), nullptr);
    stack.Redo();
    EXPECT_EQ(mask(), raised);
    EXPECT_NE(tool.GetUserEdits(), nullptr);
    stack.Redo();
    EXPECT_EQ(mask(), bordered);

    // Extract cuts out the corrected disc.
    BarControl(5128)->GetAction()->trigger();
    ASSERT_EQ(stack.UndoSize(), refinedStep + 3);
    const auto alphaAt = [&](CPoint p) { return int(doc->GetActiveLayer()->GetPixelAt(p) >> 24); };
    const CPoint soft(60, 89);
    EXPECT_EQ(alphaAt(ring), 255);
    EXPECT_EQ(alphaAt(soft), at(bordered, soft));
    EXPECT_GT(alphaAt(soft), 0);
    EXPECT_LT(alphaAt(soft), 255);
    EXPECT_EQ(alphaAt({5, 5}), 0);
    EXPECT_TRUE(!doc->GetSelectionRegion() || doc->GetSelectionRegion()->IsEmpty());
    EXPECT_EQ(tool.GetSelectionMode(), CSelectionBrushBaseMt::kAdd) << "no matte, no set-as mode";
    stack.Undo();
    EXPECT_EQ(alphaAt({5, 5}), 255) << "one undo restores the layer";
    EXPECT_EQ(mask(), bordered);
    view->SetSelectionDisplayMode(0);
}

// Edit > Undo right after a set-as stroke, before its matte is solved, takes back that stroke
// alone: the refined selection and its matte are back, the earlier steps stay, and the stroke's
// end, when it comes, makes no step.
TEST_F(RetouchToolsEndToEnd, UndoRightAfterASetAsStrokeTakesBackTheStrokeWaitingForItsMatte)
{
    CPaintSelectionMt& tool = BrushSoftDisc();
    LumivexCmdStack& stack = *GetCommandStack(doc);
    const auto value = [&](CPoint p) { return int(doc->GetSelectionRegion()->GetValueAt(p)); };
    BarControl(5126)->GetAction()->trigger();
    ASSERT_TRUE(tool.HasMatte());
    const int refinedStep = stack.UndoSize();
    const CPoint ring(89, 60);
    const int soft = value(ring);
    ASSERT_LT(soft, 254);

    BarControl(5133)->GetAction()->trigger();
    Mouse(QEvent::MouseButtonPress, {87, 60});
    Mouse(QEvent::MouseMove, {91, 60});
    Mouse(QEvent::MouseButtonRelease, {91, 60});
    ASSERT_EQ(value(ring), 255) << "the stroke shows while its matte waits";
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(value(ring), soft);
    EXPECT_EQ(stack.UndoSize(), refinedStep) << "Refine Border stays done";
    EXPECT_TRUE(tool.HasMatte());
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(stack.UndoSize(), refinedStep) << "the stroke's posted end makes no step";
    EXPECT_EQ(value(ring), soft);
    Command(ID_EDIT_UNDO);
    EXPECT_FALSE(tool.HasMatte()) << "the next undo takes back Refine Border";
    EXPECT_TRUE(value(ring) == 0 || value(ring) == 255);
}

// In a 16-bit document the matte and the set-as strokes take the mask's scale: the soft edge
// is its 8-bit levels times 257 (at most 254 x 257), a foreground stroke selects with 65535.
TEST_F(RetouchToolsEndToEnd, InASixteenBitDocumentTheMatteAndSetAsStrokesTakeTheFullScale)
{
    CPaintSelectionMt& tool = BrushSoftDisc(ID_COLOUR_MODE_RGB_16BPC);
    ASSERT_EQ(doc->GetBitsPerChannel(), 16);
    const auto raw = [&](CPoint p) {
        const CRegion& selection = *doc->GetSelectionRegion();
        const CRect bounds = selection.GetBounds();
        EXPECT_EQ(selection.GetBitDepth(), 16);
        return bounds.PtInRect(p) ? Kernel::ReadSample(selection.GetBitmap()->GetBits(CPoint(p.x - bounds.left, p.y - bounds.top)), 0, 2) : 0u;
    };
    BarControl(5126)->GetAction()->trigger();
    ASSERT_TRUE(tool.HasMatte());
    const CPoint ring(89, 60);
    EXPECT_GT(raw(ring), 0u);
    EXPECT_LE(raw(ring), 254u * 257u);
    EXPECT_EQ(raw(ring) % 257u, 0u);
    EXPECT_EQ(raw({60, 60}), 65535u);

    const int steps = GetCommandStack(doc)->UndoSize();
    BarControl(5133)->GetAction()->trigger();
    Mouse(QEvent::MouseButtonPress, {87, 60});
    Mouse(QEvent::MouseButtonRelease, {87, 60});
    QTest::qWaitFor([&] { return GetCommandStack(doc)->UndoSize() != steps; }, 20000);
    ASSERT_EQ(GetCommandStack(doc)->UndoSize(), steps + 1);
    EXPECT_EQ(raw(ring), 65535u);
}

// A "Set as background" stroke over the whole selected disc leaves no known foreground to
// sample: the stroke is taken back, the selection and the matte stay, and no step is made.
// Adding to the selection then drops the matte and the soft edge at the press.
TEST_F(RetouchToolsEndToEnd, ASetAsStrokeThatLeavesOneSideUnknownIsTakenBackAndAddingDropsTheMatte)
{
    CPaintSelectionMt& tool = BrushSoftDisc();
    LumivexCmdStack& stack = *GetCommandStack(doc);
    const auto value = [&](CPoint p) { return int(doc->GetSelectionRegion()->GetValueAt(p)); };
    BarControl(5126)->GetAction()->trigger();
    ASSERT_TRUE(tool.HasMatte());
    const int steps = stack.UndoSize();
    const CPoint ring(89, 60);
    const int soft = value(ring);

    auto* size = dynamic_cast<CXTPUnitEdit*>(BarControl(ID_BRUSH_SIZE));
    ASSERT_NE(size, nullptr);
    size->SetValue(100, true);
    BarControl(5134)->GetAction()->trigger();
    ASSERT_EQ(tool.GetSelectionMode(), CPaintSelectionMt::kSetBackground);
    Mouse(QEvent::MouseButtonPress, {55, 60});
    Mouse(QEvent::MouseMove, {65, 60});
    EXPECT_EQ(value({60, 60}), 0) << "the stroke shows while it is painted";
    Mouse(QEvent::MouseButtonRelease, {65, 60});
    for (int i = 0; i < 50; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    EXPECT_EQ(stack.UndoSize(), steps);
    EXPECT_EQ(value({60, 60}), 255) << "the stroke is taken back";
    EXPECT_EQ(value(ring), soft);
    EXPECT_TRUE(tool.HasMatte());
    EXPECT_EQ(tool.GetUserEdits(), nullptr);

    size->SetValue(20, true); // the tool outlives the program of this test
    BarControl(2231)->GetAction()->trigger();
    ASSERT_EQ(tool.GetSelectionMode(), CSelectionBrushBaseMt::kAdd);
    Mouse(QEvent::MouseButtonPress, {10, 10});
    EXPECT_FALSE(tool.HasMatte());
    EXPECT_EQ(tool.GetBand(), nullptr);
    EXPECT_TRUE(value(ring) == 0 || value(ring) == 255) << "the hard edge is back";
    Mouse(QEvent::MouseButtonRelease, {10, 10});
    EXPECT_FALSE(BarControl(5133)->GetEnabled());
}
