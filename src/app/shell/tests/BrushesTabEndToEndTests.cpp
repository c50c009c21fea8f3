// The Brushes tab in the running program, offscreen: the paintbrush's tip stored as a brush,
// picked again from its cell after the tool's tip changed, paints a stroke of that width that
// undo takes back.
#include "src/app/shell/tests/StudioTabProgram.h"
#include "platform/common/OCMessage.h"
#include "platform/ui/core/AfxCommandIds.h"
#include "src/commands/edit/paint/PictureBrushCmds.h"
#include "src/importexport/psp/testing/PSPTestFiles.h"
#include "src/dialogs/brushoptions/ImageListOptionsDlg.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/drawingengine/viruv/VirUVPictureBrushTip.h"
#include "src/galleries/picturebrushes/ImageListManager.h"
#include "src/util/bitmap/MemoryBitmap.h"
#include "src/panels/brushes/ImageBrushGallery.h"
#include "src/document/layer/Layer.h"
#include "src/drawingengine/viruv/VirUVBrushTip.h"
#include "src/panels/brushes/BrushGalleryWnd.h"
#include "src/panels/brushes/BrushTabCt.h"
#include "src/panels/brushes/BrushTabDlg.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/brush/BrushMt.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ToolManager.h"

#include <fstream>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>

