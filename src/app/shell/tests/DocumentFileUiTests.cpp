// Opening and saving in the running program, offscreen: File > Save and Save As go through the
// menu's command routing and the real file dialog, and failures reach the user in message
// boxes. A stand-in user answers each modal window as it shows.
#include "platform/ui/tests/QtTestApp.h"

#include "platform/gdi/filters/CodecFilter.h"
#include "platform/ui/core/AfxCommandIds.h"
#include "platform/ui/core/CmdUI.h"
#include "src/app/shell/MainFrame.h"
#include "src/app/shell/ProgressCt.h"
#include "src/app/shell/TavrinApp.h"
#include "platform/ui/dialog/Dialog.h"
#include "platform/ui/export/ExportOptimizerSheet.h"
#include "src/commands/file/FileCommandIds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/effects/BlurredAlphaEffects.h"
#include "src/importexport/psd/PSDFilter.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/importexport/filters/JpegXrBitmap.h"
#include "src/importexport/filters/LvxHDPhotoFilter.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/util/bitmap/MemoryBitmap.h"
#include "src/util/progress/ProgressSink.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/app/shell/tests/ScratchUserFolders.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdint>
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
    // The timer keeps firing inside the event loop of a modal window. That is how a window gets
    // its answer while the test itself is still waiting in Command().
    ModalUser()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Answer(); });
        m_timer.start(5);
    }
    // Answers are used up in the order they were queued, one for each window, so they must be
    // queued before the command and in the order its windows appear.
    void Then(std::function<void(QWidget&)> answer) { m_answers.push_back(std::move(answer)); }
    // True once the queue is empty, that is, when every expected window has shown up. Extra
    // windows are recorded in unexpected instead.
    bool Answered() const { return m_answers.empty(); }
    std::vector<std::string> unexpected;

private:
    void Answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        // Nothing is taken from the queue until a modal window is really on screen; the next tick
        // tries again.
        if (!modal || !modal->isVisible()) return;
        if (m_answers.empty()) {
            const auto* box = qobject_cast<QMessageBox*>(modal);
            // A message box is noted by its text, since that tells what went wrong; other windows
            // by their class name.
            unexpected.push_back(box ? box->text().toStdString() : modal->metaObject()->className());
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(0);
            return;
        }
        const std::function<void(QWidget&)> answer = std::move(m_answers.front());
        // The answer is moved out and removed before it runs, so an answer may itself queue a
        // further one with Then().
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
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    // Callers have to check for null.
    EXPECT_NE(dialog, nullptr) << modal.metaObject()->className();
    if (!dialog) qobject_cast<QDialog*>(&modal)->done(0);
    return dialog;
}

// The file name typed in the dialog.
std::string TypedName(const QFileDialog& dialog)
{
    // Finds the name box by the object name Qt's own file dialog gives it. If there is no such box
    // the result is an empty string, which then fails the caller's comparison.
    const auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
    return edit ? edit->text().toStdString() : std::string();
}

// The dialog's row that lists the wildcard.
QString Row(const QFileDialog& dialog, const char* wildcard)
{
    const QStringList rows = dialog.nameFilters();
    // The first row containing the wildcard wins. The comparison respects case, so "*.Vxd" has to
    // be written just as the dialog writes it; without a match the result is empty.
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const QString& r) { return r.contains(wildcard); });
    return row == rows.end() ? QString() : *row;
}

// Presses Export in the export optimiser.
void PressExport(QWidget& modal)
{
    auto* sheet = dynamic_cast<OndixUiGdi::ExportOptimizerSheet*>(&modal);
    if (!sheet) {
        ADD_FAILURE() << modal.metaObject()->className();
        if (auto* dialog = qobject_cast<QDialog*>(&modal)) dialog->done(0);
        return;
    }
    // The same message a click on the button would send, so the sheet handles it in its usual
    // command path.
    sheet->SendMessage(WM_COMMAND, OndixUiGdi::ExportOptimizerSheet::IDC_EXPORT, 0);
}

// An answer that selects the dialog's row of the wildcard, types the name and confirms it.
std::function<void(QWidget&)> ChooseWithRow(const char* wildcard, const std::filesystem::path& path)
{
    // The answer runs later, so the path is copied. The wildcard is kept as a bare pointer and
    // must therefore be a literal or otherwise outlive the answer.
    return [wildcard, path](QWidget& modal) {
        if (QFileDialog* dialog = FileDialog(modal)) {
            // The row comes before the name: choosing a row can change the extension of the name
            // in the box, and the name given here has to stay as it was typed.
            dialog->selectNameFilter(Row(*dialog, wildcard));
            dialog->selectFile(QString::fromStdString(path.string()));
            static_cast<QDialog*>(dialog)->accept();
        }
    };
}

