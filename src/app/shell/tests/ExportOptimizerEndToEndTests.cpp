// File > Export through the export optimiser in the running program: the panes of the last
// run come back, a pane chosen and switched to JPEG draws its encoded picture and size, and
// Export writes exactly those bytes with the slices and their web page; Cancel writes nothing
// and leaves the stored panes; the standard page's settings shape the file written. While the
// worker still encodes, the window is up, Export waits for the bytes without blocking it and
// Cancel ends it at once.
#include "platform/common/OCAppRegistry.h"
#include "platform/gdi/filters/CodecFilter.h"
#include "platform/gdi/filters/SupportedFormat.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/export/ExportEncodingQueue.h"
#include "platform/ui/export/ExportOptimizerSheet.h"
#include "platform/ui/export/ExportPreviewPane.h"
#include "platform/ui/export/ExportStandardOptionsPage.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/file/FileCommandIds.h"
#include "src/commands/file/commands/FileCommandHooks.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/imagemaps/DocumentWebMaps.h"
#include "src/document/imagemaps/ImageSlices.h"
#include "src/importexport/filters/LumivexFilterManager.h"

#include <QtCore/QSet>
#include <QtTest/QTest>

#include <condition_variable>
#include <fstream>
#include <iterator>
#include <mutex>

namespace {

using OndixUiGdi::ExportOptimizerSheet;

// A test sets its run hook before Command, since the hook plays the user inside the modal window.
// What follows Command sees just the files, the registry and the values the hook kept.
struct ExportOptimizerEndToEnd : RunningProgram {
    std::filesystem::path target;
    int savesAsked = 0;

    void Begin()
    {
        Start({40, 30}, qRgb(10, 20, 30));
        target = files.path().toStdString() + "/web.jpg";
        // The hook reads target when the question comes, not when it is installed, so a test may
        // still change the extension between Begin and Command.
        GetFileCommandHooks().askExportFile = [this](const SaveDialogRequest&, SaveDialogResult& result) {
            ++savesAsked;
            result.path = target;
            return true;
        };
        OCRegistry& registry = *OCAppRegistry::UserRegistry();
        // Two panes are stored, numbered from zero: pane 0 as PNG and pane 1 as BMP. Tests rely on
        // these numbers when they click a pane or read its section afterwards.
        registry.Set("Misc", "Export Optimizer Previews", DWORD(2));
        registry.Set("Export Preview 0", "Format", OndixGDI::GUID_FilterPNG.ToString());
        registry.Set("Export Preview 1", "Format", OndixGDI::GUID_FilterBMP.ToString());
    }
    static std::string Bytes(const std::filesystem::path& path)
    {
        // A file that cannot be opened gives an empty string, not an error, so callers check the
        // length before they index into the result.
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    // The control of the optimiser's standard page with that id, or null.
    template <class Control>
    static Control* PageControl(CDialog& sheet, UINT id)
    {
        // The search goes down through nested pages and needs both the type and the id to match,
        // so an id shared with another kind of control does not confuse it.
        for (auto* control : sheet.findChildren<Control*>())
            if (control->GetDlgCtrlID() == id) return control;
        return nullptr;
    }
    // Chooses the entry of the page's list as the user does.
    static void Choose(CDialog& sheet, UINT id, const char* entry)
    {
        // An ASSERT here ends only this function. The calling hook goes on and may still export,
        // so a failed choice can bring further failures after it.
        auto* list = PageControl<CComboBox>(sheet, id);
        ASSERT_TRUE(list && list->isVisibleTo(&sheet)) << id;
        const int at = list->FindStringExact(-1, entry);
        ASSERT_GE(at, 0) << entry;
        list->SetCurSel(at);
        // The message is put together as Win32 does for a pick by hand: id in the low word,
        // CBN_SELCHANGE in the high word and the list as the other parameter. It goes to the
        // dialog that holds the list, the page, not to the sheet.
        dynamic_cast<CDialog*>(list->parentWidget())->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), CBN_SELCHANGE), LPARAM(list));
    }
    // The byte count a pane's caption gives.
    static qulonglong CaptionBytes(const QString& caption)
    {
        // Takes what follows the first colon and joins its digits, so that separators between
        // thousands drop out: a caption ending in ": 1,234 bytes" gives 1234. Without a colon or a
        // digit the result is 0.
        QString digits;
        for (QChar c : caption.section(':', 1))
            if (c.isDigit()) digits += c;
        return digits.toULongLong();
    }
};

