// Scanned pages reaching the main frame, offscreen: SANE's test backend (configured in a
// scratch folder, so no other backend and no real or network device is probed) delivers a page
// through the frame's scanner session, and pages handed to the frame directly show what it
// keeps and what it drops.
#include "platform/common/OCRegistry.h"
#include "platform/testing/SaneTestBackend.h"
#include "platform/testing/ScratchFolder.h"
#include "src/app/shell/MainFrame.h"
#include "src/app/shell/TavrinApp.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/commands/file/FileCommandIds.h"
#include "src/lifecycle/DocumentPrompts.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/app/shell/tests/ScratchUserFolders.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct ScannedPages : ::testing::Test, ScratchUserFolders {
    QTemporaryDir machine;
    ScratchFolder sane{"sane-config"};
    CTavrinApp app;

    void SetUp() override
    {
        OCRegistry::SetMachineFolder(machine.path().toStdString());
        app.m_arguments = {"Lumvex", "-Regression"};
        ASSERT_TRUE(app.InitInstance());
        app.GetDocTemplate()->SetPrompts(nullptr);
    }
    void TearDown() override
    {
        delete app.m_pMainWnd;
        app.ExitInstance();
        OCRegistry::SetMachineFolder(QCoreApplication::applicationDirPath().toStdString());
    }
    CMainFrame& Frame() const { return *static_cast<CMainFrame*>(app.m_pMainWnd); }
    int Documents() const { return app.GetDocTemplate()->GetDocumentCount(); }

    // The test backend alone, one device, colour at 150 dots per inch on a 20 by 10 mm page.
    void ConfigureScanner(int depth)
    {
        UseSaneTestBackend(sane, "number_of_devices 1\nmode Color\ndepth " + std::to_string(depth) +
                                     "\nresolution 150\nbr_x 20.0\nbr_y 10.0\n");
    }
    // Starts a transfer as the Acquire command does and lets the page reach the frame.
    void Scan()
    {
        ASSERT_TRUE(Frame().Acquire(1, 1, -1));
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Frame().IsAcquiring(); }, 60000));
        QCoreApplication::processEvents();
    }
    // A colour page of the size, its red, green and blue samples rising along the row.
    static OndixGDI::CTwainImage Page(int width, int height, int bitsPerSample)
    {
        OndixGDI::CTwainImage page;
        page.info = {150, 150, width, height, 3, bitsPerSample};
        page.pixels.resize(page.info.PixelBytes());
        for (size_t i = 0; i < page.pixels.size(); ++i) page.pixels[i] = BYTE(i);
        return page;
    }
    void ExpectScannedDocument(const CTavrinDoc& document, CSize size) const
    {
        EXPECT_EQ(document.GetSize(), size);
        EXPECT_DOUBLE_EQ(document.GetResolution(), 150.0);
        ASSERT_EQ(document.GetLayerCount(), 1);
        EXPECT_EQ(document.GetLayer(0)->GetName(), "Background");
        EXPECT_TRUE(document.IsModified());
        EXPECT_EQ(document.GetViews().size(), 1u);
    }
};

TEST_F(ScannedPages, AnEightBitColourPageFromTheScannerOpensAsADocumentAndASixteenBitOneIsIgnored)
{
    ConfigureScanner(8);
    Scan();
    if (Documents() == 0) GTEST_SKIP() << "SANE's test backend delivered no page here (it ships with libsane1)";
    ASSERT_EQ(Documents(), 1);
    const CTavrinDoc& document = *app.GetDocTemplate()->GetDocument(0);
    // 20 by 10 millimetres at 150 dots per inch.
    EXPECT_NEAR(document.GetSize().cx, 118, 1);
    EXPECT_NEAR(document.GetSize().cy, 59, 1);
    ExpectScannedDocument(document, document.GetSize());

    ConfigureScanner(16);
    Scan();
    EXPECT_EQ(Documents(), 1) << "48 bits per pixel are ignored";
}

TEST_F(ScannedPages, ThePagesPixelsReachTheBackgroundLayerAndDeepOrDamagedPagesAreDropped)
{
    const OndixGDI::CTwainImage page = Page(3, 2, 8);
    Frame().OnTwainImage(page);
    ASSERT_EQ(Documents(), 1);
    const CTavrinDoc& document = *app.GetDocTemplate()->GetDocument(0);
    ExpectScannedDocument(document, CSize(3, 2));
    // The second pixel of the second row: red 12, green 13, blue 14.
    EXPECT_EQ(document.GetLayer(0)->GetPixelAt(CPoint(1, 1)) & 0xFFFFFF, 0x0E0D0Cu);

    Frame().OnTwainImage(Page(3, 2, 16));
    OndixGDI::CTwainImage damaged = Page(3, 2, 8);
    damaged.pixels.pop_back();
    Frame().OnTwainImage(damaged);
    EXPECT_EQ(Documents(), 1);
    EXPECT_EQ(Frame().GetIdentity().productName, "Lumivex");
    EXPECT_EQ(Frame().GetIdentity().language, 13);
}

// Keeps the messages the program shows.
struct ScannerMessages : IDocumentPrompts {
    std::vector<std::string> shown;
    bool AskYesNo(const std::string&) override { return false; }
    bool PromptForFileName(const SaveDialogRequest&, SaveDialogResult&) override { return false; }
    bool AskNewImage(CDocParams&) override { return false; }
    void ShowMessage(OCMessageKind, const std::string& text) override { shown.push_back(text); }
};

TEST_F(ScannedPages, ImportSelectSourceTellsWhenThereIsNoDeviceAndAcquireOpensTheScannedPage)
{
    ScannerMessages messages;
    app.GetDocTemplate()->SetPrompts(&messages);
    std::ofstream(sane / "dll.conf") << ""; // no backend: no device
    setenv("SANE_CONFIG_DIR", sane.Path().c_str(), 1);
    Frame().SendMessage(WM_COMMAND, ID_FILE_SELECT_SOURCE, 0);
    EXPECT_EQ(messages.shown, std::vector<std::string>{"There are no TWAIN devices available."});

    ConfigureScanner(8);
    messages.shown.clear();
    Frame().SendMessage(WM_COMMAND, ID_FILE_SELECT_SOURCE, 0);
    Frame().SendMessage(WM_COMMAND, ID_FILE_ACQUIRE, 0);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Frame().IsAcquiring(); }, 60000));
    QCoreApplication::processEvents();
    app.GetDocTemplate()->SetPrompts(nullptr);
    if (Documents() == 0) GTEST_SKIP() << "SANE's test backend delivered no page here (it ships with libsane1)";
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Documents(), 1);
}

} // namespace