// An answer that reads a message box's text into text and closes it.
std::function<void(QWidget&)> ReadMessage(std::string& text)
{
    // Writes through a reference when the box shows, so the string must live until the command has
    // returned.
    return [&text](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr) << modal.metaObject()->className();
        text = box->text().toStdString();
        box->done(QMessageBox::Ok);
    };
}

// The save-failure message for a file in a folder that is not there: the path and the reason.
void ExpectMissingFolderFailure(const std::string& message, const std::filesystem::path& target)
{
    // rfind with position 0 looks for the text only at the very start, which makes this a test for
    // a prefix.
    EXPECT_EQ(message.rfind("Failed to save", 0), 0u) << message;
    EXPECT_NE(message.find(target.string()), std::string::npos) << message;
    // The reason is compared with the system's own wording for a missing file or folder, so the
    // check follows the platform's text.
    EXPECT_NE(message.find(std::strerror(ENOENT)), std::string::npos) << message;
}

// An answer that types the path into the file dialog and confirms it.
std::function<void(QWidget&)> Choose(const std::filesystem::path& path)
{
    // Leaves the selected row alone, so what gets written depends on the typed extension and on
    // the row the program preselected.
    return [path](QWidget& modal) {
        if (QFileDialog* dialog = FileDialog(modal)) {
            dialog->selectFile(QString::fromStdString(path.string()));
            static_cast<QDialog*>(dialog)->accept(); // public through the base, the file dialog's own runs
        }
    };
}

// Passes progress on to the main window and notes each caption its status bar shows with a
// visible bar, while the operation runs.
class ProgressWatcher : public IProgressSink {
public:
    // The current sink is remembered before this object takes its place, and the destructor puts
    // it back. The watcher has to be created after the program has started and destroyed before it
    // ends.
    explicit ProgressWatcher(CStatusBar& bar) : m_frame(GetProgressSink()), m_bar(bar) { SetProgressSink(this); }
    ~ProgressWatcher() override { SetProgressSink(m_frame); }
    std::vector<std::string> shown;

private:
    void SetProgressText(const std::string& caption) override
    {
        // Passed on first, so the status bar already has the new caption when SendProgress() reads
        // it back.
        m_frame->SetProgressText(caption);
        m_started = true;
    }
    void SendProgress(long long position, long long range) override
    {
        m_frame->SendProgress(position, range);
        const QProgressBar* progress = m_bar.GetProgressBar(CProgressCt::kProgressPaneId);
        // While the bar is not visible the caption stays armed, so a later progress report can
        // still note it.
        if (!m_started || !progress || !progress->isVisible()) return;
        shown.push_back(m_bar.GetProgressCaption(CProgressCt::kProgressPaneId));
        // One entry for each caption: a text followed by five progress reports is noted once, at
        // the first report that finds the bar visible.
        m_started = false;
    }
    void EndProgress() override { m_frame->EndProgress(); }

    IProgressSink* m_frame;
    CStatusBar& m_bar;
    bool m_started = false;
};

