// The hidden Import Strings and Export Strings commands through the main frame: the names of
// the document-size presets go out to their translation file and come back translated; each
// gallery writes its own file, with item names where they are translated; the macros' step
// texts and the picture brushes' names go out and come back as well, also before the Brushes
// tab has listed the picture brushes.
#include "FrameFixture.h"

#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCMessage.h"
#include "src/commands/edit/macro/MacroCmds.h"
#include "src/commands/file/FileCommandIds.h"
#include "src/commands/file/target/FileCt.h"
#include "src/commands/layers/edit/NewLayerCmds.h"
#include "src/commands/layers/stack/SelectLayerCmd.h"
#include "src/commands/layers/stack/ShowLayerCmds.h"
#include "src/drawingengine/viruv/VirUVPictureBrushTip.h"
#include "src/galleries/brushes/BrushItem.h"
#include "src/galleries/brushes/BrushTipManager.h"
#include "src/galleries/gradients/GradientGallery.h"
#include "src/galleries/macros/MacroManager.h"
#include "src/galleries/picturebrushes/ImageListManager.h"
#include "src/galleries/presets/DocumentSizeGallery.h"
#include "src/galleries/styles/StyleItem.h"
#include "src/galleries/styles/StyleManager.h"

#include <fstream>

namespace {

struct GalleryNames : FrameTest {
    QTemporaryDir data;
    std::vector<std::string> messages;

