// The start-up wizard: its profile list, the box stored on closing, and a fresh start of the
// running program that greets with it; New Image cancelled keeps it, accepted opens the
// document and closes it with OK; closing the main window closes it and ends the program.
#include "src/app/recentfiles/History.h"
#include "src/app/shell/MainFrame.h"
#include "src/app/shell/OpenRecentListCtrl.h"
#include "src/app/shell/StartupWizard.h"
#include "src/app/shell/StartupWizardProfiles.h"
#include "src/scripting/automation/bus/ServedWhileOpen.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "platform/testing/ScratchFolder.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/tests/QtTestApp.h"
#include "src/dialogs/controls/EditUnit.h"
#include "src/dialogs/newimage/NewImageDlg.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/settings/Preferences.h"
#include "src/util/progress/ProgressSink.h"
#include "src/view/childframe/DocumentWindows.h"

#include <QCoreApplication>
#include <QImage>
#include <QTimer>

#include <algorithm>

#include <filesystem>
#include <fstream>

TEST(StartupWizardProfiles, CurrentAndDefaultComeFirstThenTheProfilesByTitle)
{
    // With no folder given, the two fixed entries are still listed.
    EXPECT_EQ(ListWizardProfiles({}, "dock.dat").size(), 2u);
    ScratchFolder folder("wizard");
    // Paint is written before Edit, so the order below comes from sorting. The text file is left
    // out: two fixed entries and two profiles make 4.
    for (const char* name : {"Paint.wtb", "Edit.wtb", "notes.txt"}) std::ofstream(folder / name) << "x";
    const auto profiles = ListWizardProfiles(folder.Path(), "dock.dat");
    ASSERT_EQ(profiles.size(), 4u);
    EXPECT_EQ(profiles[0].text, "<Current Profile>");
    EXPECT_EQ(profiles[0].path, "dock.dat");
    EXPECT_EQ(profiles[1].text, "<Default Profile>");
    // The default profile has no file of its own; the empty path marks it.
    EXPECT_TRUE(profiles[1].path.empty());
    EXPECT_EQ(profiles[2].text, "Edit");
    EXPECT_EQ(profiles[3].text, "Paint");
}

namespace {

// The scratch user folders are a base class, so they are in place before the program object is
// built and remain until it is gone.
struct StartupWizardProgram : ::testing::Test, ScratchUserFolders {
    CTavrinApp app;
    std::vector<std::string> shown;
    void TearDown() override
    {
        // Cleared first, since the hook holds references to locals of a test body that has already
        // returned. The main window then goes before ExitInstance.
        CDialog::SetRunHook({});
        delete app.m_pMainWnd;
        app.ExitInstance();
    }
};

} // namespace

TEST_F(StartupWizardProgram, AFreshStartGreetsWithTheWizardWhoseNewImageOpensTheDocument)
{
    // With no file among the arguments the program starts empty, which is when the wizard greets.
    app.m_arguments = {"Lumvex"};
    int newImageRuns = 0;
    // This hook runs nested: the wizard's branch presses New Image, which opens the other dialog
    // and runs the hook again for it before the press returns.
    CDialog::SetRunHook([&](CDialog& d) {
        if (dynamic_cast<CNewImageDlg*>(&d)) {
            // The first run is cancelled and the second accepted, so one test covers both ways
            // back to the wizard.
            if (++newImageRuns == 1) {
                d.SendMessage(WM_COMMAND, IDCANCEL, 0); // the wizard stays
                return;
            }
            CWnd* width = d.GetDlgItem(CNewImageDlg::IDC_WIDTH);
            width->SetWindowText("64");
            // The dialog learns of the typed width through this notice, so it is sent before OK.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(CNewImageDlg::IDC_WIDTH), EN_VALUECHANGED), LPARAM(width));
            d.SendMessage(WM_COMMAND, IDOK, 0);
            return;
        }
        if (dynamic_cast<CStartupWizard*>(&d)) {
            shown.push_back("wizard");
            EXPECT_TRUE(d.property(kServedWhileOpen).toBool()) << "automation calls are served under the wizard";
            auto* profiles = dynamic_cast<CComboBox*>(d.GetDlgItem(CStartupWizard::IDC_PROFILE));
            EXPECT_EQ(profiles->GetLBText(profiles->GetCurSel()), "<Current Profile>");
            EXPECT_TRUE(d.GetDlgItem(CStartupWizard::IDC_HDR)->GetWidget()->isEnabled());
            d.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(CStartupWizard::IDC_NEW_IMAGE), BN_CLICKED), 0);
            EXPECT_TRUE(d.isVisible()) << "New Image cancelled: the wizard stays";
            // Cleared before the second press, because that press closes the wizard and the box is
            // stored on closing.
            dynamic_cast<CButton&>(*d.GetDlgItem(CStartupWizard::IDC_USE_NEXT_TIME)).SetCheck(BST_UNCHECKED);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(CStartupWizard::IDC_NEW_IMAGE), BN_CLICKED), 0);
        }
    });
    // Set before InitInstance, so that the start finds the wizard wanted.
    GetPreferences().SetShowStartupWizard(true);
    ASSERT_TRUE(app.InitInstance());
    // The wizard may come up from the event loop after InitInstance has returned. The rounds are
    // bounded, so a wizard that fails to appear makes the test fail rather than hang.
    for (int round = 0; round < 20 && shown.empty(); ++round) QCoreApplication::processEvents();
    EXPECT_EQ(shown, std::vector<std::string>{"wizard"});
    EXPECT_EQ(newImageRuns, 2);
    CTavrinDoc* made = app.GetDocumentWindows()->GetActiveDocument();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetWidth(), 64);
    EXPECT_FALSE(GetPreferences().GetShowStartupWizard()) << "the box cleared is stored";
}