// The optimiser's worker kept busy by a task that waits until Release, so that the window's own
// encodings wait behind it, as a large picture's do.
class BusyEncoder {
public:
    BusyEncoder()
    {
        // Must be in the queue before the command starts, so a test builds this object ahead of
        // Command. The members used by the task are already initialised here, since the worker may
        // run it at once.
        m_task = OndixUiGdi::ExportEncodingQueue::Instance().Start(
            [this] {
                std::unique_lock hold(m_lock);
                // The flag in the condition makes a Release that came before the wait count, and
                // keeps a spurious wake-up from ending the task early.
                m_changed.wait(hold, [this] { return m_released; });
                return OndixUiGdi::ExportEncodingQueue::Data();
            },
            {});
    }
    ~BusyEncoder()
    {
        // The task uses this object's lock and flag, so it has to end before they are destroyed.
        // Without the Release first, Wait would block for good.
        Release();
        m_task->Wait();
    }
    void Release()
    {
        const std::lock_guard hold(m_lock);
        m_released = true;
        m_changed.notify_all();
    }
    bool Busy() const { return !m_task->IsDone(); }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_released = false;
    std::shared_ptr<OndixUiGdi::ExportEncodingQueue::Task> m_task;
};

} // namespace

TEST_F(ExportOptimizerEndToEnd, ExportChosenWhileThePaneEncodesWritesItsBytesOnceReadyAndTheSizeShownIsTheFiles)
{
    Start({300, 200}, qRgb(200, 120, 40));
    target = files.path().toStdString() + "/picture.png";
    GetFileCommandHooks().askExportFile = [this](const SaveDialogRequest&, SaveDialogResult& result) {
        result.path = target;
        return true;
    };
    BusyEncoder busy;
    QString estimating, finalCaption;
    bool openWhileWaiting = false;
    CDialog::SetRunHook([&](CDialog& dialog) {
        auto* sheet = dynamic_cast<ExportOptimizerSheet*>(&dialog);
        ASSERT_NE(sheet, nullptr);
        // The hook returns while the pane still waits for its bytes, so the final caption has to
        // be read later, at the finished signal, while the sheet can still be asked.
        QObject::connect(sheet, &QDialog::finished, [&, sheet] { finalCaption = sheet->GetPaneWidget(0)->GetCaption(); });
        estimating = sheet->GetPaneWidget(0)->GetCaption();
        sheet->SendMessage(WM_COMMAND, ExportOptimizerSheet::IDC_EXPORT, 0);
        QTest::qWait(50); // the window keeps running its events while Export waits
        openWhileWaiting = sheet->isVisible();
        // Released only after the window was looked at. The pane's encoding can then run, and the
        // export that was asked for above completes after this hook has returned.
        busy.Release();
    });
    Command(ID_FILE_EXPORT);

    EXPECT_TRUE(estimating.contains("estimating")) << estimating.toStdString();
    EXPECT_TRUE(openWhileWaiting) << "Export waits for the pane's bytes";
    const std::string written = Bytes(target);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.size(), CaptionBytes(finalCaption)) << finalCaption.toStdString();
    const QImage back(QString::fromStdString(target.string()));
    ASSERT_EQ(back.size(), QSize(300, 200));
    EXPECT_EQ(back.pixel(150, 100), qRgb(200, 120, 40));
}