std::string Bytes(const std::filesystem::path& path)
{
    // Binary mode keeps every byte as it is. A file that is missing or cannot be opened gives an
    // empty string, so comparisons fail instead of throwing.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The usual order in a test is to write the files, start the program on one of them, queue the
// answers, send the command and then check files and document. The folder and the user are
// declared before the application, so they are destroyed after it.
struct DocumentFiles : ::testing::Test, ScratchUserFolders {
    QTemporaryDir files;
    ModalUser user;
    CTavrinApp app;
    CLumivexFilterManager& manager = *CLumivexFilterManager::GetInstance();

    void TearDown() override
    {
        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(user.unexpected.empty()) << user.unexpected.front();
        delete app.m_pMainWnd;
        app.ExitInstance();
    }

    std::filesystem::path File(const char* name) const { return std::filesystem::path(files.path().toStdString()) / name; }

    // The program started with the file on its command line.
    CTavrinDoc& Start(const std::filesystem::path& path)
    {
        // The path goes in as a command line argument, so the opening takes the program's normal
        // start. Use this once in a test; further files are opened through the document windows.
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
        // Asks the command's handlers for its state through an update object, without running the
        // command.
        CCmdUI state(id);
        state.DoUpdate(app.m_pMainWnd, true);
        return state.IsEnabled();
    }
    // Counts the windows in the document area that holds the active frame, so a document must be
    // open when this is called.
    int WindowCount() const { return int(app.GetDocumentWindows()->GetActiveFrame()->mdiArea()->subWindowList().size()); }

    // A 64 x 48 picture of fine colour detail written by the format's filter.
    std::filesystem::path WritePicture(const char* name, const GUID& format, int quality = -1, bool subsampled = true)
    {
        CMemoryBitmap bitmap;
        bitmap.CreateBitmap(64, 48, 32, Kernel::ColourOrder::BGR, 0, true, 0xFF000000);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                BYTE* pixel = bitmap.GetBits(CPoint(x, y));
                // The three colours change at different rates, so lost detail or swapped channels
                // show up. The middle one wraps around in its byte: x ^ y = 40 gives 320, stored
                // as 64.
                pixel[0] = BYTE(x * 4), pixel[1] = BYTE((x ^ y) * 8), pixel[2] = BYTE(y * 5);
            }
        OndixGDI::Filter::tagExportInfo info = manager.GetDefaultExportInfo(format);
        // The default of -1 keeps the quality the filter itself proposes.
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
        // The row stays on the picture's own type and only the name changes, so the native file
        // below can come only from the typed extension.
        EXPECT_EQ(dialog->selectedNameFilter(), Row(*dialog, "*.png")) << "the picture's own type";
        dialog->selectFile(QString::fromStdString(File("x.Vxd").string()));
        static_cast<QDialog*>(dialog)->accept();
    });
    Command(ID_FILE_SAVE_AS);
    EXPECT_TRUE(user.Answered());
    // The native format is a ZIP container, recognised by the four bytes that begin its first
    // entry.
    EXPECT_EQ(Bytes(File("x.Vxd")).substr(0, 4), std::string("PK\x03\x04")) << "a native document";
    EXPECT_TRUE(document.IsNativeFormat());
    EXPECT_EQ(document.GetPathName(), File("x.Vxd"));
    // Save As must leave the file the picture came from as it was.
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
        // The first row is the native type, as the changed extension in the next check shows.
        dialog->selectNameFilter(dialog->nameFilters().value(0));
        EXPECT_EQ(TypedName(*dialog), "logo.Vxd");
        dialog->selectNameFilter(Row(*dialog, "*.jpg"));
        EXPECT_EQ(TypedName(*dialog), "logo.jpg") << "the JPEG type keeps the name's extension";
        dialog->reject();
    });
    Command(ID_FILE_SAVE_AS);
    EXPECT_TRUE(user.Answered());
    // The dialog was rejected, so trying out the types must not have changed the document's path.
    EXPECT_EQ(document.GetPathName(), File("logo.jpg"));
}

