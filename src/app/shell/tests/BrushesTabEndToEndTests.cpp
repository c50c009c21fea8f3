// The Brushes tab in the running program, offscreen: the paintbrush's tip stored as a brush,
// picked again from its cell after the tool's tip changed, paints a stroke of that width that
// undo takes back.
#include "src/app/shell/tests/StudioTabProgram.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/drawingengine/viruv/VirUVBrushTip.h"
#include "src/dialogs/galleries/GalleryWnd.h"
#include "src/panels/brushes/BrushTabCt.h"
#include "src/panels/brushes/BrushTabDlg.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/brush/BrushMt.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ToolManager.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>

namespace {

struct BrushesTabEndToEnd : StudioTabProgram {
    void SetUp() override { Start(QSize(200, 100), qRgb(255, 255, 255)); }
    static CBrushMt& Paintbrush() { return *dynamic_cast<CBrushMt*>(CToolManager::Instance().GetCurrentTool()); }
    void Drag(CTavrinView& view, CPoint from, CPoint to)
    {
        auto send = [&](QEvent::Type type, CPoint docPoint) {
            const CPoint at = view.DocToView(docPoint);
            const QPointF p(at.x, at.y);
            QMouseEvent event(type, p, view.mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&view, &event);
        };
        send(QEvent::MouseButtonPress, from);
        send(QEvent::MouseMove, to);
        send(QEvent::MouseButtonRelease, to);
    }
};

} // namespace

TEST_F(BrushesTabEndToEnd, ABrushPickedInTheBrushesTabPaintsWithItsTip)
{
    auto& tab = StudioTab<CBrushTabDlg>(CBrushTabDlg::kPaneId);
    CDialog::SetRunHook([](CDialog& dialog) {
        dialog.SetDlgItemText(1635, "Mine");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(CBrushTabCt::ID_ADD_CATEGORY);
    ASSERT_EQ(tab.GetCategoryCombo().GetCount(), 1);
    EXPECT_EQ(tab.GetCategoryCombo().GetLBText(0), "Mine");

    Command(ID_TOOL_PAINTBRUSH);
    Paintbrush().GetBrushTip()->SetDiameter(30);
    CGalleryWnd& gallery = tab.GetBrushGallery();
    gallery.SendMessage(WM_COMMAND, CGalleryWnd::ID_ADD_ITEM, 0);
    ASSERT_EQ(gallery.GetItemCount(), 1);

    Paintbrush().GetBrushTip()->SetDiameter(3);
    const CRect cell = gallery.GetItemRect(0);
    QTest::mouseClick(&gallery, Qt::LeftButton, {}, QPoint(cell.left + 5, cell.top + 5));
    ASSERT_EQ(Paintbrush().GetBrushTip()->GetDiameter(), 30);

    CTavrinView& view = *app.GetDocumentWindows()->GetActiveFrame()->GetView();
    view.SetZoom(1, 1);
    Drag(view, {40, 50}, {160, 50});
    CLayer& layer = *Document().GetActiveLayer();
    EXPECT_EQ(layer.GetPixelAt({100, 50}), 0xFF000000u);
    EXPECT_NE(layer.GetPixelAt({100, 60}), 0xFFFFFFFFu) << "10 pixels off the line lies inside a 30-pixel tip";
    EXPECT_EQ(layer.GetPixelAt({100, 85}), 0xFFFFFFFFu);
    GetCommandStack(&Document())->Undo();
    EXPECT_EQ(layer.GetPixelAt({100, 50}), 0xFFFFFFFFu);
    EXPECT_EQ(layer.GetPixelAt({100, 60}), 0xFFFFFFFFu);
}

TEST_F(BrushesTabEndToEnd, WithThePictureBrushToolTheCategoriesAreThePictureBrushFolders)
{
    auto& tab = StudioTab<CBrushTabDlg>(CBrushTabDlg::kPaneId);
    // The picture-brush tool itself is not in the program yet: its id is made current as the
    // tool manager records an id without a tool.
    CToolManager::Instance().SelectTool(ID_TOOL_PICTUREBRUSH);
    tab.DoUpdateCmdUI(0);
    ASSERT_TRUE(tab.IsPictureMode());
    EXPECT_FALSE(Enabled(CBrushTabCt::ID_EDIT_CATEGORY));
    EXPECT_FALSE(Enabled(CBrushTabCt::ID_DELETE_CATEGORY)) << "no picture-brush category yet";

    std::string answer;
    CDialog::SetRunHook([&](CDialog& dialog) {
        dialog.SetDlgItemText(1635, answer);
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    answer = "../x";
    Command(CBrushTabCt::ID_ADD_CATEGORY);
    EXPECT_EQ(tab.GetCategoryCombo().GetCount(), 0) << "a name that leaves the folder is refused";
    answer = "Leaves";
    Command(CBrushTabCt::ID_ADD_CATEGORY);
    ASSERT_EQ(tab.GetCategoryCombo().GetCount(), 1);
    EXPECT_EQ(tab.GetCategoryCombo().GetLBText(0), "Leaves");
    EXPECT_EQ(tab.GetCategoryCombo().GetCurSel(), 0);
    EXPECT_TRUE(Enabled(CBrushTabCt::ID_DELETE_CATEGORY));

    CToolManager::Instance().SelectTool(ID_TOOL_PAINTBRUSH);
    tab.DoUpdateCmdUI(0);
    EXPECT_FALSE(tab.IsPictureMode());
    EXPECT_EQ(tab.GetCategoryCombo().GetCount(), 0) << "the brush gallery has no category";
}
