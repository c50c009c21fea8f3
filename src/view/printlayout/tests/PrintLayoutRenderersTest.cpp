#include "src/view/printlayout/PrintLayoutRenderers.h"

#include "src/print/PrintLayoutDoc.h"
#include "src/view/printlayout/tests/PrintLayoutTestDocs.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

constexpr DWORD kRed = 0xFF0000FF; // 0xAABBGGRR

// A contact sheet of 2 x 2 cells of 2880 on a 7200 square page, with red pictures.
struct RenderedSheet {
    CPrintLayoutDoc layout;
    std::vector<std::unique_ptr<CTavrinDoc>> docs;

    explicit RenderedSheet(int images, CSize imageSize = CSize(40, 40))
    {
        layout.m_mode = CPrintLayoutDoc::ContactSheet;
        layout.m_rows = layout.m_columns = 2;
        layout.SetPageSize(CSize(7200, 7200));
        for (int i = 0; i < images; ++i) {
            docs.push_back(PrintLayoutTestDocs::SolidDoc(imageSize, kRed));
            docs.back()->SetTitle("pic" + std::to_string(i) + ".png");
            layout.AddImage(docs.back().get(), false);
        }
    }

    // Page 0 at 72 dots an inch (20 units a pixel) on white.
    QImage Render(int drawMode)
    {
        QImage image(360, 360, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        OndixGDI::CRenderContext rc(painter, drawMode);
        rc.SetViewTransform(O2DLtScale(1.0 / 20));
        CPrintRenderer renderer(layout, 0);
        rc.Update(renderer);
        return image;
    }
};

TEST(PrintLayoutRenderers, CellsAreOutlinedOnScreenOnly)
{
    RenderedSheet sheet(4, CSize(40, 20)); // fitted in the middle of the square cells
    const QPoint cellCorner(720 / 20, 720 / 20);
    for (int mode : {OndixGDI::CRenderContext::Screen, OndixGDI::CRenderContext::Printer}) {
        const QImage page = sheet.Render(mode);
        EXPECT_EQ(page.pixelColor(cellCorner) == QColor(Qt::black), mode == OndixGDI::CRenderContext::Screen) << mode;
        EXPECT_EQ(page.pixelColor(108, 108), QColor(Qt::red)) << mode; // inside the first picture
        EXPECT_EQ(page.pixelColor(10, 10), QColor(Qt::white)) << mode; // the margin
    }
}

TEST(PrintLayoutRenderers, FitLeavesBandsAndFillCovers)
{
    RenderedSheet sheet(1, CSize(40, 40));
    sheet.layout.m_cellWidth = 2880;
    sheet.layout.m_cellHeight = 1440; // a 2 by 1 cell
    sheet.layout.m_showCells = false;
    QImage page = sheet.Render(OndixGDI::CRenderContext::Printer);
    // The square fits by height: white bands left and right of it inside the cell.
    EXPECT_EQ(page.pixelColor(36 + 2, 36 + 36), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(36 + 72, 36 + 36), QColor(Qt::red));
    sheet.layout.m_fillCells = true;
    page = sheet.Render(OndixGDI::CRenderContext::Printer);
    EXPECT_EQ(page.pixelColor(36 + 2, 36 + 36), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(36 + 72, 36 + 72 + 2), QColor(Qt::white)); // clipped below the cell
}

TEST(PrintLayoutRenderers, LabelsTakeTheirBandAndNumberByTheDistribution)
{
    RenderedSheet sheet(4);
    sheet.layout.m_label = true;
    sheet.layout.m_labelFont.lfHeight = 12;
    sheet.layout.m_showCells = false;
    CPrintRenderer renderer(sheet.layout, 3);
    CLayoutPicture& picture = *sheet.layout.GetImagePicture(0);
    sheet.layout.m_distribution = CPrintLayoutDoc::OneImagePerPage;
    EXPECT_EQ(renderer.LabelContext(picture, 3, 2).sequenceIndex, 3);
    EXPECT_EQ(renderer.LabelContext(picture, 3, 2).documentName, "pic0");
    sheet.layout.m_distribution = CPrintLayoutDoc::OneImagePerCell;
    EXPECT_EQ(renderer.LabelContext(picture, 3, 2).sequenceIndex, 2);

    // A 12-point label takes 240 units (12 pixels here) off the bottom of the cell.
    const QImage page = sheet.Render(OndixGDI::CRenderContext::Printer);
    // The picture fits 132 x 132 pixels from x 42; the band below it is white left of the text.
    EXPECT_EQ(page.pixelColor(45, 160), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(45, 170), QColor(Qt::white));
}

TEST(PrintLayoutRenderers, APortraitPictureTurnsToFitALandscapeCell)
{
    RenderedSheet sheet(1, CSize(20, 40));
    sheet.layout.m_cellWidth = 2880;
    sheet.layout.m_cellHeight = 1440;
    sheet.layout.m_showCells = false;
    sheet.layout.m_rotateForBestFit = true;
    const QImage page = sheet.Render(OndixGDI::CRenderContext::Printer);
    // Turned, 40 x 20 fills the 2 by 1 cell (144 x 72 pixels) whole.
    EXPECT_EQ(page.pixelColor(36 + 2, 36 + 36), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(36 + 141, 36 + 36), QColor(Qt::red));
}

} // namespace
