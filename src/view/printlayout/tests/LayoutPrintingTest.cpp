/*
 * Prints a contact sheet through Qt and checks the PDF that comes out. The fixture builds the
 * layout and settings once per test, and its Print helper writes a file in a scratch folder, which
 * the tests reopen through qpdf to count pages, collect fill colours or measure images. The
 * settings object carries state both ways: tests set marks and plates in it, and printing fills in
 * sizes that some tests read afterwards. The last test sends the same layout to a CUPS queue and
 * waits for the file that queue writes.
 */
#include "src/view/printlayout/LayoutPrinting.h"

#include "platform/testing/ScratchFolder.h"
#include "platform/ui/print/SystemPrinters.h"
#include "src/print/KPrintInfo.h"
#include "src/print/PrintLayoutDoc.h"
#include "src/settings/Preferences.h"
#include "src/view/printlayout/tests/PdfPageReading.h"
#include "src/view/printlayout/tests/PrintLayoutTestDocs.h"

#include <QPrinter>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <set>
#include <sstream>
#include <thread>

namespace {

using PdfPageReading::PageContents;
using PdfPageReading::PageSizes;

// A two-page contact sheet of 13 pictures on a letter page.
class LayoutPrintingTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Twelve pictures fill a sheet, so the thirteenth forces a second one; the page counts in
        // the tests below rest on this.
        for (int i = 0; i < 13; ++i) {
            docs.push_back(PrintLayoutTestDocs::SolidDoc(CSize(30, 20), 0xFF00FF00));
            layout.AddImage(docs.back().get(), false);
        }
        layout.m_mode = CPrintLayoutDoc::ContactSheet;
        // Letter paper in units of 1440 an inch: 8.5 x 1440 = 12240 and 11 x 1440 = 15840.
        layout.SetPageSize(CSize(12240, 15840));
        layout.AddSpread();
        settings.m_range = CKPrintInfo::AllPages;
    }
    // Prints into a PDF file through Qt's printer; the file's pages, or none when refused.
    std::vector<std::pair<double, double>> Print(bool postScript, std::string& error, int dpi = 72)
    {
        const std::filesystem::path file = folder / "sheet.pdf";
        // Each call starts without a file, so one found afterwards came from this call, and a
        // refused print can be told by its absence.
        std::filesystem::remove(file);
        {
            // The inner block ends the printer's life before the file is read back, so the PDF is
            // complete by then.
            QPrinter printer;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(file.string()));
            printer.setPageSize(QPageSize(QPageSize::Letter));
            printer.setResolution(dpi);
            if (!PrintLayoutSheets(printer, layout, settings, postScript, error)) return {};
        }
        return PageSizes(file);
    }

    ScratchFolder folder{"layout-printing"};
    // The fixture owns the documents while the layout is given plain pointers. Members are
    // destroyed in reverse order, so declaring them before the layout keeps them alive until it is
    // gone.
    std::vector<std::unique_ptr<CTavrinDoc>> docs;
    CPrintLayoutDoc layout;
    CKPrintInfo settings{&layout, {}};
};

TEST_F(LayoutPrintingTest, EveryPageIsASheetOfThePaperAndPlatesMultiplyThem)
{
    using Page = std::pair<double, double>;
    std::string error;
    // Letter in PDF points: 8.5 x 72 = 612 and 11 x 72 = 792, once for each of the two sheets.
    EXPECT_EQ(Print(true, error), (std::vector<Page>(2, Page{612, 792}))) << error;
    // The paper size is filled in by printing, in the layout's units and not in points.
    EXPECT_EQ(settings.m_paperSize, CSize(12240, 15840));

    settings.m_separations = true;
    // Two of the four plates are chosen, so two sheets give 2 x 2 = 4 pages.
    settings.m_plates = {true, false, false, true};
    EXPECT_EQ(Print(true, error).size(), 4u) << error;
    EXPECT_EQ(Print(false, error).size(), 2u) << error; // not PostScript: composites

    // Separations without a chosen plate are refused: an error text is set and no file is left,
    // the earlier one having been removed at the start of Print.
    settings.m_plates = {false, false, false, false};
    EXPECT_TRUE(Print(true, error).empty());
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "sheet.pdf"));
}

