// The program, offscreen: opening a native document shows the status-bar progress, the file
// then appears in the File menu's recent files and opens again from there, and a new start
// reads the same list; the open-recent list shows the files with their previews.
#include "platform/ui/tests/QtTestApp.h"

#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCMessage.h"
#include "platform/ui/bars/XTPCommandBars.h"
#include "src/app/recentfiles/History.h"
#include "src/app/shell/MainFrame.h"
#include "src/app/shell/OpenRecentListCtrl.h"
#include "src/app/shell/ProgressCt.h"
#include "src/app/shell/TavrinApp.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/lifecycle/DocumentFile.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/util/progress/ProgressSink.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/TavrinView.h"
#include "src/app/shell/tests/ScratchUserFolders.h"

#include <QImage>
#include <QMdiArea>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>

#include <string>
#include <vector>

namespace {

// Passes the reports on to the frame and notes what its status bar shows after each.
struct WatchingSink : IProgressSink {
    CMainFrame* frame = nullptr;
    // One entry for each SendProgress, as caption, space and "value/maximum", or "none" in place
    // of the numbers when the pane has no bar. EndProgress adds nothing, so the vector counts only
    // the position reports.
    std::vector<std::string> shown;
    void SetProgressText(const std::string& caption) override { frame->SetProgressText(caption); }
    void SendProgress(long long position, long long range) override
    {
        // The report goes to the frame first, because the lines below read the bar and caption
        // back from the status bar. Read before it, they would note the state left by the previous
        // report.
        frame->SendProgress(position, range);
        const QProgressBar* bar = frame->GetStatusBar()->GetProgressBar(CProgressCt::kProgressPaneId);
        shown.push_back(frame->GetStatusBar()->GetProgressCaption(CProgressCt::kProgressPaneId) + " " +
                        (bar ? std::to_string(bar->value()) + "/" + std::to_string(bar->maximum()) : "none"));
    }
    void EndProgress() override { frame->EndProgress(); }
};

// The programs started within one test share the same scratch folders, which is how a second start
// finds what the first one stored.
struct ProgramFiles : ::testing::Test, ScratchUserFolders {
    QTemporaryDir files;

    // The caption of the File menu's first recent file, after the list has been laid out.
    static std::string FirstRecentCaption(CMainFrame& frame)
    {
        // The recent files hang on a placeholder control with the id kFirstRecentFileId.
        // OnCalcDynamicSize puts the entries behind it, so the first file sits at the
        // placeholder's index plus one. "no list" means that the menu lacks the placeholder,
        // "none" that nothing follows it.
        CXTPControl* placeholder = frame.GetCommandBars()->FindControl(0, kFirstRecentFileId, false, true);
        if (!placeholder) return "no list";
        placeholder->OnCalcDynamicSize();
        CXTPControls* controls = placeholder->GetParent()->GetControls();
        const int next = placeholder->GetIndex() + 1;
        return next < controls->GetCount() ? controls->GetAt(next)->GetCaption() : "none";
    }
    std::filesystem::path File(const char* name) const { return std::filesystem::path(files.path().toStdString()) / name; }

    // A native document of a small picture, written by the program.
    std::filesystem::path NativeFile(CTavrinApp& app, QSize size = QSize(6, 4))
    {
        // The PNG is opened through the document windows, so its window stays open and small.png
        // enters the recent files before the caller opens anything. The native file is only
        // written here; the caller has to open it to get it listed.
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(qRgb(10, 20, 30));
        picture.save(QString::fromStdString(File("small.png").string()));
        CChildFrame* frame = app.GetDocumentWindows()->OpenDocumentFile(File("small.png"));
        EXPECT_NE(frame, nullptr);
        CTavrinDoc& document = *frame->GetView()->GetDocument();
        document.SetNativeFormat(true);
        EXPECT_TRUE(CDocumentFile(document, *app.GetDocTemplate()).OnSaveDocument(File("small.vxd"), true));
        return File("small.vxd");
    }
};

} // namespace

