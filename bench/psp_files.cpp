// Reading layered Paint Shop Pro files through the Paint Shop Pro reader, for compare_psp.sh.
//
//   psp_files make FILE      writes the ten 4000 x 3000 layers of TenLayerDocument.h (their
//                            colour, without transparency) as a zlib-packed Paint Shop Pro file
//   psp_files read FILE      reads the file into a document
#include "bench/TenLayerDocument.h"
#include "platform/gdi/filters/FileBytes.h"
#include "src/importexport/psp/PSPFilter.h"
#include "src/importexport/psp/testing/PSPTestFiles.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include <cstdio>
#include <string_view>

namespace {

bool Make(const std::filesystem::path& path)
{
    const CSize size = TenLayerDocument::kCanvas;
    PSPTest::File file;
    file.width = size.cx;
    file.height = size.cy;
    file.compression = PSPTest::kZLib;
    Kernel::CPtr<LockedBitmap> picture(new CMemoryBitmap);
    if (!picture->CreateBitmap(size.cx, size.cy, 32, Kernel::ColourOrder::BGR, 0, false, 0)) return false;
    for (int i = 0; i < TenLayerDocument::kLayers; ++i) {
        TenLayerDocument::FillLayer(*picture, i);
        PSPTest::Layer layer;
        layer.name = "Layer " + std::to_string(i + 1);
        layer.image = layer.saved = {0, 0, size.cx, size.cy};
        // Red, green and blue channels: bytes 2, 1 and 0 of the blue-first pixels.
        for (const int channelType : {1, 2, 3}) {
            PSPTest::Channel channel{0, channelType, std::vector<BYTE>(std::size_t(size.cx) * size.cy)};
            const int byte = 3 - channelType;
            for (int y = 0; y < size.cy; ++y) {
                const BYTE* row = picture->GetRow(y);
                for (int x = 0; x < size.cx; ++x) channel.samples[std::size_t(y) * size.cx + x] = row[x * 4 + byte];
            }
            layer.channels.push_back(std::move(channel));
        }
        file.layers.push_back(std::move(layer));
    }
    return OndixGDI::WriteFileBytes(path, PSPTest::Write(file));
}

} // namespace

int main(int argc, char** argv)
{
    const std::string_view command = argc == 3 ? argv[1] : "";
    if (command == "make") return Make(argv[2]) ? 0 : 1;
    CTavrinDoc doc;
    if (command == "read") return CPSPFilter().ReadFile(argv[2], doc) && doc.GetLayerCount() == TenLayerDocument::kLayers ? 0 : 1;
    std::fprintf(stderr, "usage: %s make FILE | read FILE\n", argv[0]);
    return 2;
}