TEST_F(ExportOptimizerEndToEnd, CancelWhileThePaneEncodesEndsTheWindowWithoutWaitingForTheEncoding)
{
    Begin();
    BusyEncoder busy;
    // If Cancel waited for the encoding, Command would hang, because the worker is released only
    // when busy goes out of scope at the end of the test.
    CDialog::SetRunHook([](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, IDCANCEL, 0); });
    Command(ID_FILE_EXPORT);
    EXPECT_TRUE(busy.Busy()) << "the command ended while the worker was still busy";
    EXPECT_EQ(savesAsked, 0);
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(ExportOptimizerEndToEnd, TheChosenPaneIsDrawnEncodedAndExportWritesItsBytesWithTheSlicesAndPage)
{
    Begin();
    // Passing true adds a vertical line and false a horizontal one, so x 20 and y 10 cut the 40 by
    // 30 picture into two rows of two cells. Slice (0, 1) is row 0, column 1, the file web_r1_c2.
    GetSliceGrid(*Active()).AddImageSliceLine(true, 20);
    GetSliceGrid(*Active()).AddImageSliceLine(false, 10);
    GetSliceGrid(*Active()).GetImageSlice(0, 1)->url = "https://example.org/cell";
    QString restoredCaption, jpegCaption;
    QImage drawn;
    bool thirdPaneShown = true;
    CDialog::SetRunHook([&](CDialog& dialog) {
        auto* sheet = dynamic_cast<ExportOptimizerSheet*>(&dialog);
        ASSERT_NE(sheet, nullptr);
        // Panes encode on a worker and show their sizes when the bytes are ready.
        const auto encoded = [&](int pane) {
            // Polls up to 1000 times 10 ms, about ten seconds, with events running. On a timeout
            // the caption still says estimating and a check below fails instead of the test
            // hanging.
            for (int i = 0; i < 1000 && sheet->GetPaneWidget(pane)->GetCaption().contains("estimating"); ++i) QTest::qWait(10);
            return sheet->GetPaneWidget(pane)->GetCaption();
        };
        restoredCaption = encoded(1);
        thirdPaneShown = sheet->GetPaneWidget(2)->isVisible();
        QTest::mouseClick(sheet->GetPaneWidget(1), Qt::LeftButton);
        auto* formats = dynamic_cast<CComboBox*>(sheet->GetDlgItem(ExportOptimizerSheet::IDC_FORMAT));
        const int jpeg = formats->findText("JPEG", Qt::MatchStartsWith);
        ASSERT_GE(jpeg, 0);
        formats->SetCurSel(jpeg);
        // Qt emits activated only for a choice made by the user, so after a selection from code
        // the signal is sent by hand.
        emit formats->activated(jpeg);
        jpegCaption = encoded(1);
        // The picture is decoded off the window's thread and drawn once ready.
        for (int i = 0; i < 1000 && !sheet->GetPaneWidget(1)->HasPicture(); ++i) QTest::qWait(10);
        drawn = sheet->GetPaneWidget(1)->grab().toImage();
        sheet->SendMessage(WM_COMMAND, ExportOptimizerSheet::IDC_EXPORT, 0);
    });
    Command(ID_FILE_EXPORT);

    const std::string bmp = CLumivexFilterManager::GetInstance()->ExportFilterFromGuid(OndixGDI::GUID_FilterBMP)->GetDescription();
    EXPECT_TRUE(restoredCaption.startsWith(QString::fromStdString(bmp))) << restoredCaption.toStdString();
    EXPECT_FALSE(thirdPaneShown) << "two panes were stored";
    EXPECT_TRUE(jpegCaption.startsWith("JPEG")) << jpegCaption.toStdString();
    // The pane draws the picture decoded from its JPEG in the middle of its area.
    ASSERT_FALSE(drawn.isNull());
    const QRgb middle = drawn.pixel(drawn.width() / 2, drawn.height() / 2 - 10); // above the caption strip
    // JPEG is lossy, so the document's (10, 20, 30) may come back a few levels off; 6 is allowed
    // per channel.
    EXPECT_NEAR(qRed(middle), 10, 6);
    EXPECT_NEAR(qGreen(middle), 20, 6);
    EXPECT_NEAR(qBlue(middle), 30, 6);

    EXPECT_EQ(savesAsked, 1);
    const std::string written = Bytes(target);
    EXPECT_EQ(written.substr(0, 2), "\xFF\xD8");
    EXPECT_EQ(written.size(), CaptionBytes(jpegCaption)) << "the pane's bytes are the file";
    for (const char* cell : {"web_r1_c1.jpg", "web_r1_c2.jpg", "web_r2_c1.jpg", "web_r2_c2.jpg"})
        EXPECT_TRUE(std::filesystem::exists(target.parent_path() / cell)) << cell;
    EXPECT_NE(Bytes(target.parent_path() / "web.html").find("https://example.org/cell"), std::string::npos);
    OCRegistry& registry = *OCAppRegistry::UserRegistry();
    // Export, unlike Cancel, stores the pane as it was left: pane 1 began as BMP and is now JPEG,
    // which also becomes the last format exported.
    EXPECT_EQ(registry.GetString("Export Preview 1", "Format"), OndixGDI::GUID_FilterJPEG.ToString());
    EXPECT_EQ(registry.GetString("Import/Export", "LastGraphicExport"), OndixGDI::GUID_FilterJPEG.ToString());
    EXPECT_FALSE(Active()->IsModified());
}