TEST_F(StartupWizardProgram, ClosingTheMainWindowWhileTheWizardShowsEndsTheProgramWithZero)
{
    app.m_arguments = {"Lumvex"};
    bool wizardShown = false, sessionMayEnd = false;
    CDialog::SetRunHook([&](CDialog& d) {
        if (!dynamic_cast<CStartupWizard*>(&d)) return;
        wizardShown = true;
        // Asked while the wizard is open, the moment at which it could hold up the end of the
        // session.
        sessionMayEnd = dynamic_cast<CMainFrame&>(*app.m_pMainWnd).OnQueryEndSession();
        // The wizard blocks no window, so the main window's close button reaches it; the main
        // window takes no other input meanwhile.
        EXPECT_EQ(d.windowModality(), Qt::WindowModal);
        EXPECT_EQ(d.parentWidget(), nullptr);
        EXPECT_FALSE(app.m_pMainWnd->GetWidget()->isEnabled());
        // Closes the main window from inside the wizard's own run, so both the wizard and the
        // program's loop have to end for Run to return.
        app.m_pMainWnd->GetWidget()->close();
    });
    GetPreferences().SetShowStartupWizard(true);
    ASSERT_TRUE(app.InitInstance());
    bool stuck = false;
    // If closing the window doesn't end the program, this stops the loop after 20 seconds. Since
    // quit also gives exit code 0, the flag is what tells that case from a proper end.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&stuck] {
        stuck = true;
        QCoreApplication::quit();
    });
    guard.start(20000);
    const int exitCode = app.Run();
    EXPECT_TRUE(wizardShown);
    EXPECT_TRUE(sessionMayEnd) << "the wizard does not hold up the end of the desktop session";
    EXPECT_FALSE(stuck) << "the program went on after its main window closed";
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(shown, std::vector<std::string>{}) << "no document was asked for";
}

