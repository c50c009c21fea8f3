/*
 * Drives File > Print from the command to the printed PDF and checks what the user would see on
 * the way. Modal windows block their caller, so a test first arms a polling action with
 * WhenStudioShows, then issues the command; the action runs inside the dialog's own event loop,
 * clicks, reads pixels, and closes the dialog so that the command returns. Afterwards the PDF is
 * read back for page sizes, images and drawing operators. Printer sources, hooks, message handlers
 * and units are program-wide, so tests that replace them put them back. Two tests work on tile
 * models and a separations page without opening the studio.
 */
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCMessage.h"
#include "platform/ui/print/SystemPrinters.h"
#include "src/app/shell/DesktopOpen.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/file/commands/FileCommandHooks.h"
#include "src/dialogs/printsheet/PrintDlg.h"
#include "src/dialogs/halftonescreen/ScreenPropertiesDlg.h"
#include "src/dialogs/galleries/PrintTemplateGalleryWnd.h"
#include "src/dialogs/printstudio/ContactSheetLayoutPage.h"
#include "src/dialogs/printstudio/CropImageDlg.h"
#include "src/dialogs/printstudio/DocumentGalleryWnd.h"
#include "src/dialogs/printstudio/GeneralPage.h"
#include "src/dialogs/printstudio/ImageOptionsPage.h"
#include "src/dialogs/printstudio/LabelFontDlg.h"
#include "src/dialogs/preferences/ColourWellButton.h"
#include "src/dialogs/printstudio/PrintTemplatePanel.h"
#include "src/print/templates/PrintTemplateManager.h"
#include "src/dialogs/printstudio/PrepressPage.h"
#include "src/dialogs/printstudio/SeparationsPage.h"
#include "src/dialogs/printstudio/PrintOptionsList.h"
#include "src/dialogs/printstudio/PrintStudioDlg.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/print/KPrintInfo.h"
#include "src/print/LayoutPicture.h"
#include "src/print/PrintLayoutDoc.h"
#include "src/print/PrintLayoutFile.h"
#include "src/print/TileModels.h"
#include "src/settings/Preferences.h"
#include "src/util/registry/RegistryAccess.h"
#include "src/util/units/UnitTable.h"
#include "src/view/printlayout/InfoWnd.h"
#include "src/view/printlayout/PrintLayoutHooks.h"
#include "src/view/printlayout/PrintLayoutView.h"
#include "src/view/printlayout/tests/PdfPageReading.h"
#include "src/view/rulers/RulerTileModel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QSpinBox>
#include <QFileDialog>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <fstream>
#include <sstream>
#include <functional>
#include <tuple>

namespace {

// Runs the action on the next modal window of the kind shown above the one open now.
template <class Window>
void WhenStudioShows(std::function<void(Window&)> action)
{
    // The window already open when the action is armed is remembered, so that a request made from
    // inside a dialog waits for the next one and does not fire on the dialog it was armed from.
    QWidget* const before = QApplication::activeModalWidget();
    // Owned by the application, so a timer whose window does not appear is still released in the
    // end.
    auto* timer = new QTimer(qApp);
    // The action is copied into the connection and outlives this call, but whatever it captures by
    // reference must still exist when the window appears. The tests keep such locals alive until
    // Command returns.
    QObject::connect(timer, &QTimer::timeout, [timer, before, action] {
        // The cast gives null both when no modal window is open and when the open one is of
        // another kind; in either case polling goes on.
        auto* now = dynamic_cast<Window*>(QApplication::activeModalWidget());
        if (!now || now == before) return;
        // Stopped before the action runs: the action may itself open a modal window, whose event
        // loop would otherwise let this timer fire again and run the action twice.
        timer->stop();
        // Deletion is deferred because the timer is still emitting the signal being handled. Qt
        // holds it back until control returns to this event loop, so nested dialogs opened by the
        // action do not destroy the running lambda.
        timer->deleteLater();
        action(*now);
    });
    // Polls every 5 ms; the ticks are delivered by whichever event loop is running, including that
    // of the modal dialog being waited for.
    timer->start(5);
}

// The next file dialog takes the file and is accepted.
void ChooseStudioFile(const std::string& file)
{
    // Must be called before the click that opens the file dialog, because that click does not
    // return until the dialog has closed.
    WhenStudioShows<QFileDialog>([file](QFileDialog& dialog) {
        dialog.selectFile(QString::fromStdString(file));
        // QFileDialog makes accept protected while QDialog has it public, so the cast gives
        // access; the call is virtual and still runs the file dialog's own version.
        static_cast<QDialog&>(dialog).accept(); // as the dialog's own button does
    });
}

// The next print sheet prints to the file.
void PrintNextSheetToFile(const std::string& file)
{
    // Two waits are nested here: the outer one finds the print sheet, and from inside it the inner
    // one is armed for the file dialog that the sheet's Print button brings up.
    WhenStudioShows<CPrintDlg>([file](CPrintDlg& sheet) {
        sheet.GetPrintToFile()->setChecked(true);
        // Armed while the sheet is the active modal window and before the click below, which
        // blocks until the file has been chosen.
        ChooseStudioFile(file);
        sheet.GetPrintButton()->click();
    });
}

// Finds a button by its exact text, mnemonic ampersand included, as in "&Print Setup". The result
// is null when no button matches, and callers use it without checking, so a renamed button breaks
// the tests here.
QPushButton* StudioButton(QWidget& studio, const QString& text)
{
    for (QPushButton* button : studio.findChildren<QPushButton*>())
        if (button->text() == text) return button;
    return nullptr;
}

// Opens the collapsed option pages of the captions.
void ExpandPages(CPrintStudioDlg& studio, const std::vector<std::string>& captions)
{
    // A page that is already open is skipped, since Toggle would close it. Captions that match no
    // page are ignored without a message.
    CPrintOptionsListCtrl& options = studio.GetOptions();
    for (int i = 0; i < options.GetCount(); ++i)
        if (CPrintOptionsListCtrlItem& item = options.GetItem(i);
            !item.IsExpanded() && std::find(captions.begin(), captions.end(), item.GetCaption()) != captions.end())
            item.Toggle();
}

// Printers of the test's own that print PDF files into a folder, each named after its printer:
// "Proof Letter" (the default; US Letter, margins of a quarter inch) and "Proof A5" (margins of
// half an inch).
class ProofPrinters : public OCSystemPrinters::PrinterSource {
public:
    // The folder comes without a trailing slash; MakePrinter adds one before the file name.
    explicit ProofPrinters(std::string folder) : m_folder(std::move(folder)) {}

    std::vector<OCSystemPrinters::PrinterDetails> List() const override
    {
        // "Proof Letter" is listed first although it sorts after "Proof A5", which lets a test
        // tell a sorted printer list from one in source order.
        return {{"Proof Letter", "Ready", "Proof", "Desk", "", false}, {"Proof A5", "Ready", "Proof", "Desk", "", false}};
    }
    std::string DefaultName() const override { return "Proof Letter"; }
    bool Has(const std::string& name) const override { return name == "Proof Letter" || name == "Proof A5"; }
    bool IsPostScript(const std::string&) const override { return false; }
    // Makes a new PDF printer per call, owned by the caller, with null for an unknown name. Two
    // printers made for one name write to the same path, so a test finds the job by the printer's
    // name, for example "Proof A5.pdf".
    std::unique_ptr<QPrinter> MakePrinter(const std::string& name) const override
    {
        if (!Has(name)) return nullptr;
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(m_folder + "/" + name + ".pdf"));
        const bool a5 = name == "Proof A5";
        // In points: 18 is a quarter of an inch and 36 half an inch. At 20 layout units a point,
        // 36 becomes the margin of 720 that the layout is checked for.
        const double margin = a5 ? 36 : 18;
        printer->setPageLayout(QPageLayout(QPageSize(a5 ? QPageSize::A5 : QPageSize::Letter), QPageLayout::Portrait,
                                           QMarginsF(margin, margin, margin, margin), QPageLayout::Point));
        return printer;
    }

private:
    std::string m_folder;
};