TEST_F(ExportOptimizerEndToEnd, CancelWritesNothingAndLeavesTheStoredPanes)
{
    Begin();
    CDialog::SetRunHook([](CDialog& dialog) {
        auto* sheet = dynamic_cast<ExportOptimizerSheet*>(&dialog);
        ASSERT_NE(sheet, nullptr);
        // Four panes are shown now, so index 3 is visible; the stored count must stay 2 after the
        // Cancel.
        dynamic_cast<CButton*>(sheet->GetDlgItem(ExportOptimizerSheet::IDC_PREV4))->click();
        EXPECT_TRUE(sheet->GetPaneWidget(3)->isVisible());
        sheet->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    Command(ID_FILE_EXPORTOPTIMIZER);
    EXPECT_EQ(savesAsked, 0);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(OCAppRegistry::UserRegistry()->GetInt("Misc", "Export Optimizer Previews", 0), 2);
    EXPECT_EQ(OCAppRegistry::UserRegistry()->GetString("Import/Export", "LastGraphicExport"), "");
}

TEST_F(ExportOptimizerEndToEnd, A256ColourPngPaneExportsAPaletteFile)
{
    using Page = OndixUiGdi::ExportStandardOptionsPage;
    Begin();
    target.replace_extension(".png");
    CDialog::SetRunHook([](CDialog& dialog) {
        auto* sheet = dynamic_cast<ExportOptimizerSheet*>(&dialog);
        ASSERT_NE(sheet, nullptr);
        QTest::mouseClick(sheet->GetPaneWidget(0), Qt::LeftButton);
        Choose(*sheet, Page::IDC_PIXEL_FORMAT, "256 colours");
        sheet->SendMessage(WM_COMMAND, ExportOptimizerSheet::IDC_EXPORT, 0);
    });
    Command(ID_FILE_EXPORT);

    const std::string written = Bytes(target);
    // Guards the index below. In a PNG the 8 signature bytes, 4 length bytes and 4 type bytes are
    // followed by width and height up to byte 23, the bit depth at 24 and the colour type at 25,
    // where 3 means palette.
    ASSERT_GT(written.size(), 26u);
    EXPECT_EQ(written[25], 3) << "palette colour type";
    const QImage back(QString::fromStdString(target.string()));
    EXPECT_EQ(back.format(), QImage::Format_Indexed8);
    EXPECT_EQ(back.size(), QSize(40, 30));
    EXPECT_EQ(back.pixel(5, 5), qRgb(10, 20, 30));
    EXPECT_EQ(OCAppRegistry::UserRegistry()->GetInt("Export Preview 0", "PixelFormat", 0), int(Kernel::SupportedFormat::Palette8));
}

TEST_F(ExportOptimizerEndToEnd, InterlacingDitherAndAWebPaletteChosenInThePaneShapeTheWrittenPng)
{
    using Page = OndixUiGdi::ExportStandardOptionsPage;
    Begin();
    target.replace_extension(".png");
    CDialog::SetRunHook([](CDialog& dialog) {
        auto* sheet = dynamic_cast<ExportOptimizerSheet*>(&dialog);
        ASSERT_NE(sheet, nullptr);
        QTest::mouseClick(sheet->GetPaneWidget(0), Qt::LeftButton);
        auto* interlaced = PageControl<CButton>(*sheet, Page::IDC_INTERLACED);
        ASSERT_TRUE(interlaced && interlaced->isVisibleTo(sheet));
        EXPECT_FALSE(PageControl<CComboBox>(*sheet, Page::IDC_DITHER)->isVisibleTo(sheet)) << "true colour is not dithered";
        // Has to come before the dither and palette choices: Choose insists that its list is
        // visible, and the dither list is hidden while the pane is true colour.
        Choose(*sheet, Page::IDC_PIXEL_FORMAT, "256 colours");
        interlaced->click();
        Choose(*sheet, Page::IDC_DITHER, "Error diffusion");
        Choose(*sheet, Page::IDC_PALETTE, "Web");
        sheet->SendMessage(WM_COMMAND, ExportOptimizerSheet::IDC_EXPORT, 0);
    });
    Command(ID_FILE_EXPORT);

    const std::string written = Bytes(target);
    // Byte 28 is the interlace method, after compression at 26 and filtering at 27.
    ASSERT_GT(written.size(), 29u);
    EXPECT_EQ(written[25], 3) << "palette colour type";
    EXPECT_EQ(written[28], 1) << "Adam7 interlacing";
    const QImage back = QImage(QString::fromStdString(target.string())).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(back.size(), QSize(40, 30));
    // The document's colour (10, 20, 30) lies between web colours: dithered, the pixels mix
    // cube colours whose mean is that colour.
    QSet<QRgb> colours;
    double red = 0, green = 0, blue = 0;
    for (int y = 0; y < back.height(); ++y)
        for (int x = 0; x < back.width(); ++x) {
            const QRgb pixel = back.pixel(x, y);
            colours.insert(pixel);
            // The web palette is a cube of six levels per channel, 0 to 255 in steps of 51.
            EXPECT_TRUE(qRed(pixel) % 51 == 0 && qGreen(pixel) % 51 == 0 && qBlue(pixel) % 51 == 0) << x << "," << y;
            red += qRed(pixel), green += qGreen(pixel), blue += qBlue(pixel);
        }
    const double count = 40.0 * 30.0;
    EXPECT_GT(colours.size(), 1);
    // Red 10 lies between the levels 0 and 51, so about 10/51 of the pixels, some 235 of 1200,
    // should have 51. The mean of the whole picture then comes back near 10.
    EXPECT_NEAR(red / count, 10, 3);
    EXPECT_NEAR(green / count, 20, 3);
    EXPECT_NEAR(blue / count, 30, 3);
    OCRegistry& registry = *OCAppRegistry::UserRegistry();
    EXPECT_TRUE(registry.GetBool("Export Preview 0", "Interlaced", false));
    EXPECT_EQ(registry.GetInt("Export Preview 0", "Dither", 0), OndixIMG::ImportLib::kDitherErrorDiffusion);
    EXPECT_EQ(registry.GetInt("Export Preview 0", "Palette", 0), OndixIMG::ImportLib::kPaletteWeb);
    EXPECT_FALSE(Active()->IsModified());
}

// A picture too large for the zoom list's steps: the list shows the zoom that fits it in the pane.
TEST_F(ExportOptimizerEndToEnd, TheZoomListShowsTheFittedZoomOfALargePicture)
{
    Start({6000, 4000}, qRgb(10, 20, 30));
    OCRegistry& registry = *OCAppRegistry::UserRegistry();
    registry.Set("Misc", "Export Optimizer Previews", DWORD(1));
    registry.Set("Export Preview 0", "Format", OndixGDI::GUID_FilterBMP.ToString());
    QString shown;
    CDialog::SetRunHook([&](CDialog& dialog) {
        auto* zoom = dynamic_cast<CComboBox*>(dialog.GetDlgItem(ExportOptimizerSheet::IDC_ZOOM));
        if (zoom) shown = zoom->currentText();
        dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    Command(ID_FILE_EXPORTOPTIMIZER);
    // One sixteenth: 6000 by 4000 becomes 375 by 250.
    EXPECT_EQ(shown, "6.25%");
}