TEST_F(DocumentFiles, SavingAnUnchangedJpegWritesNothingAndAChangedOneKeepsItsQuality)
{
    // Written with quality 92 and full colour detail, two settings that could get lost if a later
    // save fell back on defaults.
    const std::filesystem::path photo = WritePicture("photo.jpg", OndixGDI::GUID_FilterJPEG, 92, false);
    const std::string before = Bytes(photo);
    CTavrinDoc& document = Start(photo);
    // Opening a file must not mark it as changed, or the save below would write.
    ASSERT_FALSE(document.IsModified());
    Command(ID_FILE_SAVE);
    EXPECT_EQ(Bytes(photo), before) << "nothing is written";

    // Setting the flag is enough to make Save write again. The pixels stay the same, so the file
    // differs only because it has been encoded anew.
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
    // The file stops after the header, without any picture data. Its size field 00 01 86 A0 is
    // 65536 + 134 * 256 + 160 = 100000, and the reason expected below is that size, not the
    // missing data.
    std::ofstream(File("huge.png"), std::ios::binary).write(reinterpret_cast<const char*>(hugePng), sizeof hugePng);
    const std::string jpeg = Bytes(WritePicture("whole.jpg", OndixGDI::GUID_FilterJPEG));
    // The first half keeps a valid JPEG start, so the file is recognised and fails later, while
    // its picture data is read.
    std::ofstream(File("cut.jpg"), std::ios::binary) << jpeg.substr(0, jpeg.size() / 2);
    std::ofstream(File("empty.png"), std::ios::binary);
    std::ofstream(File("words.jpg"), std::ios::binary) << "only some words";
    std::filesystem::create_directory(File("folder.png"));
    std::ofstream(File("locked.png"), std::ios::binary) << Bytes(WritePicture("open.png", OndixGDI::GUID_FilterPNG));
    // The permissions are taken away after the contents have been written, since nothing could be
    // written through them afterwards.
    std::filesystem::permissions(File("locked.png"), std::filesystem::perms::none);
    // Root may read the file in spite of its permissions; the case is then skipped, because
    // opening it would succeed.
    const bool lockedIsUnreadable = access(File("locked.png").c_str(), R_OK) != 0; // not for root

    // This picture stays open through all cases. After each failure it must still be the active
    // document and unchanged.
    CTavrinDoc& open = Start(File("open.png"));
    struct Case {
        const char* name;
        std::string reason;
        // False opens the path directly through the document windows, without a file dialog.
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
        // Counted anew for each case, so a document or window left behind by one failure is blamed
        // on the right file.
        const int documents = app.GetDocTemplate()->GetDocumentCount(), windows = WindowCount();
        std::string message;
        if (c.throughTheOpenDialog) {
            user.Then(Choose(File(c.name)));
            // Two windows follow each other here: the file dialog takes the first answer, the
            // message box the second.
            user.Then(ReadMessage(message));
            Command(ID_FILE_OPEN);
        } else {
            user.Then(ReadMessage(message));
            EXPECT_EQ(app.GetDocumentWindows()->OpenDocumentFile(File(c.name)), nullptr);
        }
        EXPECT_TRUE(user.Answered());
        // The whole message is compared: the headline, the full path and the reason, with an empty
        // line between them.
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
    // The folder is never created, so writing has to fail, and the check at the end makes sure the
    // program did not create it either.
    const std::filesystem::path target = File("missing") / "x.Vxd";
    std::string message;
    user.Then(Choose(target));
    user.Then(ReadMessage(message));
    Command(ID_FILE_SAVE_AS);
    EXPECT_TRUE(user.Answered());
    ExpectMissingFolderFailure(message, target);
    EXPECT_EQ(document.GetPathName(), File("pic.png"));
    // The typed extension is the native one. A failed save must not leave the document believing
    // it now has that format.
    EXPECT_FALSE(document.IsNativeFormat());
    EXPECT_FALSE(std::filesystem::exists(File("missing")));
}

// The HD Photo file a save wrote, read back, and its pixel format's last byte.
Kernel::CPtr<CMemoryBitmap> ReadHdPhoto(const std::filesystem::path& path, std::uint8_t& format)
{
    const std::string bytes = Bytes(path);
    const auto* data = reinterpret_cast<const BYTE*>(bytes.data());
    Kernel::CPtr<CMemoryBitmap> bitmap(new CMemoryBitmap);
    // Null stands for either failure, an unreadable format or undecodable pixels, so callers
    // assert the result before using it.
    if (!GetJpegXrFormatByte(data, bytes.size(), format) || !ReadJpegXrFromMemory(data, bytes.size(), *bitmap))
        return nullptr;
    return bitmap;
}

// Whether the bitmaps hold the same samples (grey against grey, colour against colour).
bool SameSamples(const Kernel::CBaseBitmap& a, const Kernel::CBaseBitmap& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.GetBitsPerPixel() != b.GetBitsPerPixel()) return false;
    // Alpha is left out of the comparison: grey compares one channel, everything else the three
    // colours at the start of the pixel.
    const int channels = a.GetColourOrder() == Kernel::ColourOrder::Grey ? 1 : 3;
    // Two bytes for each sample from 48 bits upwards and for 16-bit grey, otherwise one. So 16-bit
    // grey compares 2 bytes a pixel, 32-bit colour 3 of its 4, and 64-bit colour 6 of its 8.
    const int sampleBytes = a.GetBitsPerPixel() >= 48 || (channels == 1 && a.GetBitsPerPixel() == 16) ? 2 : 1;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const BYTE* pa = a.GetRow(y) + x * a.GetBytesPerPixel();
            const BYTE* pb = b.GetRow(y) + x * b.GetBytesPerPixel();
            if (std::memcmp(pa, pb, std::size_t(channels * sampleBytes)) != 0) return false;
        }
    return true;
}

TEST_F(DocumentFiles, SaveAsHdPhotoWritesTheDocumentsPixelsAndAFailedSaveIsReportedAndKeepsItModified)
{
    const std::filesystem::path picture = WritePicture("pic.png", OndixGDI::GUID_FilterPNG);
    CTavrinDoc& document = Start(picture);
    // With the flag set beforehand, the test can see that the failed save keeps it and that a
    // successful one clears it.
    document.SetModifiedFlag(true);

    const std::filesystem::path unwritable = File("missing") / "x.wdp";
    std::string message;
    user.Then(ChooseWithRow("*.wdp", unwritable));
    user.Then(ReadMessage(message));
    Command(ID_FILE_SAVE_AS);
    EXPECT_TRUE(user.Answered());
    ExpectMissingFolderFailure(message, unwritable);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(document.GetPathName(), picture);

    // Each of the format's extensions names it; the HD Photo row is the one chosen.
    for (const char* name : {"saved.wdp", "saved.hdp", "saved.jxr"}) {
        SCOPED_TRACE(name);
        // The save before this one cleared the flag, so it is set again for every extension.
        document.SetModifiedFlag(true);
        user.Then(ChooseWithRow("*.wdp", File(name)));
        Command(ID_FILE_SAVE_AS);
        EXPECT_TRUE(user.Answered());
        EXPECT_FALSE(document.IsModified());
        EXPECT_EQ(document.GetPathName(), File(name));
        std::uint8_t format = 0;
        const Kernel::CPtr<CMemoryBitmap> written = ReadHdPhoto(File(name), format);
        ASSERT_TRUE(written);
        EXPECT_EQ(format, 0x0F) << "32-bit colour with alpha, as the document";
        // Compared with the bitmap the document holds, since that is what Save As is meant to
        // write.
        EXPECT_TRUE(SameSamples(*document.GetLayer(0)->GetBitmap(), *written)) << "saved losslessly";
    }
}