namespace {

// Runs each test on a white picture of 200 x 100 pixels. The size matters to the tests that cut
// the picture into cells.
struct BrushesTabEndToEnd : StudioTabProgram {
    void SetUp() override { Start(QSize(200, 100), qRgb(255, 255, 255)); }
    // Casts whichever tool is current at the moment of the call, so a brush tool must have been
    // selected before.
    static CBrushMt& Paintbrush() { return *dynamic_cast<CBrushMt*>(CToolManager::Instance().GetCurrentTool()); }
    // Press, one move and release form one complete stroke. With equal end points it is a click,
    // which is how ClickInDocument uses it.
    void Drag(CTavrinView& view, CPoint from, CPoint to)
    {
        // The position is converted from the document to the view for each event. A move carries
        // no button as its cause but the left one as held, and a release the other way round, as
        // Qt does for real input.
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
    // A click of the current tool at a document point, the view at 100%.
    void ClickInDocument(CPoint at)
    {
        CTavrinView& view = *app.GetDocumentWindows()->GetActiveFrame()->GetView();
        // At 100% the clicked view pixel matches the document pixel that the caller checks.
        view.SetZoom(1, 1);
        Drag(view, at, at);
    }
};

} // namespace

TEST_F(BrushesTabEndToEnd, ABrushPickedInTheBrushesTabPaintsWithItsTip)
{
    auto& tab = StudioTab<CBrushTabDlg>(CBrushTabDlg::kPaneId);
    // Adding a category asks for its name in a dialog that runs inside the command, so the hook
    // that types the name and presses OK is set beforehand. It stays in place for the later steps
    // of the test.
    CDialog::SetRunHook([](CDialog& dialog) {
        dialog.SetDlgItemText(1635, "Mine");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(CBrushTabCt::ID_ADD_CATEGORY);
    ASSERT_EQ(tab.GetCategoryCombo().GetCount(), 1);
    EXPECT_EQ(tab.GetCategoryCombo().GetLBText(0), "Mine");

    Command(ID_TOOL_PAINTBRUSH);
    // The tip is stored at 30 pixels and then set to 3. If it kept 30, the check after the click
    // would pass even if picking the cell did nothing.
    Paintbrush().GetBrushTip()->SetDiameter(30);
    CGalleryWnd& gallery = tab.GetBrushGallery();
    gallery.SendMessage(WM_COMMAND, CGalleryWnd::ID_ADD_ITEM, 0);
    ASSERT_EQ(gallery.GetItemCount(), 1);

    Paintbrush().GetBrushTip()->SetDiameter(3);
    const CRect cell = gallery.GetItemRect(0);
    // Clicks 5 pixels inside the corner of the first cell, at a place the gallery reports itself,
    // so the test does not depend on the layout.
    QTest::mouseClick(&gallery, Qt::LeftButton, {}, QPoint(cell.left + 5, cell.top + 5));
    ASSERT_EQ(Paintbrush().GetBrushTip()->GetDiameter(), 30);

    CTavrinView& view = *app.GetDocumentWindows()->GetActiveFrame()->GetView();
    view.SetZoom(1, 1);
    Drag(view, {40, 50}, {160, 50});
    CLayer& layer = *Document().GetActiveLayer();
    EXPECT_EQ(layer.GetPixelAt({100, 50}), 0xFF000000u);
    EXPECT_NE(layer.GetPixelAt({100, 60}), 0xFFFFFFFFu) << "10 pixels off the line lies inside a 30-pixel tip";
    // A 30-pixel tip reaches 15 pixels to either side of row 50, so row 60 is touched and row 85,
    // which is 35 pixels away, stays white. With the 3-pixel tip row 60 would have stayed white as
    // well.
    EXPECT_EQ(layer.GetPixelAt({100, 85}), 0xFFFFFFFFu);
    GetCommandStack(&Document())->Undo();
    EXPECT_EQ(layer.GetPixelAt({100, 50}), 0xFFFFFFFFu);
    EXPECT_EQ(layer.GetPixelAt({100, 60}), 0xFFFFFFFFu);
}

TEST_F(BrushesTabEndToEnd, WithThePictureBrushToolTheCategoriesAreThePictureBrushFolders)
{
    auto& tab = StudioTab<CBrushTabDlg>(CBrushTabDlg::kPaneId);
    CToolManager::Instance().SelectTool(ID_TOOL_PICTUREBRUSH);
    // The tool was selected in the tool manager directly; this update lets the tab notice it and
    // switch to the picture brushes.
    tab.DoUpdateCmdUI(0);
    ASSERT_TRUE(tab.IsPictureMode());
    EXPECT_FALSE(Enabled(CBrushTabCt::ID_EDIT_CATEGORY));
    EXPECT_FALSE(Enabled(CBrushTabCt::ID_DELETE_CATEGORY)) << "no picture-brush category yet";

    std::string answer;
    // The hook reads the answer by reference when a dialog opens, so one hook can give a different
    // name to each command below.
    CDialog::SetRunHook([&](CDialog& dialog) {
        dialog.SetDlgItemText(1635, answer);
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    answer = "../x";
    Command(CBrushTabCt::ID_ADD_CATEGORY);
    // The categories are folders, so a name with a path in it would create one somewhere else. The
    // refusal leaves the list empty, and the valid name that follows makes exactly one entry.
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
    // The category Leaves made above belongs to the picture brushes and must not show up among
    // those of the ordinary brushes.
    EXPECT_EQ(tab.GetCategoryCombo().GetCount(), 0) << "the brush gallery has no category";
}

TEST_F(BrushesTabEndToEnd, PictureBrushesAreMadeFromThePictureAndFromTubesAndOpenTheirMasterImage)
{
    auto& tab = StudioTab<CBrushTabDlg>(CBrushTabDlg::kPaneId);
    CToolManager::Instance().SelectTool(ID_TOOL_PICTUREBRUSH);
    tab.DoUpdateCmdUI(0);
    // One hook serves two dialogs and tells them apart by whether the rows field exists: the image
    // list options get 2 rows, 4 columns and a name, and any other dialog is taken for the one
    // that asks for a category name.
    CDialog::SetRunHook([](CDialog& dialog) {
        if (dialog.GetDlgItem(CImageListOptionsDlg::IDC_ROWS)) {
            dialog.SetDlgItemText(CImageListOptionsDlg::IDC_ROWS, "2");
            dialog.SetDlgItemText(CImageListOptionsDlg::IDC_COLUMNS, "4");
            dialog.SetDlgItemText(CImageListOptionsDlg::IDC_NAME, "Tiles");
        } else {
            dialog.SetDlgItemText(1635, "Leaves");
        }
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(CBrushTabCt::ID_ADD_CATEGORY);
    CImageBrushGallery& gallery = tab.GetPictureGallery();
    const auto entries = gallery.MenuEntries(false);
    ASSERT_TRUE(entries.front().enabled) << "New Brush with a document open in the user's category";

    gallery.SendMessage(WM_COMMAND, CBrushTabCt::ID_PICTURE_NEW_BRUSH, 0);
    ImageListManager& pictures = ImageListManager::Instance();
    ASSERT_EQ(pictures.GetFileCount(), 1);
    const VirUVPictureBrushTip* tip = pictures.GetPictureBrushTip(0);
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->m_Name, "Tiles");
    // Four columns over 200 pixels and two rows over 100 give cells of 50 x 50.
    EXPECT_EQ(tip->GetCellSize(), CSize(50, 50)) << "200 x 100 cut into 2 rows of 4";
    // Making a brush reads the picture without changing it, so nothing is added to the document's
    // undo stack.
    EXPECT_EQ(GetCommandStack(&Document())->UndoSize(), 0);

    // The master image opens as a document of the picture.
    const CTavrinDoc* painted = &Document();
    gallery.SendMessage(WM_COMMAND, CBrushTabCt::ID_PICTURE_MASTER_IMAGE, 0);
    CTavrinDoc& master = Document();
    // Document() now gives a different object than before the command, which shows that a new
    // document was opened and made current.
    ASSERT_NE(&master, painted);
    // The master image is the whole sheet of 200 x 100, not a single cell.
    EXPECT_EQ(CSize(master.GetWidth(), master.GetHeight()), CSize(200, 100));
    EXPECT_EQ(master.GetActiveLayer()->GetPixelAt({10, 10}), 0xFFFFFFFFu);

    // Tubes come through the reader: a version 3 file is refused, a later one adds a brush.
    std::vector<std::string> messages;
    OCSetMessageHandler([&](OCMessageKind, std::string_view text) { messages.emplace_back(text); });
    PictureBrushHooks& hooks = GetPictureBrushHooks();
    // The hooks are shared by the whole program, so the installed ones are kept here and put back
    // after the import.
    const PictureBrushHooks installed = hooks;
    // The version is decided by the file name alone: old counts as version 3 and anything else as
    // version 5. With the reader below ignoring its path too, no file needs to exist on disk.
    hooks.tubeVersion = [](const std::filesystem::path& file) { return file.stem() == "old" ? 3 : 5; };
    hooks.readTube = [](const std::filesystem::path&) {
        PictureTube tube;
        Kernel::CPtr<CMemoryBitmap> picture(new CMemoryBitmap);
        // 60 pixels in 3 columns make cells 20 pixels wide. The step of 10 set below is half of
        // that, which gives the spacing of 50 percent checked at the end.
        picture->CreateBitmap(60, 20, 32, Kernel::ColourOrder::BGR, 0, true, 0xFF000000u);
        tube.picture = picture;
        tube.columns = 3;
        tube.step = 10;
        tube.placement = 1;
        return std::optional<PictureTube>(tube);
    };
    CBrushTabCt::TubeFileChooser() = [] {
        return std::vector<std::filesystem::path>{"/tmp/tubes/old.tub", "/tmp/tubes/leaf.PspTube"};
    };
    ASSERT_TRUE(gallery.MenuEntries(false).back().enabled);
    gallery.SendMessage(WM_COMMAND, CBrushTabCt::ID_PICTURE_IMPORT, 0);
    hooks = installed;
    OCSetMessageHandler({});
    EXPECT_EQ(messages, std::vector<std::string>{"Lumivex cannot import Paint Shop Pro 5 Picture Tubes"});
    // One brush from the picture and one from the accepted tube; the refused file adds none.
    ASSERT_EQ(pictures.GetFileCount(), 2);
    bool found = false;
    for (int i = 0; i < pictures.GetFileCount(); ++i)
        if (const VirUVPictureBrushTip* loaded = pictures.GetPictureBrushTip(i); loaded && loaded->m_Name == "leaf") {
            found = true;
            EXPECT_EQ(loaded->m_Spacing, 50) << "a 10-pixel step over 20-pixel cells";
            EXPECT_EQ(loaded->m_SelectionMode, VirUVPictureBrushTip::AtRandom);
        }
    EXPECT_TRUE(found);
}

TEST_F(BrushesTabEndToEnd, ThePictureBrushToolStampsTheBrushPickedInTheTab)
{
    auto& tab = StudioTab<CBrushTabDlg>(CBrushTabDlg::kPaneId);
    CLayer& layer = *Document().GetActiveLayer();
    // Clears two of the colour bytes in the right half of the picture and leaves the left half
    // white, so that the two cells cut from it can be told apart.
    for (int y = 0; y < 100; ++y)
        for (int x = 100; x < 200; ++x) layer.GetBitmap()->GetRow(y)[4 * x + 1] = layer.GetBitmap()->GetRow(y)[4 * x + 2] = 0;
    Command(ID_TOOL_PICTUREBRUSH);
    ASSERT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_PICTUREBRUSH));
    tab.DoUpdateCmdUI(0);
    CDialog::SetRunHook([](CDialog& dialog) {
        if (dialog.GetDlgItem(CImageListOptionsDlg::IDC_ROWS)) {
            // One row of two columns cuts the 200 x 100 picture into two cells of 100 x 100, the
            // white half first and the changed half second.
            dialog.SetDlgItemText(CImageListOptionsDlg::IDC_ROWS, "1");
            dialog.SetDlgItemText(CImageListOptionsDlg::IDC_COLUMNS, "2");
            dialog.SetDlgItemText(CImageListOptionsDlg::IDC_NAME, "Halves");
        } else {
            dialog.SetDlgItemText(1635, "Mine");
        }
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(CBrushTabCt::ID_ADD_CATEGORY);
    CImageBrushGallery& gallery = tab.GetPictureGallery();
    gallery.SendMessage(WM_COMMAND, CBrushTabCt::ID_PICTURE_NEW_BRUSH, 0);
    ASSERT_EQ(gallery.GetItemCount(), 1);
    const CRect cell = gallery.GetItemRect(0);
    QTest::mouseClick(&gallery, Qt::LeftButton, {}, QPoint(cell.left + 5, cell.top + 5));
    auto* tool = dynamic_cast<CBrushMt*>(CToolManager::Instance().GetCurrentTool());
    // Picking the cell must have replaced the tool's tip with a picture brush tip; a plain tip
    // would also leave a mark and could hide the failure.
    ASSERT_TRUE(tool && dynamic_cast<VirUVPictureBrushTip*>(tool->GetBrushTip()));

    CTavrinView& view = *app.GetDocumentWindows()->GetActiveFrame()->GetView();
    view.SetZoom(1, 1);
    LumivexCmdStack& stack = *GetCommandStack(&Document());
    // Earlier steps of the test may have left entries on the stack, so the stroke is measured
    // against this count.
    const int steps = stack.UndoSize();
    ASSERT_EQ(layer.GetPixelAt({50, 50}), 0xFFFFFFFFu);
    Drag(view, {50, 50}, {50, 50});
    // The first cell is white and would leave no trace on the white layer, so a changed pixel
    // shows which cell came first.
    EXPECT_NE(layer.GetPixelAt({50, 50}), 0xFFFFFFFFu) << "cells are stamped in turn from the second, the red half";
    ASSERT_EQ(stack.UndoSize(), steps + 1);
    EXPECT_EQ(stack.GetUndo(0)->GetDescription(0), "Picture Brush");
    stack.Undo();
    EXPECT_EQ(layer.GetPixelAt({50, 50}), 0xFFFFFFFFu);
}

TEST_F(BrushesTabEndToEnd, APictureTubeFileImportedInTheTabPaintsItsCellsAsOneStep)
{
    // A tube of 4 x 2 red cells of 10 pixels, a step of 30; a file of major version 3; a PNG.
    PSPTest::File file;
    // A sheet of 40 x 20 pixels in 4 columns and 2 rows gives cells of 10 x 10. The layer's 800
    // pixels are 40 * 20, and they are all red, so whichever cell is stamped leaves the same
    // colour.
    file.width = 40;
    file.height = 20;
    file.compression = PSPTest::kZLib;
    PSPTest::Layer cells;
    cells.image = cells.saved = {0, 0, 40, 20};
    cells.channels = PSPTest::SolidRGB(800, 255, 0, 0);
    file.layers = {cells};
    file.tube = PSPTest::Tube{30, 4, 2, 0};
    // Writes the bytes into the test's temporary folder and returns the path. The stream is a
    // temporary that ends with its statement, so the file is closed before its path is handed out.
    const auto write = [this](const char* name, const std::vector<BYTE>& bytes) {
        const std::filesystem::path path = files.path().toStdString() + "/" + name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    };
    const std::filesystem::path tube = write("cells.PspTube", PSPTest::Write(file));
    // Changed only after the good tube has been written, so the two files differ in their major
    // version and nothing else.
    file.major = 3;
    const std::filesystem::path old = write("old.tub", PSPTest::Write(file));
    // Just the eight bytes of the PNG signature under a tube's extension, so the file has to be
    // refused for its content.
    const std::filesystem::path png = write("picture.tub", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});

    auto& tab = StudioTab<CBrushTabDlg>(CBrushTabDlg::kPaneId);
    CLayer& layer = *Document().GetActiveLayer();
    ASSERT_EQ(layer.GetPixelAt({50, 50}), 0xFFFFFFFFu);
    Command(ID_TOOL_PICTUREBRUSH);
    tab.DoUpdateCmdUI(0);
    CDialog::SetRunHook([](CDialog& dialog) {
        dialog.SetDlgItemText(1635, "Tubes");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(CBrushTabCt::ID_ADD_CATEGORY);
    CImageBrushGallery& gallery = tab.GetPictureGallery();
    std::vector<std::string> messages;
    OCSetMessageHandler([&](OCMessageKind, std::string_view text) { messages.emplace_back(text); });
    // The good tube comes last, so it is imported only if the two refusals before it do not end
    // the whole import. The messages are expected in the order of these files.
    CBrushTabCt::TubeFileChooser() = [&] { return std::vector<std::filesystem::path>{old, png, tube}; };
    ImageListManager& pictures = ImageListManager::Instance();
    const int brushes = pictures.GetFileCount();
    gallery.SendMessage(WM_COMMAND, CBrushTabCt::ID_PICTURE_IMPORT, 0);
    // The chooser and the message handler refer to local variables of this test, so both are
    // removed as soon as the import is done.
    CBrushTabCt::TubeFileChooser() = nullptr;
    OCSetMessageHandler({});
    EXPECT_EQ(messages, (std::vector<std::string>{"Lumivex cannot import Paint Shop Pro 5 Picture Tubes", "Invalid file format"}));
    ASSERT_EQ(pictures.GetFileCount(), brushes + 1) << "the tube alone adds a brush";
    ASSERT_EQ(gallery.GetItemCount(), 1);
    // The count before the import is also the index of the first brush added after it.
    const VirUVPictureBrushTip* made = pictures.GetPictureBrushTip(brushes);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->m_Name, "cells");
    EXPECT_EQ(made->GetCellSize(), CSize(10, 10));
    // 30 / 10 = 3, so the spacing is 300 percent and the stamps lie apart, unlike the 50 percent
    // of the overlapping tube in the test above.
    EXPECT_EQ(made->m_Spacing, 300) << "a 30-pixel step over 10-pixel cells";

    const CRect item = gallery.GetItemRect(0);
    QTest::mouseClick(&gallery, Qt::LeftButton, {}, QPoint(item.left + 5, item.top + 5));
    LumivexCmdStack& stack = *GetCommandStack(&Document());
    const int steps = stack.UndoSize();
    ClickInDocument({50, 50});
    // Red is the low byte of the value, so this is pure opaque red.
    EXPECT_EQ(layer.GetPixelAt({50, 50}), 0xFF0000FFu) << "a red cell stamped";
    ASSERT_EQ(stack.UndoSize(), steps + 1);
    // The undo goes through the Edit menu's command here, so its way to the active document's
    // stack is tested too.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(layer.GetPixelAt({50, 50}), 0xFFFFFFFFu);
}
