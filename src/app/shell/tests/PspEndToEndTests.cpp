// Paint Shop Pro files in the running program, offscreen: File > Open (the open dialog's
// hook) reads a written file's layers, mask and pixels into the Layers tab with nothing to
// undo, as a fresh modified copy (the program writes no such files); an edit in the tab is one step that Edit > Undo takes back. A file the reader refuses
// fails with the open-failure message and opens no document.
#include "platform/common/OCMessage.h"
#include "platform/ui/core/AfxCommandIds.h"
#include "platform/ui/dialog/UnitSlidingEdit.h"
#include "src/app/shell/MainFrame.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/file/FileCommandIds.h"
#include "src/commands/file/commands/FileCommandHooks.h"
#include "src/commands/layers/LayerCommandIds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/importexport/psp/testing/PSPTestFiles.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/panels/layers/LayerPropertiesDlg.h"
#include "src/dialogs/controls/LXTreeCtrl.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/region/Region.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <fstream>
#include <set>

namespace {

std::filesystem::path WritePspFile(const QTemporaryDir& folder, const char* name, const PSPTest::File& file)
{
    const std::filesystem::path path = folder.path().toStdString() + "/" + name;
    const std::vector<BYTE> bytes = PSPTest::Write(file);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

// A 12 x 8 picture: an opaque blue background, a red layer at (4, 2) with a mask that hides
// its left column, and a hidden green layer, in RLE.
PSPTest::File LayeredPspFile()
{
    PSPTest::File file;
    file.width = 12;
    file.height = 8;
    file.compression = PSPTest::kRLE;
    PSPTest::Layer background;
    background.name = "Sky";
    background.image = background.saved = {0, 0, 12, 8};
    background.channels = PSPTest::SolidRGB(96, 0, 0, 255);
    PSPTest::Layer red;
    red.name = "Red";
    red.image = {4, 2, 8, 6};
    red.saved = {0, 0, 4, 4};
    red.flags = 3;
    red.mask = {4, 2, 8, 6};
    red.savedMask = {0, 0, 4, 4};
    red.channels = PSPTest::SolidRGB(16, 255, 0, 0);
    std::vector<BYTE> mask(16, 255);
    for (std::size_t y = 0; y < 4; ++y) mask[y * 4] = 0;
    red.channels.push_back({2, 0, mask});
    PSPTest::Layer green;
    green.name = "Green";
    green.flags = 0;
    green.image = green.saved = {0, 0, 12, 8};
    green.channels = PSPTest::SolidRGB(96, 0, 255, 0);
    file.layers = {background, red, green};
    return file;
}

struct PspEndToEnd : RunningProgram {
    void SetUp() override { Start(QSize(8, 8), qRgb(0, 0, 0)); }
    void TearDown() override
    {
        GetFileCommandHooks().askOpenFileNames = {};
        OCSetMessageHandler({});
        RunningProgram::TearDown();
    }
    void Open(const std::filesystem::path& path)
    {
        GetFileCommandHooks().askOpenFileNames = [path] { return std::vector<std::filesystem::path>{path}; };
        Command(ID_FILE_OPEN);
    }
};

} // namespace

TEST_F(PspEndToEnd, OpenShowsLayersAndMaskWithNothingToUndoAndAnEditUndoes)
{
    const std::filesystem::path path = WritePspFile(files, "layers.pspimage", LayeredPspFile());
    const int documentsBefore = app.GetDocTemplate()->GetDocumentCount();
    Open(path);
    QApplication::processEvents(); // the posted close of the document the file was read into
    CTavrinDoc& doc = *Active();
    // The program writes no Paint Shop Pro files: the file comes as a fresh copy that is
    // modified and not native, so that saving it asks where and in which format.
    EXPECT_EQ(app.GetDocTemplate()->GetDocumentCount(), documentsBefore + 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(doc.IsNativeFormat());
    EXPECT_FALSE(doc.GetSourceFormat().lossless);
    EXPECT_EQ(doc.GetTitle(), "layers.pspimage");
    ASSERT_EQ(doc.GetPathName(), path);
    ASSERT_EQ(doc.GetLayerCount(), 3);
    EXPECT_EQ(doc.GetLayer(0)->GetName(), "Sky");
    EXPECT_EQ(doc.GetLayer(1)->GetName(), "Red");
    EXPECT_EQ(doc.GetLayer(2)->GetName(), "Green");
    EXPECT_FALSE(doc.GetLayer(2)->IsVisible());
    const CRegion* mask = doc.GetLayer(1)->GetMask();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->GetBounds(), CRect(4, 2, 8, 6));
    EXPECT_EQ(doc.GetLayer(0)->GetPixelAt(CPoint(1, 1)), 0xFFFF0000u) << "0xAABBGGRR: blue";
    EXPECT_EQ(doc.GetLayer(1)->GetPixelAt(CPoint(5, 3)), 0xFF0000FFu) << "red";
    EXPECT_EQ(GetCommandStack(&doc)->UndoSize(), 0);

    // The Layers tab draws a row for each layer.
    auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    auto& tab = *dynamic_cast<CLayerPropertiesDlg*>(frame->GetStudioTab(ILayersTab::kPaneId));
    CLXTreeCtrl& tree = tab.GetTree();
    tree.resize(240, 300);
    const QImage drawn = tree.grab().toImage();
    for (int i = 0; i < 3; ++i) {
        const CLXTreeCtrlItem* row = tree.Model().FindItemByData(doc.GetLayer(i));
        ASSERT_NE(row, nullptr) << i;
        const CRect r = row->GetRect();
        ASSERT_FALSE(r.IsRectEmpty()) << i;
        std::set<QRgb> colours;
        for (int x = r.left; x < r.right; x += 2) colours.insert(drawn.pixel(x, (r.top + r.bottom) / 2));
        EXPECT_GT(colours.size(), 2u) << "row " << i << " is drawn";
    }

    // The red layer's row clicked, an opacity typed in the tab: one step that Edit > Undo takes back.
    CLayer* red = doc.GetLayer(1);
    const CRect row = tree.Model().FindItemByData(red)->GetRect();
    QTest::mouseClick(&tree, Qt::LeftButton, Qt::NoModifier, QPoint(row.CenterPoint().x, row.CenterPoint().y));
    ASSERT_EQ(doc.GetActiveLayer(), red);
    tab.GetOpacityEdit().setText("40");
    QTRY_COMPARE_WITH_TIMEOUT(red->GetOpacity(), 40, 2000);
    EXPECT_EQ(GetCommandStack(&doc)->UndoSize(), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(red->GetOpacity(), 100);
}

TEST_F(PspEndToEnd, AFileTheReaderRefusesFailsWithTheOpenFailureMessage)
{
    PSPTest::File file = LayeredPspFile();
    file.depth = 16;
    const std::filesystem::path path = WritePspFile(files, "deep.pspimage", file);
    std::vector<std::string> told;
    OCSetMessageHandler([&told](OCMessageKind, std::string_view text) { told.emplace_back(text); });
    const int documents = app.GetDocTemplate()->GetDocumentCount();
    Open(path);
    EXPECT_EQ(app.GetDocTemplate()->GetDocumentCount(), documents);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("deep.pspimage"), std::string::npos) << told[0];
}

// Layers may be smaller than the canvas: a file holding one 10 x 10 layer on a 4000 x 4000
// canvas has far fewer bytes than the canvas has pixels, and still opens at its size.
TEST_F(PspEndToEnd, ALargeCanvasWithOneSmallLayerOpensAtItsSize)
{
    PSPTest::File file;
    file.width = file.height = 4000;
    PSPTest::Layer layer;
    layer.name = "Small";
    layer.image = {100, 200, 110, 210};
    layer.saved = {0, 0, 10, 10};
    layer.channels = PSPTest::SolidRGB(100, 255, 0, 0);
    file.layers = {layer};
    std::vector<std::string> told;
    OCSetMessageHandler([&told](OCMessageKind, std::string_view text) { told.emplace_back(text); });
    Open(WritePspFile(files, "canvas.pspimage", file));
    QApplication::processEvents(); // the posted close of the document the file was read into
    EXPECT_TRUE(told.empty()) << told.front();
    CTavrinDoc& doc = *Active();
    ASSERT_EQ(doc.GetTitle(), "canvas.pspimage");
    EXPECT_EQ(doc.GetSize(), CSize(4000, 4000));
    ASSERT_EQ(doc.GetLayerCount(), 1);
    EXPECT_EQ(doc.GetLayer(0)->GetBounds(), CRect(100, 200, 110, 210));
    EXPECT_EQ(doc.GetLayer(0)->GetPixelAt(CPoint(105, 205)), 0xFF0000FFu) << "0xAABBGGRR: red";
}

TEST_F(PspEndToEnd, HideLayersHidesTheLayerChosenInTheTabAndShowLayersShowsItAgain)
{
    Open(WritePspFile(files, "hide.pspimage", LayeredPspFile()));
    QApplication::processEvents(); // the posted close of the document the file was read into
    CTavrinDoc& doc = *Active();
    ASSERT_EQ(doc.GetLayerCount(), 3);
    // As with every layered file, the top layer is the active one, and the only one chosen.
    EXPECT_EQ(doc.GetActiveLayer(), doc.GetLayer(2));
    EXPECT_EQ(doc.GetSelectedLayers().GetCount(), 1);

    auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    CLXTreeCtrl& tree = dynamic_cast<CLayerPropertiesDlg*>(frame->GetStudioTab(ILayersTab::kPaneId))->GetTree();
    tree.resize(240, 300);
    CLayer* red = doc.GetLayer(1);
    const CRect row = tree.Model().FindItemByData(red)->GetRect();
    QTest::mouseClick(&tree, Qt::LeftButton, Qt::NoModifier, QPoint(row.CenterPoint().x, row.CenterPoint().y));
    ASSERT_EQ(doc.GetActiveLayer(), red);
    EXPECT_EQ(Shown(CPoint(6, 4)), 0xFF0000u) << "red over the blue sky";

    ASSERT_TRUE(Enabled(ID_HIDE_LAYERS));
    Command(ID_HIDE_LAYERS);
    EXPECT_FALSE(red->IsVisible());
    EXPECT_TRUE(doc.GetLayer(0)->IsVisible()) << "only the chosen layer";
    EXPECT_EQ(Shown(CPoint(6, 4)), 0x0000FFu) << "the sky shows where red was";
    Command(ID_HIDE_LAYERS); // now "Show Layers"
    EXPECT_TRUE(red->IsVisible());
    EXPECT_EQ(Shown(CPoint(6, 4)), 0xFF0000u);
}
