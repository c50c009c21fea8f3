// File > Publish as PDF in the running program: through the "Publish PDF" sheet with crop
// marks and a master password (OK refused while it is empty), then the save dialog; the file
// read back through libqpdf. A file that cannot be written says "Error"; a cancelled sheet or
// save dialog writes nothing; a preview opens the file.
#include "platform/common/OCMessage.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/file/FileCommandIds.h"
#include "src/commands/file/commands/FileCommandHooks.h"
#include "src/commands/file/commands/PublishPDFCmd.h"
#include "src/dialogs/printstudio/PrepressPage.h"
#include "src/dialogs/publishpdf/PublishPDFSheet.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/print/publishpdf/PublishPDFSettings.h"

#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <functional>

namespace {

// A click on the box of a check box (its middle may lie beyond its text).
void ClickBox(QAbstractButton* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }

// Fixture for both tests. The hook and handler set in Begin read target and append to messages
// when they are called, so a test can point target elsewhere, or clear it, between two runs
// without setting the hook again.
struct PublishPdf : RunningProgram {
    std::filesystem::path target;
    std::vector<std::string> messages;

    void Begin()
    {
        Start({40, 30}, qRgb(10, 20, 30));
        Active()->SetResolution(20.0); // 40 x 30 pixels: 2 x 1.5 inches, 144 x 108 points
        target = files.path().toStdString() + "/published.pdf";
        GetFileCommandHooks().askExportPath = [this](const std::string&, const std::filesystem::path&) { return target; };
        OCSetMessageHandler([this](OCMessageKind, std::string_view text) { messages.emplace_back(text); });
    }
    void TearDown() override
    {
        // The handler captures this and writes to messages, so it is taken out before the fixture
        // goes away.
        OCSetMessageHandler({});
        RunningProgram::TearDown();
    }
    // The action on the sheet once it shows, as the user's own clicks.
    static void WhenSheetShows(std::function<void(CPublishPDFSheet&)> action)
    {
        // To be called before the command: the sheet's modal loop holds the caller until it
        // closes, so only something run by the event loop can reach it. The timer looks every 5 ms
        // and does nothing until the active modal widget is the sheet.
        auto* timer = new QTimer(qApp);
        QObject::connect(timer, &QTimer::timeout, [timer, action] {
            auto* sheet = dynamic_cast<CPublishPDFSheet*>(QApplication::activeModalWidget());
            if (!sheet) return;
            // Stopped before the action, whose clicks may run events; another timeout would start
            // the action again. The deletion is deferred because this code runs inside the timer's
            // own signal.
            timer->stop();
            timer->deleteLater();
            action(*sheet);
        });
        timer->start(5);
    }
    static void PressOk(CPublishPDFSheet& sheet)
    {
        QTest::mouseClick(sheet.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }
    std::unique_ptr<QPDF> Read()
    {
        auto pdf = std::make_unique<QPDF>();
        // No password is given, so this also shows that a file with only a master password opens
        // for reading. A file that cannot be opened throws, which fails the test.
        pdf->processFile(target.c_str());
        return pdf;
    }
    static std::vector<double> MediaBox(QPDF& pdf)
    {
        std::vector<double> box;
        // getKey looks in the page's own dictionary only, so a box inherited from the page tree
        // would not be found. A file without pages throws at at(0).
        for (QPDFObjectHandle item : QPDFPageDocumentHelper(pdf).getAllPages().at(0).getObjectHandle().getKey("/MediaBox").getArrayAsVector())
            box.push_back(item.getNumericValue());
        return box;
    }
};

} // namespace

TEST_F(PublishPdf, TheSheetWithCropMarksAndAMasterPasswordPublishesARestrictedFileOfTheMarkedPage)
{
    Begin();
    bool refusedWhileEmpty = false;
    WhenSheetShows([this, &refusedWhileEmpty](CPublishPDFSheet& sheet) {
        CPrepressLb& marks = *sheet.GetGeneralPage().m_marks;
        const QRect crop = marks.visualItemRect(marks.item(1));
        // visualItemRect is in viewport coordinates, so the click goes to the viewport: 8 pixels
        // in from the row's left edge, where the tick box is, and not on the text.
        QTest::mouseClick(marks.viewport(), Qt::LeftButton, {}, QPoint(crop.left() + 8, crop.center().y()));
        EXPECT_TRUE(marks.IsTicked(1)) << "Crop marks";
        sheet.GetTabs().setCurrentIndex(1);
        CPDFSecurityPage& security = sheet.GetSecurityPage();
        ClickBox(security.m_requireMaster);
        ClickBox(security.m_permissions[0]); // no printing
        PressOk(sheet);
        // Evaluated between the two OK clicks: the sheet must still be up with one message told.
        // The count is checked again after the command, so the second OK may not add another.
        refusedWhileEmpty = sheet.isVisible() && messages.size() == 1;
        QTest::keyClicks(security.m_masterPassword, "secret");
        PressOk(sheet);
    });
    ASSERT_TRUE(Enabled(ID_PUBLISH_AS_PDF));
    Command(ID_PUBLISH_AS_PDF);
    EXPECT_TRUE(refusedWhileEmpty) << "OK waits for the master password";
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("master password"), std::string::npos);

