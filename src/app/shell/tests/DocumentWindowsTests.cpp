// The program end to end, offscreen: it starts with a picture on its command line, shows it in
// a document window, zooms, saves it natively and opens the saved file again.
#include "platform/ui/tests/QtTestApp.h"

#include "src/app/shell/TavrinApp.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/lifecycle/DocumentFile.h"
#include "src/lifecycle/DocumentPrompts.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/TavrinView.h"
#include "src/app/shell/tests/ScratchUserFolders.h"

#include <QImage>
#include <QTemporaryDir>

namespace {

constexpr int kBlock = 8;

// A picture of 8 x 8 blocks, each of one colour.
QImage BlockPicture()
{
    QImage picture(15 * kBlock, 10 * kBlock, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int bx = x / kBlock, by = y / kBlock;
            picture.setPixel(x, y, qRgb((bx * 37) & 0xFF, (by * 53) & 0xFF, ((bx + by) * 29) & 0xFF));
        }
    return picture;
}

// The document pixels the view shows (at the given scale) that differ from the picture; with
// a scale below 1 only the centres of the blocks are compared.
int WrongPixels(CTavrinView& view, const QImage& picture, int step)
{
    const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int wrong = 0;
    for (int y = step / 2; y < picture.height(); y += step)
        for (int x = step / 2; x < picture.width(); x += step) {
            const CPoint at = view.DocToView(CPoint(x, y));
            wrong += (shown.pixel(at.x, at.y) & 0xFFFFFF) != (picture.pixel(x, y) & 0xFFFFFF);
        }
    return wrong;
}

// The user's answers: the save dialog names a native file.
struct SaveNatively : IDocumentPrompts {
    std::filesystem::path path;
    bool AskYesNo(const std::string&) override { return false; }
    bool PromptForFileName(const SaveDialogRequest&, SaveDialogResult& result) override
    {
        result.path = path;
        return true;
    }
    bool AskNewImage(CDocParams&) override { return false; }
    void ShowMessage(OCMessageKind, const std::string&) override {}
};

struct EndToEnd : ::testing::Test, ScratchUserFolders {
    QTemporaryDir files;
    SaveNatively user; // outlives the application, which asks it
    CTavrinApp app;

    void TearDown() override
    {
        delete app.m_pMainWnd;
        app.ExitInstance();
    }
    std::filesystem::path File(const char* name) const { return std::filesystem::path(files.path().toStdString()) / name; }
};

} // namespace

TEST_F(EndToEnd, APictureOpensZoomsSavesNativelyAndReopensUnchanged)
{
    const QImage picture = BlockPicture();
    ASSERT_TRUE(picture.save(QString::fromStdString(File("blocks.png").string())));
    app.m_arguments = {"Lumvex", "-Regression", File("blocks.png").string()};
    ASSERT_TRUE(app.InitInstance());

    CDocumentWindows& windows = *app.GetDocumentWindows();
    CChildFrame* frame = windows.GetActiveFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isMaximized());
    CTavrinView& view = *frame->GetView();
    CTavrinDoc& document = *view.GetDocument();
    EXPECT_EQ(document.GetSize(), CSize(picture.width(), picture.height()));
    EXPECT_EQ(frame->windowTitle().toStdString(), "blocks.png @ 100%, 120 x 80, RGB 8 Bits/Channel");
    EXPECT_EQ(WrongPixels(view, picture, 1), 0) << "every pixel at 100 %";

    view.SetZoom(1, 2);
    EXPECT_EQ(frame->windowTitle().toStdString(), "blocks.png @ 50%, 120 x 80, RGB 8 Bits/Channel");
    EXPECT_EQ(WrongPixels(view, picture, kBlock), 0) << "the blocks at 50 %";

    // File Save As, choosing the native type in the dialog.
    user.path = File("blocks.Vxd");
    app.GetDocTemplate()->SetPrompts(&user);
    ASSERT_TRUE(CDocumentFile(document, *app.GetDocTemplate()).DoSave({}, true));
    EXPECT_FALSE(document.IsModified());
    CChildFrame* reopened = windows.OpenDocumentFile(File("blocks.Vxd"));
    ASSERT_NE(reopened, nullptr);
    CTavrinView& second = *reopened->GetView();
    EXPECT_EQ(second.GetDocument()->GetSize(), document.GetSize());
    second.SetZoom(1, 1);
    EXPECT_EQ(WrongPixels(second, picture, 1), 0) << "the native copy shows the same pixels";
}
