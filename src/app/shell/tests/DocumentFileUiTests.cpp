// Opening and saving in the running program, offscreen: File > Save and Save As go through the
// menu's command routing and the real file dialog, and failures reach the user in message
// boxes. A stand-in user answers each modal window as it shows.
#include "platform/ui/tests/QtTestApp.h"

#include "platform/gdi/filters/CodecFilter.h"
#include "platform/ui/core/AfxCommandIds.h"
#include "platform/ui/core/CmdUI.h"
#include "src/app/shell/TavrinApp.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/util/bitmap/MemoryBitmap.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/app/shell/tests/ScratchUserFolders.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace {

// Answers the modal windows the program shows, in turn. A window nobody expected is noted
// and closed, so that no test waits for ever.
class ModalUser {
public:
    ModalUser()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Answer(); });
        m_timer.start(5);
    }
    void Then(std::function<void(QWidget&)> answer) { m_answers.push_back(std::move(answer)); }
    bool Answered() const { return m_answers.empty(); }
    std::vector<std::string> unexpected;

private:
    void Answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        if (m_answers.empty()) {
            const auto* box = qobject_cast<QMessageBox*>(modal);
            unexpected.push_back(box ? box->text().toStdString() : modal->metaObject()->className());
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(0);
            return;
        }
        const std::function<void(QWidget&)> answer = std::move(m_answers.front());
        m_answers.pop_front();
        answer(*modal);
    }

    QTimer m_timer;
    std::deque<std::function<void(QWidget&)>> m_answers;
};

// The file dialog that showed; the test fails (and the dialog is cancelled) for anything else.
QFileDialog* FileDialog(QWidget& modal)
{
    auto* dialog = qobject_cast<QFileDialog*>(&modal);
    EXPECT_NE(dialog, nullptr) << modal.metaObject()->className();
    if (!dialog) qobject_cast<QDialog*>(&modal)->done(0);
    return dialog;
}

// The file name typed in the dialog.
std::string TypedName(const QFileDialog& dialog)
{
    const auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
    return edit ? edit->text().toStdString() : std::string();
}

// An answer that reads a message box's text into text and closes it.
std::function<void(QWidget&)> ReadMessage(std::string& text)
{
    return [&text](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr) << modal.metaObject()->className();
        text = box->text().toStdString();
        box->done(QMessageBox::Ok);
    };
}

// An answer that types the path into the file dialog and confirms it.
std::function<void(QWidget&)> Choose(const std::filesystem::path& path)
{
    return [path](QWidget& modal) {
        if (QFileDialog* dialog = FileDialog(modal)) {
            dialog->selectFile(QString::fromStdString(path.string()));
            static_cast<QDialog*>(dialog)->accept(); // public through the base, the file dialog's own runs
        }
    };
}

std::string Bytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

struct DocumentFiles : ::testing::Test, ScratchUserFolders {
    QTemporaryDir files;
    ModalUser user;
    CTavrinApp app;
    CLumivexFilterManager& manager = *CLumivexFilterManager::GetInstance();

    void TearDown() override
    {
        EXPECT_TRUE(user.unexpected.empty()) << user.unexpected.front();
        delete app.m_pMainWnd;
        app.ExitInstance();
    }

    std::filesystem::path File(const char* name) const { return std::filesystem::path(files.path().toStdString()) / name; }

    // The program started with the file on its command line.
    CTavrinDoc& Start(const std::filesystem::path& path)
    {
        app.m_arguments = {"Lumvex", "-Regression", path.string()};
        EXPECT_TRUE(app.InitInstance());
        CTavrinDoc* document = app.GetDocumentWindows()->GetActiveDocument();
        EXPECT_NE(document, nullptr);
        return *document;
    }
    // A command as the menu sends it.
    void Command(UINT id) { app.m_pMainWnd->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), CMD_FROM_MENU), 0); }
    bool IsEnabled(UINT id)
    {
        CCmdUI state(id);
        state.DoUpdate(app.m_pMainWnd, true);
        return state.IsEnabled();
    }
    int WindowCount() const { return int(app.GetDocumentWindows()->GetActiveFrame()->mdiArea()->subWindowList().size()); }

    // A 64 x 48 picture of fine colour detail written by the format's filter.
    std::filesystem::path WritePicture(const char* name, const GUID& format, int quality = -1, bool subsampled = true)
    {
        CMemoryBitmap bitmap;
        bitmap.CreateBitmap(64, 48, 32, Kernel::ColourOrder::BGR, 0, true, 0xFF000000);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                BYTE* pixel = bitmap.GetBits(CPoint(x, y));
                pixel[0] = BYTE(x * 4), pixel[1] = BYTE((x ^ y) * 8), pixel[2] = BYTE(y * 5);
            }
        OndixGDI::Filter::tagExportInfo info = manager.GetDefaultExportInfo(format);
        if (quality > 0) info.compression = quality;
        info.chromaSubsampling = subsampled;
        EXPECT_TRUE(manager.Save(bitmap, File(name), format, info));
        return File(name);
    }
};

} // namespace

