// The File menu's open, save and revert commands in the running program, offscreen, with the
// user's answers scripted through the template's prompts and the open dialog's hook.
#include "platform/common/OCAppRegistry.h"
#include "platform/gdi/filters/CodecFilter.h"
#include "platform/gdi/metafile/Metafile.h"
#include "platform/ui/core/CmdUI.h"
#include "platform/ui/core/RecentFileList.h"
#include "platform/ui/dialog/BrowseForFolder.h"
#include "platform/ui/dialog/SliderCtrl.h"
#include "platform/ui/export/ExportOptimizerSheet.h"
#include "platform/ui/export/ExportOptionsFormatDialog.h"
#include "src/app/shell/DesktopOpen.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/file/FileCommandIds.h"
#include "src/commands/file/commands/PrivateTempFiles.h"
#include "src/commands/file/commands/BatchCmd.h"
#include "src/commands/file/commands/FileCommandHooks.h"
#include "platform/common/OCMessage.h"
#include "src/commands/file/commands/FileExportCmd.h"
#include "src/commands/file/commands/FileNewCmd.h"
#include "src/commands/file/commands/FileOpenCmd.h"
#include "src/commands/file/commands/FileSaveCmd.h"
#include "src/commands/file/commands/PrintLayoutCmd.h"
#include "src/commands/file/commands/RevertCmd.h"
#include "src/commands/file/commands/SendByMail.h"
#include "src/commands/image/transform/ImageSizeCmd.h"
#include "src/dialogs/colourmanagement/ColourManagementDlg.h"
#include "src/dialogs/batch/BatchDlg.h"
#include "src/dialogs/filenameformat/FileNameFormatDlg.h"
#include "src/galleries/macros/MacroManager.h"
#include "src/dialogs/send/SendDlg.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/imagemaps/DocumentWebMaps.h"
#include "src/document/imagemaps/ImageSlices.h"
#include "src/importexport/filters/AutoTraceFilter.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/lifecycle/DocumentPrompts.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/settings/PreferenceSettings.h"
#include "src/settings/Preferences.h"
#include "src/util/units/UnitTable.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/MacroRecording.h"
#include "src/util/progress/ProgressSink.h"
#include "src/view/childframe/DocumentWindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QTest>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

// Answers every question No (or as told), cancels every save dialog and counts what was asked.
struct FileMenuPrompts : IDocumentPrompts {
    int questions = 0;
    int messages = 0;
    // The answer given to each yes or no question. It starts as No, so a test that expects a
    // refusal leaves it alone and one that needs consent sets it first.
    bool answerYes = false;
    CDocParams newImage;
    std::string lastQuestion, lastMessage;
    // The commas store the text, count the question and then return answerYes, the last operand.
    // Nothing resets the counters, so tests compare running totals.
    bool AskYesNo(const std::string& question) override { return lastQuestion = question, ++questions, answerYes; }
    bool PromptForFileName(const SaveDialogRequest&, SaveDialogResult&) override { return false; }
    bool AskNewImage(CDocParams& params) override { return params = newImage, true; }
    void ShowMessage(OCMessageKind, const std::string& text) override { lastMessage = text, ++messages; }
};

// Holds a CPtr to each recorded command so that a test can still examine the steps after the
// session that ran them has ended.
struct FileOpenRecorder : IMacroRecorder {
    std::vector<Kernel::CPtr<CCmd>> steps;
    void AppendCommand(CCmd& command) override { steps.emplace_back(&command); }
};

// Counts the steps of a progress of the given range.
struct StepCountingSink : IProgressSink {
    long long range = 0;
    int steps = 0;
    void SetProgressText(const std::string&) override {}
    // Counts a report only when its total equals range and its position is past zero, so an
    // opening report and progresses of other lengths are left out. Opening three files with range
    // 3 is expected to give 3.
    void SendProgress(long long position, long long total) override { steps += total == range && position > 0; }
    void EndProgress() override {}
};

// Presses Export in the export optimiser as it is shown.
void ExportInOptimizer(CDialog& dialog)
{
    dialog.SendMessage(WM_COMMAND, OndixUiGdi::ExportOptimizerSheet::IDC_EXPORT, 0);
}

struct FileMenu : RunningProgram {
    FileMenuPrompts prompts;

    void Begin()
    {
        Start({40, 30}, qRgb(10, 20, 30));
        // The template is given a pointer to this member. A test that installs other prompts puts
        // this one back before its own go out of scope.
        app.GetDocTemplate()->SetPrompts(&prompts);
    }
    // Hides the base's Active, which returns a pointer. This one dereferences the result, so it
    // may be called only while a document is open; after the last close a test has to ask
    // GetDocumentWindows itself.
    CTavrinDoc& Active() { return *app.GetDocumentWindows()->GetActiveDocument(); }
    // Writes an 8 by 6 picture of one colour and returns its path. The size differs from the 40 by
    // 30 of Begin's document, so tests can tell which of the two they see. A name used twice
    // replaces the earlier file.
    std::filesystem::path Picture(const char* name, const char* format)
    {
        const std::string path = files.path().toStdString() + "/" + name;
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(qRgb(200, 100, 50));
        EXPECT_TRUE(picture.save(QString::fromStdString(path), format));
        return path;
    }
    int Documents() const { return app.GetDocTemplate()->GetDocumentCount(); }
    // Dark 4 by 3 PNG pictures under the names (which may name subfolders) in a new folder of
    // the temporary folder, and an empty folder beside it for the outputs: the two folders.
    std::pair<std::filesystem::path, std::filesystem::path> BatchFolders(std::initializer_list<const char*> names)
    {
        const std::filesystem::path source = files.path().toStdString() + "/source", target = files.path().toStdString() + "/target";
        std::filesystem::create_directories(target);
        for (const char* name : names) {
            // The parent is made for each name, so "sub/c.png" creates the subfolder too. The
            // source folder itself comes from this line, so without names it does not exist.
            std::filesystem::create_directories((source / name).parent_path());
            QImage picture(4, 3, QImage::Format_RGB32);
            picture.fill(qRgb(9, 9, 9));
            EXPECT_TRUE(picture.save(QString::fromStdString((source / name).string()), "PNG"));
        }
        return {source, target};
    }
};

} // namespace

TEST_F(FileMenu, OpenOpensEveryChosenFileInASessionOfItsOwnAndRemembersTheLastFolder)
{
    Begin();
    const std::vector<std::filesystem::path> chosen = {Picture("a.png", "PNG"), Picture("b.png", "PNG"),
                                                       Picture("c.png", "PNG")};
    GetFileCommandHooks().askOpenFileNames = [&chosen] { return chosen; };
    StepCountingSink sink;
    sink.range = 3;
    // The program's own sink is kept and put back after the command, because the counting sink is
    // a local of this test.
    IProgressSink* frameSink = GetProgressSink();
    SetProgressSink(&sink);
    FileOpenRecorder recorder;
    SetMacroRecorder(&recorder);
    StartMacroRecording();

    Command(ID_FILE_OPEN);

    StopMacroRecording();
    SetMacroRecorder(nullptr);
    SetProgressSink(frameSink);
    EXPECT_EQ(Documents(), 4);
    EXPECT_EQ(sink.steps, 3);
    EXPECT_EQ(ReadSetting(OCAppRegistry::UserRegistry(), kOpenDir), chosen[2].parent_path().string());
    ASSERT_EQ(recorder.steps.size(), 3u) << "one recorded File Open step per file";
    for (size_t i = 0; i < chosen.size(); ++i)
        EXPECT_EQ(static_cast<CFileOpenCmd&>(*recorder.steps[i]).GetPath(), chosen[i].string());
}