TEST_F(StartupWizardProgram, TheRecentListOpensAFileOrOthersAndForgetsAFileThatFailsThenCloses)
{
    // The wizard is built here without InitInstance, so the test installs the templates itself
    // before constructing it.
    CStartupWizard::InstallTemplates();
    ScratchFolder folder("recent");
    auto history = std::make_unique<CHistory>(folder / "recent.dat", 8);
    // The file is listed but not created; opening is replaced by a callback below, so the path is
    // all that counts.
    history->Add((folder / "gone.png").string());
    app.m_pRecentFileList = std::move(history);
    const std::vector<std::filesystem::path> others{folder / "a.png", folder / "b.png"};
    // Both rows open files that fail. Row 1 hands over the recent file, which is then forgotten;
    // row 0 hands over the two chosen files and forgets nothing, as they did not come from the
    // recent list.
    const struct {
        int row; // 0 the open entry, 1 the recent file
        std::vector<std::filesystem::path> opened, forgotten;
    } cases[] = {{1, {folder / "gone.png"}, {folder / "gone.png"}}, {0, others, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        CStartupWizard wizard;
        std::vector<std::filesystem::path> opened, forgotten;
        wizard.openFile = [&](const std::filesystem::path& file) {
            opened.push_back(file);
            // Reports failure for whichever file is asked for, and the wizard closes all the same.
            return false;
        };
        wizard.forgetRecent = [&](const std::filesystem::path& file) { forgotten.push_back(file); };
        wizard.chooseFiles = [&] { return others; };
        // The script sends no closing command: activating the row has to end the wizard by itself,
        // or DoModal would not return.
        CDialog::SetRunHook([&](CDialog& shown) { dynamic_cast<CStartupWizard&>(shown).OnRecentActivated(c.row); });
        EXPECT_EQ(wizard.DoModal(), IDCANCEL);
        // The hook refers to this round's case, so it is cleared before the round ends.
        CDialog::SetRunHook({});
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(forgotten, c.forgotten);
    }
}

// Shown, the wizard starts its buttons near its top, and its recent list draws the recent file
// below the open entry, inside the list.
TEST_F(StartupWizardProgram, TheWizardShowsItsButtonsAtTheTopAndTheRecentFileInItsList)
{
    CStartupWizard::InstallTemplates();
    ScratchFolder folder("recent");
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(QString::fromStdString((folder / "seen.png").string())));
    auto history = std::make_unique<CHistory>(folder / "recent.dat", 8);
    history->Add((folder / "seen.png").string());
    app.m_pRecentFileList = std::move(history);
    CStartupWizard wizard;
    CDialog::SetRunHook([](CDialog& shown) {
        const QWidget* newImage = shown.GetDlgItem(CStartupWizard::IDC_NEW_IMAGE)->GetWidget();
        EXPECT_LT(newImage->y(), shown.height() / 4) << "no empty band above the buttons";
        auto* list = shown.findChild<COpenRecentListCtrl*>();
        ASSERT_NE(list, nullptr);
        // Row 0 is the open entry and row 1 the recent file.
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(1)->text(), "seen.png");
        // The rectangle is in viewport coordinates, so it can be compared with the viewport's own.
        // Only the top left corner is checked, which allows a row cut off at the bottom or right.
        const QRect row = list->visualItemRect(list->item(1));
        EXPECT_TRUE(list->viewport()->rect().contains(row.topLeft())) << "the recent file shows in the list";
        shown.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(wizard.DoModal(), IDCANCEL);
}

// A landscape photo's thumbnail in the recent list keeps the photo's proportions.
TEST_F(StartupWizardProgram, TheRecentListDrawsALandscapePhotoWithItsProportions)
{
    CStartupWizard::InstallTemplates();
    ScratchFolder folder("recent");
    QImage picture(3000, 1886, QImage::Format_RGB32);
    picture.fill(qRgb(20, 40, 220));
    ASSERT_TRUE(picture.save(QString::fromStdString((folder / "wide.jpg").string()), "JPG"));
    auto history = std::make_unique<CHistory>(folder / "recent.dat", 8);
    history->Add((folder / "wide.jpg").string());
    app.m_pRecentFileList = std::move(history);
    CStartupWizard wizard;
    CDialog::SetRunHook([](CDialog& shown) {
        auto* list = shown.findChild<COpenRecentListCtrl*>();
        ASSERT_NE(list, nullptr);
        // The preview can arrive after the wizard is shown, so events run until it does. Previews
        // count from the recent files: preview 0 belongs to row 1, below the open entry.
        ProcessEventsUntil([&] { return list->GetShownPreview(0) != nullptr; });
        ASSERT_NE(list->GetShownPreview(0), nullptr);
        QCoreApplication::processEvents();
        const QImage drawn = list->viewport()->grab().toImage();
        // Cut to the grabbed image, so that no pixel outside it is read.
        const QRect row = list->visualItemRect(list->item(1)) & drawn.rect();
        // The bounds start inverted, so the first matching pixel sets all four. If none matches,
        // right stays at -1 and the check after the loops fails.
        int left = drawn.width(), right = -1, top = drawn.height(), bottom = -1;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x <= row.right(); ++x) {
                const QColor c = drawn.pixelColor(x, y);
                // Accepts a range around the fill (20, 40, 220), since JPEG and scaling shift
                // colours a little, while the list's background and text are passed over.
                if (c.blue() < 160 || c.red() > 90 || c.green() > 110) continue;
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
            }
        ASSERT_GT(right, left) << "the thumbnail is drawn";
        // Both bounds are inside the thumbnail, hence the + 1.
        const int width = right - left + 1, height = bottom - top + 1;
        // 3000 / 1886 is about 1.59. Whole pixels cause small deviations, which the tolerance
        // covers: 48 x 30 gives 1.6, while a square thumbnail would give 1.0 and fail.
        EXPECT_NEAR(double(width) / height, 3000.0 / 1886.0, 0.08) << width << " x " << height;
        shown.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(wizard.DoModal(), IDCANCEL);
}

TEST_F(StartupWizardProgram, AcquireClosesTheWizardOnlyOnceASourceIsChosenAndThenAsksForTheAcquisition)
{
    CStartupWizard::InstallTemplates();
    for (const bool chosen : {false, true}) {
        SCOPED_TRACE(chosen);
        CStartupWizard wizard;
        int acquisitions = 0;
        bool stayed = false;
        // Stands in for the choice of a source: false is a choice cancelled, true a source chosen.
        wizard.selectSource = [&] { return chosen; };
        wizard.acquire = [&] { ++acquisitions; };
        CDialog::SetRunHook([&](CDialog& shown) {
            EXPECT_TRUE(shown.GetDlgItem(CStartupWizard::IDC_ACQUIRE)->GetWidget()->isEnabled());
            shown.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(CStartupWizard::IDC_ACQUIRE), BN_CLICKED), 0);
            // The press is handled before SendMessage returns, so visibility now tells whether it
            // closed the wizard.
            stayed = shown.isVisible();
            // A wizard that stayed open has to be ended here, or DoModal would not return.
            if (stayed) shown.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        // The result is IDCANCEL in both rounds, so the two checks below are what tell them apart.
        EXPECT_EQ(wizard.DoModal(), IDCANCEL);
        CDialog::SetRunHook({});
        EXPECT_EQ(stayed, !chosen);
        EXPECT_EQ(acquisitions, chosen ? 1 : 0);
    }
}

namespace {

// Keeps the captions in order and the last position and range sent. The starting -1 tells "nothing
// sent" from a position of 0.
struct RecordingProgressSink : IProgressSink {
    std::vector<std::string> captions;
    long long lastPosition = -1, lastRange = -1;
    void SetProgressText(const std::string& caption) override { captions.push_back(caption); }
    void SendProgress(long long position, long long range) override
    {
        lastPosition = position;
        lastRange = range;
    }
    // Leaves the recorded values alone, so they can be read after the progress has ended.
    void EndProgress() override {}
};

} // namespace

TEST_F(StartupWizardProgram, OpeningOtherFilesShowsReadingFilesWithAStepPerFile)
{
    CStartupWizard::InstallTemplates();
    RecordingProgressSink sink;
    // The sink is a local handed over by address, so it is taken out again below before it goes
    // out of scope.
    SetProgressSink(&sink);
    CStartupWizard wizard;
    // These files need not exist, because openFile is replaced as well and reads nothing.
    wizard.chooseFiles = [] { return std::vector<std::filesystem::path>{"/tmp/a.png", "/tmp/b.png", "/tmp/c.png"}; };
    long long positionWhenOpening = -1;
    wizard.openFile = [&](const std::filesystem::path&) {
        // Overwritten at every file, so the value left is the one from the third, when two files
        // were done.
        positionWhenOpening = sink.lastPosition;
        return true;
    };
    CDialog::SetRunHook([](CDialog& shown) { dynamic_cast<CStartupWizard&>(shown).OnRecentActivated(0); });
    EXPECT_EQ(wizard.DoModal(), IDCANCEL);
    SetProgressSink(nullptr);
    // A single caption means the text is set once for the whole run and not again for each file.
    EXPECT_EQ(sink.captions, std::vector<std::string>{"Reading Files"});
    EXPECT_EQ(positionWhenOpening, 2) << "the third file opens after two steps";
    EXPECT_EQ(sink.lastPosition, sink.lastRange) << "every file is a step";
}