// The fill colours a page's drawing sets, as red, green and blue from 0 to 1.
std::set<std::array<double, 3>> PdfFillColours(const std::string& contents)
{
    // Every token but a matched scn's own use is simply appended and the list is not cleared,
    // since only the last three tokens before an scn count. For "0 1 1 scn" those are 0, 1 and 1,
    // which is cyan. They must be numbers, as std::stod throws on anything else.
    std::set<std::array<double, 3>> colours;
    std::istringstream operators(contents);
    std::vector<std::string> operands;
    for (std::string token; operators >> token;) {
        if (token == "scn" && operands.size() >= 3)
            colours.insert({std::stod(operands[operands.size() - 3]), std::stod(operands[operands.size() - 2]),
                            std::stod(operands.back())});
        operands.push_back(token);
    }
    return colours;
}

TEST_F(LayoutPrintingTest, PageMarksSurroundEachSheetAndAPlatePrintsOnlyItsInk)
{
    const std::array<double, 3> cyan{0, 1, 1}, magenta{1, 0, 1}, black{0, 0, 0};
    std::string error;
    ASSERT_EQ(Print(true, error).size(), 2u) << error;
    // The pictures are plain green, so without marks no cyan may appear; this makes the cyan found
    // later proof of the colour bar.
    for (const std::string& page : PageContents(folder / "sheet.pdf")) EXPECT_FALSE(PdfFillColours(page).count(cyan));

    settings.m_colourBar = settings.m_greyscaleBar = settings.m_registrationTargets = settings.m_fileInformation = true;
    ASSERT_EQ(Print(true, error).size(), 2u) << error;
    for (const std::string& page : PageContents(folder / "sheet.pdf")) {
        const auto colours = PdfFillColours(page);
        EXPECT_TRUE(colours.count(cyan) && colours.count(magenta)) << "the colour bar on every sheet";
        // The set compares exactly, so both ways of writing the middle grey are accepted: one
        // half, and 128 of 255, about 0.50196.
        EXPECT_TRUE(colours.count({0.5, 0.5, 0.5}) || colours.count({0.501960813, 0.501960813, 0.501960813}))
            << "the greyscale bar's middle tint";
    }

    settings.m_separations = true;
    settings.m_plates = {true, false, true, false};
    ASSERT_EQ(Print(true, error).size(), 4u) << error;
    for (const std::string& page : PageContents(folder / "sheet.pdf")) {
        const auto colours = PdfFillColours(page);
        EXPECT_TRUE(colours.count(black)) << "the plate's ink and the registration colour";
        // On a plate red, green and blue must be equal in each fill, which rules out the green of
        // the pictures as well as the coloured patches.
        for (const auto& colour : colours)
            EXPECT_TRUE(colour[0] == colour[1] && colour[1] == colour[2]) << "a plate is grey only";
    }
}

// The widest picture each page draws, in its own pixels.
std::vector<int> PdfWidestImages(const std::filesystem::path& file)
{
    QPDF pdf;
    pdf.processFile(file.string().c_str());
    std::vector<int> widths;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        // A page without images keeps 0, so the result has one entry for each page and a missing
        // picture shows up as a wrong width.
        int widest = 0;
        for (auto& [name, image] : page.getImages()) widest = std::max(widest, image.getDict().getKey("/Width").getIntValueAsInt());
        widths.push_back(widest);
    }
    return widths;
}

TEST_F(LayoutPrintingTest, APlateIsRasterisedAtThePrintResolutionAtMost)
{
    CPreferences& preferences = GetPreferences();
    const int kept = preferences.GetPrintResolution();
    // Preferences are shared by the whole process; the cap of 150 dots an inch set here is the one
    // in the expected width below.
    preferences.SetPrintResolution(150);
    settings.m_separations = true;
    settings.m_plates = {false, false, false, true};
    std::string error;
    for (const int dpi : {600, 100}) {
        ASSERT_EQ(Print(true, error, dpi).size(), 2u) << error;
        // Above the cap the width shrinks, below it stays: at 600 the factor is 150 / 600 = 0.25,
        // at 100 it is min(1, 1.5) = 1. The printable size is read after Print because printing
        // fills it in.
        const double expected = settings.m_printableSize.cx * std::min(1.0, 150.0 / dpi); // the device's printable width
        for (const int width : PdfWidestImages(folder / "sheet.pdf")) EXPECT_NEAR(width, expected, 1) << dpi;
    }
    preferences.SetPrintResolution(kept);
}

} // namespace

