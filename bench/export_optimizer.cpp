// One pane of the export optimiser encoding a 4000 x 3000 photograph through its export filter,
// as it does when the pane's settings change (compare_export_optimizer.sh runs pngquant,
// optipng, cjpeg and jpegoptim beside it).
//
//   export_optimizer make DIR               writes DIR/photo.png, DIR/photo.ppm and DIR/photo.jpg
//                                           (quality 95), one picture made as the native-format
//                                           benchmarks' layers are, so that it compresses about
//                                           as a photograph does
//   export_optimizer encode PNG KIND OUT RUNS
//                                           opens the PNG as File > Open does and encodes a pane of
//                                           KIND ("png": lossless at the highest compression;
//                                           "png256": a 256-colour palette at the default
//                                           compression; "jpeg85": JPEG at quality 85) RUNS times as a change
//                                           of its settings does, writes the bytes to OUT and
//                                           prints the median CPU seconds of one encoding as
//                                           "cpu_seconds=<s>" and the size as "bytes=<n>"
//   export_optimizer export PNG KIND OUT    File > Export's optimiser over the PNG opened as
//                                           File > Open does (KIND as above, "png6": lossless at the
//                                           default compression), offscreen, with a profile in
//                                           OUT's folder whose last run of the optimiser left one
//                                           pane of those settings, as a user who has exported
//                                           before has: Export pressed as
//                                           soon as the window shows, the bytes written to OUT;
//                                           prints the seconds from the command to the window
//                                           shown ("dialog_seconds="), from Export to the file
//                                           written ("export_seconds=") and the size
#include "bench/TenLayerDocument.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/gdi/filters/CodecFilter.h"
#include "platform/gdi/PngCodec.h"
#include "platform/gdi/filters/FileBytes.h"
#include "platform/gdi/filters/SupportedFormat.h"
#include "platform/ui/export/ExportOptimizerSheet.h"
#include "src/dialogs/exportoptimizer/DocumentExportOptimizer.h"
#include "src/dialogs/exportoptimizer/RunExportOptimizer.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/lifecycle/TavrinDocTemplate.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string_view>