    void SetUp() override
    {
        FrameTest::SetUp();
        // Set before the user-file instance is made, so that user files land in the test's own
        // folder and are removed with it.
        setenv("XDG_DATA_HOME", data.path().toUtf8().constData(), 1);
        OCAppUserFile::InitInstance({}, "Ondix", "Lumivex", "16.0", false);
        // Messages are collected instead of shown. The text is a view, so it is copied; the
        // handler holds this, which is why TearDown takes it out before the fixture goes.
        OCSetMessageHandler([this](OCMessageKind, std::string_view text) { messages.emplace_back(text); });
        Load();
        CommandTargetRegistry targets;
        RegisterFileTarget(targets);
        // The file target, which handles Import Strings and Export Strings, joins the frame only
        // here, so Load() has to come first.
        frame->CreateCommandTargets(targets);
    }
    void TearDown() override
    {
        OCSetMessageHandler({});
        OCAppUserFile::ExitInstance();
        FrameTest::TearDown();
    }
    // One saved category with one item.
    static void MakeCategory(CGalleryManager& manager, const char* name, Kernel::CPtr<CGalleryItem> item)
    {
        // The observer and use-group pairs bracket the work and are closed in reverse order. Tests
        // that read a category back open both again, so the category has to outlive them.
        manager.AddObserver(nullptr);
        auto group = manager.CreateGroup();
        group->SetName(name);
        // The group is moved into the manager and the local pointer is given up; from here the
        // group is reached by its index.
        const int index = manager.AddGroup(std::move(group));
        manager.BeginUseGroup(index);
        manager.AddItem(index, item.get());
        manager.EndUseGroup(index);
        manager.RemoveObserver(nullptr);
    }
    template <class Item>
    static Kernel::CPtr<CGalleryItem> Named(const char* name)
    {
        Kernel::CPtr<CGalleryItem> item = new Item;
        item->SetName(name);
        return item;
    }
    // A macro with a step of each kind whose text is translated, and two that have none.
    static Kernel::CPtr<CGalleryItem> Macro(const char* name)
    {
        Kernel::CPtr<CMacroItem> macro = new CMacroItem;
        macro->SetName(name);
        macro->AppendCommand(new CNewLayerCmd("Sky", 100, 0));
        macro->AppendCommand(new CSelectLayerCmd(1));
        macro->AppendCommand(new CShowLayerCmd(false, false));
        Kernel::CPtr<CSelectLayerCmd> select = new CSelectLayerCmd(0);
        select->SetLayerName("Sea");
        macro->AppendCommand(select.get());
        Kernel::CPtr<CShowLayerCmd> show = new CShowLayerCmd(true, false);
        show->SetLayerName("Sky");
        macro->AppendCommand(show.get());
        macro->AppendCommand(new CPauseMacroCmd("Check the sky", true));
        return macro;
    }
    // The picture brushes in a user category of the test's data folder.
    void MakePictureBrushCategory(const char* name, const char* tipName)
    {
        ImageListManager& manager = ImageListManager::Instance();
        // Order matters: the scan works from the roots, and AddItem names no category, so the new
        // one must be loaded first to receive the tip.
        manager.SetRoots({}, std::filesystem::path(data.path().toStdString()) / "picture brushes");
        manager.ScanFolders();
        manager.LoadCategory(manager.CreateUserCategory(name));
        Kernel::CPtr<VirUVPictureBrushTip> tip = new VirUVPictureBrushTip;
        tip->m_Name = tipName;
        // ASSERT leaves only this helper; the calling test goes on and meets the failure in its
        // own checks.
        ASSERT_TRUE(manager.AddItem(*tip));
    }
    static std::string Read(const std::filesystem::path& path)
    {
        // Binary mode keeps the byte-order mark and line ends as written, so files compare byte
        // for byte. A file that cannot be opened reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

} // namespace

TEST_F(GalleryNames, NamesGoOutAndComeBackTranslated)
{
    MakeCategory(GetDocumentSizeManager(), "Photo", Named<CDocumentSizeItem>("Postcard"));
    Command(ID_EXPORT_STRINGS);
    const auto file = CFileCt::TranslationFolder() / "lmq document sizes.txt";
    // A line is the original text, a caret and the translation, which export leaves empty; the
    // category comes before its item.
    EXPECT_EQ(Read(file), "\xEF\xBB\xBF" "Photo^\nPostcard^\n");
    EXPECT_EQ(messages, std::vector<std::string>{"Export Complete"});

    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the import. It has no byte-order mark, unlike the exported one, and must be accepted all the
    // same.
    std::ofstream(file, std::ios::binary) << "Photo^Foto\nPostcard^Postkarte\n";
    Command(ID_IMPORT_STRINGS);
    EXPECT_EQ(messages.back(), "Import Complete");
    CDocumentSizeManager& manager = GetDocumentSizeManager();
    manager.AddObserver(nullptr);
    ASSERT_EQ(manager.GetGroupCount(), 1);
    manager.BeginUseGroup(0);
    EXPECT_EQ(manager.GetGroup(0)->GetName(), "Foto");
    EXPECT_EQ(manager.GetGroup(0)->GetItem(0)->GetName(), "Postkarte");
    manager.EndUseGroup(0);
    manager.RemoveObserver(nullptr);
}

TEST_F(GalleryNames, EachGalleryWritesItsNamesAndMacrosTheirStepTexts)
{
    MakeCategory(GetStyleManager(), "Glows", Named<CStyleItem>("Soft"));
    MakeCategory(GetGradientManager(), "Blends", Named<CGradientItem>("Dusk"));
    MakeCategory(GetBrushTipManager(), "Tips", Named<CBrushItem>("Round"));
    MakeCategory(GetMacroManager(), "Edits", Macro("Horizon"));
    MakePictureBrushCategory("Sprays", "Confetti");
    Command(ID_EXPORT_STRINGS);
    // The files differ by gallery: gradients give only the category, picture brushes only the
    // tip's name and not Sprays, and macros the category, the macro's name and the step texts,
    // with Sky listed a single time for its two steps.
    for (auto [file, lines] : {std::pair{"lmq styles.txt", "Glows^\nSoft^\n"}, std::pair{"lmq gradients.txt", "Blends^\n"},
                               std::pair{"lmq brushes.txt", "Tips^\nRound^\n"},
                               std::pair{"lmq macros.txt", "Edits^\nHorizon^\nSky^\nSea^\nCheck the sky^\n"},
                               std::pair{"lmq picture brushes.txt", "Confetti^\n"}})
        EXPECT_EQ(Read(CFileCt::TranslationFolder() / file), std::string("\xEF\xBB\xBF") + lines) << file;
}

TEST_F(GalleryNames, MacroStepTextsAndPictureBrushNamesComeBackTranslated)
{
    MakeCategory(GetMacroManager(), "Edits", Macro("Horizon"));
    MakePictureBrushCategory("Sprays", "Confetti");
    const auto folder = CFileCt::TranslationFolder();
    // Horizon has an empty translation and Sea no line at all; both must keep their text. Sky has
    // one line that has to reach steps 0 and 4.
    std::ofstream(folder / "lmq macros.txt", std::ios::binary) << "Sky^Himmel\nCheck the sky^Himmel pruefen\nHorizon^\n";
    std::ofstream(folder / "lmq picture brushes.txt", std::ios::binary) << "Confetti^Konfetti\n";
    Command(ID_IMPORT_STRINGS);

    CMacroManager& macros = GetMacroManager();
    macros.AddObserver(nullptr);
    macros.BeginUseGroup(0);
    const auto* macro = dynamic_cast<CMacroItem*>(macros.GetGroup(0)->GetItem(0));
    ASSERT_NE(macro, nullptr);
    EXPECT_EQ(macro->GetName(), "Horizon");
    const auto& steps = macro->GetCommands();
    ASSERT_EQ(steps.size(), 6u);
    // A cast to a reference throws on a step of another kind, so a changed order of steps ends the
    // test here.
    EXPECT_EQ(dynamic_cast<CNewLayerCmd&>(*steps[0]).GetLayerName(), "Himmel");
    EXPECT_EQ(dynamic_cast<CShowLayerCmd&>(*steps[2]).GetLayerName(), "");
    EXPECT_EQ(dynamic_cast<CSelectLayerCmd&>(*steps[3]).GetLayerName(), "Sea");
    EXPECT_EQ(dynamic_cast<CShowLayerCmd&>(*steps[4]).GetLayerName(), "Himmel");
    EXPECT_EQ(dynamic_cast<CPauseMacroCmd&>(*steps[5]).GetMessage(), "Himmel pruefen");
    EXPECT_TRUE(dynamic_cast<CPauseMacroCmd&>(*steps[5]).GetAllowContinue());
    macros.EndUseGroup(0);
    macros.RemoveObserver(nullptr);

    ImageListManager& pictures = ImageListManager::Instance();
    pictures.LoadCategory(pictures.GetCurrent()); // read back from the tip's file
    ASSERT_NE(pictures.GetPictureBrushTip(0), nullptr);
    EXPECT_EQ(pictures.GetPictureBrushTip(0)->m_Name, "Konfetti");
}

TEST_F(GalleryNames, PictureBrushNamesGoOutAlsoBeforeTheBrushesTabListedThem)
{
    // A tip in the user's picture-brush folder, then the manager as the program starts it:
    // nothing listed until the Brushes tab is made.
    ImageListManager& pictures = ImageListManager::Instance();
    pictures.StartUp();
    pictures.LoadCategory(pictures.CreateUserCategory("Sprays"));
    Kernel::CPtr<VirUVPictureBrushTip> tip = new VirUVPictureBrushTip;
    tip->m_Name = "Confetti";
    ASSERT_TRUE(pictures.AddItem(*tip));
    // Empty roots and a rescan clear the manager's list while the tip's file stays on disk, so the
    // export cannot rely on what the manager has listed.
    pictures.SetRoots({}, {});
    pictures.ScanFolders();
    ASSERT_EQ(pictures.GetCategoryCount(), 0);

    Command(ID_EXPORT_STRINGS);
    // The literal is split because C is a hex digit and would be read as part of the escape before
    // it.
    EXPECT_EQ(Read(CFileCt::TranslationFolder() / "lmq picture brushes.txt"), "\xEF\xBB\xBF" "Confetti^\n");
}