TEST_F(ProgramFiles, OpeningANativeDocumentShowsItsProgressInTheStatusBar)
{
    CTavrinApp app;
    app.m_arguments = {"Lumvex", "-Regression"};
    ASSERT_TRUE(app.InitInstance());
    auto* frame = static_cast<CMainFrame*>(app.m_pMainWnd);
    // Written before the sink is exchanged, so that the reports from opening the PNG and saving
    // the copy do not land in watch.shown.
    const std::filesystem::path native = NativeFile(app);

    WatchingSink watch;
    watch.frame = frame;
    // The watching sink is in place for this one open only. The frame has to be the sink again
    // before it is deleted, since the last check expects its end to leave no sink at all.
    SetProgressSink(&watch);
    ASSERT_NE(app.GetDocumentWindows()->OpenDocumentFile(native), nullptr);
    SetProgressSink(frame);
    // The whole vector is compared: the load makes exactly one report, position 0 of 100, under
    // the caption "Loading document".
    EXPECT_EQ(watch.shown, (std::vector<std::string>{"Loading document 0/100"}));
    EXPECT_EQ(frame->GetStatusBar()->GetProgressBar(CProgressCt::kProgressPaneId), nullptr) << "gone after";

    // Message 11930 carries ranges beyond 16 bits to the pane whole.
    frame->SendMessage(WM_PROGRESS_MESSAGE, 70000, 100000);
    const QProgressBar* bar = frame->GetStatusBar()->GetProgressBar(CProgressCt::kProgressPaneId);
    ASSERT_NE(bar, nullptr);
    // Both numbers lie above 65535. Cut to 16 bits, 100000 would arrive as 34464 and 70000 as
    // 4464.
    EXPECT_EQ(bar->maximum(), 100000);
    EXPECT_EQ(bar->value(), 70000);
    frame->EndProgress();

    delete app.m_pMainWnd;
    app.ExitInstance();
    EXPECT_EQ(GetProgressSink(), nullptr) << "the frame withdrew as the sink";
}

TEST_F(ProgramFiles, OpenedFilesAreListedInTheFileMenuAndOpenFromThere)
{
    // Kept outside the block, because the second program compares its list with this path after
    // the first one has ended.
    std::filesystem::path native;
    {
        CTavrinApp app;
        app.m_arguments = {"Lumvex", "-Regression"};
        ASSERT_TRUE(app.InitInstance());
        auto* frame = static_cast<CMainFrame*>(app.m_pMainWnd);
        native = NativeFile(app);
        ASSERT_NE(app.GetDocumentWindows()->OpenDocumentFile(native), nullptr);
        const std::string caption = FirstRecentCaption(*frame);
        // The caption starts with the entry's number as its menu mnemonic. Of the path only the
        // end is checked, so a shortened folder part would pass too.
        EXPECT_EQ(caption.substr(0, 3), "&1 ");
        EXPECT_TRUE(caption.ends_with("small.vxd")) << caption;

        // Counted after the PNG and the native file have opened. Choosing the recent file adds one
        // more window for the same path instead of raising the one already there.
        const auto windows = frame->GetMDIClient()->subWindowList().size();
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(kFirstRecentFileId, CMD_FROM_MENU), 0);
        EXPECT_EQ(frame->GetMDIClient()->subWindowList().size(), windows + 1) << "opened again";
        // The two entries are small.png, opened by NativeFile, and small.vxd, which was opened
        // twice but is listed once.
        EXPECT_EQ(app.m_pRecentFileList->GetSize(), 2) << "the same day: once per path";
        // The first program ends completely inside this block, so what the next one knows of the
        // files comes from the stored list.
        delete app.m_pMainWnd;
        app.ExitInstance();
    }
    CTavrinApp next;
    next.m_arguments = {"Lumvex", "-Regression"};
    ASSERT_TRUE(next.InitInstance());
    ASSERT_NE(next.m_pRecentFileList, nullptr);
    ASSERT_GE(next.m_pRecentFileList->GetSize(), 1);
    EXPECT_EQ((*next.m_pRecentFileList)[0], native.string());
    EXPECT_TRUE(FirstRecentCaption(*static_cast<CMainFrame*>(next.m_pMainWnd)).ends_with("small.vxd"));

    // A recent file that no longer opens leaves the history, every day of it, and its file.
    std::vector<std::string> messages;
    // Collects the message texts, so that the failed open can be counted as exactly one message.
    OCSetMessageHandler([&](OCMessageKind, std::string_view text) { messages.emplace_back(text); });
    // Removed only after the second start, while the list still names the file, so the command
    // below meets a path that has vanished.
    std::filesystem::remove(native);
    next.m_pMainWnd->SendMessage(WM_COMMAND, MAKEWPARAM(kFirstRecentFileId, CMD_FROM_MENU), 0);
    EXPECT_EQ(messages.size(), 1u);
    // A separate history read from recent.dat, so the removal is checked on disk as well as in the
    // running program's list.
    CHistory stored(OCAppUserFile::Instance()->GetUserFolderName("Recent") / "recent.dat", kMaxRecentFiles);
    stored.ReadList();
    // The casts give both pointers the one type that the braced list needs.
    for (const CHistory* history : {static_cast<const CHistory*>(next.m_pRecentFileList.get()), static_cast<const CHistory*>(&stored)})
        for (const auto& item : history->GetItems()) EXPECT_NE(item->m_path, native.string());
    // small.png is still listed. Without this check an empty history would pass the loop above
    // without comparing anything.
    EXPECT_FALSE(stored.IsEmpty());
    delete next.m_pMainWnd;
    next.ExitInstance();
}

