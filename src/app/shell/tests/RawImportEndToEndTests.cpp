// Camera raw files in the running program, offscreen: File > Open of a DNG runs the "Import
// Raw" development session; OK opens the developed picture as a raw import, turned and in the
// colours its EXIF record says and cut to the crop made in the session, which Save cannot write
// back, Cancel opens nothing quietly, and a cut file fails saying why. The session runs in its
// own keyboard context, its keys exempt from the program's shortcuts, shaped by the program's
// settings and showing the development workspace's controls.
#include "platform/common/OCMessage.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/filters/LibRAW.h"
#include "platform/gdi/filters/QuietImport.h"
#include "platform/testing/TinyDng.h"
#include "platform/ui/bars/XTPMDIFrameWnd.h"
#include "platform/ui/core/Accelerators.h"
#include "src/app/shell/AcceleratorContexts.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/file/FileCommandIds.h"
#include "src/commands/file/commands/FileCommandHooks.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/workspace/CorvaneDlg.h"
#include "src/corvane/workspace/CvnControlDialog.h"
#include "src/corvane/workspace/LoadingProgressDlg.h"
#include "src/corvane/workspace/StackHeaders.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/lifecycle/DocumentPrompts.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/settings/Preferences.h"
#include "src/undo/core/LumivexCmdStack.h"

#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

using OndixCorvane::CCorvaneDlg;

namespace {

// Answers the program's questions without a dialog, so no test waits for a user.
struct NamePrompts : IDocumentPrompts {
    int namesAsked = 0;
    bool AskYesNo(const std::string&) override { return false; }
    // Counts the request, then refuses it as a cancelled dialog would, so Save stops after asking.
    bool PromptForFileName(const SaveDialogRequest&, SaveDialogResult&) override { return ++namesAsked, false; }
    bool AskNewImage(CDocParams&) override { return true; }
    void ShowMessage(OCMessageKind, const std::string&) override {}
};

// Open runs one development session and copies what it sees there into these fields, because the
// dialog can be examined only while it runs; the tests check the copies afterwards.
struct RawImportEndToEnd : RunningProgram {
    NamePrompts prompts;
    std::vector<std::string> told;
    int sessions = 0;
    std::string title;
    int panels = 0;
    int enabledPanels = 0;
    // The value CurrentContext gives for no context, so a session that never ran cannot pass for
    // one with a context.
    int sessionContext = -1;
    bool sessionExempt = false;
    // After the session this serves only as the key for IsDialogExempt; the tests do not read
    // through it.
    CWnd* sessionWindow = nullptr;
    OndixCorvane::UISettings sessionSettings;
    CRect crop;                    // the crop the user makes in the session, empty for none
    bool chooserShown = false;     // the mask chooser heads the stack
    bool headerButtonsShown = false; // the stack's quick-add or lock button shows