TEST_F(FileMenu, AFormatThatCannotBeWrittenBackOpensAsAFreshModifiedDocumentAndTheFirstCloses)
{
    Begin();
    const std::filesystem::path bmp = Picture("scan.bmp", "BMP");
    CLumivexFilterManager& manager = *CLumivexFilterManager::GetInstance();
    // Without its export filter BMP can be read but not written back, the case under test.
    ASSERT_TRUE(manager.RemoveExportFilter(OndixGDI::GUID_FilterBMP));

    CmdSession session(nullptr);
    const int result = session.Execute(Kernel::CPtr<CCmd>(new CFileOpenCmd(bmp.string())));
    QApplication::processEvents(); // the posted close of the first document

    // The manager is shared by the whole process, so the filter is put back before the checks. A
    // failed ASSERT further down would otherwise leave the test early and take BMP export away
    // from later ones.
    for (auto& filter : OndixGDI::CreateLibraryFilters(OndixGDI::Filter::kExport))
        if (filter->GetGuid() == OndixGDI::GUID_FilterBMP) manager.AddExportFilter(std::move(filter));
    EXPECT_EQ(result, CmdResult::Done);
    // Begin's document and the fresh one, at index 1. The document first made for the file is gone
    // once its posted close has been processed.
    ASSERT_EQ(Documents(), 2);
    CTavrinDoc& fresh = *app.GetDocTemplate()->GetDocument(1);
    EXPECT_TRUE(fresh.IsModified());
    EXPECT_FALSE(fresh.IsNativeFormat());
    EXPECT_EQ(fresh.GetPathName(), bmp);
    EXPECT_EQ(fresh.GetTitle(), "scan.bmp");
    EXPECT_EQ(fresh.GetSize(), CSize(8, 6));
}

TEST_F(FileMenu, ASaveRecordedFromSaveAsReplaysAsAPlainSave)
{
    // The clone stands for the step a macro plays back. It drops the Save As flag, so a replay
    // does not stop to ask for a file name.
    const Kernel::CPtr<CCmd> replayed = CFileSaveCmd(true).Clone();
    ASSERT_TRUE(replayed);
    EXPECT_FALSE(static_cast<CFileSaveCmd&>(*replayed).IsSaveAs());
}

TEST_F(FileMenu, SaveAnswersNothingDoneWhenTheWriteFailsAndCancelledWhenTheNameIsRefused)
{
    Begin();
    CTavrinDoc& document = Active();
    document.SetNativeFormat(true);
    document.SetModifiedFlag(true);
    // Native format, a set path and the modified flag let Save go straight to writing, and the
    // missing folder makes that writing fail. The document must then stay modified, or the changes
    // would pass for saved.
    document.SetPathName(files.path().toStdString() + "/no such folder/picture.Vxd");
    CmdSession failing(nullptr);
    EXPECT_EQ(failing.Execute(Kernel::CPtr<CCmd>(new CFileSaveCmd(false))), CmdResult::NothingDone);
    EXPECT_TRUE(document.IsModified());

    CmdSession refused(nullptr);
    // Save As asks for a name through PromptForFileName, which FileMenuPrompts refuses; that is a
    // cancel and not a failure.
    EXPECT_EQ(refused.Execute(Kernel::CPtr<CCmd>(new CFileSaveCmd(true))), CmdResult::Cancelled);
}

TEST_F(FileMenu, RevertLeavesAnUnchangedDocumentAloneAndIsDisabledForIt)
{
    Begin();
    EXPECT_FALSE(Enabled(ID_FILE_REVERT));
    // Sent although the item is disabled: nothing may be asked for an unchanged document.
    Command(ID_FILE_REVERT);
    EXPECT_EQ(prompts.questions, 0);

    Active().SetModifiedFlag(true);
    EXPECT_TRUE(Enabled(ID_FILE_REVERT));
}

TEST_F(FileMenu, RevertReadsTheFileAgainAfterAskingAndAFailedReadStaysModified)
{
    Begin();
    CTavrinDoc& document = Active();
    // A size unlike that of the file on disk shows later that the document was really read again:
    // 5 by 5 has to turn back into 40 by 30.
    document.SetSize(CSize(5, 5));
    document.SetModifiedFlag(true);
    prompts.answerYes = true;
    CRevertCmd revert;
    revert.SetDocument(&document);
    EXPECT_EQ(revert.Do(), CmdResult::Done);
    EXPECT_EQ(prompts.questions, 1);
    EXPECT_EQ(document.GetSize(), CSize(40, 30));
    EXPECT_FALSE(document.IsModified());

    // The file is now unreadable: the failure is reported and the document does not pass for saved.
    { std::ofstream(document.GetPathName(), std::ios::trunc) << "not a picture"; }
    // The successful revert cleared the flag, so it is set again; otherwise there would be nothing
    // to revert.
    document.SetModifiedFlag(true);
    revert.SetInteractive(false);
    EXPECT_EQ(revert.Do(), CmdResult::NothingDone);
    EXPECT_EQ(prompts.questions, 1) << "a macro step asks nothing";
    EXPECT_TRUE(document.IsModified());
    // The failure message does appear even though the step is not interactive; just the question
    // is left out.
    EXPECT_GE(prompts.messages, 1);
}

TEST_F(FileMenu, NewThroughItsDialogKeepsTheCommandsColourModeAndDepth)
{
    Begin();
    // The dialog answers with another size, background, colour mode and depth than the command
    // has. Size and background 2 are taken over; the command's colour mode 0 and 8 bits win over
    // the dialog's 3 and 16.
    prompts.newImage = CDocParams(1, 64, 48, 300.0, 3, 16, 2, 0);
    CFileNewCmd command(CDocParams(1, 10, 10, 96.0, 0, 8, 0, 0));
    EXPECT_EQ(command.Do(), CmdResult::Done);
    const CDocParams& taken = command.GetParams();
    EXPECT_EQ(CSize(taken.m_width, taken.m_height), CSize(64, 48));
    EXPECT_EQ(taken.m_background, 2);
    EXPECT_EQ(taken.m_colourMode, 0);
    EXPECT_EQ(taken.m_bitsPerChannel, 8);
    EXPECT_EQ(Active().GetSize(), CSize(64, 48));
    EXPECT_EQ(Active().GetBitsPerChannel(), 8);
}

TEST_F(FileMenu, ExportWritesTheFileAndAFailedWriteIsNotDone)
{
    Begin();
    const std::filesystem::path target = files.path().toStdString() + "/export.png";
    ExportOptions options;
    options.filterGuid = OndixGDI::GUID_FilterPNG;
    CFileExportCmd written(target, options);
    EXPECT_EQ(written.Do(), CmdResult::Done);
    EXPECT_GT(std::filesystem::file_size(target), 0u);
    // A single-frame picture at the target is replaced without a question.
    EXPECT_EQ(written.Do(), CmdResult::Done);
    EXPECT_EQ(prompts.questions, 0);

    CFileExportCmd failing(files.path().toStdString() + "/no such folder/export.png", options);
    EXPECT_EQ(failing.Do(), CmdResult::NothingDone);
}

