// Opening files as File > Open does (through the document template, without a window), for
// compare_vips_open.sh, and making the files it opens; saving layers read from a vips file as
// a native document, for compare_vips_save.sh.
//
//   open_files make FOLDER   writes FOLDER/layers.Vxd, the ten layers of TenLayerDocument.h,
//                            FOLDER/layers.v, the same layers one under another as a vips
//                            file, and FOLDER/picture.v, a 5000 x 5000 picture (25 MP) of
//                            the same kind, which the script turns into a PNG
//   open_files open FILE     opens the file and closes it; with "--dump PATH" it first writes
//                            the document's layers there, one under another (BenchDump.h)
//   open_files save FOLDER   reads FOLDER/layers.v into a document of ten layers, as
//                            TenLayerDocument.h makes them, and saves it as FOLDER/saved.Vxd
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

bool Save(const std::filesystem::path& folder)
{
    CMemoryBitmap stacked;
    if (!ReadVipsFile(folder / "layers.v", stacked)) return false;
    const CSize canvas = TenLayerDocument::kCanvas;
    if (stacked.Width() != canvas.cx || stacked.Height() != canvas.cy * TenLayerDocument::kLayers) return false;
    CTavrinDoc doc;
    doc.SetSize(canvas);
    for (int i = 0; i < TenLayerDocument::kLayers; ++i) {
        auto layer = TenLayerDocument::MakeLayer(i);
        LockedBitmap& pixels = *layer->GetBitmap();
        // The vips file is red first; the layer blue first.
        for (int y = 0; y < canvas.cy; ++y) {
            const BYTE* from = stacked.GetRow(i * canvas.cy + y);
            BYTE* to = pixels.GetRow(y);
            for (int x = 0; x < canvas.cx; ++x, from += 4, to += 4) to[0] = from[2], to[1] = from[1], to[2] = from[0], to[3] = from[3];
        }
        doc.AddLayer(std::move(layer), true);
    }
    return CNativeDocument(doc).SaveToFile(folder / "saved.Vxd");
}

} // namespace

int main(int argc, char** argv)
{
    const std::string dump = BenchDump::TakePath(argc, argv);
    const std::string_view command = argc == 3 ? argv[1] : "";
    if (command == "make") return Make(argv[2]) ? 0 : 1;
    if (command == "open") return Open(argv[2], dump) ? 0 : 1;
    if (command == "save") return Save(argv[2]) ? 0 : 1;
    std::fprintf(stderr, "usage: %s make FOLDER | open FILE | save FOLDER\n", argv[0]);
    return 2;
}
