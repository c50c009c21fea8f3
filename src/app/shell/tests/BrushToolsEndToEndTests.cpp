// The brush tools in the running program, offscreen: the paintbrush chosen on the Tools
// toolbar paints a dragged row of a white document as one "Paint" step that undo takes back,
// also into the mask of a filter layer's group, and the brush option bar follows and sets the
// current tool; the scratch remover heals a scratch from a Shift-clicked pickup point.
#include "platform/ui/bars/XTPControlPopup.h"
#include "platform/ui/bars/XTPToolBar.h"
#include "platform/ui/bars/XTPUnitEdit.h"
#include "src/app/shell/FrameBars.h"
#include "src/app/shell/MainFrame.h"
#include "src/app/shell/TavrinApp.h"
#include "src/app/shell/XTPBlendModeCb.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "src/document/doc/EditTarget.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/FilterLayer.h"
#include "src/drawingengine/viruv/VirUVBrushTip.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/brush/BrushControls.h"
#include "src/tools/brush/PaintTools.h"
#include "src/settings/Preferences.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/region/Region.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ToolManager.h"
#include "src/app/shell/tests/ScratchUserFolders.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct BrushToolsEndToEnd : ::testing::Test, ScratchUserFolders {
    QTemporaryDir files;
    CTavrinApp app;
    CMainFrame* frame = nullptr;

    void SetUp() override
    {
        const std::string path = files.filePath("white.png").toStdString();
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(qRgb(255, 255, 255));
        ASSERT_TRUE(picture.save(QString::fromStdString(path)));
        app.m_arguments = {"Lumvex", "-Regression", path};
        ASSERT_TRUE(app.InitInstance());
        frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override
    {
        delete app.m_pMainWnd;
        app.ExitInstance();
    }
    void Mouse(CTavrinView& view, QEvent::Type type, CPoint docPoint, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        const CPoint at = view.DocToView(docPoint);
        const QPointF p(at.x, at.y);
        QMouseEvent event(type, p, view.mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, keys);
        QCoreApplication::sendEvent(&view, &event);
    }
    // Picks a member of a fly-out of the Tools toolbar as a click in its popup does.
    void PickTool(UINT flyoutId, UINT toolId)
    {
        auto* flyout = dynamic_cast<CXTPControlPopup*>(
            frame->GetCommandBars()->GetToolBar(kToolsBarId)->GetControls()->FindControl(int(flyoutId)));
        ASSERT_NE(flyout, nullptr);
        CXTPControl* member = flyout->GetCommandBar()->GetControls()->FindControl(int(toolId));
        ASSERT_NE(member, nullptr);
        member->GetAction()->trigger();
        ASSERT_EQ(CToolManager::Instance().GetCurrentToolId(), int(toolId));
    }
    CXTPControl* Bar(UINT id) { return frame->GetContextToolbar()->GetControls()->FindControl(int(id)); }
    CXTPUnitEdit* Edit(UINT id) { return dynamic_cast<CXTPUnitEdit*>(Bar(id)); }
    void Command(UINT id) { frame->SendMessage(WM_COMMAND, WPARAM(id)); }
    void UpdateBar() { frame->GetContextToolbar()->UpdateCmdUI(); }
};

} // namespace

TEST_F(BrushToolsEndToEnd, ThePaintbrushFromTheToolsToolbarPaintsARowAsOneUndoStep)
{
    CTavrinView& view = *app.GetDocumentWindows()->GetActiveFrame()->GetView();
    CTavrinDoc& doc = *view.GetDocument();
    view.SetZoom(1, 1);
    PickTool(ID_TOOLS_BRUSH, ID_TOOL_PAINTBRUSH);
    CToolManager::Instance().OnIdle();
    std::string prompt;
    ASSERT_TRUE(CToolManager::Instance().GetCurrentTool()->GetStatusText(prompt));
    EXPECT_EQ(prompt, "Drag to draw freehand lines with current brush tip on active layer or within selection");

    Mouse(view, QEvent::MouseButtonPress, {50, 50});
    Mouse(view, QEvent::MouseMove, {100, 50});
    EXPECT_TRUE(app.OnIdle(1)) << "a dragging tool keeps the program's idle step going";
    Mouse(view, QEvent::MouseMove, {150, 50});
    Mouse(view, QEvent::MouseButtonRelease, {150, 50});
    CLayer& layer = *doc.GetActiveLayer();
    for (int x = 55; x <= 145; x += 10) EXPECT_EQ(layer.GetPixelAt({x, 50}), 0xFF000000u) << "x " << x;
    EXPECT_EQ(layer.GetPixelAt({100, 80}), 0xFFFFFFFFu);
    LumivexCmdStack& stack = *GetCommandStack(&doc);
    ASSERT_GE(stack.UndoSize(), 1);
    EXPECT_EQ(stack.GetUndo(0)->GetDescription(0), "Paint");
    stack.Undo();
    EXPECT_EQ(layer.GetPixelAt({100, 50}), 0xFFFFFFFFu);
}