namespace {

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

bool Make(const std::filesystem::path& folder)
{
    CLayer layer;
    if (!layer.CreateBitmap(TenLayerDocument::kCanvas, ColourMode::RGB, 8, false)) return false;
    LockedBitmap& picture = *layer.GetBitmap();
    TenLayerDocument::FillLayer(picture, 3);
    CLumivexFilterManager& manager = *CLumivexFilterManager::GetInstance();
    OndixGDI::Filter::tagExportInfo png = manager.GetDefaultExportInfo(OndixGDI::GUID_FilterPNG);
    OndixGDI::Filter::tagExportInfo jpeg = manager.GetDefaultExportInfo(OndixGDI::GUID_FilterJPEG);
    png.bitsPerPixel = jpeg.bitsPerPixel = 24;
    jpeg.compression = 95;
    // PPM holds red first; the layer's pixels may hold blue first.
    const bool blueFirst = picture.GetColourOrder() == Kernel::ColourOrder::BGR;
    std::ofstream ppm(folder / "photo.ppm", std::ios::binary);
    ppm << "P6\n" << picture.Width() << ' ' << picture.Height() << "\n255\n";
    for (int y = 0; y < picture.Height(); ++y) {
        const BYTE* row = picture.GetRow(y);
        for (int x = 0; x < picture.Width(); ++x) {
            const BYTE* pixel = row + 4 * x;
            const char rgb[3] = {char(pixel[blueFirst ? 2 : 0]), char(pixel[1]), char(pixel[blueFirst ? 0 : 2])};
            ppm.write(rgb, 3);
        }
    }
    return bool(ppm) && manager.Save(picture, folder / "photo.png", OndixGDI::GUID_FilterPNG, png) &&
           manager.Save(picture, folder / "photo.jpg", OndixGDI::GUID_FilterJPEG, jpeg);
}

double Since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The settings of an export of KIND.

ExportOptions OptionsOf(std::string_view kind)
{
    CLumivexFilterManager& manager = *CLumivexFilterManager::GetInstance();
    const bool png = kind != "jpeg85";
    const GUID format = png ? OndixGDI::GUID_FilterPNG : OndixGDI::GUID_FilterJPEG;
    ExportOptions options(manager.GetDefaultExportInfo(format));
    options.filterGuid = format;
    options.bitsPerPixel = 24;
    options.compression = kind == "png" ? options.compressionHighest : png ? OndixGDI::Png::kDefaultCompression : 85;
    if (kind == "png256") {
        options.pixelFormat = int(Kernel::SupportedFormat::Palette8);
        options.bitsPerPixel = 8;
        options.numColours = 256;
    }
    return options;
}

bool Encode(const std::filesystem::path& picture, std::string_view kind, const std::filesystem::path& out, int runs)
{
    CTavrinDocTemplate documents;
    CTavrinDoc* document = documents.OpenDocumentFile(picture);
    if (!document) return false;
    const ExportOptions options = OptionsOf(kind);
    CExportOptimizer optimizer(options, *document);
    optimizer.Initialise();
    optimizer.GetPaneData(0);
    std::vector<double> seconds;
    for (int i = 0; i < runs; ++i) {
        // The pane encodes on the optimiser's worker: the process's CPU time counts it.
        const double start = CpuSeconds();
        optimizer.OnSettingsChanged(0);
        optimizer.GetPaneData(0);
        seconds.push_back(CpuSeconds() - start);
    }
    const OndixUiGdi::ExportOptimizer::Data data = optimizer.GetPaneData(0);
    if (!data || !OndixGDI::WriteFileBytes(out, *data)) return false;
    std::sort(seconds.begin(), seconds.end());
    std::printf("cpu_seconds=%.6f\nbytes=%zu\n", seconds[seconds.size() / 2], data->size());
    return true;
}

// A profile of its own whose last run of the optimiser left one pane of the settings.
void ReturningUserProfile(const std::filesystem::path& folder, const ExportOptions& options)
{
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
    OCRegistry& registry = *OCAppRegistry::UserRegistry();
    registry.Set("Misc", "Export Optimizer Previews", DWORD(1));
    options.SaveToRegistry("Export Preview 0");
    registry.Set("Export Preview 0", "Format", options.filterGuid.ToString());
}

bool Export(const std::filesystem::path& picture, std::string_view kind, const std::filesystem::path& out)
{
    CTavrinDocTemplate documents;
    CTavrinDoc* document = documents.OpenDocumentFile(picture);
    if (!document) return false;
    ExportOptions options = OptionsOf(kind);
    ReturningUserProfile(std::filesystem::path(out).concat(".profile"), options);
    double dialogSeconds = 0.0;
    std::chrono::steady_clock::time_point exported;
    CDialog::SetRunHook([&](CDialog& dialog) {
        exported = std::chrono::steady_clock::now();
        dialog.SendMessage(WM_COMMAND, OndixUiGdi::ExportOptimizerSheet::IDC_EXPORT, 0);
    });
    const auto chosen = std::chrono::steady_clock::now();
    std::vector<BYTE> data;
    // The hook runs as the window's modal loop starts, that is once it is shown.
    const int result = RunExportOptimizer(nullptr, *document, options, data);
    CDialog::SetRunHook({});
    dialogSeconds = std::chrono::duration<double>(exported - chosen).count();
    if (result != OndixUiGdi::ExportOptimizer::kExport || data.empty() || !OndixGDI::WriteFileBytes(out, data)) return false;
    std::printf("dialog_seconds=%.3f\nexport_seconds=%.3f\nbytes=%zu\n", dialogSeconds, Since(exported), data.size());
    OCAppRegistry::ExitInstance();
    std::filesystem::remove_all(std::filesystem::path(out).concat(".profile"));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string_view command = argc >= 3 ? argv[1] : "";
    if (command == "make" && argc == 3) return Make(argv[2]) ? 0 : 1;
    const std::string_view kind = argc >= 4 ? argv[3] : "";
    const bool known = kind == "png" || kind == "png6" || kind == "png256" || kind == "jpeg85";
    if (command == "encode" && argc == 6 && known)
        return Encode(argv[2], argv[3], argv[4], std::max(1, std::atoi(argv[5]))) ? 0 : 1;
    if (command == "export" && argc == 5 && known) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return Export(argv[2], argv[3], argv[4]) ? 0 : 1;
    }
    std::fprintf(stderr, "usage: %s make DIR | encode PNG png|png6|png256|jpeg85 OUT RUNS | export PNG png|png6|png256|jpeg85 OUT\n",
                 argv[0]);
    return 2;
}
