// PSD files in the running program, offscreen: File > Open (the open dialog's hook) reads a
// layered file GIMP saved into the Layers tab, an edit made there is one undo step, File > Save
// writes the PSD back, and the file read again holds the same stack and pixels.
#include "platform/ui/core/AfxCommandIds.h"
#include "src/app/shell/MainFrame.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/file/FileCommandIds.h"
#include "src/commands/file/commands/FileCommandHooks.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/document/layer/Layer.h"
#include "src/importexport/psd/PSDFilter.h"
#include "platform/common/OCMessage.h"
#include "src/lifecycle/DocumentPrompts.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/panels/layers/LayerItem.h"
#include "src/panels/layers/LayerPropertiesDlg.h"
#include "src/panels/layers/LayersTreeModel.h"
#include "src/dialogs/controls/LXTreeCtrl.h"
#include "platform/ui/dialog/UnitSlidingEdit.h"
#include "src/util/region/Region.h"
#include "src/view/childframe/DocumentWindows.h"

#include <QLineEdit>
#include <QTest>

#include <fstream>
#include <set>

namespace {

struct SilentPrompts : IDocumentPrompts {
    int questions = 0;
    bool AskYesNo(const std::string&) override { return ++questions, false; }
    bool PromptForFileName(const SaveDialogRequest&, SaveDialogResult&) override { return false; }
    bool AskNewImage(CDocParams&) override { return true; }
    void ShowMessage(OCMessageKind, const std::string&) override {}
};

std::unique_ptr<CLayer> Solid(CSize size, DWORD colour, const char* name, CPoint place = CPoint(0, 0))
{
    auto layer = std::make_unique<CLayer>();
    layer->CreateBitmap(size, ColourMode::RGB, 8, true);
    layer->GetBitmap()->Clear(colour);
    layer->Offset(place);
    layer->SetName(name);
    return layer;
}

// A copy of the file GIMP saved (the PSD library's test data): a background, a group of two
// layers, a masked layer, a hidden one and two blended ones.
std::filesystem::path CopyGimpFile(const std::filesystem::path& path)
{
    std::filesystem::copy_file(std::filesystem::path(LUMVEX_PSD_TEST_DATA) / "gimp-layers.psd", path);
    return path;
}

// A 24 x 16 file: a background, a group of two layers, a masked layer and a hidden one.
std::filesystem::path WriteLayeredFile(const std::filesystem::path& path)
{
    CTavrinDoc doc;
    doc.SetSize(CSize(24, 16));
    doc.AddLayer(Solid(CSize(24, 16), 0xFF808080, "Base"), false);
    auto group = std::make_unique<CCompositeLayer>();
    group->SetName("Pair");
    group->SetExpanded(true);
    group->AddLayer(Solid(CSize(6, 6), 0xFF0000FF, "Red", CPoint(1, 1)));
    group->AddLayer(Solid(CSize(6, 6), 0xFF00FF00, "Green", CPoint(9, 1)));
    doc.AddLayer(std::move(group), false);
    std::unique_ptr<CLayer> masked = Solid(CSize(8, 8), 0xFFFF0000, "Masked", CPoint(14, 6));
    auto mask = std::make_unique<CRegion>(8);
    mask->Create(CRect(14, 6, 18, 14), 255, 8);
    masked->SetMask(std::move(mask));
    masked->SetMaskEnabled(true);
    doc.AddLayer(std::move(masked), false);
    std::unique_ptr<CLayer> hidden = Solid(CSize(24, 16), 0xFFFFFFFF, "Hidden");
    hidden->SetState(hidden->GetState() & ~DWORD(LayerState::Visible));
    doc.AddLayer(std::move(hidden), false);
    Kernel::CPtr<Kernel::RefRawData<>> bytes;
    EXPECT_TRUE(CPSDFilter().WriteFile(bytes, doc, true));
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes->GetData()), std::streamsize(bytes->GetSize()));
    return path;
}

