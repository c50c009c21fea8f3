// The hidden Import Strings and Export Strings commands through the main frame: the names of
// the document-size presets go out to their translation file and come back translated; each
// gallery writes its own file, with item names where they are translated.
#include "FrameFixture.h"

#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCMessage.h"
#include "src/commands/file/FileCommandIds.h"
#include "src/commands/file/target/FileCt.h"
#include "src/galleries/brushes/BrushItem.h"
#include "src/galleries/brushes/BrushTipManager.h"
#include "src/galleries/gradients/GradientGallery.h"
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
        setenv("XDG_DATA_HOME", data.path().toUtf8().constData(), 1);
        OCAppUserFile::InitInstance({}, "Ondix", "Lumivex", "16.0", false);
        OCSetMessageHandler([this](OCMessageKind, std::string_view text) { messages.emplace_back(text); });
        Load();
        CommandTargetRegistry targets;
        RegisterFileTarget(targets);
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
        manager.AddObserver(nullptr);
        auto group = manager.CreateGroup();
        group->SetName(name);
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
    static std::string Read(const std::filesystem::path& path)
    {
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
    EXPECT_EQ(Read(file), "\xEF\xBB\xBF" "Photo^\nPostcard^\n");
    EXPECT_EQ(messages, std::vector<std::string>{"Export Complete"});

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

TEST_F(GalleryNames, StylesAndBrushTipsWriteGroupAndItemNamesAndGradientsGroupNamesOnly)
{
    MakeCategory(GetStyleManager(), "Glows", Named<CStyleItem>("Soft"));
    MakeCategory(GetGradientManager(), "Blends", Named<CGradientItem>("Dusk"));
    MakeCategory(GetBrushTipManager(), "Tips", Named<CBrushItem>("Round"));
    Command(ID_EXPORT_STRINGS);
    for (auto [file, lines] : {std::pair{"lmq styles.txt", "Glows^\nSoft^\n"}, std::pair{"lmq gradients.txt", "Blends^\n"},
                               std::pair{"lmq brushes.txt", "Tips^\nRound^\n"}})
        EXPECT_EQ(Read(CFileCt::TranslationFolder() / file), std::string("\xEF\xBB\xBF") + lines) << file;
}