// A system without printers.
class NoPrinters : public OCSystemPrinters::PrinterSource {
public:
    std::vector<OCSystemPrinters::PrinterDetails> List() const override { return {}; }
    std::string DefaultName() const override { return {}; }
    bool Has(const std::string&) const override { return false; }
    bool IsPostScript(const std::string&) const override { return false; }
    std::unique_ptr<QPrinter> MakePrinter(const std::string&) const override { return nullptr; }
};

// The proof printers serve while it lives; then the system's again.
struct ProofPrintersInstalled {
    explicit ProofPrintersInstalled(const std::string& folder) { OCSystemPrinters::SetSource(std::make_unique<ProofPrinters>(folder)); }
    // Being a destructor, this also runs when a failed ASSERT leaves the test early, so the proof
    // printers do not leak into the next test.
    ~ProofPrintersInstalled() { OCSystemPrinters::SetSource(nullptr); }
};

// Picks a mode as the user would. Qt emits activated for a user's choice but not for
// setCurrentText, so the signal is sent by hand; without it a slot connected to activated would
// not hear of the change.
void ChooseMode(CPrintStudioDlg& studio, const QString& name)
{
    auto* mode = studio.findChild<QComboBox*>("mode");
    mode->setCurrentText(name);
    mode->activated(mode->currentIndex());
}

// The fill colour in force at each text object ("BT") of a page's drawing operators: the last
// three operands of the last "scn" before it.
std::vector<QColor> TextFillColours(const std::string& page)
{
    // Works on the plain text of the page's operators. A text object without a usable fill before
    // it adds nothing, so the result can be shorter than the number of text objects, and empty
    // when the page has no text.
    std::vector<QColor> colours;
    for (size_t text = page.find("\nBT"); text != std::string::npos; text = page.find("\nBT", text + 1)) {
        // Searches backwards from the text object, so the nearest fill before it wins and fills
        // set inside or after it are not considered.
        const size_t fill = page.rfind(" scn", text);
        if (fill == std::string::npos) continue;
        // When the operands stand on the very first line, rfind gives npos and adding 1 wraps it
        // to 0, which is the start of the page.
        const size_t line = page.rfind('\n', fill) + 1;
        std::istringstream operands(page.substr(line, fill - line));
        std::vector<std::string> tokens;
        for (std::string token; operands >> token;) tokens.push_back(token);
        // A fill with fewer than three operands cannot hold red, green and blue and is passed
        // over.
        if (tokens.size() < 3) continue;
        // Counts from the end so that operands in front of the colour do not matter. For "0.078
        // 0.627 0.235 scn", level(3) is 0.078, level(2) 0.627 and level(1) 0.235, which gives
        // about red 20, green 160, blue 60.
        const auto level = [&](size_t fromEnd) { return std::stof(tokens[tokens.size() - fromEnd]); };
        colours.push_back(QColor::fromRgbF(level(3), level(2), level(1)));
    }
    return colours;
}

// Adds to the running program a way to look at the studio's view in page coordinates, 1440 units
// an inch, so that tests name places on the paper and not pixels of the window.
struct PrintStudio : RunningProgram {
    // The colour the studio's view draws at a point of the first page.
    static QColor StudioDrawn(CPrintLayoutView& view, CPoint page) { return view.grab().toImage().pixelColor(At(view, page)); }
    static QPoint At(const CPrintLayoutView& view, CPoint page)
    {
        // Goes through doubles so that the view's scale is applied before rounding; the result is
        // the nearest view pixel. One pixel can cover many layout units, so tests sample well
        // inside an area and not at its edge.
        O2DDblPoint at(page);
        view.GetPageToViewTransform(0).ApplyTo(at);
        const CPoint p = at.Round();
        return QPoint(p.x, p.y);
    }
};

