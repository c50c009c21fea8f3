// Opening files as File > Open does (through the document template, without a window), for
// compare_vips_open.sh, and making the files it opens.
//
//   open_files make FOLDER   writes FOLDER/layers.Vxd, the ten layers of TenLayerDocument.h,
//                            FOLDER/layers.v, the same layers one under another as a vips
//                            file, and FOLDER/picture.v, a 5000 x 5000 picture (25 MP) of
//                            the same kind, which the script turns into a PNG
//   open_files open FILE     opens the file and closes it; with "--dump PATH" it first writes
//                            the document's layers there, one under another (BenchDump.h)
#include "bench/DocumentDump.h"
#include "bench/TenLayerDocument.h"
#include "bench/VipsFile.h"
#include "src/importexport/nativeformat/NativeDocument.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace {

bool Make(const std::filesystem::path& folder)
{
    const auto doc = TenLayerDocument::Make();
    if (!CNativeDocument(*doc).SaveToFile(folder / "layers.Vxd")) return false;
    const CSize canvas = TenLayerDocument::kCanvas;
    CMemoryBitmap stacked;
    if (!stacked.CreateBitmap(canvas.cx, canvas.cy * TenLayerDocument::kLayers, 32, Kernel::ColourOrder::BGR, 0, false,
                              0))
        return false;
    for (int i = 0; i < TenLayerDocument::kLayers; ++i) {
        const LockedBitmap& layer = *doc->GetLayer(i)->GetBitmap();
        for (int y = 0; y < canvas.cy; ++y)
            std::memcpy(stacked.GetRow(i * canvas.cy + y), layer.GetRow(y), size_t(canvas.cx) * 4);
    }
    if (!WriteVipsFile(folder / "layers.v", stacked, true)) return false;
    CMemoryBitmap picture;
    if (!picture.CreateBitmap(5000, 5000, 32, Kernel::ColourOrder::BGR, 0, false, 0)) return false;
    TenLayerDocument::FillLayer(picture, 3);
    return WriteVipsFile(folder / "picture.v", picture, true);
}

bool Open(const std::filesystem::path& file, const std::string& dump)
{
    CTavrinDocTemplate docTemplate;
    CTavrinDoc* doc = docTemplate.OpenDocumentFile(file);
    if (!doc) return false;
    const bool dumped = dump.empty() || BenchDump::WriteLayers(dump, *doc);
    docTemplate.CloseDocument(doc);
    return dumped;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string dump = BenchDump::TakePath(argc, argv);
    const std::string_view command = argc == 3 ? argv[1] : "";
    if (command == "make") return Make(argv[2]) ? 0 : 1;
    if (command == "open") return Open(argv[2], dump) ? 0 : 1;
    std::fprintf(stderr, "usage: %s make FOLDER | open FILE\n", argv[0]);
    return 2;
}