TEST_F(DocumentFiles, SavingAnOpenedHdPhotoFileKeepsItsDepthAndGreyAndItsPixels)
{
    struct Case {
        const char* name;
        int bitsPerPixel;
        int colourOrder;
        std::uint8_t format; // last byte of the file's pixel format
    };
    const Case cases[] = {
        {"grey8.wdp", 8, Kernel::ColourOrder::Grey, 0x08},
        {"grey16.hdp", 16, Kernel::ColourOrder::Grey, 0x0B},
        {"colour64.jxr", 64, Kernel::ColourOrder::BGR, 0x16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMemoryBitmap source;
        ASSERT_TRUE(source.CreateBitmap(40, 30, c.bitsPerPixel, c.colourOrder, 0, true, 0));
        // Fills byte by byte and lets the values wrap, so in the 16-bit formats the low bytes
        // carry detail too. A save that went through 8 bits would lose it and fail the comparison.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < source.GetBytesPerScanline(); ++x) source.GetRow(y)[x] = BYTE(x * 7 + y * 13);
        // In 64-bit pixels bytes 6 and 7 are the alpha sample. Both are set to 0xFF, which makes
        // the picture fully opaque.
        if (c.bitsPerPixel == 64)
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 40; ++x) source.GetRow(y)[x * 8 + 6] = source.GetRow(y)[x * 8 + 7] = 0xFF;
        std::vector<BYTE> bytes;
        // Encoded directly and not through the filter manager, so the file on disk has exactly the
        // depth and colour order of the case.
        ASSERT_TRUE(WriteJpegXrToMemory(source, bytes));
        std::ofstream(File(c.name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

        // True for the first element only: the program is started once with that file, and the
        // later ones are opened in the running program.
        if (&c == cases)
            Start(File(c.name));
        else
            ASSERT_NE(app.GetDocumentWindows()->OpenDocumentFile(File(c.name)), nullptr);
        CTavrinDoc* document = app.GetDocumentWindows()->GetActiveDocument();
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(document->GetPathName(), File(c.name));
        // Marks the document as changed so that Save writes; otherwise the checks could be reading
        // the bytes the test put there itself.
        document->SetModifiedFlag(true);
        Command(ID_FILE_SAVE);
        EXPECT_FALSE(document->IsModified());
        std::uint8_t format = 0;
        const Kernel::CPtr<CMemoryBitmap> written = ReadHdPhoto(File(c.name), format);
        ASSERT_TRUE(written);
        EXPECT_EQ(format, c.format);
        EXPECT_TRUE(SameSamples(source, *written));
    }
}

TEST_F(DocumentFiles, SavingAGreyPictureWithAlphaAsHdPhotoKeepsItsAlpha)
{
    // A grey picture with alpha whose file is HD Photo: JPEG XR keeps grey with alpha as
    // colour with alpha, equal channels.
    CMemoryBitmap source;
    ASSERT_TRUE(source.CreateBitmap(40, 30, 16, Kernel::ColourOrder::GreyAlpha, 0, true, 0));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            // The grey value wraps near the right edge: x = 39, y = 29 gives 263, stored as 7.
            source.GetRow(y)[x * 2] = BYTE(x * 6 + y);
            // The left half is opaque. In the right half alpha grows with the row from 0 to 232,
            // so row 0 is fully transparent there.
            source.GetRow(y)[x * 2 + 1] = BYTE(x < 20 ? 255 : y * 8);
        }
    OndixGDI::Filter::tagExportInfo png = manager.GetDefaultExportInfo(OndixGDI::GUID_FilterPNG);
    png.bitsPerPixel = 16;
    png.transparent = true;
    // The picture goes through a PNG file first, so that the document gets its grey with alpha
    // format by being opened in the normal way.
    ASSERT_TRUE(manager.Save(source, File("greyalpha.png"), OndixGDI::GUID_FilterPNG, png));
    CTavrinDoc& document = Start(File("greyalpha.png"));
    CTavrinDoc::SourceFormat& format = document.GetSourceFormat();
    // The rest of the test means something only if the document has kept grey with alpha, so this
    // stops it early otherwise.
    ASSERT_EQ(format.colourOrder, Kernel::ColourOrder::GreyAlpha);
    ASSERT_EQ(format.bitsPerPixel, 16);
    // As if the picture had come from an HD Photo file.
    format.filterGuid = GUID_LvxHDPhotoFilter;
    // format is a reference into the document, so these assignments change its source format. The
    // path is set in both places, because the document holds its own path name as well.
    format.path = File("greyalpha.wdp");
    document.SetPathName(format.path);
    document.SetModifiedFlag(true);
    Command(ID_FILE_SAVE);
    EXPECT_FALSE(document.IsModified());

    std::uint8_t written = 0;
    const Kernel::CPtr<CMemoryBitmap> back = ReadHdPhoto(format.path, written);
    ASSERT_TRUE(back);
    EXPECT_EQ(written, 0x0F) << "32-bit colour with alpha";
    // Samples rows 0, 7, 14, 21 and 28 and every third column, which covers both halves and the
    // transparent part of row 0.
    for (int y = 0; y < 30; y += 7)
        for (int x = 0; x < 40; x += 3) {
            const BYTE* pixel = back->GetBits(CPoint(x, y));
            const BYTE grey = source.GetRow(y)[x * 2], alpha = source.GetRow(y)[x * 2 + 1];
            EXPECT_EQ(pixel[3], alpha) << x << "," << y;
            // The colour of a fully transparent pixel need not survive, so only its alpha is
            // checked.
            if (alpha == 0) continue;
            // Grey may be off by one after the conversion to colour and back, but the three
            // channels must agree exactly, or the picture would have gained a tint.
            EXPECT_NEAR(pixel[0], grey, 1) << x << "," << y;
            EXPECT_EQ(pixel[0], pixel[1]);
            EXPECT_EQ(pixel[1], pixel[2]);
        }
}

TEST_F(DocumentFiles, SaveAsWritesTheFormatATypedExtensionNamesAndGivesANameWithoutOneTheSelectedRowsExtension)
{
    CTavrinDoc& document = Start(WritePicture("photo.jpg", OndixGDI::GUID_FilterJPEG));
    struct Case {
        const char* row;
        const char* typed;
        const char* written;
        // A std::string so that it can hold a zero byte: the TIFF signature is given with its
        // length of 4, since a plain literal would end after three characters.
        std::string signature;
    };
    // A typed extension wins over the selected row: "base.png" under the JPEG row is written as
    // PNG. A name without one takes the row's, so "photo2" under the PNG row becomes "photo2.png".
    // The case of a typed extension is kept, as in "again.JPG".
    const Case cases[] = {
        {"*.jpg", "base.png", "base.png", "\x89PNG"},
        {"*.png", "photo2", "photo2.png", "\x89PNG"},
        {"*.Vxd", "plain", "plain.Vxd", std::string("PK\x03\x04", 4)},
        {"*.Vxd", "again.JPG", "again.JPG", "\xFF\xD8"},
        {"*.jpg", "shot.tif", "shot.tif", std::string("II*\0", 4)},
    };
    // One document is saved five times in a row, so each case starts from the path and format the
    // case before it left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        user.Then(ChooseWithRow(c.row, File(c.typed)));
        Command(ID_FILE_SAVE_AS);
        EXPECT_TRUE(user.Answered());
        EXPECT_EQ(Bytes(File(c.written)).substr(0, c.signature.size()), c.signature);
        EXPECT_EQ(document.GetPathName(), File(c.written));
        // Only the native signature starts with PK, so this expects the native flag to go on and
        // off with the format just written.
        EXPECT_EQ(document.IsNativeFormat(), c.signature.rfind("PK", 0) == 0);
    }
}

