// The Layers tab in the running program, offscreen: its tree shows the active document's
// layers top first, a click makes a layer active, a drag reorders as one undo step, and the
// opacity edit applies a typed value a quarter second later.
#include "src/app/shell/MainFrame.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/layers/LayerCommandIds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/panels/layers/LayerItem.h"
#include "src/panels/layers/LayerPropertiesDlg.h"
#include "src/panels/layers/LayersTreeModel.h"
#include "src/panels/tree/LXTreeCtrl.h"
#include "platform/ui/dialog/UnitSlidingEdit.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/settings/Preferences.h"
#include "src/view/childframe/DocumentWindows.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace {

struct LayersTabEndToEnd : RunningProgram {
    void SetUp() override { Start(QSize(12, 8), qRgb(255, 0, 0)); }

    CLayerPropertiesDlg& Tab()
    {
        auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
        return *dynamic_cast<CLayerPropertiesDlg*>(frame->GetStudioTab(ILayersTab::kPaneId));
    }
    static QPoint NameOf(const CLXTreeCtrlItem& row)
    {
        const CRect& r = static_cast<const CLayerItem&>(row).GetNameButton()->GetRect();
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    static void Send(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButtons held)
    {
        QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }
};

} // namespace

TEST_F(LayersTabEndToEnd, RowsShowClickSelectDragReorderAndOpacityApplies)
{
    CTavrinDoc& doc = *app.GetDocumentWindows()->GetActiveDocument();
    Command(ID_LAYER_DUPLICATE);
    Command(ID_LAYER_DUPLICATE);
    ASSERT_EQ(doc.GetLayerCount(), 3);
    CLayer* bottom = doc.GetLayer(0);
    CLayer* middle = doc.GetLayer(1);
    CLayer* top = doc.GetLayer(2);

    CLXTreeCtrl& tree = Tab().GetTree();
    tree.resize(240, 300);
    CLXTreeModel& model = tree.Model();
    ASSERT_EQ(model.GetRoot().GetChildren().size(), 3u);
    const CLXTreeCtrlItem* topRow = model.FindItemByData(top);
    const CLXTreeCtrlItem* middleRow = model.FindItemByData(middle);
    const CLXTreeCtrlItem* bottomRow = model.FindItemByData(bottom);
    EXPECT_LT(topRow->GetRect().top, middleRow->GetRect().top);
    EXPECT_LT(middleRow->GetRect().top, bottomRow->GetRect().top);

    QTest::mouseClick(&tree, Qt::LeftButton, Qt::NoModifier, NameOf(*bottomRow));
    EXPECT_EQ(doc.GetActiveLayer(), bottom);

    LumivexCmdStack* stack = GetCommandStack(&doc);
    const int steps = stack->UndoSize();
    const QPoint from = NameOf(*model.FindItemByData(middle));
    const QPoint above(from.x(), model.FindItemByData(top)->GetRect().top + 4);
    Send(tree, QEvent::MouseButtonPress, from, Qt::LeftButton);
    Send(tree, QEvent::MouseMove, above, Qt::LeftButton);
    Send(tree, QEvent::MouseButtonRelease, above, Qt::NoButton);
    EXPECT_EQ(doc.GetLayer(2), middle);
    EXPECT_EQ(doc.GetLayer(1), top);
    ASSERT_EQ(stack->UndoSize(), steps + 1);
    stack->Undo();
    EXPECT_EQ(doc.GetLayer(1), middle);
    EXPECT_EQ(doc.GetLayer(2), top);

    CLayer* active = doc.GetActiveLayer();
    ASSERT_TRUE(active);
    const int before = stack->UndoSize();
    Tab().GetOpacityEdit().setText("40");
    EXPECT_EQ(active->GetOpacity(), 100);
    QTRY_COMPARE_WITH_TIMEOUT(active->GetOpacity(), 40, 2000);
    EXPECT_EQ(stack->UndoSize(), before + 1);
}

TEST_F(LayersTabEndToEnd, QuickOpacityChangesApplyOnceWithTheLastValue)
{
    CTavrinDoc& doc = *app.GetDocumentWindows()->GetActiveDocument();
    Command(ID_LAYER_DUPLICATE);
    CLayer* active = doc.GetActiveLayer();
    ASSERT_TRUE(active);
    LumivexCmdStack* stack = GetCommandStack(&doc);
    const int before = stack->UndoSize();
    for (const char* typed : {"10", "20", "30", "45", "55"}) {
        Tab().GetOpacityEdit().setText(typed);
        QTest::qWait(20);
    }
    EXPECT_EQ(active->GetOpacity(), 100);
    QTRY_COMPARE_WITH_TIMEOUT(active->GetOpacity(), 55, 2000);
    QTest::qWait(300);
    EXPECT_EQ(stack->UndoSize(), before + 1);
}

TEST_F(LayersTabEndToEnd, LargeThumbnailsGiveTallerRowsAndStayForTheNextTab)
{
    Command(ID_LAYERS_TAB_LARGE_THUMBNAILS);
    CLXTreeModel& model = Tab().GetTree().Model();
    ASSERT_EQ(model.GetRoot().GetChildren().size(), 1u);
    const auto& row = static_cast<const CLayerItem&>(*model.GetRoot().GetChildren().front());
    EXPECT_EQ(row.GetRect().Height(), 64);
    const QImage& thumbnail = row.GetLayerThumbnail()->GetImage();
    EXPECT_EQ(std::max(thumbnail.width(), thumbnail.height()), 56);
    EXPECT_EQ(GetPreferences().GetLayerTabItemHeight(), 64);
    CLayerPropertiesDlg next;
    EXPECT_EQ(next.GetTree().Model().GetDefaultItemHeight(), 64);
    Command(ID_LAYERS_TAB_SMALL_THUMBNAILS);
    EXPECT_EQ(model.GetRoot().GetChildren().front()->GetRect().Height(), 36);
}
