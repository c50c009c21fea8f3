// Define Brush from the Brushes tab's gallery menu in the running program, offscreen: a brush
// defined from a 200 x 100 selection whose left half is black joins the shown category under
// the typed name without an undo step; picked from its cell it paints that shape (black on the
// left, nothing on the right) as one undo step.
#include "src/app/shell/tests/StudioTabProgram.h"
#include "src/app/shell/tests/ViewMouse.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/drawingengine/viruv/VirUVBitmapBrushTip.h"
#include "src/galleries/brushes/BrushTipManager.h"
#include "src/galleries/core/GalleryItem.h"
#include "src/panels/brushes/BrushGalleryWnd.h"
#include "src/panels/brushes/BrushTabCt.h"
#include "src/panels/brushes/BrushTabDlg.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/brush/BrushMt.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/region/Region.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ToolManager.h"

#include <QTest>
#include <algorithm>
#include <cstring>

using DefineBrushEndToEnd = StudioTabProgram;

namespace {

bool DefineBrushEnabled(CGalleryWnd& gallery)
{
    const auto menu = gallery.BuildContextMenu();
    const auto entry = std::find_if(menu.begin(), menu.end(), [](const CGalleryWnd::MenuEntry& e) {
        return e.id == CBrushTipManager::ID_DEFINE_BRUSH;
    });
    return entry != menu.end() && entry->enabled;
}

} // namespace

TEST_F(DefineBrushEndToEnd, ABrushDefinedInTheBrushesTabJoinsItsCategoryAndPaintsItsShape)
{
    Start(QSize(400, 300), qRgb(255, 255, 255));
    auto& tab = StudioTab<CBrushTabDlg>(CBrushTabDlg::kPaneId);
    std::string answer = "Mine";
    CDialog::SetRunHook([&](CDialog& dialog) {
        dialog.SetDlgItemText(1635, answer);
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(CBrushTabCt::ID_ADD_CATEGORY);
    Command(ID_TOOL_PAINTBRUSH);
    CToolManager::Instance().OnIdle();
    CBrushGalleryWnd& gallery = tab.GetBrushGallery();
    EXPECT_FALSE(DefineBrushEnabled(gallery)) << "no selection yet";

    CTavrinDoc& doc = Document();
    CLayer& layer = *doc.GetActiveLayer();
    for (int y = 20; y < 120; ++y)
        for (int x = 20; x < 120; ++x) std::memcpy(layer.GetBitmap()->GetRow(y) + x * 4, "\0\0\0\xFF", 4);
    auto selection = std::make_unique<CRegion>(8);
    selection->Create(CRect(20, 20, 220, 120), 255, 8);
    doc.SetSelectionRegion(std::move(selection));
    ASSERT_TRUE(DefineBrushEnabled(gallery));

    LumivexCmdStack& stack = *GetCommandStack(&doc);
    const int steps = stack.UndoSize();
    answer = "Leaf";
    gallery.SendMessage(WM_COMMAND, CBrushTipManager::ID_DEFINE_BRUSH, 0);
    ASSERT_EQ(gallery.GetItemCount(), 1);
    const CGalleryItem* item = GetBrushTipManager().GetGroup(gallery.GetShownGroup())->GetItem(0);
    EXPECT_EQ(item->GetName(), "Leaf");
    EXPECT_EQ(stack.UndoSize(), steps) << "defining a brush leaves the document's history alone";

    CDialog::SetRunHook([](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, IDCANCEL, 0); });
    gallery.SendMessage(WM_COMMAND, CBrushTipManager::ID_DEFINE_BRUSH, 0);
    EXPECT_EQ(gallery.GetItemCount(), 1) << "a cancelled name adds nothing";

    const CRect cell = gallery.GetItemRect(0);
    QTest::mouseClick(&gallery, Qt::LeftButton, {}, QPoint(cell.left + 5, cell.top + 5));
    auto* paintbrush = dynamic_cast<CBrushMt*>(CToolManager::Instance().GetCurrentTool());
    ASSERT_TRUE(paintbrush && dynamic_cast<VirUVBitmapBrushTip*>(paintbrush->GetBrushTip()));
    EXPECT_EQ(paintbrush->GetBrushTip()->GetSize(), CSize(200, 100));

    doc.SetSelectionRegion(nullptr);
    CTavrinView& view = *app.GetDocumentWindows()->GetActiveFrame()->GetView();
    view.SetZoom(1, 1);
    SendViewMouse(view, QEvent::MouseButtonPress, {200, 220});
    SendViewMouse(view, QEvent::MouseButtonRelease, {200, 220});
    // The dab's left half is the black of the selection, its right half paints nothing.
    EXPECT_EQ(layer.GetPixelAt({150, 220}), 0xFF000000u);
    EXPECT_EQ(layer.GetPixelAt({250, 220}), 0xFFFFFFFFu);
    EXPECT_EQ(layer.GetPixelAt({150, 280}), 0xFFFFFFFFu);
    ASSERT_EQ(stack.UndoSize(), steps + 1);
    EXPECT_EQ(stack.GetUndo(0)->GetDescription(0), "Paint");
    stack.Undo();
    EXPECT_EQ(layer.GetPixelAt({150, 220}), 0xFFFFFFFFu);
}
