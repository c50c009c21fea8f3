// File > Publish as PDF of a 4000 x 3000 picture, for compare_publish_pdf.sh, and the same
// picture as an uncompressed BMP for the tools it runs beside.
//
//   publish_pdf make FILE.bmp            writes the picture
//   publish_pdf publish OUT.pdf MODE     publishes the picture (made in memory, not timed) with
//                                        crop marks: MODE rgb (128-bit RC4 with a master and an
//                                        open password), cmyk (the same in CMYK through the
//                                        CMYK profile) or pdfx (PDF/X-1a); prints the CPU
//                                        seconds of the publish as cpu_seconds=
#include "bench/BenchProcess.h"
#include "platform/common/OCRegistry.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/print/publishpdf/PublishPDF.h"

#include <QImage>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string_view>

namespace {

constexpr int kWidth = 4000, kHeight = 3000;

// A photograph's kind of picture: smooth gradients, fine pattern and a little noise.
QImage Picture()
{
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    std::mt19937 random(7);
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const int noise = int(random() % 6);
            row[x] = qRgb((x / 16 + noise) & 0xFF, (y / 12 + noise) & 0xFF, (((x ^ y) >> 2) + noise) & 0xFF);
        }
    }
    return picture;
}

bool Publish(const std::filesystem::path& out, std::string_view mode)
{
    const QImage picture = Picture();
    CTavrinDoc document;
    document.SetSize(CSize(kWidth, kHeight));
    document.SetResolution(300);
    document.SetTitle("Bench");
    auto layer = std::make_unique<CLayer>();
    if (!layer->CreateBitmap(CSize(kWidth, kHeight), ColourMode::RGB, 8, false)) return false;
    LockedBitmap& bitmap = *layer->GetBitmap();
    for (int y = 0; y < kHeight; ++y) std::memcpy(bitmap.GetRow(y), picture.constScanLine(y), size_t(kWidth) * 4);
    document.AddLayer(std::move(layer), true);

    const std::filesystem::path settingsFile = out.parent_path() / "bench.settings";
    OCRegistry registry(settingsFile, false);
    CColourSettings colours(&registry);
    CPublishPDFSettings settings;
    settings.m_marks.cropMarks = true;
    settings.m_compatibility = mode == "pdfx" ? CPublishPDFSettings::PdfX1a : CPublishPDFSettings::Acrobat5;
    settings.m_colourSpace = mode == "rgb" ? CPublishPDFSettings::RGB : CPublishPDFSettings::CMYK;
    settings.m_openPasswordRequired = settings.m_masterPasswordRequired = true;
    settings.m_openPassword = "open";
    settings.m_masterPassword = "master";
    settings.m_noPrinting = true;

    const double start = BenchProcess::CpuSecondsSoFar();
    CPublishPDF publisher(document, settings, colours);
    const bool done = publisher.Open(out) && publisher.RenderPage() && publisher.Close();
    std::printf("cpu_seconds=%.4f\n", BenchProcess::CpuSecondsSoFar() - start);
    return done;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string_view verb = argc > 1 ? argv[1] : "";
    if (verb == "make" && argc == 3) return Picture().save(argv[2], "BMP") ? 0 : 1;
    if (verb == "publish" && argc == 4) return Publish(argv[2], argv[3]) ? 0 : 1;
    std::fprintf(stderr, "usage: publish_pdf make FILE.bmp | publish OUT.pdf rgb|cmyk|pdfx\n");
    return 2;
}