// Follows one studio session from the opening state through a layout loaded, moved, saved,
// printed, refilled and reset, then through Help. The steps build on one another: later pixel
// checks at (8000, 7000) depend on the picture having been dragged there earlier.
TEST_F(PrintStudio, FilePrintOpensTheStudioWhoseLayoutIsEditedSavedAndPrintedToAPdfFile)
{
    const QColor red(200, 30, 30), blue(20, 40, 220);
    Start({300, 200}, red.rgb());
    const std::string folder = files.path().toStdString();
    {
        // A free layout of the open picture, as a file the studio opens.
        CPrintLayoutDoc layout;
        layout.SetDocTemplate(app.GetDocTemplate());
        layout.m_mode = CPrintLayoutDoc::PrintLayout;
        // US Letter: 8.5 x 1440 is 12240 and 11 x 1440 is 15840.
        layout.SetPageSize(CSize(12240, 15840));
        // Taken before the blue picture is opened, since opening a file changes which document is
        // active.
        CTavrinDoc* redDoc = Active();
        QImage bluePicture(200, 300, QImage::Format_RGB32);
        bluePicture.fill(blue);
        ASSERT_TRUE(bluePicture.save(files.path() + "/blue.png"));
        ASSERT_TRUE(app.GetDocumentWindows()->OpenDocumentFile(folder + "/blue.png"));
        layout.AddImage(redDoc, false);
        layout.AddImage(Active(), false);
        // The spread takes ownership of the picture; the plain pointer is kept to place it.
        CLayoutPicture* picture = layout.AddSpread()->Add(std::make_unique<CLayoutPicture>(redDoc));
        // The frame is 5760 by 3840 units, the 3:2 shape of the 300 by 200 picture, so it can be
        // filled without blank bands.
        picture->PlaceImage(CRect(1440, 1440, 7200, 5280));
        picture->Refit();
        std::string error;
        ASSERT_TRUE(PrintLayoutFile::Save(layout, folder + "/free.qzv", error)) << error;
    }

    bool shown = false;
    // Copied out during the session because the layout belongs to the studio and cannot be read
    // once the dialog has closed.
    CSize paper; // the layout's page when printed: the paper of the printer the machine has
    WhenStudioShows<CPrintStudioDlg>([&](CPrintStudioDlg& dialog) {
        CPrintStudioDlg* studio = &dialog;
        shown = true;
        CPrintLayoutView& view = studio->GetView();
        // Stays bound while layouts are opened and modes change; the checks below rely on the view
        // altering this one object and not putting another in its place.
        const CPrintLayoutDoc& layout = *view.GetLayout();
        EXPECT_EQ(studio->windowTitle(), "Print Studio");
        EXPECT_EQ(layout.m_mode, CPrintLayoutDoc::SingleImage);
        EXPECT_EQ(layout.GetImageCount(), 2) << "the open documents";
        // The blue document was opened last and is therefore the active one, so blue and not red
        // is expected in the middle of the page.
        EXPECT_EQ(StudioDrawn(view, CPoint(layout.GetPageSize().cx / 2, layout.GetPageSize().cy / 2)), blue)
            << "the active document's single image, centred";

        ChooseStudioFile(folder + "/free.qzv");
        StudioButton(*studio, "Open Layout...")->click();
        ASSERT_EQ(layout.m_mode, CPrintLayoutDoc::PrintLayout);
        // The point (2000, 2000) lies inside the saved frame, which spans 1440 to 7200 across and
        // 1440 to 5280 down; (8000, 7000) lies outside it on bare paper.
        EXPECT_EQ(StudioDrawn(view, CPoint(2000, 2000)), red);
        EXPECT_EQ(StudioDrawn(view, CPoint(8000, 7000)), QColor(Qt::white));

        // A drag of 2 inches right and 3 inches down. The frame then spans about 4320 to 10080
        // across and 5760 to 9600 down, so the two sample points exchange their colours.
        const QPoint from = At(view, CPoint(2000, 2000)), to = At(view, CPoint(2000 + 2880, 2000 + 4320));
        QTest::mousePress(&view, Qt::LeftButton, {}, from);
        QTest::mouseMove(&view, (from + to) / 2);
        QTest::mouseMove(&view, to);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
        EXPECT_EQ(StudioDrawn(view, CPoint(8000, 7000)), red) << "the picture moved";
        EXPECT_EQ(StudioDrawn(view, CPoint(2000, 2000)), QColor(Qt::white));

        ChooseStudioFile(folder + "/moved.qzv");
        StudioButton(*studio, "Save Layout...")->click();
        // Read back into a separate layout, so the comparison is with the file's contents and not
        // with the studio's own state.
        CPrintLayoutDoc saved;
        std::string error;
        ASSERT_TRUE(PrintLayoutFile::Open(saved, folder + "/moved.qzv", error)) << error;
        ASSERT_EQ(saved.GetSpread(0)->GetCount(), 1);
        // Compared with the live frame and not with computed numbers, because the drag is made in
        // whole view pixels and its distance in layout units is rounded.
        EXPECT_EQ(saved.GetSpread(0)->GetAt(0)->GetFrame(true), layout.GetSpread(0)->GetAt(0)->GetFrame(true));
        EXPECT_NE(saved.GetSpread(0)->GetAt(0)->GetFrame(true), CRect(1440, 1440, 7200, 5280));

        // Arms two dialogs in advance; the Print click further down returns when both have been
        // answered and the job is done.
        PrintNextSheetToFile(folder + "/studio.pdf");
        paper = layout.GetPageSize();
        StudioButton(*studio, "Print...")->click();

        // The strip's context menu fills the free layout's cells with an image.
        auto* timer = new QTimer(studio);
        // A context menu is a popup and not a modal window, so WhenStudioShows would not see it;
        // this timer asks for the active popup instead. It has to be running before the right
        // click, which may block while the menu is open.
        QObject::connect(timer, &QTimer::timeout, [timer] {
            auto* menu = dynamic_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            // Stopped before the menu is used, so a further tick cannot trigger the action a
            // second time.
            timer->stop();
            ASSERT_EQ(menu->actions().size(), 2);
            EXPECT_EQ(menu->actions()[0]->text(), "Fill Layout with Image");
            EXPECT_EQ(menu->actions()[1]->text(), "Crop Image...");
            menu->actions()[0]->trigger();
            menu->close();
        });
        timer->start(5);
        const int cell = CDocumentGalleryWnd::kItemSize;
        // The middle of the second strip item. Red was added first and blue second, so index 1 is
        // blue, and the right click has to select it before the menu acts on it.
        QTest::mouseClick(&studio->GetStrip(), Qt::RightButton, {}, QPoint(cell + cell / 2, cell / 2));
        EXPECT_EQ(studio->GetStrip().GetSelectedIndex(), 1);
        EXPECT_EQ(StudioDrawn(view, CPoint(8000, 7000)), blue) << "the moved cell holds the blue image";

        // An image dragged from the strip onto the cell takes its place.
        CDocumentGalleryWnd& strip = studio->GetStrip();
        // The drop point lies over the view but is expressed in the strip's coordinates, because
        // the strip received the press and goes on receiving the mouse events of the drag.
        const QPoint press(cell / 2, cell / 2), drop = strip.mapFromGlobal(view.mapToGlobal(At(view, CPoint(8000, 7000))));
        QTest::mousePress(&strip, Qt::LeftButton, {}, press);
        // A first move of 2 pixels inside the strip comes before the jump to the cell, so the drag
        // begins over the image it carries.
        QTest::mouseMove(&strip, press + QPoint(2, 0));
        QTest::mouseMove(&strip, drop);
        QTest::mouseRelease(&strip, Qt::LeftButton, {}, drop);
        EXPECT_EQ(StudioDrawn(view, CPoint(8000, 7000)), red) << "the red image dropped on the cell";

        // Leaving the free layout and coming back starts it empty.
        auto* mode = studio->findChild<QComboBox*>("mode");
        // The combo is driven as in ChooseMode: the text is set, then activated is sent as if the
        // user had chosen it.
        for (const char* name : {"Contact Sheet", "Print Layout"}) {
            mode->setCurrentText(name);
            mode->activated(mode->currentIndex());
        }
        EXPECT_EQ(layout.m_mode, CPrintLayoutDoc::PrintLayout);
        // The spread is still there but holds no picture, which is why the point that was red a
        // moment ago now shows paper.
        EXPECT_EQ(layout.GetSpread(0)->GetCount(), 0);
        EXPECT_EQ(StudioDrawn(view, CPoint(8000, 7000)), QColor(Qt::white));

        // Help opens the page of the mode's topic.
        std::filesystem::create_directories(folder + "/help");
        // A small topic map of number and page. The three modes are expected to reach layout.html,
        // sheet.html and single.html through it; index.html is where the help path points and must
        // not be the page opened.
        std::ofstream(folder + "/help/topics.map") << "42 single.html\n159 layout.html\n160 sheet.html\n";
        for (const char* page : {"index.html", "single.html", "layout.html", "sheet.html"})
            std::ofstream(folder + "/help/" + page) << "<p>";
        app.m_pszHelpFilePath = folder + "/help/index.html";
        std::vector<std::string> pages;
        // Replaces the desktop's opener, so no browser starts. The comma expression records the
        // page's file name and then returns true to report that it was opened.
        DesktopOpen::SetOpener([&pages](const QUrl& url) { return pages.push_back(url.fileName().toStdString()), true; });
        for (const char* name : {"Print Layout", "Contact Sheet", "Single Image"}) {
            mode->setCurrentText(name);
            mode->activated(mode->currentIndex());
            StudioButton(*studio, "Help")->click();
        }
        // The opener refers to the local list of pages and is removed before that list goes out of
        // scope.
        DesktopOpen::SetOpener({});
        EXPECT_EQ(pages, (std::vector<std::string>{"layout.html", "sheet.html", "single.html"}));
        StudioButton(*studio, "Close")->click();
    });
    // Blocks until the action above closes the studio, so the checks after it see a finished
    // session and a written file.
    Command(ID_FILE_PRINT);
    // Guards against an empty pass: had the studio not opened, the checks inside the action would
    // not have run at all.
    ASSERT_TRUE(shown);
    const auto pages = PdfPageReading::PageSizes(folder + "/studio.pdf");
    ASSERT_EQ(pages.size(), 1u);
    // For Letter paper 12240 / 20 gives 612 points. The tolerance of one point leaves room for
    // rounding between units.
    EXPECT_NEAR(pages[0].first, paper.cx / 20.0, 1) << "1440 layout units an inch, 72 points";
    EXPECT_NEAR(pages[0].second, paper.cy / 20.0, 1);
}