namespace {

// The file cups-pdf wrote for a job title, waited for (its output folders: the user's "PDF"
// folder, or the anonymous spool), or an empty path.
std::filesystem::path CupsPdfOutput(const std::string& title)
{
    const char* home = std::getenv("HOME");
    const std::vector<std::filesystem::path> folders = {std::filesystem::path(home ? home : "/") / "PDF",
                                                        "/var/spool/cups-pdf/ANONYMOUS"};
    // Up to 300 rounds with a pause of 100 ms, so the wait is about 30 seconds when nothing turns
    // up, and longer when matching files are still growing.
    for (int wait = 0; wait < 300; ++wait) {
        for (const auto& folder : folders) {
            std::error_code error;
            // The error code overload turns a missing or unreadable folder into an empty listing
            // instead of an exception, so either output folder may be absent.
            for (const auto& entry : std::filesystem::directory_iterator(folder, error))
                if (entry.path().filename().string().find(title) != std::string::npos) {
                    // The file counts as finished when its size is above zero and unchanged after
                    // 200 ms; otherwise a half-written PDF could be handed to the reader.
                    const auto size = entry.file_size(error);
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                    if (!error && entry.file_size(error) == size && size > 0) return entry.path();
                }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
}

TEST_F(LayoutPrintingTest, ACupsQueuePrintsSheetsAndPlates)
{
    const auto queues = OCSystemPrinters::List();
    if (std::none_of(queues.begin(), queues.end(), [](const auto& queue) { return queue.name == "PDF"; }))
        GTEST_SKIP() << "no CUPS server with the cups-pdf queue \"PDF\" answers";
    ASSERT_TRUE(OCSystemPrinters::IsPostScript("PDF"));
    EXPECT_FALSE(OCSystemPrinters::CurrentName().empty()) << "printers without a default still give a current one";
    struct Case {
        bool separations;
        size_t pages;
    };
    // Composites give one page a sheet, 2; two plates give 2 x 2 = 4. The plates set in the loop
    // do not change the first case, where separations are off.
    for (const Case c : {Case{false, 2}, Case{true, 4}}) {
        settings.m_separations = c.separations;
        settings.m_plates = {true, false, false, true};
        // The process id keeps runs apart. The first title is contained in the second, and the
        // search looks for a part of the name, so the composite case has to run first and its file
        // must be removed before the next.
        const std::string title = "lumvex-sheet-" + std::to_string(::getpid()) + (c.separations ? "-plates" : "");
        {
            // The printer lives in its own block, so it is destroyed before the wait for the
            // output begins.
            std::unique_ptr<QPrinter> printer = OCSystemPrinters::MakePrinter("PDF");
            ASSERT_NE(printer, nullptr);
            printer->setPageSize(QPageSize(QPageSize::Letter));
            printer->setResolution(150);
            printer->setDocName(QString::fromStdString(title));
            std::string error;
            ASSERT_TRUE(PrintLayoutSheets(*printer, layout, settings, true, error)) << error;
        }
        const std::filesystem::path written = CupsPdfOutput(title);
        ASSERT_FALSE(written.empty()) << title;
        const auto pages = PageSizes(written);
        EXPECT_EQ(pages.size(), c.pages) << title;
        for (const auto& page : pages) {
            // One point of tolerance leaves room for rounding of the paper size on the way through
            // the queue.
            EXPECT_NEAR(page.first, 612, 1);
            EXPECT_NEAR(page.second, 792, 1);
        }
        std::filesystem::remove(written);
    }
}

} // namespace