// GetPreview made callable on the test's thread.
struct CallablePreviewThread : COpenRecentListPreviewThread {
    using COpenRecentListPreviewThread::COpenRecentListPreviewThread;
    using COpenRecentListPreviewThread::GetPreview;
};

TEST_F(ProgramFiles, TheOpenRecentListShowsRecentFilesWithTheirPreviews)
{
    CTavrinApp app;
    app.m_arguments = {"Lumvex", "-Regression"};
    ASSERT_TRUE(app.InitInstance());
    // Larger than the preview and twice as wide as high, so that the scaling and the kept
    // proportions can be seen below.
    const std::filesystem::path native = NativeFile(app, QSize(400, 200));
    ASSERT_NE(app.GetDocumentWindows()->OpenDocumentFile(native), nullptr);
    const std::filesystem::path older = File("older.vxd");
    std::ofstream(older, std::ios::binary) << "an older compound file";
    // Added to the list directly, never opened, because its content is plain text. As the latest
    // addition it comes first.
    app.m_pRecentFileList->Add(older.string());

    {
        // The list lives in a block of its own, so it is destroyed before the main window and the
        // program it reads from.
        COpenRecentListCtrl list;
        list.Refresh();
        ASSERT_EQ(list.GetEntries().size(), 3u);
        // Latest first: the file added by hand, then the native document, then the PNG from which
        // NativeFile made it.
        EXPECT_EQ(list.GetEntries()[0].path, older);
        EXPECT_EQ(list.GetEntries()[1].path, native);
        EXPECT_EQ(list.GetEntries()[2].path, File("small.png"));
        // Row 0 of the widget is the browse row, while entry 0 is a file, so row and entry numbers
        // are not interchangeable.
        EXPECT_EQ(list.item(0)->text().toStdString(), "Browse...");
        // The previews arrive while events are processed. Without the wait, a null preview could
        // simply mean one not yet loaded, and the check for the older file would prove nothing.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !list.IsWaitingForPreviews(); }));
        EXPECT_EQ(list.GetShownPreview(0), nullptr) << "the older generation has no preview";
        const Kernel::CPtr<Kernel::CBaseBitmap> preview = list.GetShownPreview(1);
        ASSERT_NE(preview, nullptr);
        // 400 x 200 scaled by 150/400 gives 150 x 75.
        EXPECT_EQ(preview->Width(), 150);
        EXPECT_EQ(preview->Height(), 75);
        EXPECT_NE(list.GetShownPreview(2), nullptr);
    }

    // The thread is never started; GetPreview runs directly on the test's thread. The same object
    // answers a preview before Abort and null after it, so the difference comes from Abort alone.
    CallablePreviewThread stopped(native, 0, nullptr);
    EXPECT_NE(stopped.GetPreview(), nullptr);
    stopped.Abort();
    EXPECT_EQ(stopped.GetPreview(), nullptr) << "a preview no longer wanted";

    delete app.m_pMainWnd;
    app.ExitInstance();
}
