// A contact-sheet page of twelve 4000 x 3000 pictures printed at 300 dpi into a bitmap, for
// compare_print_contact_sheet.sh, and the pictures it prints.
//
//   print_contact_sheet make FOLDER        writes FOLDER/p00.png .. p11.png
//   print_contact_sheet render FOLDER OUT  opens the twelve as File > Open does, lays them out
//                                          3 across and 4 down on a letter page without margins
//                                          or gaps, prints the page through the printer render
//                                          context into a 2550 x 3300 bitmap and writes OUT (PNG)
#include "platform/gdi/render/RenderContext.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/print/PrintLayoutDoc.h"
#include "src/view/printlayout/PrintLayoutRenderers.h"

#include <QImage>
#include <QPainter>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

constexpr int kPictures = 12;
constexpr int kDpi = 300;

std::filesystem::path PicturePath(const std::filesystem::path& folder, int i)
{
    char name[16];
    std::snprintf(name, sizeof name, "p%02d.png", i);
    return folder / name;
}

bool Make(const std::filesystem::path& folder)
{
    for (int i = 0; i < kPictures; ++i) {
        QImage picture(4000, 3000, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                row[x] = qRgb((x / 16 + i * 20) & 0xFF, (y / 12) & 0xFF, ((x ^ y) + i * 7) & 0xFF);
        }
        if (!picture.save(QString::fromStdString(PicturePath(folder, i).string()), "PNG", 90)) return false;
    }
    return true;
}

bool Render(const std::filesystem::path& folder, const std::filesystem::path& out)
{
    CTavrinDocTemplate docTemplate;
    CPrintLayoutDoc layout;
    layout.m_mode = CPrintLayoutDoc::ContactSheet;
    layout.m_rows = 4;
    layout.m_columns = 3;
    layout.m_margins = CRect(0, 0, 0, 0);
    layout.m_showCells = false;
    layout.SetPageSize(CSize(12240, 15840));
    for (int i = 0; i < kPictures; ++i) {
        CTavrinDoc* doc = docTemplate.OpenDocumentFile(PicturePath(folder, i));
        if (!doc) return false;
        layout.AddImage(doc, false);
    }
    QImage page(12240 * kDpi / 1440, 15840 * kDpi / 1440, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        OndixGDI::CRenderContext rc(painter, OndixGDI::CRenderContext::Printer);
        rc.SetViewTransform(O2DLtScale(double(kDpi) / 1440));
        CPrintRenderer renderer(layout, 0);
        rc.Update(renderer);
    }
    return page.save(QString::fromStdString(out.string()), "PNG");
}

} // namespace

int main(int argc, char** argv)
{
    const std::string_view command = argc >= 3 ? argv[1] : "";
    if (command == "make" && argc == 3) return Make(argv[2]) ? 0 : 1;
    if (command == "render" && argc == 4) return Render(argv[2], argv[3]) ? 0 : 1;
    std::fprintf(stderr, "usage: %s make FOLDER | render FOLDER OUT\n", argv[0]);
    return 2;
}