// Names top-level layers (and a group's children after it) from the bottom.
std::vector<std::string> Stack(const CTavrinDoc& doc)
{
    std::vector<std::string> names;
    for (int i = 0; i < doc.GetLayerCount(); ++i) {
        const CLayer* layer = doc.GetLayer(i);
        names.push_back(layer->GetName() + (layer->IsVisible() ? "" : " (hidden)") + (layer->GetMask() ? " (mask)" : ""));
        if (const CCompositeLayer* group = layer->AsGroup())
            for (int k = 0; k < group->GetCount(); ++k) names.push_back("  " + group->GetLayer(k)->GetName());
    }
    return names;
}

struct PsdEndToEnd : RunningProgram {
    SilentPrompts prompts;
    void SetUp() override
    {
        Start(QSize(8, 8), qRgb(0, 0, 0));
        app.GetDocTemplate()->SetPrompts(&prompts);
    }
    void TearDown() override
    {
        GetFileCommandHooks().askOpenFileNames = {};
        RunningProgram::TearDown();
    }
    CLayerPropertiesDlg& Tab()
    {
        auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
        return *dynamic_cast<CLayerPropertiesDlg*>(frame->GetStudioTab(ILayersTab::kPaneId));
    }
};

} // namespace

TEST_F(PsdEndToEnd, OpenShowsTheLayersAnEditIsOneUndoStepAndSaveWritesThemBack)
{
    const std::filesystem::path path = CopyGimpFile(files.path().toStdString() + "/gimp.psd");
    GetFileCommandHooks().askOpenFileNames = [&path] { return std::vector<std::filesystem::path>{path}; };
    Command(ID_FILE_OPEN);
    CTavrinDoc& doc = *Active();
    ASSERT_EQ(doc.GetPathName(), path);
    const std::vector<std::string> stack{"Background",      "Pair",     "  Red",  "  Green", "Masked (mask)",
                                         "Hidden (hidden)", "Multiply", "Screen"};
    EXPECT_EQ(Stack(doc), stack);

    // The Layers tab draws a row for the group, its layers, the masked and the hidden layer.
    CLXTreeCtrl& tree = Tab().GetTree();
    tree.resize(240, 400);
    const QImage drawn = tree.grab().toImage();
    const CLXTreeModel& model = tree.Model();
    const CLayer* group = doc.GetLayer(1);
    for (const CLayer* layer : std::initializer_list<const CLayer*>{group, group->AsGroup()->GetLayer(0), doc.GetLayer(2), doc.GetLayer(3)}) {
        const CLXTreeCtrlItem* row = model.FindItemByData(const_cast<CLayer*>(layer));
        ASSERT_NE(row, nullptr) << layer->GetName();
        const CRect r = row->GetRect();
        ASSERT_FALSE(r.IsRectEmpty()) << layer->GetName();
        std::set<QRgb> colours;
        for (int x = r.left; x < r.right; x += 2) colours.insert(drawn.pixel(x, (r.top + r.bottom) / 2));
        EXPECT_GT(colours.size(), 2u) << layer->GetName() << ": the row is drawn";
    }

    // An opacity typed in the tab is one step; Edit > Undo puts it back.
    CLayer* active = doc.GetActiveLayer();
    ASSERT_NE(active, nullptr);
    Tab().GetOpacityEdit().setText("40");
    QTRY_COMPARE_WITH_TIMEOUT(active->GetOpacity(), 40, 2000);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(active->GetOpacity(), 100);
    Tab().GetOpacityEdit().setText("60");
    QTRY_COMPARE_WITH_TIMEOUT(active->GetOpacity(), 60, 2000);

    const auto before = std::filesystem::last_write_time(path);
    Command(ID_FILE_SAVE);
    EXPECT_EQ(prompts.questions, 0) << "a PSD holds this document: no question";
    EXPECT_FALSE(doc.IsModified());
    EXPECT_NE(std::filesystem::last_write_time(path), before);
    CTavrinDoc back;
    ASSERT_TRUE(CPSDFilter().ReadFile(path, back));
    EXPECT_EQ(Stack(back), stack);
    EXPECT_EQ(back.GetLayer(5)->GetOpacity(), 60);
    EXPECT_EQ(back.GetLayer(4)->GetBlendMode(), doc.GetLayer(4)->GetBlendMode());
    for (const CPoint at : {CPoint(5, 5), CPoint(12, 9), CPoint(42, 10), CPoint(50, 10), CPoint(55, 40)}) {
        const CLayer* base = back.GetLayer(0);
        EXPECT_EQ(base->GetPixelAt(at), doc.GetLayer(0)->GetPixelAt(at));
        EXPECT_EQ(back.GetLayer(2)->GetPixelAt(at), doc.GetLayer(2)->GetPixelAt(at)) << at.x << "," << at.y;
        EXPECT_EQ(back.GetLayer(1)->AsGroup()->GetLayer(1)->GetPixelAt(at),
                  doc.GetLayer(1)->AsGroup()->GetLayer(1)->GetPixelAt(at));
    }
}

