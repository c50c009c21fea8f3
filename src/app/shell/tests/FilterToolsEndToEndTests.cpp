// The filter panels' tools and Replace Colour in the running program, offscreen: the
// registered Radial Blur tool, bound to parameters as its panel binds it, moves their origin
// on a click in the view and draws its cross over the picture (unbound, it does nothing).
#include "src/app/shell/tests/RunningProgram.h"
#include "platform/kernel/Colour.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/raster/filters/OwnParams.h"
#include "src/commands/base/CmdRunner.h"
#include "src/commands/edit/effect/EffectFilterCmd.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/filters/tools/FilterToolIds.h"
#include "src/filters/tools/FilterToolPanel.h"
#include "src/filters/tools/OriginMt.h"
#include "src/view/childframe/ChildFrame.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ToolManager.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace {

struct PreviewCounter : IFilterToolPanel {
    int previews = 0;
    void RequestPreview() override { ++previews; }
};

struct FilterToolsEndToEnd : RunningProgram {
    CTavrinView* view = nullptr;

    void SetUp() override
    {
        Start(QSize(200, 100), qRgb(40, 40, 40));
        view = app.GetDocumentWindows()->GetActiveFrame()->GetView();
        view->SetZoom(1, 1);
    }
    void Mouse(QEvent::Type type, CPoint docPoint)
    {
        const CPoint at = view->DocToView(docPoint);
        const QPointF p(at.x, at.y);
        QMouseEvent event(type, p, view->mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &event);
    }
    QRgb Shown(CPoint docPoint)
    {
        const CPoint p = view->DocToView(docPoint);
        return view->grab().toImage().pixel(p.x, p.y) & 0xFFFFFF;
    }
};

} // namespace

TEST_F(FilterToolsEndToEnd, RadialBlurToolSetsTheOriginByClickAndDragAndDrawsItsCross)
{
    auto* tool = dynamic_cast<COriginMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_RADIAL_BLUR_ORIGIN)));
    ASSERT_NE(tool, nullptr);
    CRadialBlurParams params;
    PreviewCounter panel;
    tool->Bind(&panel, &params);
    const int previousTool = CToolManager::Instance().GetCurrentToolId();
    CToolManager::Instance().SelectTool(int(ID_TOOL_RADIAL_BLUR_ORIGIN));
    ASSERT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_RADIAL_BLUR_ORIGIN));

    const QRgb background = Shown(CPoint(55, 20));
    Mouse(QEvent::MouseButtonPress, CPoint(50, 20));
    Mouse(QEvent::MouseButtonRelease, CPoint(50, 20));
    EXPECT_DOUBLE_EQ(params.m_originX, 0.25);
    EXPECT_DOUBLE_EQ(params.m_originY, 0.2);
    EXPECT_NE(Shown(CPoint(55, 20)), background) << "the cross is drawn over the picture";
    EXPECT_EQ(Shown(CPoint(55, 25)), background);

    // Every step of a drag asks for a preview; a drag off the picture stops at its edge.
    const int before = panel.previews;
    Mouse(QEvent::MouseButtonPress, CPoint(10, 10));
    Mouse(QEvent::MouseMove, CPoint(20, 10));
    Mouse(QEvent::MouseMove, CPoint(30, 10));
    Mouse(QEvent::MouseMove, CPoint(250, 120));
    Mouse(QEvent::MouseButtonRelease, CPoint(250, 120));
    EXPECT_GE(panel.previews - before, 4);
    EXPECT_DOUBLE_EQ(params.m_originX, 0.995);
    EXPECT_DOUBLE_EQ(params.m_originY, 0.99);

    // The panel goes: the tool no longer draws nor changes anything.
    tool->Unbind();
    Mouse(QEvent::MouseButtonPress, CPoint(50, 20));
    Mouse(QEvent::MouseButtonRelease, CPoint(50, 20));
    EXPECT_DOUBLE_EQ(params.m_originX, 0.995);
    EXPECT_EQ(Shown(CPoint(55, 20)), background);
    // As the filter dialog does when it closes.
    CToolManager::Instance().SelectTool(previousTool);
}

// Replace Colour as its command runs it without a dialog (as a replayed macro does; its
// dialog comes with the effect dialogs): the matching colour darkens to black as one undo
// step.
TEST_F(FilterToolsEndToEnd, ReplaceColourShiftsTheMatchingColourAsOneUndoStep)
{
    CTavrinDoc* doc = app.GetDocumentWindows()->GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    const DWORD original = doc->GetActiveLayer()->GetPixelAt(CPoint(3, 2));
    const int stepsBefore = GetCommandStack(doc)->UndoSize();
    auto params = std::make_unique<CReplaceColourParams>();
    float l, a, b;
    Kernel::RGBToLab(40, 40, 40, l, a, b);
    params->SetRange(l, a, b);
    params->m_lightness = -100;
    auto* command = new CEffectFilterCmd(std::move(params));
    command->SetInteractive(false);
    RunOnActiveDocument(command);
    EXPECT_NE(doc->GetActiveLayer()->GetPixelAt(CPoint(3, 2)), original);
    EXPECT_EQ(doc->GetActiveLayer()->GetPixelAt(CPoint(3, 2)) & 0xFFFFFF, 0u);
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), stepsBefore + 1);
}