TEST_F(BrushToolsEndToEnd, TheScratchRemoverHealsAScratchAsOneUndoStep)
{
    CTavrinView& view = *app.GetDocumentWindows()->GetActiveFrame()->GetView();
    CTavrinDoc& doc = *view.GetDocument();
    view.SetZoom(1, 1);
    CLayer& layer = *doc.GetActiveLayer();
    for (int y = 0; y < 300; ++y) {
        BYTE* p = layer.GetBitmap()->GetBits(CPoint(200, y));
        p[0] = p[1] = p[2] = 0x20;
    }
    PickTool(ID_TOOLS_BLEMISH, ID_TOOL_SCRATCH_REMOVER);
    CToolManager::Instance().OnIdle();
    Mouse(view, QEvent::MouseButtonPress, {100, 50}, Qt::ShiftModifier);
    Mouse(view, QEvent::MouseButtonRelease, {100, 50}, Qt::ShiftModifier);
    CToolManager::Instance().OnIdle();
    Mouse(view, QEvent::MouseButtonPress, {180, 150});
    Mouse(view, QEvent::MouseMove, {200, 150});
    Mouse(view, QEvent::MouseMove, {220, 150});
    Mouse(view, QEvent::MouseButtonRelease, {220, 150});
    EXPECT_GT(layer.GetPixelAt({200, 150}) & 0xFF, 0xC0u) << "healed";
    EXPECT_EQ(layer.GetPixelAt({200, 100}), 0xFF202020u) << "outside the stroke";
    LumivexCmdStack& stack = *GetCommandStack(&doc);
    ASSERT_GE(stack.UndoSize(), 1);
    EXPECT_EQ(stack.GetUndo(0)->GetDescription(0), "Scratch Remover");
    stack.Undo();
    EXPECT_EQ(layer.GetPixelAt({200, 150}), 0xFF202020u);
}

TEST_F(BrushToolsEndToEnd, PaintingAFilterGroupsMaskRendersTheFilterLayerAgainAndUndoes)
{
    CTavrinView& view = *app.GetDocumentWindows()->GetActiveFrame()->GetView();
    CTavrinDoc& doc = *view.GetDocument();
    view.SetZoom(1, 1);
    // A filter layer over the white picture whose one group inverts it everywhere: black.
    auto made = std::make_unique<CFilterLayer>();
    made->SetSourceBitmap(doc.GetActiveLayer()->GetBitmap()->Clone().get());
    CFilterLayer& layer = *made;
    doc.AddLayer(std::move(made), true);
    auto group = std::make_unique<FilterGroup>();
    group->AddItem(std::make_unique<FilterParamsItem>(std::make_unique<CInvertParams>(), 100, 0, nullptr));
    layer.AddFilterGroup(std::move(group));
    auto mask = std::make_unique<CRegion>(8);
    mask->Create(CRect(0, 0, 400, 300), 255, 8);
    layer.SetFilterMask(0, std::move(mask));
    ASSERT_EQ(layer.GetPixelAt({100, 50}), 0xFF000000u);
    doc.SetSelectedFilterGroup(0);
    doc.SetEditTarget(EditTarget::FilterMask);
    GetPreferences().SetForeColour(RGB(0, 0, 0), EditTarget::FilterMask);

    PickTool(ID_TOOLS_BRUSH, ID_TOOL_PAINTBRUSH);
    Mouse(view, QEvent::MouseButtonPress, {50, 50});
    Mouse(view, QEvent::MouseMove, {150, 50});
    Mouse(view, QEvent::MouseButtonRelease, {150, 50});
    // Where the mask was painted out the group no longer applies.
    for (int x = 55; x <= 145; x += 10) EXPECT_EQ(layer.GetPixelAt({x, 50}), 0xFFFFFFFFu) << "x " << x;
    EXPECT_EQ(layer.GetPixelAt({100, 80}), 0xFF000000u);
    EXPECT_EQ(layer.GetItemMask(0)->GetValueAt(CPoint(100, 50)), 0);
    GetCommandStack(&doc)->Undo();
    EXPECT_EQ(layer.GetItemMask(0)->GetValueAt(CPoint(100, 50)), 255);
    EXPECT_EQ(layer.GetPixelAt({100, 50}), 0xFF000000u);
}