TEST_F(PsdEndToEnd, AFileWhoseLayersCannotBeKeptOpensFlatSayingSoOrFailsSayingWhy)
{
    const std::filesystem::path layered = WriteLayeredFile(files.path().toStdString() + "/layers.psd");
    std::vector<BYTE> bytes(std::filesystem::file_size(layered));
    std::ifstream(layered, std::ios::binary).read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    const auto withMode = [&](BYTE mode, const char* name) {
        std::vector<BYTE> changed = bytes;
        changed[25] = mode; // the header's colour mode
        const std::filesystem::path path = files.path().toStdString() + "/" + name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(changed.data()), std::streamsize(changed.size()));
        return path;
    };
    std::vector<std::string> told;
    OCSetMessageHandler([&told](OCMessageKind, std::string_view text) { told.emplace_back(text); });
    const int documents = app.GetDocTemplate()->GetDocumentCount();

    // Greyscale: the layers open, their first channel as the grey.
    const std::filesystem::path grey = withMode(1, "grey.psd");
    GetFileCommandHooks().askOpenFileNames = [&grey] { return std::vector<std::filesystem::path>{grey}; };
    Command(ID_FILE_OPEN);
    ASSERT_EQ(Active()->GetPathName(), grey);
    EXPECT_EQ(Active()->GetColourMode(), ColourMode::Greyscale);
    EXPECT_EQ(Active()->GetLayerCount(), 4);
    EXPECT_TRUE(told.empty());

    // CMYK: its layers cannot be kept; the merged image opens, inks turned into colours, and
    // a message says the layers are gone. The writer's red, green, blue and opaque planes read
    // as inverted cyan, magenta, yellow and no black give the same colours.
    const std::filesystem::path cmyk = withMode(4, "cmyk.psd");
    GetFileCommandHooks().askOpenFileNames = [&cmyk] { return std::vector<std::filesystem::path>{cmyk}; };
    Command(ID_FILE_OPEN);
    ASSERT_EQ(Active()->GetPathName(), cmyk);
    EXPECT_EQ(Active()->GetLayerCount(), 1);
    EXPECT_EQ(Active()->GetLayer(0)->GetPixelAt(CPoint(2, 2)), 0xFF0000FFu) << "red where the red layer lies";
    EXPECT_EQ(Active()->GetLayer(0)->GetPixelAt(CPoint(20, 2)), 0xFF808080u) << "the grey base";
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("layers of this file cannot be kept"), std::string::npos) << told[0];

    // Multichannel: neither reader takes it; the message names the file and the colour mode.
    told.clear();
    const std::filesystem::path multichannel = withMode(7, "multichannel.psd");
    GetFileCommandHooks().askOpenFileNames = [&multichannel] { return std::vector<std::filesystem::path>{multichannel}; };
    Command(ID_FILE_OPEN);
    OCSetMessageHandler({});
    EXPECT_EQ(app.GetDocTemplate()->GetDocumentCount(), documents + 2) << "the multichannel file did not open";
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(multichannel.string()), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("colour mode"), std::string::npos) << told[0];
}