TEST_F(DocumentFiles, SaveAsWritesTheTypeTheTypedNameAsksFor)
{
    const std::filesystem::path picture = WritePicture("pic.png", OndixGDI::GUID_FilterPNG);
    const std::string before = Bytes(picture);
    CTavrinDoc& document = Start(picture);
    user.Then([&](QWidget& modal) {
        QFileDialog* dialog = FileDialog(modal);
        if (!dialog) return;
        EXPECT_EQ(dialog->selectedNameFilter(), dialog->nameFilters().value(1)) << "the picture's own type";
        dialog->selectFile(QString::fromStdString(File("x.Vxd").string()));
        static_cast<QDialog*>(dialog)->accept();
    });
    Command(ID_FILE_SAVE_AS);
    EXPECT_TRUE(user.Answered());
    EXPECT_EQ(Bytes(File("x.Vxd")).substr(0, 4), std::string("PK\x03\x04")) << "a native document";
    EXPECT_TRUE(document.IsNativeFormat());
    EXPECT_EQ(document.GetPathName(), File("x.Vxd"));
    EXPECT_EQ(Bytes(picture), before);
    ASSERT_NE(app.GetDocumentWindows()->OpenDocumentFile(File("x.Vxd")), nullptr);
}

TEST_F(DocumentFiles, SaveAsProposesTheFilesOwnExtension)
{
    CTavrinDoc& document = Start(WritePicture("logo.jpg", OndixGDI::GUID_FilterJPEG));
    user.Then([&](QWidget& modal) {
        QFileDialog* dialog = FileDialog(modal);
        if (!dialog) return;
        EXPECT_EQ(TypedName(*dialog), "logo.jpg");
        dialog->selectNameFilter(dialog->nameFilters().value(0));
        EXPECT_EQ(TypedName(*dialog), "logo.Vxd");
        dialog->selectNameFilter(dialog->nameFilters().value(1));
        EXPECT_EQ(TypedName(*dialog), "logo.jpg") << "the JPEG type keeps the name's extension";
        dialog->reject();
    });
    Command(ID_FILE_SAVE_AS);
    EXPECT_TRUE(user.Answered());
    EXPECT_EQ(document.GetPathName(), File("logo.jpg"));
}

TEST_F(DocumentFiles, SavingAnUnchangedJpegWritesNothingAndAChangedOneKeepsItsQuality)
{
    const std::filesystem::path photo = WritePicture("photo.jpg", OndixGDI::GUID_FilterJPEG, 92, false);
    const std::string before = Bytes(photo);
    CTavrinDoc& document = Start(photo);
    ASSERT_FALSE(document.IsModified());
    Command(ID_FILE_SAVE);
    EXPECT_EQ(Bytes(photo), before) << "nothing is written";

    document.SetModifiedFlag(true);
    Command(ID_FILE_SAVE);
    EXPECT_NE(Bytes(photo), before);
    EXPECT_FALSE(document.IsModified());
    OndixGDI::ImageInfo written;
    ASSERT_TRUE(manager.GetInfo(photo, written));
    EXPECT_EQ(written.quality, 92);
    EXPECT_FALSE(written.chromaSubsampled) << "colour detail kept as fine as the file had it";
}