TEST_F(FileMenu, ExportWritesTheSlicesAndTheirPageAndAsksOnceBeforeReplacingThoseThere)
{
    Begin();
    // One vertical line at x 10 gives two cells in one row, web_r1_c1 and web_r1_c2. Slice (0, 1)
    // is the second of them and carries the link.
    GetSliceGrid(Active()).AddImageSliceLine(true, 10);
    GetSliceGrid(Active()).GetImageSlice(0, 1)->url = "https://example.org/right";
    const std::filesystem::path target = files.path().toStdString() + "/web.png";
    GetFileCommandHooks().askExportFile = [&target](const SaveDialogRequest&, SaveDialogResult& result) {
        result.path = target;
        return true;
    };
    CDialog::SetRunHook(ExportInOptimizer);
    Command(ID_FILE_EXPORT);
    const std::filesystem::path left = files.path().toStdString() + "/web_r1_c1.png",
                                right = files.path().toStdString() + "/web_r1_c2.png";
    EXPECT_TRUE(std::filesystem::exists(left));
    EXPECT_TRUE(std::filesystem::exists(right));
    const std::filesystem::path page = files.path().toStdString() + "/web.html";
    std::ifstream pageFile(page);
    const std::string pageText{std::istreambuf_iterator<char>(pageFile), std::istreambuf_iterator<char>()};
    EXPECT_NE(pageText.find("<a href=\"https://example.org/right\"><img src=\"web_r1_c2.png\""), std::string::npos)
        << pageText;
    EXPECT_EQ(prompts.questions, 0) << "nothing was there";

    // Only the main picture is removed. The question must then name the two cells and the page, in
    // that order, and leave the target out.
    std::filesystem::remove(target);
    const auto written = std::filesystem::last_write_time(left);
    CFileExportCmd again;
    again.SetDocument(&Active());
    EXPECT_EQ(again.Do(), CmdResult::Cancelled) << "the user answered No";
    EXPECT_EQ(prompts.questions, 1);
    EXPECT_EQ(prompts.lastQuestion, "The following files already exist:\n\n" + left.string() + "\n" + right.string() + "\n" +
                                        page.string() + "\n\nWould you like to overwrite them?");
    // The question comes before the first write: after a No the target has not been made and the
    // first cell is untouched, as its write time shows.
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(std::filesystem::last_write_time(left), written);
}

TEST_F(FileMenu, ExportOptimizerRunsTheInteractiveExportWithoutChangingTheDocument)
{
    Begin();
    ASSERT_TRUE(Enabled(ID_FILE_EXPORTOPTIMIZER));
    const std::filesystem::path target = files.path().toStdString() + "/optimized.png";
    const auto installed = GetFileCommandHooks().askExportFile;
    GetFileCommandHooks().askExportFile = [&target](const SaveDialogRequest&, SaveDialogResult& result) {
        result.path = target;
        return true;
    };
    // Nothing can be undone before the command, so the same check afterwards shows whether the
    // export added an undo step.
    ASSERT_FALSE(Enabled(ID_EDIT_UNDO));
    CDialog::SetRunHook(ExportInOptimizer);
    Command(ID_FILE_EXPORTOPTIMIZER);
    GetFileCommandHooks().askExportFile = installed;
    const QImage written(QString::fromStdString(target.string()));
    EXPECT_EQ(written.size(), QSize(40, 30));
    // Masks out alpha, which the read picture may hold differently, and compares the three colour
    // bytes.
    EXPECT_EQ(written.pixel(5, 5) & 0xFFFFFFu, qRgb(10, 20, 30) & 0xFFFFFFu);
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO)) << "no undo step";
    EXPECT_FALSE(Active().IsModified());
}

TEST_F(FileMenu, AnAnimatedPngAtTheTargetIsReplacedOnlyWhenTheUserAgrees)
{
    Begin();
    const std::filesystem::path target = Picture("animated.png", "PNG");
    std::vector<char> bytes;
    {
        std::ifstream in(target, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // An animation control chunk of three frames right after the header chunk.
    const char control[] = {0, 0, 0, 8, 'a', 'c', 'T', 'L', 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0};
    // Offset 33 is the 8 byte signature plus the whole header chunk: 4 length, 4 type, 13 data and
    // 4 checksum bytes. The inserted chunk has the same layout around 8 data bytes, the number 3
    // and a zero; its checksum bytes are zero as well.
    bytes.insert(bytes.begin() + 33, std::begin(control), std::end(control));
    std::ofstream(target, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));

    ExportOptions options;
    options.filterGuid = OndixGDI::GUID_FilterPNG;
    // The prompts still answer No, so the replacement is refused. The file must keep its length,
    // including the inserted chunk.
    EXPECT_EQ(CFileExportCmd(target, options).Do(), CmdResult::Cancelled);
    EXPECT_EQ(prompts.questions, 1);
    EXPECT_NE(prompts.lastQuestion.find("animated.png is an animated PNG"), std::string::npos) << prompts.lastQuestion;
    EXPECT_EQ(std::filesystem::file_size(target), bytes.size()) << "left as it was";
    prompts.answerYes = true;
    EXPECT_EQ(CFileExportCmd(target, options).Do(), CmdResult::Done);
    OndixGDI::ImageInfo info;
    ASSERT_TRUE(CLumivexFilterManager::GetInstance()->GetInfo(target, info));
    EXPECT_EQ(info.frameCount, 1);
    // The document is 40 wide; the picture that stood there was 8 wide.
    EXPECT_EQ(info.width, 40);
}

TEST_F(FileMenu, ATraceExportWritesOneFilledPolygonOfThePicturesColour)
{
    Begin();
    const std::filesystem::path target = files.path().toStdString() + "/export.wmf";
    ExportOptions options;
    options.filterGuid = GUID_AutoTraceFilter;
    EXPECT_EQ(CFileExportCmd(target, options).Do(), CmdResult::Done);
    std::ifstream file(target, std::ios::binary);
    const std::vector<BYTE> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    CSize extent;
    std::vector<OndixGDI::CMetafile::Polygon> polygons;
    ASSERT_TRUE(OndixGDI::CMetafile::ReadPolygons(bytes.data(), bytes.size(), extent, polygons));
    EXPECT_EQ(extent, CSize(40, 30));
    // The document has one colour, so the trace finds a single area to outline. RGB builds a Win32
    // colour value, where red is in the lowest byte, unlike qRgb.
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].colour, RGB(10, 20, 30));
}

TEST_F(FileMenu, PreviewInBrowserWritesPrivateFilesAndRemovesThemAgain)
{
    Begin();
    std::filesystem::path shown;
    // Takes the place of the browser: keeps the page's path and reports success. The variable
    // shown changes with each preview, which is why the folder of the first is copied below.
    GetFileCommandHooks().openInBrowser = [&shown](const std::filesystem::path& page) { return shown = page, true; };
    // The title holds characters that mean something in HTML, so the page must contain them
    // escaped.
    Active().SetTitle("a<b>&c");
    Command(ID_FILE_PREVIEW_BROWSER);
    ASSERT_FALSE(shown.empty());
    std::ifstream pageFile(shown);
    const std::string page((std::istreambuf_iterator<char>(pageFile)), std::istreambuf_iterator<char>());
    EXPECT_NE(page.find("<title>a&lt;b&gt;&amp;c</title>"), std::string::npos) << "the name is not markup";
    const std::filesystem::path folder = shown.parent_path();
    using std::filesystem::perms;
    // Masked to the permission bits, the folder's mode must be exactly read, write and search for
    // the owner, and that of each file in it read and write for the owner, with nothing for
    // others.
    EXPECT_EQ(std::filesystem::status(folder).permissions() & perms::all, perms::owner_all);
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        EXPECT_EQ(entry.status().permissions() & perms::all, perms::owner_read | perms::owner_write) << entry.path();
        pictures += entry.path().extension() == ".jpg";
    }
    EXPECT_EQ(pictures, 1);

    // The second preview replaces shown. The variable folder still names the first one's, which
    // must be gone, while the new one lasts until Remove is called.
    Command(ID_FILE_PREVIEW_BROWSER);
    EXPECT_FALSE(std::filesystem::exists(folder)) << "the next preview removes the last one's files";
    GetBrowserPreviewFiles().Remove();
    EXPECT_FALSE(std::filesystem::exists(shown.parent_path()));
}

