#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/file/commands/FileCommandHooks.h"
#include "src/dialogs/printsheet/PrintDlg.h"
#include "src/dialogs/printstudio/PrintStudioDlg.h"
#include "src/print/LayoutPicture.h"
#include "src/print/PrintLayoutDoc.h"
#include "src/print/PrintLayoutFile.h"
#include "src/view/printlayout/PrintLayoutView.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <functional>

namespace {

// Runs the action on the next modal window of the kind shown above the one open now.
template <class Window>
void WhenStudioShows(std::function<void(Window&)> action)
{
    QWidget* const before = QApplication::activeModalWidget();
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, before, action] {
        auto* now = dynamic_cast<Window*>(QApplication::activeModalWidget());
        if (!now || now == before) return;
        timer->stop();
        timer->deleteLater();
        action(*now);
    });
    timer->start(5);
}

// The next file dialog takes the file and is accepted.
void ChooseStudioFile(const std::string& file)
{
    WhenStudioShows<QFileDialog>([file](QFileDialog& dialog) {
        dialog.selectFile(QString::fromStdString(file));
        static_cast<QDialog&>(dialog).accept(); // as the dialog's own button does
    });
}

QPushButton* StudioButton(QWidget& studio, const QString& text)
{
    for (QPushButton* button : studio.findChildren<QPushButton*>())
        if (button->text() == text) return button;
    return nullptr;
}

std::vector<std::pair<double, double>> StudioPdfPages(const std::string& file)
{
    QPDF pdf;
    pdf.processFile(file.c_str());
    std::vector<std::pair<double, double>> pages;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        const QPDFObjectHandle::Rectangle box = page.getMediaBox().getArrayAsRectangle();
        pages.emplace_back(box.urx - box.llx, box.ury - box.lly);
    }
    return pages;
}

struct PrintStudio : RunningProgram {
    // The colour the studio's view draws at a point of the first page.
    static QColor StudioDrawn(CPrintLayoutView& view, CPoint page) { return view.grab().toImage().pixelColor(At(view, page)); }
    static QPoint At(const CPrintLayoutView& view, CPoint page)
    {
        O2DDblPoint at(page);
        view.GetPageToViewTransform(0).ApplyTo(at);
        const CPoint p = at.Round();
        return QPoint(p.x, p.y);
    }
};

TEST_F(PrintStudio, FilePrintOpensTheLayoutWhosePicturesMoveAndPrintToAPdfFile)
{
    const QColor red(200, 30, 30);
    Start({300, 200}, red.rgb());
    GetFileCommandHooks().currentPrinter = [] { return std::string("PDF"); };
    const std::string folder = files.path().toStdString();
    {
        // A free layout of the open picture, as a file the studio opens.
        CPrintLayoutDoc layout;
        layout.SetDocTemplate(app.GetDocTemplate());
        layout.m_mode = CPrintLayoutDoc::PrintLayout;
        layout.SetPageSize(CSize(12240, 15840));
        layout.AddImage(Active(), false);
        CLayoutPicture* picture = layout.AddSpread()->Add(std::make_unique<CLayoutPicture>(Active()));
        picture->PlaceImage(CRect(1440, 1440, 7200, 5280));
        picture->Refit();
        std::string error;
        ASSERT_TRUE(PrintLayoutFile::Save(layout, folder + "/free.qzv", error)) << error;
    }

    bool shown = false;
    WhenStudioShows<CPrintStudioDlg>([&](CPrintStudioDlg& dialog) {
        CPrintStudioDlg* studio = &dialog;
        shown = true;
        CPrintLayoutView& view = studio->GetView();
        const CPrintLayoutDoc& layout = *view.GetLayout();
        EXPECT_EQ(studio->windowTitle(), "Print Studio");
        EXPECT_EQ(layout.m_mode, CPrintLayoutDoc::SingleImage);
        EXPECT_EQ(layout.GetImageCount(), 1) << "the open document";
        EXPECT_EQ(StudioDrawn(view, CPoint(6120, 7920)), red) << "the single image, centred";

        ChooseStudioFile(folder + "/free.qzv");
        StudioButton(*studio, "Open Layout...")->click();
        ASSERT_EQ(layout.m_mode, CPrintLayoutDoc::PrintLayout);
        EXPECT_EQ(StudioDrawn(view, CPoint(2000, 2000)), red);
        EXPECT_EQ(StudioDrawn(view, CPoint(8000, 7000)), QColor(Qt::white));

        const QPoint from = At(view, CPoint(2000, 2000)), to = At(view, CPoint(2000 + 2880, 2000 + 4320));
        QTest::mousePress(&view, Qt::LeftButton, {}, from);
        QTest::mouseMove(&view, (from + to) / 2);
        QTest::mouseMove(&view, to);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
        EXPECT_EQ(StudioDrawn(view, CPoint(8000, 7000)), red) << "the picture moved";
        EXPECT_EQ(StudioDrawn(view, CPoint(2000, 2000)), QColor(Qt::white));

        WhenStudioShows<CPrintDlg>([&](CPrintDlg& sheet) {
            sheet.GetPrintToFile()->setChecked(true);
            ChooseStudioFile(folder + "/studio.pdf");
            sheet.GetPrintButton()->click();
        });
        StudioButton(*studio, "Print...")->click();
        StudioButton(*studio, "Close")->click();
    });
    Command(ID_FILE_PRINT);
    ASSERT_TRUE(shown);
    EXPECT_EQ(StudioPdfPages(folder + "/studio.pdf"), (std::vector<std::pair<double, double>>{{612, 792}}));
}

} // namespace