// Starts with one open document, adds another through the file dialog and removes the first,
// checking page count, strip, selection and drawn colour together after a change. A second session
// then shows what outlives the studio: the window's size, but not the file added to its layout.
TEST_F(PrintStudio, TheStripAddsSelectsAndRemovesImagesAndThePlacementStays)
{
    const QColor red(200, 30, 30), blue(20, 40, 220);
    Start({300, 200}, red.rgb());
    QImage picture(200, 300, QImage::Format_RGB32);
    picture.fill(blue);
    ASSERT_TRUE(picture.save(files.path() + "/blue.png"));

    bool shown = false;
    WhenStudioShows<CPrintStudioDlg>([&](CPrintStudioDlg& studio) {
        shown = true;
        CPrintLayoutView& view = studio.GetView();
        const CPrintLayoutDoc& layout = *view.GetLayout();
        WhenStudioShows<QFileDialog>([this](QFileDialog& dialog) {
            dialog.setDirectory(files.path());
            // Several files are given as quoted names in one string. One of them is already open,
            // so two names must lead to one added image.
            dialog.selectFile("\"blue.png\" \"picture.png\"");
            static_cast<QDialog&>(dialog).accept();
        });
        StudioButton(studio, "Add Images...")->click();
        ASSERT_EQ(layout.GetImageCount(), 2) << "the open picture is not added twice";
        // In single-image mode an image takes a page to itself, so two images give two pages and
        // removing one gives one.
        EXPECT_EQ(layout.GetPageCount(), 2);
        // The centre of a Letter page, which an image placed in the middle covers whatever its
        // shape.
        EXPECT_EQ(StudioDrawn(view, CPoint(6120, 7920)), red);

        ASSERT_TRUE(view.GetInfoBar().isVisible());
        QTest::mouseClick(view.GetInfoBar().GetNextButton(), Qt::LeftButton);
        EXPECT_EQ(layout.m_currentPage, 1);
        const QImage drawn = view.grab().toImage();
        // At uses the first page's transform; the second page is shown in the same place, so the
        // same point serves for it.
        EXPECT_EQ(drawn.pixelColor(At(view, CPoint(6120, 7920))), blue) << "the added image on the second page";

        // The strip: a click shows the image's page, Remove Image takes it out of the layout.
        CDocumentGalleryWnd& strip = studio.GetStrip();
        const int cell = CDocumentGalleryWnd::kItemSize;
        EXPECT_EQ(strip.grab().toImage().pixelColor(cell / 2, cell / 2), red);
        EXPECT_EQ(strip.grab().toImage().pixelColor(cell + cell / 2, cell / 2), blue);
        // Read before any click in the strip: the selection must already be there when the studio
        // opens.
        EXPECT_TRUE(StudioButton(studio, "Remove Image")->isEnabled()) << "the active document's image is chosen";
        QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(cell / 2, cell / 2));
        EXPECT_EQ(layout.m_currentPage, 0);
        EXPECT_EQ(StudioDrawn(view, CPoint(6120, 7920)), red);
        StudioButton(studio, "Remove Image")->click();
        ASSERT_EQ(layout.GetImageCount(), 1);
        EXPECT_EQ(layout.GetPageCount(), 1);
        EXPECT_EQ(strip.GetCount(), 1);
        // Index 0 was removed and the blue image moved up from index 1, so the selection keeps its
        // number but now names another image.
        EXPECT_EQ(strip.GetSelectedIndex(), 0) << "the selection passes to the next image";
        EXPECT_EQ(StudioDrawn(view, CPoint(6120, 7920)), blue);
        EXPECT_EQ(strip.grab().toImage().pixelColor(cell / 2, cell / 2), blue);

        // A file that is no layout changes nothing and says so.
        std::ofstream(files.path().toStdString() + "/broken.qzv") << "not a layout";
        std::vector<std::string> messages;
        // Collects messages in place of showing them, since a message box would be one more modal
        // window waiting for an answer.
        OCSetMessageHandler([&messages](OCMessageKind, std::string_view text) { messages.emplace_back(text); });
        ChooseStudioFile(files.path().toStdString() + "/broken.qzv");
        StudioButton(studio, "Open Layout...")->click();
        OCSetMessageHandler({});
        EXPECT_EQ(messages.size(), 1u);
        // Mode, image count and drawn pixels are checked together, because a read that fails
        // halfway could alter some of them before giving up.
        EXPECT_EQ(layout.m_mode, CPrintLayoutDoc::SingleImage);
        EXPECT_EQ(layout.GetImageCount(), 1);
        EXPECT_EQ(StudioDrawn(view, CPoint(6120, 7920)), blue);

        // Sets a size of the test's own just before closing, so that finding the same size in the
        // next session shows it was stored and not merely the default.
        studio.resize(900, 600);
        StudioButton(studio, "Close")->click();
    });
    Command(ID_FILE_PRINT);
    ASSERT_TRUE(shown);

    // Opened again: single images once more, in the placement it was closed with.
    shown = false;
    WhenStudioShows<CPrintStudioDlg>([&](CPrintStudioDlg& studio) {
        shown = true;
        EXPECT_EQ(studio.GetView().GetLayout()->m_mode, CPrintLayoutDoc::SingleImage);
        // The image that remains is the document still open in the program: Remove Image took it
        // out of the earlier layout but did not close it.
        EXPECT_EQ(studio.GetView().GetLayout()->GetImageCount(), 1) << "the added file closed with its layout";
        EXPECT_EQ(studio.size(), QSize(900, 600));
        studio.reject();
    });
    Command(ID_FILE_PRINT);
    ASSERT_TRUE(shown);
    std::string openDir;
    // The stored value ends in a file name, not a folder. picture.png stood last in the quoted
    // pair, and the later choice of broken.qzv through Open Layout leaves the value as it was.
    ASSERT_TRUE(GetRegistryAccess(0)->GetString("Directories", "OpenDir", openDir));
    EXPECT_EQ(std::filesystem::path(openDir).filename(), "picture.png") << "the last file chosen";
}

// The print layout's tile models and the rulers' are classes of their own: one program holds
// both, and classes of one name would share one table of virtual functions and one type.
TEST_F(PrintStudio, ThePrintTileModelsAndTheRulersTileModelsEachKeepTheirOwnBehaviour)
{
    Start({300, 200}, QColor(Qt::white).rgb());
    const auto printTile = std::make_unique<CTileSingle>(*Active());
    const CTileModel& printModel = *printTile;
    EXPECT_NE(dynamic_cast<const CObject*>(&printModel), nullptr);
    EXPECT_EQ(printModel.GetTileRect(TileRef(0, 0, 0)), Active()->GetCanvasRect());
    // The page comes from the third member of the tile reference, here 2, and does not depend on
    // the document having that many pages.
    EXPECT_EQ(printModel.GetTilePage(TileRef(0, 0, 2)), 2);

    const auto rulerTile = std::make_unique<CRulerSingleTile>(CSize(300, 200));
    const CRulerTileModel& rulerModel = *rulerTile;
    EXPECT_EQ(rulerModel.GetColumnCount(), 1);
    EXPECT_EQ(rulerModel.GetContentRect(0, 0), CRect(0, 0, 300, 200));
}