TEST_F(DocumentFiles, SaveCommandsNeedADocument)
{
    app.m_arguments = {"Lumvex", "-Regression"};
    ASSERT_TRUE(app.InitInstance()) << "started without a file";
    EXPECT_FALSE(IsEnabled(ID_FILE_SAVE));
    EXPECT_FALSE(IsEnabled(ID_FILE_SAVE_AS));
    ASSERT_NE(app.GetDocumentWindows()->OpenDocumentFile(WritePicture("pic.png", OndixGDI::GUID_FilterPNG)), nullptr);
    EXPECT_TRUE(IsEnabled(ID_FILE_SAVE));
    EXPECT_TRUE(IsEnabled(ID_FILE_SAVE_AS));
}

TEST_F(DocumentFiles, FilesThatCannotBeOpenedAreReportedWithTheReason)
{
    // A PNG header claiming 100000 x 100000 pixels.
    const unsigned char hugePng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                     0, 1, 0x86, 0xA0, 0, 1, 0x86, 0xA0, 8, 6, 0, 0, 0, 0, 0, 0, 0};
    std::ofstream(File("huge.png"), std::ios::binary).write(reinterpret_cast<const char*>(hugePng), sizeof hugePng);
    const std::string jpeg = Bytes(WritePicture("whole.jpg", OndixGDI::GUID_FilterJPEG));
    std::ofstream(File("cut.jpg"), std::ios::binary) << jpeg.substr(0, jpeg.size() / 2);
    std::ofstream(File("empty.png"), std::ios::binary);
    std::ofstream(File("words.jpg"), std::ios::binary) << "only some words";
    std::filesystem::create_directory(File("folder.png"));
    std::ofstream(File("locked.png"), std::ios::binary) << Bytes(WritePicture("open.png", OndixGDI::GUID_FilterPNG));
    std::filesystem::permissions(File("locked.png"), std::filesystem::perms::none);
    const bool lockedIsUnreadable = access(File("locked.png").c_str(), R_OK) != 0; // not for root

    CTavrinDoc& open = Start(File("open.png"));
    struct Case {
        const char* name;
        std::string reason;
        bool throughTheOpenDialog;
    };
    const Case cases[] = {
        {"empty.png", "The file is empty.", true},
        {"words.jpg", "The file is not a picture in a format this program reads.", true},
        {"cut.jpg", "Premature end of JPEG file", true},
        {"huge.png", "The picture is too large: 100000 x 100000 pixels.", true},
        {"folder.png", std::strerror(EISDIR), false}, // the open dialog goes into folders
        {"locked.png", std::strerror(EACCES), true},
    };
    for (const Case& c : cases) {
        if (std::string(c.name) == "locked.png" && !lockedIsUnreadable) continue;
        SCOPED_TRACE(c.name);
        const int documents = app.GetDocTemplate()->GetDocumentCount(), windows = WindowCount();
        std::string message;
        if (c.throughTheOpenDialog) {
            user.Then(Choose(File(c.name)));
            user.Then(ReadMessage(message));
            Command(ID_FILE_OPEN);
        } else {
            user.Then(ReadMessage(message));
            EXPECT_EQ(app.GetDocumentWindows()->OpenDocumentFile(File(c.name)), nullptr);
        }
        EXPECT_TRUE(user.Answered());
        EXPECT_EQ(message, "Failed to open document.\n\n" + File(c.name).string() + "\n\n" + c.reason);
        EXPECT_EQ(app.GetDocTemplate()->GetDocumentCount(), documents);
        EXPECT_EQ(WindowCount(), windows);
        EXPECT_EQ(app.GetDocumentWindows()->GetActiveDocument(), &open);
        EXPECT_FALSE(open.IsModified());
    }
}

TEST_F(DocumentFiles, AFailedSaveIsReportedWithTheReasonAndChangesNothing)
{
    CTavrinDoc& document = Start(WritePicture("pic.png", OndixGDI::GUID_FilterPNG));
    const std::filesystem::path target = File("missing") / "x.Vxd";
    std::string message;
    user.Then(Choose(target));
    user.Then(ReadMessage(message));
    Command(ID_FILE_SAVE_AS);
    EXPECT_TRUE(user.Answered());
    EXPECT_EQ(message.rfind("Failed to save", 0), 0u) << message;
    EXPECT_NE(message.find(target.string()), std::string::npos) << message;
    EXPECT_NE(message.find(std::strerror(ENOENT)), std::string::npos) << message;
    EXPECT_EQ(document.GetPathName(), File("pic.png"));
    EXPECT_FALSE(document.IsNativeFormat());
    EXPECT_FALSE(std::filesystem::exists(File("missing")));
}