TEST_F(BrushToolsEndToEnd, TheBrushBarSetsAndFollowsTheCurrentTool)
{
    PickTool(ID_TOOLS_BRUSH, ID_TOOL_PAINTBRUSH);
    auto& brush = *dynamic_cast<CBrushMt*>(CToolManager::Instance().GetCurrentTool());
    CXTPUnitEdit* opacity = Edit(ID_BRUSH_OPACITY);
    CXTPUnitEdit* size = Edit(ID_BRUSH_SIZE);
    ASSERT_NE(opacity, nullptr);
    ASSERT_NE(size, nullptr);
    ASSERT_NE(Bar(ID_BRUSH_TIP_PREVIEW), nullptr);

    // Typed values reach the tool through the edits' commands, clamped to the tool's ranges.
    opacity->SetValue(150, true);
    EXPECT_EQ(brush.GetOpacity(), 100);
    opacity->SetValue(40, true);
    EXPECT_EQ(brush.GetOpacity(), 40);
    size->SetValue(0, true);
    EXPECT_EQ(brush.GetBrushTip()->GetDiameter(), 1) << "the edit keeps 1 to 1000";

    // The shortcuts step the size edit and through it the tip.
    const std::pair<int, int> ups[] = {{9, 10}, {99, 100}, {249, 250}, {499, 500}, {500, 550}};
    for (const auto& [from, to] : ups) {
        size->SetValue(from, true);
        Command(ID_INCREASE_BRUSH_SIZE);
        EXPECT_EQ(brush.GetBrushTip()->GetDiameter(), to) << "up from " << from;
    }
    const std::pair<int, int> downs[] = {{501, 500}, {251, 250}, {101, 100}, {11, 10}, {10, 9}, {1, 1}};
    for (const auto& [from, to] : downs) {
        size->SetValue(from, true);
        Command(ID_DECREASE_BRUSH_SIZE);
        EXPECT_EQ(brush.GetBrushTip()->GetDiameter(), to) << "down from " << from;
    }

    // The idle update shows the tool's values.
    brush.SetOpacity(70);
    UpdateBar();
    EXPECT_EQ(opacity->GetValue(), 70);
    // ... but not into an edit the user is typing in.
    frame->show();
    frame->activateWindow();
    QApplication::setActiveWindow(frame);
    QWidget* typing = opacity->GetWidget();
    typing->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(opacity->HasFocus());
    brush.SetOpacity(20);
    UpdateBar();
    EXPECT_EQ(opacity->GetValue(), 70);
    typing->clearFocus();

    // The smudge tool greys out the blend mode; the paintbrush shows its own.
    brush.SetBlendMode(1);
    UpdateBar();
    auto* blend = dynamic_cast<CXTPBlendModeCb*>(Bar(ID_BRUSH_BLEND_MODE));
    ASSERT_NE(blend, nullptr);
    EXPECT_TRUE(blend->GetEnabled());
    EXPECT_EQ(blend->GetSelectedBlendMode(), 1);
    PickTool(ID_TOOLS_RETOUCH, ID_TOOL_SMUDGE);
    UpdateBar();
    blend = dynamic_cast<CXTPBlendModeCb*>(Bar(ID_BRUSH_BLEND_MODE));
    ASSERT_NE(blend, nullptr);
    EXPECT_FALSE(blend->GetEnabled());
    PickTool(ID_TOOLS_RETOUCH, ID_TOOL_BLUR);
    UpdateBar();
    EXPECT_TRUE(dynamic_cast<CXTPBlendModeCb*>(Bar(ID_BRUSH_BLEND_MODE))->GetEnabled());
}