    const auto pdf = Read();
    // The marks widen the page on both sides: 144 + 2 x 18 = 180 and 108 + 2 x 18 = 144.
    EXPECT_EQ(MediaBox(*pdf), (std::vector<double>{0, 0, 180, 144})) << "144 x 108 points and 18 on every side";
    int revision = 0, permissions = 0;
    ASSERT_TRUE(pdf->isEncrypted(revision, permissions));
    EXPECT_EQ(revision, 3) << "128-bit for Acrobat 5.0";
    EXPECT_FALSE(pdf->allowPrintLowRes());
    // Only the printing box was clicked, so the right to modify has to survive.
    EXPECT_TRUE(pdf->allowModifyOther());
    EXPECT_FALSE(Active()->IsModified());
    EXPECT_EQ(Active()->GetResolution(), 20.0);
}

TEST_F(PublishPdf, AFileThatCannotBeWrittenSaysErrorAndCancellingWritesNothingAndAPreviewOpensTheFile)
{
    Begin();
    std::vector<std::filesystem::path> opened;
    GetFileCommandHooks().openFile = [&opened](const std::filesystem::path& file) { return opened.push_back(file), true; };
    // The assignment is also the return value: preview is switched on and the sheet counts as
    // accepted.
    GetFileCommandHooks().runPublishPdf = [](CPublishPDFSettings& settings) { return settings.m_preview = true; };
    Command(ID_PUBLISH_AS_PDF);
    EXPECT_EQ(MediaBox(*Read()), (std::vector<double>{0, 0, 144, 108}));
    EXPECT_EQ(opened, std::vector<std::filesystem::path>{target});
    EXPECT_TRUE(messages.empty());

    const std::filesystem::path written = target;
    target = files.path().toStdString() + "/no such folder/published.pdf";
    // Run directly, not through Command, to see what Do returns. The same object serves all three
    // runs below; only target and the sheet's hook change.
    CPublishPDFCmd failing;
    failing.SetDocument(Active());
    EXPECT_EQ(failing.Do(), CmdResult::NothingDone) << "a file not written is not published";
    EXPECT_EQ(messages, std::vector<std::string>{"Error"});
    // An empty path is how the save dialog's hook says cancelled. The sheet's hook still accepts,
    // so the run gets as far as that dialog.
    target.clear();
    EXPECT_EQ(failing.Do(), CmdResult::Cancelled) << "the save dialog cancelled";
    GetFileCommandHooks().runPublishPdf = [](CPublishPDFSettings&) { return false; };
    // The path is writable again and the first run's file is removed, so a file found afterwards
    // could only come from the cancelled run.
    target = written;
    std::filesystem::remove(written);
    EXPECT_EQ(failing.Do(), CmdResult::Cancelled) << "the sheet cancelled";
    EXPECT_FALSE(std::filesystem::exists(written));
    // Still the one from the first run: neither the failed nor the cancelled runs opened a
    // preview.
    EXPECT_EQ(opened.size(), 1u);
}