// One image goes through cropping, saving as a template, restoring from it and printing. The order
// matters: the template must be saved while the contact sheet is set up, and the mode is changed
// afterwards so that applying it has something to undo.
TEST_F(PrintStudio, AnImageCroppedInTheStudioPrintsWithATemplateSavedAndAppliedThere)
{
    Start({300, 200}, QColor(200, 30, 30).rgb());
    const std::string folder = files.path().toStdString();
    // The name dialogs of the gallery answer with the next name.
    std::vector<std::string> names = {"Studio", "Four by three"};
    CDialog::SetRunHook([&names](CDialog& dialog) {
        // One hook serves both name dialogs; whichever of the two edit fields the dialog has
        // receives the name.
        for (UINT edit : {1635u, 1823u})
            if (dialog.GetDlgItem(edit)) dialog.SetDlgItemText(edit, names.front());
        names.erase(names.begin());
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });

    bool shown = false;
    WhenStudioShows<CPrintStudioDlg>([&](CPrintStudioDlg& studio) {
        shown = true;
        CPrintLayoutView& view = studio.GetView();
        CPrintLayoutDoc& layout = *view.GetLayout();
        auto* mode = studio.findChild<QComboBox*>("mode");
        mode->setCurrentText("Contact Sheet");
        mode->activated(mode->currentIndex());
        layout.m_rows = 4;
        layout.m_columns = 3;
        // Rows and columns are written straight into fields, so the page size is set again to its
        // own value to have the cells laid out for the new 4 by 3 grid.
        layout.SetPageSize(layout.GetPageSize());

        // Crop Image: the strip's image held to 1:1 and kept on OK.
        CDocumentGalleryWnd& strip = studio.GetStrip();
        EXPECT_TRUE(StudioButton(studio, "Crop Image...")->isEnabled()) << "the active document's image is chosen";
        const int cell = CDocumentGalleryWnd::kItemSize;
        QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(cell / 2, cell / 2));
        ASSERT_TRUE(StudioButton(studio, "Crop Image...")->isEnabled());
        // Armed before the Crop Image click, which does not return until the crop dialog has
        // closed.
        WhenStudioShows<CCropImageDlg>([](CCropImageDlg& crop) {
            auto* aspect = crop.findChild<QComboBox*>("aspect");
            EXPECT_EQ(aspect->currentText(), "Image") << "an uncropped image";
            EXPECT_EQ(aspect->count(), 4) << "with the cell's entry";
            aspect->setCurrentText("Custom");
            aspect->activated(aspect->currentIndex());
            // Changing the width term to 1 asks for a square, the height term being left as the
            // dialog has it.
            crop.findChild<QDoubleSpinBox*>("widthTerm")->setValue(1.0);
            for (QPushButton* button : crop.findChildren<QPushButton*>())
                if (button->text() == "OK") button->click();
        });
        StudioButton(studio, "Crop Image...")->click();
        ASSERT_EQ(layout.GetImageCount(), 1);
        // The largest square in 300 by 200 is 200 wide. Centred, it leaves (300 - 200) / 2 = 50
        // pixels on either side, hence 50 to 250 across the full height.
        EXPECT_EQ(layout.GetImage(0)->GetCropRect(), CRect(50, 0, 250, 200));
        ASSERT_NE(layout.GetCellPicture(0, 0), nullptr);
        EXPECT_EQ(layout.GetCellPicture(0, 0)->GetCropSize(), CSize(200, 200)) << "the cell shows the crop";
        const CRect first = layout.GetCellRect(0);
        EXPECT_NEAR(double(StudioDrawn(view, CPoint((first.left + first.right) / 2, (first.top + first.bottom) / 2)).red()), 200, 2);

        // A category and a template of this contact sheet, made through the gallery's menu.
        CPrintTemplatePanel& templates = studio.GetTemplates();
        CPrintTemplateGalleryWnd& gallery = templates.GetGallery();
        // The gallery receives the commands directly, without its menu being opened. The category
        // has to come first, as the new template is put into the category shown.
        gallery.SendMessage(WM_COMMAND, CGalleryWnd::ID_ADD_CATEGORY, 0);
        gallery.SendMessage(WM_COMMAND, CGalleryWnd::ID_ADD_ITEM, 0);
        ASSERT_EQ(gallery.GetItemCount(), 1);
        EXPECT_EQ(templates.GetCategories().currentText(), "Studio");
        EXPECT_TRUE(layout.m_storeImages);
        const QImage cells = gallery.grab().toImage();
        const CRect item = gallery.GetItemRect(0);
        // Samples 8 pixels below the item's top edge, where the page's blank margin is expected
        // and not a picture.
        EXPECT_EQ(cells.pixelColor(item.left + item.Width() / 2, item.top + 8), QColor(Qt::white)) << "the page";

        // Written for the organiser.
        ChooseStudioFile(folder + "/templates.qzv");
        gallery.SendMessage(WM_COMMAND, CPrintTemplateManager::ID_SAVE_FOR_FOTREL, 0);
        std::ifstream text(folder + "/templates.qzv");
        std::string line;
        std::vector<std::string> lines;
        while (std::getline(text, line)) lines.push_back(line);
        // The file ends its lines with CR LF; getline cuts at the LF, so the CR stays in the
        // expected strings. The two names are those given to the dialogs above.
        EXPECT_EQ(lines, (std::vector<std::string>{"1440\r", "Studio\r", "1\r", "Four by three\r", "0\r"}));

        // Another layout, then the template applied by choosing it: the sheet comes back with the image.
        mode->setCurrentText("Print Layout");
        mode->activated(mode->currentIndex());
        // Read after the change of mode, to show that applying the template keeps the page size
        // the studio has at that moment.
        const CSize page = layout.GetPageSize();
        QTest::mouseClick(&gallery, Qt::LeftButton, {}, QPoint(item.left + 10, item.top + 10));
        EXPECT_EQ(layout.m_mode, CPrintLayoutDoc::ContactSheet);
        EXPECT_EQ(mode->currentText(), "Contact Sheet");
        EXPECT_EQ(std::make_pair(layout.m_rows, layout.m_columns), std::make_pair(4, 3));
        EXPECT_EQ(layout.GetPageSize(), page);
        EXPECT_EQ(layout.GetImageCount(), 1) << "the studio's image stays";
        EXPECT_EQ(strip.GetCount(), 1);

        // A template whose layout does not read leaves the studio as it was and says so.
        auto damaged = std::make_unique<CPrintLayoutDoc>();
        // Zero rows make a layout that cannot be read back, while its single-image mode would show
        // in the checks below if any part of it were applied.
        damaged->m_rows = 0;
        damaged->m_mode = CPrintLayoutDoc::SingleImage;
        // The new item is handed over as a plain pointer and belongs to the manager from here;
        // DeleteItem below takes it out again.
        GetPrintTemplateManager().AddItem(gallery.GetShownGroup(), new CPrintTemplateItem("Damaged", std::move(damaged)));
        std::vector<std::string> messages;
        OCSetMessageHandler([&messages](OCMessageKind, std::string_view said) { messages.emplace_back(said); });
        const CRect second = gallery.GetItemRect(1);
        QTest::mouseClick(&gallery, Qt::LeftButton, {}, QPoint(second.left + 10, second.top + 10));
        OCSetMessageHandler({});
        EXPECT_EQ(messages.size(), 1u);
        EXPECT_EQ(layout.m_mode, CPrintLayoutDoc::ContactSheet);
        GetPrintTemplateManager().DeleteItem(gallery.GetShownGroup(), 1, nullptr);

        PrintNextSheetToFile(folder + "/cropped.pdf");
        StudioButton(studio, "Print...")->click();
        StudioButton(studio, "Close")->click();
    });
    Command(ID_FILE_PRINT);
    ASSERT_TRUE(shown);
    EXPECT_EQ(GetPrintTemplateManager().GetCurrentLayout(), nullptr) << "no studio, no template source";
    ASSERT_EQ(PdfPageReading::PageSizes(folder + "/cropped.pdf").size(), 1u);
    // The size is counted in image pixels. A whole picture would give 300 by 200, so 200 by 200
    // shows that the crop reached the printer, and the single entry shows that one cell was
    // filled.
    EXPECT_EQ(PdfPageReading::ImageSizes(folder + "/cropped.pdf"), (std::vector<std::pair<int, int>>{{200, 200}}))
        << "the cropped picture";
}

