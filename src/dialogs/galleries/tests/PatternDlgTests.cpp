// The pattern swatch and its chooser, offscreen: a pattern added from a PNG file through the
// gallery's "Add Item...", chosen, and kept on OK or given back on Cancel.
#include "RecordingParent.h"

#include "platform/gdi/PngCodec.h"
#include "src/galleries/patterns/PatternManager.h"
#include "src/galleries/testing/GalleryTestSupport.h"
#include "src/dialogs/galleries/GalleryDialogPrompts.h"
#include "src/dialogs/galleries/PatternDlg.h"
#include "src/util/bitmap/LockedLTB.h"

#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

namespace {

struct PatternDlgTest : ::testing::Test {
    GalleryFolders folders;
    CGalleryDialogPrompts dialogs;
    RecordingParent parent;
    CPatternRect* swatch = new CPatternRect(&parent);
    std::filesystem::path png = folders.scratch / "tile.png";

    PatternDlgTest()
    {
        RegisterGalleryWindows();
        SetGalleryPrompts(&folders.prompts); // names come from the test
        swatch->SetDlgCtrlID(77);
        swatch->resize(40, 40);
        Kernel::CPtr<LockedBitmap> tile = new LockedLTB;
        tile->CreateBitmap(6, 4, 32, 1, 0, true, 0xFF3366CC);
        std::vector<BYTE> bytes;
        OndixGDI::Png::Encode(*tile, bytes);
        std::ofstream(png, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    ~PatternDlgTest() override { CDialog::SetRunHook({}); }

    // Clicks the swatch; the step runs inside the chooser.
    void ClickSwatch(std::function<void(CPatternDlg&)> step)
    {
        CDialog::SetRunHook([step](CDialog& d) { step(dynamic_cast<CPatternDlg&>(d)); });
        QTest::mouseClick(swatch, Qt::LeftButton, {}, QPoint(5, 5));
        CDialog::SetRunHook({});
    }
    // Adds the PNG through the gallery's menu command, answered by the program's dialogs.
    void AddFromFile(CPatternDlg& chooser)
    {
        CGalleryDialogPrompts::SetFileChooser([this](QWidget*) { return png; });
        SetGalleryPrompts(&dialogs);
        chooser.GetGallery()->SendMessage(WM_COMMAND, CGalleryWnd::ID_ADD_ITEM, 0);
        SetGalleryPrompts(&folders.prompts);
        CGalleryDialogPrompts::SetFileChooser({});
    }
    static void ClickFirstItem(CPatternDlg& chooser)
    {
        CPatternGalleryWnd& gallery = *chooser.GetGallery();
        const CRect cell = gallery.GetItemRect(0);
        QTest::mouseClick(&gallery, Qt::LeftButton, {}, QPoint(cell.left + 4, cell.top + 4));
    }
};

} // namespace

TEST_F(PatternDlgTest, APatternAddedFromAFileIsChosenWithOK)
{
    folders.prompts.names = {"Mine"};
    ClickSwatch([&](CPatternDlg& chooser) {
        chooser.GetGallery()->SendMessage(WM_COMMAND, CGalleryWnd::ID_ADD_CATEGORY, 0);
        AddFromFile(chooser);
        ASSERT_EQ(chooser.GetGallery()->GetItemCount(), 1);
        ClickFirstItem(chooser);
        chooser.SendMessage(WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(swatch->GetBitmap());
    EXPECT_EQ(swatch->GetBitmap()->GetSize(), CSize(6, 4));
    EXPECT_EQ(swatch->GetBitmap()->GetPixelColour(CPoint(3, 2)) & 0xFFFFFF, 0x3366CCu);
    EXPECT_EQ(parent.codes, std::vector<WORD>{kSwatchChanged});
    // The category was written when the chooser closed, and is the default pattern now.
    Kernel::CPtr<LockedBitmap> first = GetPatternManager().GetFirstPattern();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetSize(), CSize(6, 4));
}

TEST_F(PatternDlgTest, CancelGivesTheSwatchItsPatternBack)
{
    folders.prompts.names = {"Other"};
    ClickSwatch([&](CPatternDlg& chooser) {
        chooser.GetGallery()->SendMessage(WM_COMMAND, CGalleryWnd::ID_ADD_CATEGORY, 0);
        AddFromFile(chooser);
        ClickFirstItem(chooser);
        EXPECT_TRUE(swatch->GetBitmap());
        chooser.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_FALSE(swatch->GetBitmap());
    EXPECT_EQ(parent.codes, (std::vector<WORD>{kSwatchChanged, kSwatchChanged}));
}
