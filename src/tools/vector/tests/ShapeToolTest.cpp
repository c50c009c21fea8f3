// The QuickShape tool driven through a shown view: a shape button, drags, release, undo.
#include "platform/ui/core/CmdTarget.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/VectorLayer.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathItem.h"
#include "src/document/vector/PathObject.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/vector/ShapeCt.h"
#include "src/tools/vector/ShapeMt.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/view/docview/TavrinView.h"
#include "src/util/region/Region.h"
#include "src/view/toolbase/ToolManager.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

struct ShapeTool : ::testing::Test {
    CToolManager& manager = CToolManager::Instance();
    CTavrinDoc document;
    CTavrinView view;
    CShapeMt& tool = *new CShapeMt(int(ID_TOOL_QUICKSHAPE));
    CShapeCt bar;

    ShapeTool()
    {
        manager.RemoveAllTools();
        document.SetSize({200, 150});
        auto layer = std::make_unique<CLayer>();
        layer->CreateBitmap({200, 150}, ColourMode::RGB, 8, false);
        layer->FillColour(0xFFFFFF, 100, nullptr, 7);
        document.AddLayer(std::move(layer), true);
        document.SetCommandStack(std::make_unique<LumivexCmdStack>(&document, 25));
        view.resize(400, 300);
        view.SetDocument(&document);
        view.show();
        view.OnInitialUpdate();
        view.SetZoom(1, 1);
        manager.SetActiveView(true, &view, nullptr);
        manager.AddTool(&tool);
        manager.SelectTool(int(ID_TOOL_QUICKSHAPE));
    }
    ~ShapeTool() override { manager.RemoveAllTools(); }

    LumivexCmdStack& Stack() { return static_cast<LumivexCmdStack&>(*document.GetCommandStack()); }
    void Mouse(QEvent::Type type, CPoint doc, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        const CPoint at = view.DocToView(doc);
        const QPointF p(at.x, at.y);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, p, p, button, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, keys);
        QCoreApplication::sendEvent(&view, &event);
    }
    void Drag(CPoint from, CPoint to, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        Mouse(QEvent::MouseButtonPress, from, keys);
        Mouse(QEvent::MouseMove, to, keys);
        Mouse(QEvent::MouseButtonRelease, to, keys);
    }
    CQuickShapeLayer* ShapeLayer() const { return dynamic_cast<CQuickShapeLayer*>(document.GetActiveLayer()); }
};

} // namespace

TEST(ShapeRouting, ModeCombineModeAndOwnerChooseWhereAnItemGoes)
{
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
            partial += alpha > 0 && alpha < 255;
        }
    EXPECT_GT(partial, 50) << "the edges are antialiased";

    Stack().Undo();
    EXPECT_EQ(document.GetLayerCount(), 1);
    Stack().Redo();
    EXPECT_EQ(document.GetLayerCount(), 2);
}

TEST_F(ShapeTool, SmallDragsMakeNothingAndCtrlMakesItSquare)
{
    Drag({20, 20}, {27, 60});
    EXPECT_EQ(document.GetLayerCount(), 1) << "7 pixels wide";
    Drag({20, 20}, {28, 28});
    EXPECT_EQ(document.GetLayerCount(), 2) << "8 by 8";

    tool.SetShapeId(1);
    Drag({30, 30}, {90, 60}, Qt::ControlModifier);
    const auto* item = dynamic_cast<const CQuickShapeItem*>(ShapeLayer()->GetPath()->GetItem(0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetBox(), CRect(30 * 32, 30 * 32, 60 * 32, 60 * 32)) << "a circle keeps the shorter side";
}

TEST_F(ShapeTool, PathModeMakesADocumentPathAndAddsToItByCombineMode)
{
    tool.Settings().mode = 1;
    tool.Settings().combineMode = 0;
    Drag({10, 10}, {50, 50});
    ASSERT_EQ(document.GetPathCount(), 1) << "a new path even when adding";
    EXPECT_EQ(document.GetPathObject(0)->GetPath()->GetName(), "Path 1");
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

    Stack().Undo();
    EXPECT_EQ(document.GetPathObject(0)->GetPath()->GetItemCount(), 1);
    Stack().Undo();
    EXPECT_EQ(document.GetPathCount(), 0);
}