// Ticks marks, chooses plates and edits a screen through the option pages, then prints and
// inspects the plates. Printing has to come before the printer is made non-PostScript, because
// that change switches separations off.
TEST_F(PrintStudio, MarksAndSeparationsChosenInTheStudioPrintPlatesWithMarks)
{
    const QColor red(200, 30, 30);
    Start({300, 200}, red.rgb());
    bool postScript = true;
    // The hook reads the local flag by reference, so the test can change the printer's kind in
    // mid-session. It is cleared right after the command returns, before the flag goes away.
    GetPrintLayoutHooks().isPostScript = [&postScript](const std::string&) { return postScript; };
    OCRegistry& user = *OCAppRegistry::UserRegistry();
    // Four angles followed by four frequencies, in plate order. Custom and Newsprint differ in
    // their frequencies, 60 against 85.
    ASSERT_TRUE(user.Set("Screens", "Custom", "15 75 0 45 60 60 60 60"));
    ASSERT_TRUE(user.Set("Screens", "Newsprint", "15 75 0 45 85 85 85 85"));
    // A value other than the studio's 1440, so that the check after closing can tell restored
    // units from units left behind.
    SetUnitsPerInch(72);
    const std::string pdf = files.path().toStdString() + "/plates.pdf";

    bool shown = false;
    WhenStudioShows<CPrintStudioDlg>([&](CPrintStudioDlg& studio) {
        shown = true;
        CPrintLayoutView& view = studio.GetView();
        CPrintLayoutDoc& layout = *view.GetLayout();
        auto* mode = studio.findChild<QComboBox*>("mode");
        mode->setCurrentText("Contact Sheet");
        mode->activated(mode->currentIndex());
        EXPECT_EQ(GetUnitsPerInch(), 1440.0) << "the view measures in 1440ths of an inch";
        ExpandPages(studio, {"Prepress", "Separations"});

        // Prepress: a click in the tick column of an entry ticks it.
        CPrepressLb& marks = studio.GetPrepressPage().GetList();
        const CRect cell = layout.GetCellRect(0);
        // Walks up the cell's left edge from 110 to 340 units above it in steps of 10, 24 samples,
        // and counts the dark ones. The darkest of three neighbouring pixels is taken, since
        // rounding may put a thin mark one pixel to either side.
        const auto darkAboveTheCell = [&] {
            const QImage drawn = view.grab().toImage();
            int dark = 0;
            for (int y = cell.top - 340; y <= cell.top - 110; y += 10) {
                const QPoint at = At(view, CPoint(cell.left, y));
                dark += std::min({drawn.pixelColor(at - QPoint(1, 0)).lightness(), drawn.pixelColor(at).lightness(),
                                  drawn.pixelColor(at + QPoint(1, 0)).lightness()}) < 100;
            }
            return dark;
        };
        // A baseline without marks; otherwise the later count could come from something else drawn
        // there.
        EXPECT_EQ(darkAboveTheCell(), 0);
        for (int entry : {CSingleImagePrintPrepressPage::CropMarks, CSingleImagePrintPrepressPage::RegistrationTargets,
                          CSingleImagePrintPrepressPage::ColourBar}) {
            // The row's rectangle is asked for afresh and the click lands 8 pixels from its left
            // edge, inside the tick column.
            const QRect row = marks.visualItemRect(marks.item(entry));
            QTest::mouseClick(marks.viewport(), Qt::LeftButton, {}, QPoint(row.left() + 8, row.center().y()));
            EXPECT_TRUE(marks.IsTicked(entry)) << entry;
        }
        const QRect text = marks.visualItemRect(marks.item(CSingleImagePrintPrepressPage::GreyscaleBar));
        QTest::mouseClick(marks.viewport(), Qt::LeftButton, {}, QPoint(text.right() - 10, text.center().y()));
        EXPECT_FALSE(marks.IsTicked(CSingleImagePrintPrepressPage::GreyscaleBar)) << "a click on the text only selects";
        EXPECT_TRUE(layout.m_cropMarksPerImage);
        EXPECT_GT(darkAboveTheCell(), 5) << "crop marks around the picture's cell";
        studio.GetPrepressPage().GetResolution().setValue(200);
        EXPECT_EQ(GetPreferences().GetPrintResolution(), 200) << "kept at once";
        // Put to 300 before the plates are printed, so the job does not run at the 200 used for
        // the check above.
        studio.GetPrepressPage().GetResolution().setValue(300);

        // Separations: Cyan and Magenta plates with the Custom screens, magenta's angle edited.
        CSingleImagePrintSeparationsDlg& separations = studio.GetSeparationsPage();
        ASSERT_TRUE(separations.GetSeparationsBox().isEnabled());
        separations.GetSeparationsBox().setChecked(true);
        CColourSeparationListBox& plates = separations.GetPlates();
        // Unticks the second and fourth plates, leaving rows 0 and 2, which are Cyan and Magenta.
        for (int row : {1, 3}) plates.topLevelItem(row)->setCheckState(CColourSeparationListBox::Tick, Qt::Unchecked);
        QComboBox& screens = separations.GetScreens();
        ASSERT_EQ(screens.count(), 2);
        screens.setCurrentText("Newsprint");
        screens.activated(screens.currentIndex());
        EXPECT_FALSE(separations.GetProperties().isEnabled()) << "only Custom is edited";
        screens.setCurrentText("Custom");
        screens.activated(screens.currentIndex());
        ASSERT_TRUE(separations.GetProperties().isEnabled());
        // The properties dialog edits the current plate, so the row must be chosen before the
        // button is clicked.
        plates.setCurrentItem(plates.topLevelItem(2));
        // This dialog runs through CDialog's hook and not through a modal Qt window, so the hook
        // fills in the angle and sends OK; it is removed as soon as the click returns.
        CDialog::SetRunHook([](CDialog& dialog) {
            dialog.SetDlgItemText(CScreenPropertiesDlg::IDC_ANGLE, "30");
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
        });
        separations.GetProperties().click();
        CDialog::SetRunHook({});
        EXPECT_EQ(plates.topLevelItem(2)->text(CColourSeparationListBox::Angle), "30.0000");

        PrintNextSheetToFile(pdf);
        StudioButton(studio, "Print...")->click();

        // A printer that is not PostScript turns separations off and cannot turn them on.
        postScript = false;
        // Changing the flag alone tells the page nothing; the printer hint makes it ask again and
        // update its controls.
        separations.Refresh(CPrintLayoutDoc::HintPrinter);
        EXPECT_FALSE(separations.GetSeparationsBox().isEnabled());
        EXPECT_FALSE(separations.GetSeparationsBox().isChecked());
        studio.reject();
    });
    Command(ID_FILE_PRINT);
    GetPrintLayoutHooks().isPostScript = {};
    ASSERT_TRUE(shown);
    EXPECT_EQ(GetUnitsPerInch(), 72.0) << "the program's units come back with the studio closed";
    // Reads the stored text back from the registry. Of the angles 15, 75, 0, 45 the third has
    // become 30 and the others are untouched, so the edit was saved to the right plate.
    EXPECT_EQ(ParseScreenSet("Custom", user.GetString("Screens", "Custom")).angles,
              (std::array<double, 4>{15, 75, 30, 45}))
        << "magenta is the third plate";

    const std::vector<std::string> pages = PdfPageReading::PageContents(pdf);
    ASSERT_EQ(pages.size(), 2u) << "the Cyan and the Magenta plate of the one page";
    for (const std::string& page : pages) {
        // The leading space means more operands stand before the three zeros; the search looks at
        // the end of the operand list, as TextFillColours does.
        EXPECT_NE(page.find(" 0 0 0 scn"), std::string::npos) << "marks in the registration colour";
        // Red 0, green 1, blue 1 is cyan; a coloured patch of the colour bar would leave this
        // operator if it were printed in its own colour.
        EXPECT_EQ(page.find(" 0 1 1 scn"), std::string::npos) << "no process colour on a plate";
    }
}