TEST(SendImageSize, TheLongerSideIsCutToTheLimit)
{
    // The longer side goes from 4000 to 1000, a factor of one quarter, so 3000 becomes 750. The
    // same holds when the height is the longer side. A limit of 5000 does not enlarge the picture,
    // and with the switch false the limit is ignored.
    EXPECT_EQ(SendImageSize(CSize(4000, 3000), true, 1000), CSize(1000, 750));
    EXPECT_EQ(SendImageSize(CSize(3000, 4000), true, 1000), CSize(750, 1000));
    EXPECT_EQ(SendImageSize(CSize(4000, 3000), true, 5000), CSize(4000, 3000));
    EXPECT_EQ(SendImageSize(CSize(4000, 3000), false, 1000), CSize(4000, 3000));
}

TEST_F(FileMenu, SendHandsOverAJpegCopyOfTheLimitedSizeAndRemovesIt)
{
    Begin();
    // The Send dialog, answered: a JPEG copy limited to 20 pixels.
    CDialog::SetRunHook([](CDialog& d) {
        ASSERT_TRUE(dynamic_cast<CSendDlg*>(&d));
        dynamic_cast<CButton&>(*d.GetDlgItem(CSendDlg::IDC_FILE)).SetCheck(BST_UNCHECKED);
        dynamic_cast<CButton&>(*d.GetDlgItem(CSendDlg::IDC_COPY)).SetCheck(BST_CHECKED);
        dynamic_cast<CButton&>(*d.GetDlgItem(CSendDlg::IDC_LIMIT_SIZE)).SetCheck(BST_CHECKED);
        d.SetDlgItemText(CSendDlg::IDC_LIMIT, "20");
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    std::filesystem::path attached;
    QSize sent;
    // The copy's size has to be read inside the hook, because the file is removed once the hook
    // has returned.
    GetSendHooks().mail = [&](const std::filesystem::path& path) {
        attached = path;
        sent = QImage(QString::fromStdString(path.string())).size();
        return true;
    };
    Command(ID_FILE_SEND);
    GetSendHooks().mail = {};
    EXPECT_EQ(attached.extension(), ".jpg");
    EXPECT_EQ(sent, QSize(20, 15));
    EXPECT_FALSE(std::filesystem::exists(attached)) << "the copy is removed after the hand-over";
    EXPECT_EQ(prompts.messages, 0);
}

TEST_F(FileMenu, ABatchResamplesToTheResolutionOrFitsInsideTheSizeAsAsked)
{
    Begin();
    CTavrinDoc& document = Active();
    BatchSettings resample;
    resample.resolution = 300;
    // The first case goes from resolution 150 to 300, twice as many pixels each way. The second
    // fits 1600 by 1200 into 800 by 800: the width needs one half, the height two thirds, and the
    // smaller factor gives 800 by 600.
    const struct {
        CSize from;
        double resolution;
        BatchSettings settings;
        CSize to;
    } cases[] = {
        {CSize(600, 400), 150.0, resample, CSize(1200, 800)},
        {CSize(1600, 1200), 96.0, BatchSettings{{}, {}, false, {}, true, 800, 800, 0, 7, true, 2, {}, false, {}}, CSize(800, 600)},
    };
    for (const auto& c : cases) {
        // Brings the shared document to the starting size of the case. The proportions switch is
        // false here, or a size of another shape than the current one, such as 600 by 400 from 40
        // by 30, would not come out exactly.
        ASSERT_TRUE(ResizeForBatch(document, BatchSettings{{}, {}, false, {}, true, double(c.from.cx), double(c.from.cy), 0, 7, false, 2, {}, false, {}}));
        document.SetResolution(c.resolution);
        EXPECT_TRUE(ResizeForBatch(document, c.settings));
        EXPECT_EQ(document.GetSize(), c.to);
    }
    EXPECT_EQ(document.GetResolution(), 96.0) << "a pixel size keeps the resolution";
}

TEST_F(FileMenu, ABatchPlaysTheMacroOnEachFileNamesItsOutputsAndStopsWhereTheMacroPauses)
{
    Begin();
    const auto [source, target] = BatchFolders({"a.png", "b.png"});
    // The settings will hold this same object through the shared pointer, so replacing its steps
    // further down changes what the second batch plays.
    auto macro = std::make_shared<MacroSteps>();
    macro->name = "Enlarge";
    Kernel::CPtr<CCmd> enlarge(new CImageSizeCmd(CSize(8, 6), -1.0, 7));
    enlarge->SetInteractive(false);
    macro->steps.push_back(enlarge);
    BatchSettings settings;
    settings.sourceFolder = source;
    settings.destinationFolder = target;
    settings.runMacro = true;
    settings.macro = macro;
    // Name, text and a sequence from 1 in three digits. The full stop in the text is written as a
    // hyphen, so "a.png" becomes "a web-001.png".
    settings.nameFormat.InsertAt(0, std::make_unique<CDocumentNameToken>());
    settings.nameFormat.InsertAt(1, std::make_unique<CTextToken>(" web."));
    settings.nameFormat.InsertAt(2, std::make_unique<CSequenceToken>(1, 3));
    const int before = Documents();
    CBatchCmd batch(settings);
    batch.SetInteractive(false);
    EXPECT_EQ(batch.Do(), CmdResult::Done);
    for (const char* name : {"a web-001.png", "b web-002.png"})
        EXPECT_EQ(QImage(QString::fromStdString((target / name).string())).size(), QSize(8, 6)) << name;
    EXPECT_EQ(Documents(), before);

    // A macro that stops at its pause step stops the batch and leaves that document open.
    std::filesystem::remove_all(target);
    std::filesystem::create_directories(target);
    Kernel::CPtr<CCmd> pause(new CPauseMacroCmd("Check the picture", false));
    pause->SetInteractive(false);
    // Swaps the steps in the shared macro. The output folder was emptied first, so that a file
    // found there could only come from this run.
    macro->steps = {pause};
    CBatchCmd paused(settings);
    paused.SetInteractive(false);
    paused.Do();
    EXPECT_TRUE(std::filesystem::is_empty(target));
    EXPECT_EQ(Documents(), before + 1);
}

TEST_F(FileMenu, ABatchTakesThePicturesOfTheFolderButNotHiddenFilesOrFoldersAndStopsOnEscape)
{
    Begin();
    const auto [source, target] = BatchFolders({"a.png", "b.png", ".hidden.png", "sub/c.png"});
    // A reader of a pipe nobody writes to would block, so a batch that opened this entry would
    // hang the test.
    ASSERT_EQ(mkfifo((source / "pipe.png").c_str(), 0600), 0); // not a regular file: left alone
    const int before = Documents();
    BatchSettings settings;
    settings.sourceFolder = source;
    settings.destinationFolder = target;
    CBatchCmd batch(settings);
    batch.SetInteractive(false);
    EXPECT_EQ(batch.Do(), CmdResult::Done);
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(target)) written.push_back(entry.path().filename().string());
    std::sort(written.begin(), written.end());
    // The pipe, the hidden file and the subfolder's picture have produced nothing. Names are
    // sorted first since a directory is listed in no fixed order.
    EXPECT_EQ(written, (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_EQ(Documents(), before) << "every processed document is closed";

    std::filesystem::remove_all(target);
    std::filesystem::create_directories(target);
    int polls = 0;
    const auto installedEscape = GetBatchHooks().escapePressed;
    // With the limit at 2 the third poll answers yes: the first is the discarded one, the second
    // lets the first file through, the third stops before the second file.
    GetBatchHooks().escapePressed = [&polls] { return ++polls > 2; }; // the discarded poll, then one file
    CDialog::SetRunHook([](CDialog& d) { d.SendMessage(WM_COMMAND, IDCANCEL, 0); });
    // Still interactive, so the dialog comes up and the hook cancels it. It must not use up a
    // poll, or the run below would write no file.
    EXPECT_EQ(CBatchCmd(settings).Do(), CmdResult::Cancelled) << "the dialog cancelled";
    CBatchCmd stopped(settings);
    stopped.SetInteractive(false);
    stopped.Do();
    GetBatchHooks().escapePressed = installedEscape;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(target), {}), 1);
}

TEST_F(FileMenu, ColourManagementStoresTheSwitchChosenInItsDialogWithoutChangingTheDocument)
{
    Begin();
    ASSERT_TRUE(Enabled(ID_COLOUR_MANAGEMENT));
    bool shown = false;
    CDialog::SetRunHook([&](CDialog& dialog) {
        shown = dynamic_cast<CColourManagementDlg*>(&dialog) != nullptr;
        // One click is expected to switch it on; the stored method is then read back through a new
        // CColourSettings from the registry.
        static_cast<QAbstractButton*>(dialog.GetDlgItem(CColourManagementModel::kEnableCheck)->GetWidget())->click();
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
    });
    Command(ID_COLOUR_MANAGEMENT);
    EXPECT_TRUE(shown);
    EXPECT_EQ(CColourSettings(OCAppRegistry::UserRegistry()).GetDcsMethod(), 1);
    EXPECT_FALSE(Active().IsModified()) << "a display setting";
}

TEST_F(FileMenu, BatchFromTheMenuResizesEveryPictureOfTheFolderChosenInItsDialog)
{
    Begin();
    const std::filesystem::path source = files.path().toStdString() + "/pictures", target = files.path().toStdString() + "/out";
    std::filesystem::create_directories(source);
    std::filesystem::create_directories(target);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(qRgb(9, 9, 9));
    ASSERT_TRUE(picture.save(QString::fromStdString((source / "a.png").string()), "PNG"));
    CDialog::SetRunHook([&](CDialog& d) {
        ASSERT_TRUE(dynamic_cast<CBatchDlg*>(&d));
        d.SetDlgItemText(CBatchDlg::IDC_SOURCE, source.string());
        d.SetDlgItemText(CBatchDlg::IDC_DESTINATION, target.string());
        dynamic_cast<CButton&>(*d.GetDlgItem(CBatchDlg::IDC_RESIZE)).SetCheck(BST_CHECKED);
        d.SetDlgItemText(CBatchDlg::IDC_WIDTH, "20");
        d.SetDlgItemText(CBatchDlg::IDC_HEIGHT, "20");
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(ID_FILE_BATCH);
    // The width is the tighter limit: 40 needs one half to fit 20, while 30 would need just two
    // thirds.
    EXPECT_EQ(QImage(QString::fromStdString((target / "a.png").string())).size(), QSize(20, 15))
        << "kept proportions fit inside 20 x 20";
}

TEST_F(FileMenu, BatchOkRefusesAMissingSourceAndASizeOutOfRangeAndKeepsTheDialogOpen)
{
    Begin();
    const std::filesystem::path source = files.path().toStdString() + "/pictures";
    std::filesystem::create_directories(source);
    std::vector<std::string> told;
    // Refusals are told through this handler, not through the prompts, so their texts are
    // collected here in order.
    OCSetMessageHandler([&told](OCMessageKind, std::string_view text) { told.emplace_back(text); });
    std::vector<std::string> focused;
    CDialog::SetRunHook([&](CDialog& d) {
        QWidget* window = d.GetDlgItem(CBatchDlg::IDC_WIDTH)->GetWidget()->window();
        // Qt reports a focus widget just for an active window, so the dialog is activated before
        // the focus is checked.
        window->activateWindow();
        QApplication::processEvents();
        // The first OK has no source folder yet and gives the first message. The dialog has to
        // stay open, because the hook goes on to use it.
        d.SendMessage(WM_COMMAND, IDOK, 0);
        d.SetDlgItemText(CBatchDlg::IDC_SOURCE, source.string());
        dynamic_cast<CButton&>(*d.GetDlgItem(CBatchDlg::IDC_RESIZE)).click(); // enables the size fields
        // First 30001, one above the largest size accepted, with a height that is fine; then a
        // fine width with height 0. Each OK must be refused and put the focus on the field at
        // fault.
        for (const auto& [width, height] : {std::pair("30001", "10"), std::pair("100", "0")}) {
            d.SetDlgItemText(CBatchDlg::IDC_WIDTH, width);
            d.SetDlgItemText(CBatchDlg::IDC_HEIGHT, height);
            d.SendMessage(WM_COMMAND, IDOK, 0);
            QApplication::processEvents();
            const QWidget* focus = QApplication::focusWidget();
            const auto holds = [&](UINT id) {
                const QWidget* field = d.GetDlgItem(id)->GetWidget();
                // An edit control may consist of several widgets, so a focused child counts as the
                // field itself.
                return focus && (focus == field || field->isAncestorOf(focus));
            };
            focused.push_back(holds(CBatchDlg::IDC_WIDTH)    ? "width"
                              : holds(CBatchDlg::IDC_HEIGHT) ? "height"
                              : holds(CBatchDlg::IDC_SOURCE) ? "source"
                                                             : "other");
        }
        d.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    Command(ID_FILE_BATCH);
    OCSetMessageHandler({});
    EXPECT_EQ(told, (std::vector<std::string>{"Unspecified source folder", "Please enter a number between 1 and 30000",
                                              "Please enter a number."}));
    EXPECT_EQ(focused, (std::vector<std::string>{"width", "height"}));
}

TEST_F(FileMenu, BatchFromTheMenuPlaysTheMacroChosenInItsDialogAndNamesTheOutputsByItsTemplate)
{
    Begin();
    const auto [source, target] = BatchFolders({"a.png", "b.png"});
    // A macro category of the gallery with one macro that enlarges the picture.
    CMacroManager& macros = GetMacroManager();
    // The observer and the use of the group are opened here and closed in reverse order after the
    // command, when the batch no longer needs the macro.
    macros.AddObserver(nullptr);
    auto category = macros.CreateGroup();
    category->SetName("Web");
    const int group = macros.AddGroup(std::move(category));
    macros.BeginUseGroup(group);
    Kernel::CPtr<CMacroItem> enlarge(new CMacroItem);
    enlarge->SetName("Enlarge");
    Kernel::CPtr<CCmd> size(new CImageSizeCmd(CSize(8, 6), -1.0, 7));
    size->SetInteractive(false);
    enlarge->AppendCommand(size.get());
    macros.AddItem(group, enlarge.get());

    const auto click = [](CDialog& d, UINT id) { static_cast<QAbstractButton*>(d.GetDlgItem(id)->GetWidget())->click(); };
    std::string sample;
    // One hook serves both dialogs. The click on IDC_MODIFY_NAME opens the name dialog from inside
    // the batch dialog's run, so the hook is entered again and tells the two apart by their type.
    CDialog::SetRunHook([&](CDialog& d) {
        if (dynamic_cast<CFileNameFormatDlg*>(&d)) {
            // Document name, the text "_small", then a sequence: "a_small01", "b_small02".
            auto& tokens = dynamic_cast<CListBox&>(*d.GetDlgItem(CFileNameFormatDlg::IDC_TOKENS));
            // List entries 1, 3 and 2 are the document name, free text and the sequence. The
            // text's parameter is filled in straight after its token is added, before the next one
            // follows.
            for (const int token : {1, 3, 2}) {
                tokens.SetCurSel(token);
                click(d, CFileNameFormatDlg::IDC_ADD);
                if (token == 3) d.SetDlgItemText(CFileNameFormatDlg::IDC_PARAMETER, "_small");
            }
            EXPECT_EQ(d.GetDlgItemText(CFileNameFormatDlg::IDC_SAMPLE), "MyFile_small01");
            d.SendMessage(WM_COMMAND, IDOK, 0);
            return;
        }
        ASSERT_TRUE(dynamic_cast<CBatchDlg*>(&d));
        d.SetDlgItemText(CBatchDlg::IDC_SOURCE, source.string());
        d.SetDlgItemText(CBatchDlg::IDC_DESTINATION, target.string());
        click(d, CBatchDlg::IDC_MODIFY_NAME);
        // The click returned after the name dialog had closed, so the sample already shows the new
        // template.
        sample = d.GetDlgItemText(CBatchDlg::IDC_NAME_SAMPLE);
        click(d, CBatchDlg::IDC_USE_MACRO);
        // Switching the macro on is enough to show the category and the macro: nothing is picked
        // here, and the batch plays what is displayed.
        EXPECT_EQ(d.GetDlgItemText(CBatchDlg::IDC_MACRO_CATEGORY), "Web");
        EXPECT_EQ(d.GetDlgItemText(CBatchDlg::IDC_MACRO), "Enlarge");
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(ID_FILE_BATCH);
    CDialog::SetRunHook({});
    macros.EndUseGroup(group);
    macros.RemoveObserver(nullptr);
    EXPECT_EQ(sample, "MyFile_small01");
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(target)) written.push_back(entry.path().filename().string());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"a_small01.png", "b_small02.png"}));
    for (const std::string& name : written)
        EXPECT_EQ(QImage(QString::fromStdString((target / name).string())).size(), QSize(8, 6)) << "the macro ran on " << name;
}

TEST_F(FileMenu, BatchFromTheMenuConvertsEveryPictureToTheTypeAndSizeChosenInItsDialogAndLeavesTheSources)
{
    Begin();
    const std::filesystem::path source = files.path().toStdString() + "/pictures", target = files.path().toStdString() + "/out";
    std::filesystem::create_directories(source);
    std::filesystem::create_directories(target);
    std::vector<std::string> sourceBytes;
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        QImage picture(40, 30, QImage::Format_RGB32);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) picture.setPixel(x, y, qRgb(x * 6, y * 8, (x * y) % 256));
        ASSERT_TRUE(picture.save(QString::fromStdString((source / name).string()), "PNG"));
        std::ifstream file(source / name, std::ios::binary);
        sourceBytes.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    GetPreferences().SetBatchResampleMethod(1); // not offered: the dialog shows bilinear
    // Help pages whose topic 126 is the batch page.
    const std::filesystem::path help = files.path().toStdString() + "/help";
    std::filesystem::create_directories(help);
    // Maps a topic number to a page: the Help button is expected to end up at batch.html by way of
    // 126, not at the index page.
    std::ofstream(help / "topics.map") << "126 batch.html\n";
    for (const char* page : {"index.html", "batch.html"}) std::ofstream(help / page) << "<p>";
    app.m_pszHelpFilePath = (help / "index.html").string();
    std::vector<std::string> helpOpened;
    DesktopOpen::SetOpener([&helpOpened](const QUrl& url) { return helpOpened.push_back(url.fileName().toStdString()), true; });
    // Answers with target only when browsing starts from an empty folder. If the dialog passed
    // another start, the hook would act as a cancel and the destination read into seen would not
    // be target.
    SetFolderBrowserHook([&](const QString&, const std::string& start) {
        return start.empty() ? std::optional<std::string>(target.string()) : std::nullopt;
    });
    const auto click = [](CDialog& d, UINT id) { static_cast<QAbstractButton*>(d.GetDlgItem(id)->GetWidget())->click(); };
    // A selection from code does not emit activated, so the signal follows by hand, and the dialog
    // reacts as to a pick by the user.
    const auto choose = [](CDialog& d, UINT id, int entry) {
        auto& list = dynamic_cast<CComboBox&>(*d.GetDlgItem(id));
        list.SetCurSel(entry);
        emit list.activated(entry);
    };
    std::vector<std::string> seen;
    // Three dialogs pass through this hook. The options and name dialogs are opened by clicks
    // inside the batch dialog's branch, so their branches run while that one is still on the
    // stack.
    CDialog::SetRunHook([&](CDialog& d) {
        if (dynamic_cast<OndixUiGdi::ExportOptionsFormatDialog*>(&d)) {
            // The slider is not a QObject class of its own: find it among the widgets by its type.
            for (QWidget* child : d.findChildren<QWidget*>())
                if (auto* slider = dynamic_cast<CSliderCtrl*>(child);
                    slider && slider->GetDlgCtrlID() == OndixUiGdi::ExportStandardOptionsPage::IDC_COMPRESSION)
                    slider->SetPos(20);
            d.SendMessage(WM_COMMAND, IDOK, 0);
            return;
        }
        if (dynamic_cast<CFileNameFormatDlg*>(&d)) {
            auto& tokens = dynamic_cast<CListBox&>(*d.GetDlgItem(CFileNameFormatDlg::IDC_TOKENS));
            // Each token comes with its parameter; where that is empty the dialog's own value is
            // left. "001" asks for three digits from 1, which gives MyFile_001 and a_001.jpg.
            for (const auto& [token, parameter] : {std::pair(1, ""), std::pair(3, "_"), std::pair(2, "001")}) {
                tokens.SetCurSel(token);
                click(d, CFileNameFormatDlg::IDC_ADD);
                if (*parameter) d.SetDlgItemText(CFileNameFormatDlg::IDC_PARAMETER, parameter);
            }
            d.SendMessage(WM_COMMAND, IDOK, 0);
            return;
        }
        ASSERT_TRUE(dynamic_cast<CBatchDlg*>(&d));
        // The list seen collects the dialog's texts in the order the steps produce them, so
        // inserting a step means changing the expected list below at the same place.
        seen.push_back(d.GetDlgItemText(CBatchDlg::IDC_RESAMPLE));
        click(d, CBatchDlg::IDC_HELP_BUTTON);
        d.SetDlgItemText(CBatchDlg::IDC_SOURCE, source.string());
        click(d, CBatchDlg::IDC_BROWSE_DESTINATION);
        seen.push_back(d.GetDlgItemText(CBatchDlg::IDC_DESTINATION));
        click(d, CBatchDlg::IDC_MODIFY_NAME);
        seen.push_back(d.GetDlgItemText(CBatchDlg::IDC_NAME_SAMPLE));
        click(d, CBatchDlg::IDC_CHANGE_TYPE);
        auto& types = dynamic_cast<CComboBox&>(*d.GetDlgItem(CBatchDlg::IDC_FILE_TYPE));
        choose(d, CBatchDlg::IDC_FILE_TYPE, types.FindStringExact(-1, "JPEG"));
        // Opens the options dialog handled at the top, where the quality is set to 20. JPEG has to
        // be chosen first since the options belong to the type.
        click(d, CBatchDlg::IDC_TYPE_OPTIONS);
        click(d, CBatchDlg::IDC_RESIZE);
        seen.push_back(d.GetDlgItemText(CBatchDlg::IDC_WIDTH_LABEL)); // proportions kept, in pixels
        d.SetDlgItemText(CBatchDlg::IDC_WIDTH, "50");
        // Picks a relative unit: the label changes from "Max Width:" to "Width:", the height
        // follows the width to 50, and 40 by 30 at 50 percent comes out as 20 by 15.
        choose(d, CBatchDlg::IDC_UNITS, 3);
        seen.push_back(d.GetDlgItemText(CBatchDlg::IDC_UNITS));
        seen.push_back(d.GetDlgItemText(CBatchDlg::IDC_WIDTH_LABEL));
        seen.push_back(d.GetDlgItemText(CBatchDlg::IDC_HEIGHT));
        choose(d, CBatchDlg::IDC_RESAMPLE, 2);
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(ID_FILE_BATCH);
    // Both hooks refer to locals of this test and would outlive them, so they are cleared.
    SetFolderBrowserHook({});
    DesktopOpen::SetOpener({});
    EXPECT_EQ(helpOpened, std::vector<std::string>{"batch.html"}) << "Help opens topic 126";
    EXPECT_EQ(seen, (std::vector<std::string>{"Bilinear interpolation", target.string(), "MyFile_001", "Max Width:",
                                              GetUnitName(10), "Width:", "50"}));
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(target)) written.push_back(entry.path().filename().string());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"a_001.jpg", "b_002.jpg", "c_003.jpg"}));
    for (const std::string& name : written) {
        OndixGDI::ImageInfo info;
        ASSERT_TRUE(CLumivexFilterManager::GetInstance()->GetInfo(target / name, info)) << name;
        EXPECT_EQ(CSize(info.width, info.height), CSize(20, 15)) << name;
        EXPECT_NEAR(info.quality, 20, 2) << "the quality set through Options";
    }
    for (size_t i = 0; i < 3; ++i) {
        std::ifstream file(source / std::string(1, char('a' + i)).append(".png"), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()), sourceBytes[i]);
    }
    // Entry 2 of the list stands for method 3; entry number and stored value are not the same.
    EXPECT_EQ(GetPreferences().GetBatchResampleMethod(), 3) << "the method chosen is remembered";
}