TEST_F(DocumentFiles, ALayeredNativeDocumentIsOfferedEveryFormatAndFlattenedIntoAJpegAfterTheWarning)
{
    CTavrinDoc& document = Start(WritePicture("pic.png", OndixGDI::GUID_FilterPNG));
    user.Then(Choose(File("layers.Vxd")));
    // Saved natively first, so the later JPEG save starts from a document whose own format can
    // keep layers.
    Command(ID_FILE_SAVE_AS);
    ASSERT_TRUE(document.IsNativeFormat());
    auto layer = std::make_unique<CLayer>();
    layer->CreateBitmap(CSize(64, 48), ColourMode::RGB, 8, false);
    layer->GetBitmap()->Clear(0xFF0000FF);
    document.AddLayer(std::move(layer), true);

    QStringList rows;
    std::string warning;
    user.Then([&](QWidget& modal) {
        if (QFileDialog* dialog = FileDialog(modal)) rows = dialog->nameFilters();
        // Builds the usual answer and runs it at once on the same window. The native row is
        // selected but the name ends in .jpg, so the extension decides.
        ChooseWithRow("*.Vxd", File("x.jpg"))(modal);
    });
    // The warning is queued after the file dialog, because it depends on the format chosen there.
    user.Then(ReadMessage(warning));
    Command(ID_FILE_SAVE_AS);
    EXPECT_TRUE(user.Answered());
    // One row for the native format and one for every format that can be exported.
    EXPECT_EQ(rows.size(), 1 + int(manager.GetExportFormats().size()));
    for (const char* wildcard : {"*.Vxd", "*.jpg", "*.png", "*.tif", "*.bmp", "*.gif"})
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const QString& row) { return row.contains(wildcard); })) << wildcard;
    EXPECT_NE(warning.find("This document contains features that cannot be saved in its original format."), std::string::npos)
        << warning;
    EXPECT_NE(warning.find("This format does not keep: layers."), std::string::npos) << "what is lost is named: " << warning;
    const std::string jpeg = Bytes(File("x.jpg"));
    EXPECT_EQ(jpeg.substr(0, 2), "\xFF\xD8");
    EXPECT_EQ(document.GetPathName(), File("x.jpg"));
    EXPECT_FALSE(document.IsNativeFormat());
    // Flattening happens in what is written, not in the open document.
    EXPECT_EQ(document.GetLayerCount(), 2) << "the document keeps its layers";
    EXPECT_EQ(Bytes(File("layers.Vxd")).substr(0, 2), "PK") << "the native file stays";
}