// Sets up the sheet through its option pages alone and checks the same arithmetic twice, on screen
// and in the PDF: one image repeated 5 times in 2 x 2 = 4 cells fills one sheet and puts 1 picture
// on a second.
TEST_F(PrintStudio, AContactSheetSetUpOnItsPagesPrintsItsGridOfRepeatedImages)
{
    Start({300, 200}, QColor(200, 30, 30).rgb());
    const std::string pdf = files.path().toStdString() + "/sheet.pdf";

    bool shown = false;
    WhenStudioShows<CPrintStudioDlg>([&](CPrintStudioDlg& studio) {
        shown = true;
        const CPrintLayoutDoc& layout = *studio.GetView().GetLayout();
        auto* mode = studio.findChild<QComboBox*>("mode");
        mode->setCurrentText("Contact Sheet");
        mode->activated(mode->currentIndex());
        ASSERT_EQ(layout.m_mode, CPrintLayoutDoc::ContactSheet);

        // Two by two cells, each image five times: two sheets, the second with one cell used.
        CContactSheetLayoutDlg& grid = *studio.GetOptions().FindPage<CContactSheetLayoutDlg>();
        ASSERT_TRUE(grid.isVisible()) << "the mode's layout page starts open";
        grid.GetRows().setValue(2);
        grid.GetColumns().setValue(2);
        ExpandPages(studio, {"Image Options"});
        CContactSheetImageOptionsDlg& images = *studio.GetOptions().FindPage<CContactSheetImageOptionsDlg>();
        // As with the mode list, the choice is set and then announced with activated, and the
        // repeat count follows once repeating is the distribution in force.
        images.GetDistribution().setCurrentText("Repeat each image N times");
        images.GetDistribution().activated(images.GetDistribution().currentIndex());
        images.GetRepeatCount().setValue(5);
        EXPECT_EQ(layout.GetPageCount(), 2);
        const QImage drawn = studio.GetView().grab().toImage();
        // Cells are counted from 0, so 3 is the last cell of the first sheet; finding the picture
        // there shows that the repeats fill the whole grid.
        const QPoint inCell = At(studio.GetView(), layout.GetCellRect(3).CenterPoint());
        EXPECT_EQ(drawn.pixelColor(inCell), QColor(200, 30, 30)) << "the fourth cell shows the picture";

        // Written out here because PrintNextSheetToFile leaves the page range alone, and this job
        // must cover both sheets.
        WhenStudioShows<CPrintDlg>([&](CPrintDlg& sheet) {
            sheet.GetPrintToFile()->setChecked(true);
            sheet.GetRange()->button(CKPrintInfo::AllPages)->click();
            ChooseStudioFile(pdf);
            sheet.GetPrintButton()->click();
        });
        StudioButton(studio, "Print...")->click();
        studio.reject();
    });
    Command(ID_FILE_PRINT);
    ASSERT_TRUE(shown);
    const std::vector<std::string> pages = PdfPageReading::PageContents(pdf);
    ASSERT_EQ(pages.size(), 2u);
    // Counts the operators that paint an image. A picture used in several cells is counted as
    // often as it is drawn, even if the PDF stores its pixels once.
    const auto images = [](const std::string& page) {
        int count = 0;
        for (size_t at = page.find(" Do"); at != std::string::npos; at = page.find(" Do", at + 1)) ++count;
        return count;
    };
    EXPECT_EQ(images(pages[0]), 4);
    EXPECT_EQ(images(pages[1]), 1);
}

// Builds the separations page directly on settings made by hand, without a studio, to check which
// way the values flow: plates and set name from the settings into the list, and the chosen set's
// numbers into the settings.
TEST_F(PrintStudio, ASeparationsPageShowsThePlatesOfTheSettingsAndStoresOnlyTheCustomSet)
{
    Start({30, 20}, QColor(Qt::white).rgb());
    GetPrintLayoutHooks().isPostScript = [](const std::string&) { return true; };
    OCRegistry& user = *OCAppRegistry::UserRegistry();
    ASSERT_TRUE(user.Set("Screens", "Newsprint", "15 75 0 45 85 85 85 85"));
    // Two numbers in place of eight, so both frequencies and the last angles are missing from the
    // text.
    ASSERT_TRUE(user.Set("Screens", "Press", "15 75"));
    CPrintLayoutDoc layout;
    CKPrintInfo settings(&layout, {});
    // "Pre" is not the full name of a set; it has to find "Press" by its beginning and not fall
    // back to "Newsprint".
    settings.m_screenSet = "Pre";
    // Alternate plates are on, so the row check expects ticks at 0 and 2 and none at 1 and 3.
    settings.m_plates = {true, false, true, false};
    settings.m_separations = true;
    {
        // Made again after the user's ticks: the list shows the settings' plates.
        CSingleImagePrintSeparationsDlg page(settings);
        for (int row = 0; row < 4; ++row) EXPECT_EQ(page.GetPlates().IsTicked(row), row % 2 == 0) << row;
        EXPECT_EQ(page.GetScreens().currentText(), "Press") << "the set whose name begins with the settings' one";
        EXPECT_EQ(settings.m_screenFrequencies, (std::array<double, 4>{0, 0, 0, 0})) << "missing numbers read as 0";
        EXPECT_EQ(page.GetPlates().topLevelItem(0)->text(CColourSeparationListBox::Frequency), "0.0000");
        EXPECT_TRUE(settings.m_separations);
        EXPECT_FALSE(page.GetProperties().isEnabled());
    }
    // Checked after the page's scope has ended, so a value written while the page is being
    // destroyed would be noticed too.
    EXPECT_EQ(user.GetString("Screens", "Custom"), "") << "nothing is written for a set other than Custom";
    GetPrintLayoutHooks().isPostScript = {};
}

// Follows the paper from the printer to the layout and on to the job. Choosing A5 and then turning
// it must resize the page and refit the cells while rows and columns stay, and the file named
// after A5 shows where the job went.
TEST_F(PrintStudio, ThePrinterChosenAndSetUpOnTheGeneralPageGivesThePaperAndTakesTheJob)
{
    Start({300, 200}, QColor(200, 30, 30).rgb());
    const std::string folder = files.path().toStdString();
    // Installed before the command, because the studio takes its first paper from the default
    // printer as it opens.
    const ProofPrintersInstalled printers(folder);

    bool shown = false;
    WhenStudioShows<CPrintStudioDlg>([&](CPrintStudioDlg& studio) {
        shown = true;
        const CPrintLayoutDoc& layout = *studio.GetView().GetLayout();
        EXPECT_EQ(layout.GetPageSize(), CSize(12240, 15840)) << "the default printer's Letter";
        ChooseMode(studio, "Contact Sheet");
        const auto grid = std::make_pair(layout.m_rows, layout.m_columns);
        const int cellWidth = layout.GetCellRect(0).Width();

        QComboBox& list = studio.GetOptions().FindPage<CPrintStudioGeneralDlg>()->GetPrinter();
        ASSERT_EQ(list.count(), 2);
        EXPECT_EQ(list.itemText(0), "Proof A5") << "sorted";
        EXPECT_EQ(list.currentText(), "Proof Letter") << "the current printer";
        list.setCurrentText("Proof A5");
        list.activated(list.currentIndex());
        EXPECT_EQ(OCSystemPrinters::CurrentName(), "Proof A5");
        // A5 is 148 by 210 mm: 148 / 25.4 x 1440 is 8390.6 and 210 / 25.4 x 1440 is 11905.5,
        // rounded to 8391 and 11906.
        EXPECT_EQ(layout.GetPageSize(), CSize(8391, 11906)) << "A5 in 1440ths of an inch";
        EXPECT_EQ(layout.m_printableMargins, CRect(720, 720, 720, 720)) << "half an inch";
        EXPECT_EQ(std::make_pair(layout.m_rows, layout.m_columns), grid) << "the grid keeps its counts";
        EXPECT_LT(layout.GetCellRect(0).Width(), cellWidth) << "and refits to the smaller paper";

        // Print Setup turns the paper; the layout takes it and the job prints on it.
        GetPrintLayoutHooks().runPageSetup = [](QPrinter& printer, QWidget*) {
            return printer.setPageOrientation(QPageLayout::Landscape);
        };
        StudioButton(studio, "&Print Setup")->click();
        EXPECT_EQ(layout.GetPageSize(), CSize(11906, 8391));
        EXPECT_EQ(std::make_pair(layout.m_rows, layout.m_columns), grid);
        // The last cell's lower edge must stay above the bottom margin: 8391 - 720 = 7671. Cells
        // left over from the upright page would run past it.
        EXPECT_LE(layout.GetCellRect(layout.m_rows * layout.m_columns - 1).bottom, 8391 - 720) << "the cells fit the turned page";

        // Print to file is not ticked here; the proof printer itself writes a PDF, under its own
        // name.
        WhenStudioShows<CPrintDlg>([](CPrintDlg& sheet) { sheet.GetPrintButton()->click(); });
        StudioButton(studio, "Print...")->click();
        studio.reject();
    });
    Command(ID_FILE_PRINT);
    GetPrintLayoutHooks().runPageSetup = {};
    ASSERT_TRUE(shown);
    // The default printer's file must be absent, which rules out a job sent there or to both
    // printers.
    EXPECT_FALSE(std::filesystem::exists(folder + "/Proof Letter.pdf"));
    const auto pages = PdfPageReading::PageSizes(folder + "/Proof A5.pdf");
    ASSERT_EQ(pages.size(), 1u) << "the chosen printer took the job";
    // Width and height are exchanged against upright A5: 210 mm is about 595 points and 148 mm
    // about 420.
    EXPECT_NEAR(pages[0].first, 210 * 72 / 25.4, 1) << "on the paper set up";
    EXPECT_NEAR(pages[0].second, 148 * 72 / 25.4, 1);
}

