// File > Batch converting a folder of photographs: every 4000 x 3000 JPEG opened, resized to
// 1000 pixels wide with bicubic resampling and exported as PNG through CBatchCmd in the program
// started offscreen (compare_batch.sh runs ImageMagick's mogrify beside it).
//
//   batch_convert make DIR COUNT          writes COUNT JPEGs (quality 90) into DIR, each made as
//                                         the native-format benchmarks' layers are, so that
//                                         they compress about as photographs do
//   batch_convert run SOURCE TARGET       converts every picture of SOURCE into TARGET
#include "bench/TenLayerDocument.h"
#include "platform/gdi/filters/CodecFilter.h"
#include "src/app/shell/TavrinApp.h"
#include "src/commands/file/commands/BatchCmd.h"
#include "src/importexport/filters/LumivexFilterManager.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The one application object, as the program has it.
CTavrinApp theApp;

bool Make(const std::filesystem::path& folder, int count)
{
    CLayer layer;
    if (!layer.CreateBitmap(TenLayerDocument::kCanvas, ColourMode::RGB, 8, false)) return false;
    CLumivexFilterManager& manager = *CLumivexFilterManager::GetInstance();
    OndixGDI::Filter::tagExportInfo jpeg = manager.GetDefaultExportInfo(OndixGDI::GUID_FilterJPEG);
    jpeg.bitsPerPixel = 24;
    jpeg.compression = 90;
    for (int i = 0; i < count; ++i) {
        TenLayerDocument::FillLayer(*layer.GetBitmap(), i % TenLayerDocument::kLayers);
        char name[32];
        std::snprintf(name, sizeof name, "photo%03d.jpg", i);
        if (!manager.Save(*layer.GetBitmap(), folder / name, OndixGDI::GUID_FilterJPEG, jpeg)) return false;
    }
    return true;
}

bool Run(int argc, char** argv, const std::filesystem::path& source, const std::filesystem::path& target)
{
    QApplication qt(argc, argv);
    CTavrinApp& app = theApp;
    app.m_arguments = {"Lumvex", "-Regression"};
    if (!app.InitInstance()) return false;
    BatchSettings settings;
    settings.sourceFolder = source;
    settings.destinationFolder = target;
    settings.convert = true;
    CLumivexFilterManager::GetInstance()->LoadExportOptions(settings.exportOptions, OndixGDI::GUID_FilterPNG);
    settings.exportOptions.filterGuid = OndixGDI::GUID_FilterPNG;
    settings.resize = true;
    settings.width = settings.height = 1000; // fits inside: 1000 x 750
    settings.keepProportions = true;
    settings.resampleMethod = 3; // bicubic
    CBatchCmd batch(settings);
    batch.SetInteractive(false);
    const bool done = batch.Do() == CmdResult::Done;
    app.ExitInstance();
    return done;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string_view command = argc >= 4 ? argv[1] : "";
    if (command == "make" && argc == 4) return Make(argv[2], std::max(1, std::atoi(argv[3]))) ? 0 : 1;
    if (command == "run" && argc == 4) return Run(argc, argv, argv[2], argv[3]) ? 0 : 1;
    std::fprintf(stderr, "usage: %s make DIR COUNT | run SOURCE TARGET\n", argv[0]);
    return 2;
}