TEST_F(DocumentFiles, SavedAsPsdALayeredDocumentWarnsOnlyWhenSomethingIsLostAndNamesIt)
{
    CTavrinDoc& document = Start(WritePicture("pic.png", OndixGDI::GUID_FilterPNG));
    user.Then(Choose(File("layers.Vxd")));
    Command(ID_FILE_SAVE_AS);
    ASSERT_TRUE(document.IsNativeFormat());
    // One opaque layer and one half transparent, both smaller than the picture. With the
    // background that makes the three layers counted below.
    for (const DWORD colour : {0xFF0000FFu, 0x8000FF00u}) {
        auto layer = std::make_unique<CLayer>();
        layer->CreateBitmap(CSize(20, 10), ColourMode::RGB, 8, true);
        layer->GetBitmap()->Clear(colour);
        document.AddLayer(std::move(layer), true);
    }

    // Three plain layers: a PSD file keeps them all, so nothing is said.
    user.Then(ChooseWithRow("*.psd", File("three.psd")));
    Command(ID_FILE_SAVE_AS);
    EXPECT_TRUE(user.Answered());
    // Any warning that no answer was queued for would have been closed and noted here, so an empty
    // list shows that the save went through silently.
    EXPECT_TRUE(user.unexpected.empty()) << user.unexpected.front();
    CTavrinDoc back;
    // Read back into a separate document with the PSD filter itself, so the count comes from the
    // file and not from the open document.
    ASSERT_TRUE(CPSDFilter().ReadFile(File("three.psd"), back));
    EXPECT_EQ(back.GetLayerCount(), 3);

    // A layer effect is not kept: the warning names it.
    CDropShadowEffect shadow;
    shadow.SetEnabled(true);
    document.GetActiveLayer()->GetLayerEffects().SetEffect(shadow);
    std::string warning;
    // Here the warning comes before the file dialog, the other way round from the JPEG case: the
    // document was last saved as a PSD file. Swapping the two answers would give each window the
    // wrong one.
    user.Then(ReadMessage(warning));
    user.Then(ChooseWithRow("*.psd", File("shadow.psd")));
    Command(ID_FILE_SAVE_AS);
    EXPECT_TRUE(user.Answered());
    EXPECT_NE(warning.find("This format does not keep: layer effects."), std::string::npos) << warning;
}

TEST_F(DocumentFiles, ExportOffersEveryFormatWritesTheOneTheNameAsksForAndStartsWithTheLastOneNextTime)
{
    CTavrinDoc& document = Start(WritePicture("pic.png", OndixGDI::GUID_FilterPNG));
    QStringList rows;
    QString first, second;
    // Every export shows two windows, the optimiser and then the file dialog, so the answers are
    // queued in pairs.
    user.Then(PressExport);
    user.Then([&](QWidget& modal) {
        if (QFileDialog* dialog = FileDialog(modal)) rows = dialog->nameFilters(), first = dialog->selectedNameFilter();
        ChooseWithRow("*.png", File("x.jpg"))(modal);
    });
    Command(ID_FILE_EXPORT);
    user.Then(PressExport);
    user.Then([&](QWidget& modal) {
        if (QFileDialog* dialog = FileDialog(modal)) {
            // The second export takes the row as offered and types a name without an extension.
            // The .jpg it ends up with can therefore come only from the remembered format.
            second = dialog->selectedNameFilter();
            dialog->selectFile(QString::fromStdString(File("y").string()));
            static_cast<QDialog*>(dialog)->accept();
        }
    });
    Command(ID_FILE_EXPORT);
    EXPECT_TRUE(user.Answered());
    // No extra row this time: unlike Save As, Export does not offer the native format.
    EXPECT_EQ(rows.size(), int(manager.GetExportFormats().size()));
    EXPECT_TRUE(first.contains("*.png")) << "PNG until the user exports";
    EXPECT_EQ(Bytes(File("x.jpg")).substr(0, 2), "\xFF\xD8") << "the typed extension's format";
    EXPECT_TRUE(second.contains("*.jpg")) << "the last export's format";
    EXPECT_EQ(Bytes(File("y.jpg")).substr(0, 2), "\xFF\xD8") << "the selected format's extension added";
    // An export writes a copy, so the document keeps its path and stays unmodified.
    EXPECT_EQ(document.GetPathName(), File("pic.png"));
    EXPECT_FALSE(document.IsModified());
}