// Covers a machine with no printer at all: the source lists none and makes none, so the paper has
// to come from the locale, and printing is possible through the file choice of the print sheet.
TEST_F(PrintStudio, WithoutAPrinterTheStudioShowsTheActiveDocumentOnTheLocalePaperAndPrintsThatPageToAFile)
{
    const QColor red(200, 30, 30), green(30, 160, 60);
    Start({300, 200}, red.rgb());
    OCSystemPrinters::SetSource(std::make_unique<NoPrinters>());
    const std::string folder = files.path().toStdString();
    // Three documents of different shapes; the last opened, the tall green one, is active.
    for (const auto& [name, size, colour] : {std::tuple("square.png", QSize(200, 200), QColor(20, 40, 220)),
                                            std::tuple("tall.png", QSize(100, 300), green)}) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(QString::fromStdString(folder + "/" + name)));
        ASSERT_TRUE(app.GetDocumentWindows()->OpenDocumentFile(folder + "/" + name));
    }

    bool shown = false;
    CSize paper;
    WhenStudioShows<CPrintStudioDlg>([&](CPrintStudioDlg& studio) {
        shown = true;
        CPrintLayoutView& view = studio.GetView();
        const CPrintLayoutDoc& layout = *view.GetLayout();
        paper = layout.GetPageSize();
        // The expected paper is computed from the locale and not written as a number, so the test
        // holds on Letter and on A4 machines; millimetres become layout units by 1440 / 25.4.
        const QSizeF locale = OCSystemPrinters::LocalePageLayout().fullRect(QPageLayout::Millimeter).size();
        EXPECT_NEAR(paper.cx, locale.width() * 1440 / 25.4, 1) << "the paper of the locale";
        EXPECT_NEAR(paper.cy, locale.height() * 1440 / 25.4, 1);
        EXPECT_EQ(layout.GetImageCount(), 3);
        // Indexes count from 0, so 2 is the third of the three open documents, and the page shown
        // must agree with it.
        EXPECT_EQ(studio.GetStrip().GetSelectedIndex(), 2) << "the active document";
        EXPECT_EQ(layout.m_currentPage, 2);
        EXPECT_EQ(StudioDrawn(view, CPoint(paper.cx / 2, paper.cy / 2)), green);
        PrintNextSheetToFile(folder + "/single.pdf");
        StudioButton(studio, "Print...")->click();
        studio.reject();
    });
    Command(ID_FILE_PRINT);
    // Restored before the first ASSERT that follows, so a failure there does not leave the next
    // test without printers.
    OCSystemPrinters::SetSource(nullptr);
    ASSERT_TRUE(shown) << "the studio opens without a printer";
    const auto pages = PdfPageReading::PageSizes(folder + "/single.pdf");
    ASSERT_EQ(pages.size(), 1u) << "the page shown, not every open document";
    EXPECT_NEAR(pages[0].first, paper.cx / 20.0, 1);
    EXPECT_NEAR(pages[0].second, paper.cy / 20.0, 1);
    const auto images = PdfPageReading::ImageSizes(folder + "/single.pdf");
    ASSERT_EQ(images.size(), 1u);
    // The tall picture is 100 by 300 pixels, a ratio of 3. The square would give 1 and the first
    // picture about 0.67, so the tolerance of 0.1 cannot confuse them, even if the printed image
    // was resampled.
    EXPECT_NEAR(double(images[0].second) / images[0].first, 3.0, 0.1) << "the tall document printed";
}

// Runs the font dialog twice with the same choices, first cancelled and then accepted, so that a
// difference afterwards is due to OK. The accepted colour is then looked for in the view's pixels
// and in the PDF's text operators.
TEST_F(PrintStudio, TheLabelColourChosenWithItsFontOnTheImagePageIsDrawnAndPrinted)
{
    Start({300, 200}, QColor(200, 30, 30).rgb());
    const std::string folder = files.path().toStdString();
    const ProofPrintersInstalled printers(folder);
    const COLORREF green = 0x3CA014; // red 20, green 160, blue 60

    bool shown = false;
    WhenStudioShows<CPrintStudioDlg>([&](CPrintStudioDlg& studio) {
        shown = true;
        const CPrintLayoutDoc& layout = *studio.GetView().GetLayout();
        ChooseMode(studio, "Contact Sheet");
        ExpandPages(studio, {"Image Options"});
        CContactSheetImageOptionsDlg& images = *studio.GetOptions().FindPage<CContactSheetImageOptionsDlg>();
        images.GetLabel().click();
        ASSERT_TRUE(layout.m_label);

        // Arms the dialog's answer, then clicks the Font button; the call returns once the dialog
        // has closed. The colour it opens with is 0 in both runs, which also shows that the
        // cancelled run left the layout alone.
        const auto chooseFont = [&](QDialogButtonBox::StandardButton button) {
            WhenStudioShows<CLabelFontDlg>([button, green](CLabelFontDlg& dialog) {
                EXPECT_EQ(dialog.GetChosenColour(), 0u) << "opens on the layout's colour";
                dialog.GetColour().ChooseColour(green);
                QFont big = dialog.GetFontChooser().currentFont();
                big.setPointSize(28);
                big.setUnderline(true);
                dialog.GetFontChooser().setCurrentFont(big);
                dialog.findChild<QDialogButtonBox*>()->button(button)->click();
            });
            images.GetFont().click();
        };
        chooseFont(QDialogButtonBox::Cancel);
        EXPECT_EQ(layout.m_labelColour, 0u) << "Cancel keeps the colour";
        const LONG height = layout.m_labelFont.lfHeight;
        chooseFont(QDialogButtonBox::Ok);
        EXPECT_EQ(layout.m_labelColour, green);
        // The font record is packed: its fields are copied out before a check binds to them.
        const LONG chosenHeight = layout.m_labelFont.lfHeight;
        // A font height given as a character height is negative, so the larger font has the lower
        // number and "less than" means bigger.
        EXPECT_LT(chosenHeight, height) << "and takes the larger font";
        EXPECT_EQ(layout.m_labelFont.lfUnderline, 1) << "underlined";

        // The label under the first cell's picture is drawn in green.
        const CRect cell = layout.GetCellRect(0);
        const QImage drawn = studio.GetView().grab().toImage();
        const QPoint from = At(studio.GetView(), cell.TopLeft()), to = At(studio.GetView(), cell.BottomRight());
        int greenPixels = 0;
        for (int y = from.y(); y < to.y(); ++y)
            for (int x = from.x(); x < to.x(); ++x) {
                const QColor c = drawn.pixelColor(x, y);
                // The margins accept pixels softened at the letters' edges. Pure label green
                // passes with 160 against 20 + 60 and 60 + 40; half blended with white, about
                // (137, 207, 157), it still passes. White paper and the red picture do not.
                greenPixels += c.green() > c.red() + 60 && c.green() > c.blue() + 40;
            }
        EXPECT_GT(greenPixels, 10);

        WhenStudioShows<CPrintDlg>([](CPrintDlg& sheet) { sheet.GetPrintButton()->click(); });
        StudioButton(studio, "Print...")->click();
        studio.reject();
    });
    Command(ID_FILE_PRINT);
    ASSERT_TRUE(shown);
    const std::vector<std::string> pages = PdfPageReading::PageContents(folder + "/Proof Letter.pdf");
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<QColor> texts = TextFillColours(pages[0]);
    ASSERT_FALSE(texts.empty()) << "the label is printed as text";
    // Compared as 8-bit colours, since the PDF holds the levels as rounded decimal fractions that
    // need not equal the original values exactly.
    for (const QColor& text : texts) EXPECT_EQ(text.rgb(), QColor(20, 160, 60).rgb());
}

} // namespace