TEST_F(FileMenu, BatchFoldersAreTypedOrPastedAndItsFilesAreNeitherOverwrittenNorRemembered)
{
    Begin();
    const auto [source, target] = BatchFolders({"a.png", "b.png"});
    // A light "a.bmp" and the dark "a.png" both become "a.png" in PNG.
    QImage light(4, 3, QImage::Format_RGB32);
    light.fill(qRgb(240, 240, 240));
    ASSERT_TRUE(light.save(QString::fromStdString((source / "a.bmp").string()), "BMP"));
    // A recent file list is installed so that the loop below has one to read, to show that files
    // opened by the batch are not added.
    app.m_pRecentFileList = std::make_unique<CRecentFileList>(16, 30);
    QString browseTitle;
    // An empty answer acts as a cancelled browse, so the source field is left for the typing that
    // follows.
    SetFolderBrowserHook([&browseTitle](const QString& title, const std::string&) {
        browseTitle = title;
        return std::optional<std::string>();
    });
    QWidget* parent = nullptr;
    CDialog::SetRunHook([&](CDialog& d) {
        parent = d.parentWidget();
        static_cast<QAbstractButton*>(d.GetDlgItem(CBatchDlg::IDC_BROWSE_SOURCE)->GetWidget())->click();
        // Key events and a real paste go through the edit field itself, unlike SetDlgItemText in
        // the other tests, and must reach the batch just the same.
        QTest::keyClicks(d.GetDlgItem(CBatchDlg::IDC_SOURCE)->GetWidget(), QString::fromStdString(source.string()));
        QApplication::clipboard()->setText(QString::fromStdString(target.string()));
        auto* destination = qobject_cast<QLineEdit*>(d.GetDlgItem(CBatchDlg::IDC_DESTINATION)->GetWidget());
        ASSERT_NE(destination, nullptr);
        destination->setFocus();
        destination->paste();
        static_cast<QAbstractButton*>(d.GetDlgItem(CBatchDlg::IDC_CHANGE_TYPE)->GetWidget())->click();
        auto& types = dynamic_cast<CComboBox&>(*d.GetDlgItem(CBatchDlg::IDC_FILE_TYPE));
        types.SetCurSel(types.FindStringExact(-1, "Portable Network Graphics"));
        ASSERT_GE(types.GetCurSel(), 0);
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(ID_FILE_BATCH);
    CDialog::SetRunHook({});
    SetFolderBrowserHook({});
    EXPECT_EQ(parent, AfxGetMainWnd()->GetWidget()) << "the dialog stands over the main window";
    EXPECT_EQ(browseTitle, "Select the folder of the pictures to process");
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(target)) written.push_back(entry.path().filename().string());
    std::sort(written.begin(), written.end());
    // Both "a" files want the name a.png. The BMP is processed first and gets it, so the PNG's
    // output moves to "a (2).png"; the light and the dark pixel below tell them apart.
    EXPECT_EQ(written, (std::vector<std::string>{"a (2).png", "a.png", "b.png"})) << "typed and pasted folders";
    EXPECT_EQ(QImage(QString::fromStdString((target / "a.png").string())).pixel(0, 0), qRgb(240, 240, 240)) << "a.bmp";
    EXPECT_EQ(QImage(QString::fromStdString((target / "a (2).png").string())).pixel(0, 0), qRgb(9, 9, 9))
        << "a.png, not written over a.bmp's output";
    for (int i = 0; i < app.m_pRecentFileList->GetSize(); ++i)
        EXPECT_NE(std::filesystem::path((*app.m_pRecentFileList)[i]).parent_path(), source) << (*app.m_pRecentFileList)[i];

    // Without a destination or a name the outputs go beside their files, never over them.
    const std::string before = [&] {
        std::ifstream file(source / "b.png", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }();
    // Other than the source folder nothing is set. The natural output of b.png would be b.png
    // itself, so a number is added, "b (2).png", and the file that was read is not written over.
    BatchSettings beside;
    beside.sourceFolder = source;
    CBatchCmd batch(beside);
    batch.SetInteractive(false);
    EXPECT_EQ(batch.Do(), CmdResult::Done);
    std::ifstream file(source / "b.png", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()), before);
    for (const char* name : {"a (2).bmp", "a (2).png", "b (2).png"})
        EXPECT_TRUE(std::filesystem::exists(source / name)) << name;
}

TEST_F(FileMenu, BatchOkMakesANewDestinationFolderAndWritesOverNoFileAlreadyThere)
{
    Begin();
    const auto [source, target] = BatchFolders({"a.png", "b.png"});
    // Two levels are missing below target, so OK has to create both.
    const std::filesystem::path fresh = target / "new" / "pngs";
    // Used for two runs of the same batch, the second with files in the way; the hook is set anew
    // and removed for each run.
    const auto runBatch = [&] {
        CDialog::SetRunHook([&](CDialog& d) {
            d.SetDlgItemText(CBatchDlg::IDC_SOURCE, source.string());
            d.SetDlgItemText(CBatchDlg::IDC_DESTINATION, fresh.string());
            static_cast<QAbstractButton*>(d.GetDlgItem(CBatchDlg::IDC_CHANGE_TYPE)->GetWidget())->click();
            auto& types = dynamic_cast<CComboBox&>(*d.GetDlgItem(CBatchDlg::IDC_FILE_TYPE));
            types.SetCurSel(types.FindStringExact(-1, "Portable Network Graphics"));
            d.SendMessage(WM_COMMAND, IDOK, 0);
        });
        Command(ID_FILE_BATCH);
        CDialog::SetRunHook({});
    };
    const auto written = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(fresh)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const auto bytes = [](const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    };
    runBatch();
    ASSERT_TRUE(std::filesystem::is_directory(fresh)) << "the new folder is made";
    EXPECT_EQ(written(), (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_EQ(QImage(QString::fromStdString((fresh / "a.png").string())).pixel(0, 0), qRgb(9, 9, 9));

    // The user's own "b.png" there, and the earlier run's "a.png", are files this run did not
    // write: its outputs take free names beside them.
    QImage own(5, 5, QImage::Format_RGB32);
    own.fill(qRgb(250, 0, 0));
    ASSERT_TRUE(own.save(QString::fromStdString((fresh / "b.png").string()), "PNG"));
    const std::string ownBytes = bytes(fresh / "b.png"), earlierBytes = bytes(fresh / "a.png");
    runBatch();
    EXPECT_EQ(written(), (std::vector<std::string>{"a (2).png", "a.png", "b (2).png", "b.png"}));
    EXPECT_EQ(bytes(fresh / "b.png"), ownBytes) << "the user's file stays as it was";
    EXPECT_EQ(bytes(fresh / "a.png"), earlierBytes);
    // The dark pixel shows that the batch's picture went to the numbered name, while the red one
    // stayed at b.png.
    EXPECT_EQ(QImage(QString::fromStdString((fresh / "b (2).png").string())).pixel(0, 0), qRgb(9, 9, 9));
}

TEST_F(FileMenu, PrintOpensTheStudioOnTheOpenDocumentsOrOnlyTheFilesItWasGiven)
{
    Begin();
    std::vector<std::vector<std::filesystem::path>> studios;
    GetFileCommandHooks().runPrintStudio = [&studios](const std::vector<std::filesystem::path>& files) {
        studios.push_back(files);
    };
    EXPECT_TRUE(Enabled(ID_FILE_PRINT));
    Command(ID_FILE_PRINT);
    ASSERT_EQ(studios.size(), 1u);
    EXPECT_TRUE(studios[0].empty()) << "the studio lays out the open documents";

    const std::filesystem::path handedOver = Picture("handed.png", "PNG");
    // The picture is made but not opened as a document, so its path has to reach the studio from
    // the command itself.
    EXPECT_EQ(CPrintLayoutCmd({handedOver}).Do(), CmdResult::Done);
    ASSERT_EQ(studios.size(), 2u);
    EXPECT_EQ(studios[1], std::vector<std::filesystem::path>{handedOver});
}

namespace {
// Posts an Escape key press to the main window once, when the first document window shows.
struct EscapeOnFirstWindow : QObject {
    QWidget* main = nullptr;
    bool posted = false;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Begin's window is already shown before the filter is installed, so the first Show of a
        // subwindow belongs to the batch's first file.
        if (!posted && event->type() == QEvent::Show && qobject_cast<QMdiSubWindow*>(watched)) {
            posted = true;
            // Posted and not sent, so the key arrives when the batch next runs its events, not in
            // the middle of showing the window. Qt's queue owns the event and deletes it.
            QCoreApplication::postEvent(main, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        }
        return false;
    }
};
} // namespace

TEST_F(FileMenu, EscapePressedWhileABatchRunsStopsItBeforeTheNextFile)
{
    Begin();
    const auto [source, target] = BatchFolders({"a.png", "b.png", "c.png"});
    const auto installedDialog = GetBatchHooks().dialog;
    GetBatchHooks().dialog = [source, target](BatchSettings& settings) {
        settings.sourceFolder = source;
        settings.destinationFolder = target;
        return true;
    };
    EscapeOnFirstWindow escape;
    escape.main = app.m_pMainWnd->GetWidget();
    // An Escape pressed before the batch starts does not count.
    QCoreApplication::postEvent(escape.main, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    // Installed on the application, the filter sees the events of widgets that do not exist yet,
    // such as the windows the batch will open. It is taken off after the command, before the local
    // ends.
    qApp->installEventFilter(&escape);
    Command(ID_FILE_BATCH);
    qApp->removeEventFilter(&escape);
    GetBatchHooks().dialog = installedDialog;
    EXPECT_TRUE(escape.posted);
    // The posted key does not interrupt the file in progress, so the first output exists and the
    // second and third do not.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(target), {}), 1) << "the first file only";
}

TEST_F(FileMenu, CloseAsksToSaveAChangedDocumentAndStaysOpenWhenTheWantedSaveFails)
{
    Begin();
    const int open = Documents();
    CTavrinDoc* kept = &Active();
    ASSERT_TRUE(Enabled(ID_FILE_CLOSE));

    // Yes, but the file cannot be written: the document stays.
    kept->SetNativeFormat(true);
    kept->SetModifiedFlag(true);
    // As in the Save test, a missing folder makes the wanted save fail. Closing then would lose
    // the changes, so the document must stay open and active.
    kept->SetPathName(files.path().toStdString() + "/no such folder/picture.Vxd");
    prompts.answerYes = true;
    Command(ID_FILE_CLOSE);
    EXPECT_EQ(prompts.questions, 1);
    EXPECT_NE(prompts.lastQuestion.find(kept->GetTitle()), std::string::npos) << prompts.lastQuestion;
    EXPECT_EQ(Documents(), open);
    EXPECT_EQ(app.GetDocumentWindows()->GetActiveDocument(), kept);

    // No: closed unsaved, with its window.
    prompts.answerYes = false;
    // From here on kept points to a closed document and no window is open, so neither kept nor
    // Active() may be used until another file is opened.
    Command(ID_FILE_CLOSE);
    EXPECT_EQ(prompts.questions, 2);
    EXPECT_EQ(Documents(), open - 1);
    EXPECT_EQ(app.GetDocumentWindows()->GetActiveFrame(), nullptr);
    EXPECT_FALSE(Enabled(ID_FILE_CLOSE));

    // An unchanged document closes without a question.
    ASSERT_NE(app.GetDocumentWindows()->OpenDocumentFile(Picture("d.png", "PNG")), nullptr);
    Command(ID_FILE_CLOSE);
    EXPECT_EQ(prompts.questions, 2);
    EXPECT_EQ(Documents(), open - 1);
}

// Cancels the first save question before a close and discards the changes at the next.
struct CancelThenDiscard : FileMenuPrompts {
    // Counts the calls of AskSaveChanges on their own; questions counts AskYesNo, which this
    // override does not reach.
    int asked = 0;
    SaveChangesAnswer AskSaveChanges(const std::string&) override
    {
        return ++asked == 1 ? SaveChangesAnswer::Cancel : SaveChangesAnswer::Discard;
    }
};

TEST_F(FileMenu, CtrlWAndCtrlF4CloseTheActiveDocumentAfterTheSaveQuestion)
{
    Begin();
    for (Qt::Key key : {Qt::Key_W, Qt::Key_F4}) {
        SCOPED_TRACE(key);
        CancelThenDiscard answers;
        // These prompts live for one round of the loop, so the fixture's are put back at its end.
        // A new object for each key starts the Cancel, Discard sequence again.
        app.GetDocTemplate()->SetPrompts(&answers);
        ASSERT_NE(app.GetDocumentWindows()->OpenDocumentFile(Picture("open.png", "PNG")), nullptr);
        const int open = Documents();
        CTavrinDoc* changed = &Active();
        changed->SetModifiedFlag(true);
        CTavrinView* view = CTavrinView::GetMDIActiveView();
        // The key is sent to the view, and a Qt shortcut needs an active window with the focus in
        // it. The ASSERT stops the test if the view did not get it.
        QApplication::setActiveWindow(view->window());
        view->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), view);

        QTest::keyClick(view, key, Qt::ControlModifier); // Cancel: the document stays
        EXPECT_EQ(answers.asked, 1);
        EXPECT_EQ(Documents(), open);
        EXPECT_EQ(&Active(), changed);

        QTest::keyClick(view, key, Qt::ControlModifier); // No: closed unsaved
        EXPECT_EQ(answers.asked, 2);
        EXPECT_EQ(Documents(), open - 1);
        app.GetDocTemplate()->SetPrompts(&prompts);
    }
}

TEST_F(FileMenu, SavingIntoTheOriginalFormatShowsSavingOriginal)
{
    Begin();
    struct CaptionSink : IProgressSink {
        std::vector<std::string> captions;
        void SetProgressText(const std::string& caption) override { captions.push_back(caption); }
        void SendProgress(long long, long long) override {}
        void EndProgress() override {}
    } sink;
    IProgressSink* frameSink = GetProgressSink();
    SetProgressSink(&sink);
    Active().SetModifiedFlag(true);
    Command(ID_FILE_SAVE);
    SetProgressSink(frameSink);
    EXPECT_FALSE(Active().IsModified());
    // Looks for the caption among those shown instead of comparing the whole list, as a save may
    // report other texts too.
    EXPECT_NE(std::find(sink.captions.begin(), sink.captions.end(), "Saving Original"), sink.captions.end());
}

TEST_F(FileMenu, OrganizerTellsThatNoOrganizerIsThere)
{
    Begin();
    Command(ID_FILE_ORGANIZER);
    EXPECT_EQ(prompts.messages, 1);
    EXPECT_EQ(prompts.lastMessage, "Organizer not found!");
}