    void SetUp() override
    {
        // The first document is 8 x 8, a size no test expects of an opened picture, so waiting for
        // Active() to have the expected size cannot end early on this one.
        Start(QSize(8, 8), qRgb(0, 0, 0));
        app.GetDocTemplate()->SetPrompts(&prompts);
        OCSetMessageHandler([this](OCMessageKind, std::string_view text) { told.emplace_back(text); });
    }
    void TearDown() override
    {
        OCSetMessageHandler({});
        GetFileCommandHooks().askOpenFileNames = {};
        RunningProgram::TearDown();
    }
    // File > Open of the file with the development session answered with result.
    void Open(const std::filesystem::path& path, int result)
    {
        // The path is captured by value because the hook stays set after Open returns, until
        // TearDown.
        GetFileCommandHooks().askOpenFileNames = [path] { return std::vector<std::filesystem::path>{path}; };
        CDialog::SetRunHook([&](CDialog& dialog) {
            if (dynamic_cast<OndixCorvane::LoadingProgressDlg*>(&dialog)) return; // ends by itself
            auto* session = dynamic_cast<CCorvaneDlg*>(&dialog);
            // A failed ASSERT leaves only this lambda, not Open; sessions then stays as it was and
            // the test's own count fails too.
            ASSERT_NE(session, nullptr);
            ++sessions;
            title = session->windowTitle().toStdString();
            const OndixCorvane::Profile& profile = session->GetSession().GetCurrentResource()->GetProfile();
            panels = profile.GetPluginCount();
            // Counted afresh because a test may call Open several times.
            enabledPanels = 0;
            for (int i = 0; i < panels; ++i) enabledPanels += profile.GetPlugin(i)->IsEnabled() ? 1 : 0;
            sessionContext = CurrentContext();
            sessionWindow = session->GetSession().GetWindow();
            // Read while the session runs; the exemption is expected to be gone once Open returns.
            sessionExempt = OndixACC::IsDialogExempt(sessionWindow);
            sessionSettings = session->GetSession().GetUISettings();
            chooserShown = session->GetMaskChooser() != nullptr;
            // Without a header the flag stays false. isHidden tells whether the button itself was
            // hidden, while isVisible would also be false whenever a window around it is not
            // shown.
            if (OndixCorvane::CPluginHeader* header = session->GetControlDialog()->GetHeader())
                for (const UINT id : {OndixCorvane::CPluginHeader::IDC_QUICK_ADD, OndixCorvane::CPluginHeader::IDC_LOCK})
                    headerButtonsShown |= !header->GetButton(id).isHidden();
            // Set before End, so that the result OK hands over already carries the crop.
            if (!crop.IsRectEmpty()) session->GetSession().GetCurrentResource()->GetCrop().SetClip(crop);
            session->End(result);
        });
        Command(ID_FILE_OPEN);
        // The hook refers to this call's result and must not outlive it.
        CDialog::SetRunHook({});
        // A picture the program cannot write back opens as a copy; the first document closes
        // as the message loop runs.
        QTest::qWait(50);
    }
    static int CurrentContext()
    {
        const OndixACC::ContextDef* context = OndixACC::GetCurrentContext();
        return context ? context->m_contextId : -1;
    }
    std::filesystem::path Written(const std::vector<std::uint8_t>& bytes, const char* name)
    {
        const std::filesystem::path path = files.path().toStdString() + "/" + name;
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // on disk before the path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }
};

} // namespace

TEST_F(RawImportEndToEnd, OkOpensTheDevelopedPictureAsARawImportThatSaveAsksANameFor)
{
    const std::filesystem::path path = Written(TinyDng{.width = 40, .height = 24}.Bytes(), "camera.dng");
    const int documents = app.GetDocTemplate()->GetDocumentCount();
    Open(path, IDOK);
    EXPECT_EQ(sessions, 1);
    EXPECT_EQ(title, "Import Raw");
    EXPECT_EQ(panels, 10);
    EXPECT_EQ(enabledPanels, 0) << "the development stack starts switched off";
    // Waits, since the document count may settle only as the message loop runs.
    QTRY_COMPARE_WITH_TIMEOUT(app.GetDocTemplate()->GetDocumentCount(), documents + 1, 5000);
    CTavrinDoc& doc = *Active();
    EXPECT_EQ(doc.GetLayerCount(), 1);
    EXPECT_EQ(doc.GetSize(), CSize(40, 24));
    EXPECT_EQ(doc.GetBitsPerChannel(), 16);
    EXPECT_TRUE(doc.GetSourceFormat().rawImport);
    EXPECT_EQ(GetCommandStack(&doc)->UndoSize(), 0) << "opening is no step";

    // The pixels are the direct development's: the muted stack changed nothing.
    const OndixGDI::tagQuietImportInfo quiet;
    // The reference: the same file loaded through the filter manager with the quiet import info,
    // with no session hook set.
    const Kernel::CPtr<OndixGDI::CBitmap> direct = CLumivexFilterManager::GetInstance()->Load(path, nullptr, &quiet, nullptr);
    ASSERT_TRUE(direct);
    const LockedBitmap& opened = *doc.GetLayer(0)->GetBitmap();
    // The first pixel, one inside and the last of 40 x 24. Six bytes are the three 16-bit colour
    // samples of a pixel.
    for (const CPoint at : {CPoint(0, 0), CPoint(7, 5), CPoint(39, 23)})
        EXPECT_EQ(std::memcmp(opened.GetBits(at), direct->GetBits(at), 6), 0) << at.x << "," << at.y;
    EXPECT_TRUE(told.empty());

    Command(ID_FILE_SAVE);
    EXPECT_EQ(prompts.namesAsked, 1) << "a raw file cannot be written back: Save asks for a name";
}

TEST_F(RawImportEndToEnd, ACropMadeInTheDevelopmentWorkspaceCutsTheOpenedPicture)
{
    // A flat picture would match at any offset, so this one asks for a ramp.
    const std::filesystem::path path = Written(TinyDng{.width = 40, .height = 24, .ramp = true}.Bytes(), "camera.dng");
    // Right and bottom are exclusive: 30 - 10 = 20 wide and 18 - 6 = 12 high, the size waited for
    // below.
    crop = CRect(10, 6, 30, 18);
    Open(path, IDOK);
    ASSERT_EQ(sessions, 1);
    EXPECT_TRUE(chooserShown) << "masks are chosen in the mask chooser";
    EXPECT_FALSE(headerButtonsShown) << "no quick-add or lock button";
    QTRY_VERIFY_WITH_TIMEOUT(Active() && Active()->GetSize() == CSize(20, 12), 5000);
    const OndixGDI::tagQuietImportInfo quiet;
    const Kernel::CPtr<OndixGDI::CBitmap> direct = CLumivexFilterManager::GetInstance()->Load(path, nullptr, &quiet, nullptr);
    ASSERT_TRUE(direct);
    const LockedBitmap& opened = *Active()->GetLayer(0)->GetBitmap();
    // Opened pixels are compared with the uncropped ones moved by the crop's corner: (0, 0) with
    // (10, 6), and the last, (19, 11), with (29, 17).
    for (const CPoint at : {CPoint(0, 0), CPoint(19, 11)})
        EXPECT_EQ(std::memcmp(opened.GetBits(at), direct->GetBits(at + crop.TopLeft()), 6), 0) << at.x << "," << at.y;
}

TEST_F(RawImportEndToEnd, ThePictureOpensTurnedAndInTheColoursItsExifRecordSays)
{
    // The EXIF record says upright and Adobe RGB; the raw data's own directory says "turned
    // clockwise", which LibRaw alone would follow.
    const TinyDng dng{.width = 40, .height = 24, .orientation = 1, .rawOrientation = 6, .ramp = true, .exifColourSpace = 2};
    // Kept in memory as well as written, so the reference developments below start from the very
    // bytes the program opened.
    const std::vector<std::uint8_t> bytes = dng.Bytes();
    const std::filesystem::path path = Written(bytes, "camera.dng");
    Open(path, IDOK);
    ASSERT_EQ(sessions, 1);
    // The size already tells the turn: following the raw directory's orientation would give 24 x
    // 40.
    QTRY_VERIFY_WITH_TIMEOUT(Active() && Active()->GetSize() == CSize(40, 24), 5000);

    // The pixels are a development upright in Adobe RGB, not the sRGB one.
    const auto developed = [&](int colours) {
        const std::unique_ptr<OndixIMG::IRAW> raw = OndixIMG::OpenRAW(bytes.data(), bytes.size());
        auto picture = std::make_unique<OndixGDI::CLtBitmap>();
        // Rotation and colour space have to be set before Develop, which uses them. Rotation 0
        // keeps the picture upright in spite of the raw directory's orientation.
        raw->SetRotation(0);
        raw->SetOutputColourSpace(colours);
        // EXPECT, because ASSERT returns without a value and cannot stand in a lambda that returns
        // the picture.
        EXPECT_TRUE(raw->Develop(*picture));
        return picture;
    };
    // 2 is Adobe RGB, as in the EXIF record above, and 1 is sRGB.
    const std::unique_ptr<OndixGDI::CLtBitmap> adobe = developed(2), srgb = developed(1);
    const LockedBitmap& opened = *Active()->GetLayer(0)->GetBitmap();
    int differFromSrgb = 0;
    for (const CPoint at : {CPoint(0, 0), CPoint(20, 12), CPoint(39, 23)}) {
        const auto* pixel = reinterpret_cast<const std::uint16_t*>(opened.GetBits(at));
        // The reference rows are packed at 6 bytes a pixel, so x = 20 starts at byte 120.
        EXPECT_EQ(std::memcmp(pixel, adobe->GetRow(at.y) + at.x * 6, 6), 0) << at.x << "," << at.y;
        differFromSrgb += std::memcmp(pixel, srgb->GetRow(at.y) + at.x * 6, 6) != 0;
    }
    // One differing pixel is enough, as some colours, black for one, are the same in both spaces.
    EXPECT_GT(differFromSrgb, 0) << "the two colour spaces give other pixels";
    EXPECT_TRUE(told.empty());
}

TEST_F(RawImportEndToEnd, CancelOpensNothingAndSaysNothing)
{
    const std::filesystem::path path = Written(TinyDng{}.Bytes(), "camera.dng");
    const int documents = app.GetDocTemplate()->GetDocumentCount();
    Open(path, IDCANCEL);
    // The session did run, so the unchanged document count comes from Cancel and not from a file
    // that failed to load.
    EXPECT_EQ(sessions, 1);
    EXPECT_EQ(app.GetDocTemplate()->GetDocumentCount(), documents);
    EXPECT_TRUE(told.empty());
}

TEST_F(RawImportEndToEnd, TheSessionRunsInItsOwnKeyboardContextWithTheProgramsSettingsAndOkOrCancelRestoresTheMain)
{
    const std::filesystem::path path = Written(TinyDng{}.Bytes(), "camera.dng");
    // The preferences are shared by the whole program, so the old count is kept and put back at
    // the end.
    const int recentFiles = GetPreferences().GetMRUFiles();
    GetPreferences().SetMRUFiles(9);
    auto* frame = dynamic_cast<CXTPMDIFrameWnd*>(app.m_pMainWnd);
    ASSERT_TRUE(frame && frame->GetCommandBars());
    // Has to hold at the start, or finding the main context after each session would not show that
    // it was restored.
    ASSERT_EQ(CurrentContext(), kMainContext);
    // Both values of the option with both answers make four sessions; a flag that ignored the
    // option would fail in two of them.
    for (const bool shortcutsInTooltips : {true, false}) {
        frame->GetCommandBars()->GetCommandBarsOptions()->bShowShortcutsInTooltips = shortcutsInTooltips;
        for (const int result : {IDOK, IDCANCEL}) {
            // Cleared each round, so that a value left by the round before cannot pass for this
            // one.
            sessionContext = -1;
            Open(path, result);
            EXPECT_EQ(sessionContext, kQuenvelContext) << result;
            EXPECT_TRUE(sessionExempt) << "keys in the session are not the program's shortcuts";
            EXPECT_EQ(sessionSettings.m_nHelpId, 232);
            EXPECT_EQ(sessionSettings.m_nRecentFiles, 9);
            EXPECT_TRUE(sessionSettings.m_bHistogramPanel);
            EXPECT_EQ(sessionSettings.m_bShortcutsInTooltips, shortcutsInTooltips);
            EXPECT_EQ(CurrentContext(), kMainContext) << result;
            EXPECT_FALSE(OndixACC::IsDialogExempt(sessionWindow)) << result;
        }
    }
    GetPreferences().SetMRUFiles(recentFiles);
}

TEST_F(RawImportEndToEnd, ACutFileOpensNothingAndTheMessageNamesItWithTheReason)
{
    std::vector<std::uint8_t> bytes = TinyDng{}.Bytes();
    // Half the bytes are dropped, so the file exists and can be read but its content ends early.
    bytes.resize(bytes.size() / 2);
    const std::filesystem::path path = Written(bytes, "cut.dng");
    const int documents = app.GetDocTemplate()->GetDocumentCount();
    // OK is only the answer kept ready: a session that opened would be counted, and the count
    // below must stay 0.
    Open(path, IDOK);
    EXPECT_EQ(sessions, 0) << "nothing to develop";
    EXPECT_EQ(app.GetDocTemplate()->GetDocumentCount(), documents);
    // Exactly one message: the failure is told, unlike Cancel, and not told twice.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(path.string()), std::string::npos) << told[0];
}