TEST_F(DocumentFiles, TheClosePromptNamesTheUntitledPictureAndItsCancelOrEscapeKeepsItOpenAndStopsExit)
{
    app.m_arguments = {"Lumvex", "-Regression"};
    ASSERT_TRUE(app.InitInstance());
    CDialog::SetRunHook([](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, IDOK, 0); }); // the New Image dialog
    Command(ID_FILE_NEW);
    // Cleared straight away, so that the hook does not press OK in any later dialog.
    CDialog::SetRunHook({});
    CTavrinDoc* document = app.GetDocumentWindows()->GetActiveDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetTitle(), "Untitled1");
    // An unchanged picture would close without the prompt this test is about.
    document->SetModifiedFlag(true);

    std::string question;
    QMessageBox::StandardButtons buttons;
    // Answers the close prompt with a key or a button, noting its text and buttons.
    const auto answer = [&](std::function<void(QMessageBox&)> press) {
        // press is copied because it is a parameter of answer and is gone when the prompt shows.
        // The strings and buttons are locals of the test and can be reached by reference.
        user.Then([&, press](QWidget& modal) {
            auto* box = qobject_cast<QMessageBox*>(&modal);
            ASSERT_NE(box, nullptr) << modal.metaObject()->className();
            question = box->text().toStdString();
            buttons = box->standardButtons();
            press(*box);
        });
    };
    answer([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    // close() returns only after the prompt has been answered, so the results can be checked on
    // the next line.
    app.GetDocumentWindows()->GetActiveFrame()->close();
    EXPECT_TRUE(user.Answered());
    EXPECT_EQ(question, "Save changes to Untitled1?");
    EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Compared by address: it must be the same document, not one opened again.
    ASSERT_EQ(app.GetDocumentWindows()->GetActiveDocument(), document) << "Escape keeps the document open";
    EXPECT_TRUE(document->IsModified());

    answer([](QMessageBox& box) { box.button(QMessageBox::Cancel)->click(); });
    Command(ID_APP_EXIT);
    EXPECT_TRUE(user.Answered());
    EXPECT_TRUE(app.m_pMainWnd->GetWidget()->isVisible()) << "Cancel stops File > Exit";
    ASSERT_EQ(app.GetDocumentWindows()->GetActiveDocument(), document);

    answer([](QMessageBox& box) { box.button(QMessageBox::No)->click(); });
    // The document may be destroyed by this, so the check after it asks the template for the
    // number of documents and leaves the pointer alone.
    app.GetDocumentWindows()->GetActiveFrame()->close();
    EXPECT_TRUE(user.Answered());
    EXPECT_EQ(app.GetDocTemplate()->GetDocumentCount(), 0) << "No closes it unsaved";
}

TEST_F(DocumentFiles, EverySaveAndExportShowsItsProgressInTheStatusBar)
{
    CTavrinDoc& document = Start(WritePicture("photo.jpg", OndixGDI::GUID_FilterJPEG));
    // A progress bar counts as visible only when the window around it is shown, and the watcher
    // notes nothing for a hidden bar.
    app.m_pMainWnd->GetWidget()->show();
    ProgressWatcher watcher(*static_cast<CMainFrame*>(app.m_pMainWnd)->GetStatusBar());
    // Without the flag Save would write nothing and there would be no progress to see.
    document.SetModifiedFlag(true);
    Command(ID_FILE_SAVE); // back into the JPEG
    user.Then(Choose(File("copy.Vxd")));
    Command(ID_FILE_SAVE_AS);
    user.Then(PressExport);
    user.Then(ChooseWithRow("*.png", File("copy.png")));
    Command(ID_FILE_EXPORT);
    EXPECT_TRUE(user.Answered());
    // Compares the complete list, so a missing caption, a repeated one or a wrong order fails as
    // well.
    EXPECT_EQ(watcher.shown, (std::vector<std::string>{"Saving Original", "Storing document", "Exporting Picture"}));
}
