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
//   open_files save FOLDER   reads FOLDER/layers.v (mapped, as vips reads it) into a
//                            document of ten layers, as
//                            TenLayerDocument.h makes them, and saves it as FOLDER/saved.Vxd
//   open_files make-styled FOLDER   writes FOLDER/styled.Vxd, the document of StyledDocument.h,
//                            FOLDER/styled-layers.v, its five layers' own pixels (the text
//                            rasterised, no effects) one under another, and FOLDER/styled-flat.v,
//                            the composite the native file holds
//   open_files save-styled FOLDER   makes the document of StyledDocument.h with its raster
//                            layers' pixels read from FOLDER/styled-layers.v and saves it as
//                            FOLDER/saved-styled.Vxd
//   open_files draw-styled FOLDER   makes the same document and draws its composite as the
//                            native save does; prints the drawing's CPU seconds as
//                            "cpu_seconds=<s>"
//   open_files write-composite FOLDER   reads the composite FOLDER/styled-flat.v (mapped, as vips
//                            reads it) and writes it as the native file holds it (a PNG at
//                            compression 1) to FOLDER/flattened-styled.png
#include "bench/DocumentDump.h"
#include "bench/StyledDocument.h"
#include "bench/TenLayerDocument.h"
#include "bench/VipsFile.h"
#include "src/importexport/nativeformat/NativeDocument.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "platform/gdi/filters/CodecFilter.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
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

// The layers' own pixels, each placed on a transparent canvas-sized picture, one under another.
bool WriteStackedLayers(const std::filesystem::path& path, const CTavrinDoc& doc)
{
    const CSize canvas = doc.GetSize();
    CMemoryBitmap stacked;
    if (!stacked.CreateBitmap(canvas.cx, canvas.cy * doc.GetLayerCount(), 32, Kernel::ColourOrder::BGR, 0, false, 0))
        return false;
    for (int i = 0; i < doc.GetLayerCount(); ++i) {
        const CLayer& layer = *doc.GetLayer(i);
        const LockedBitmap* pixels = layer.GetBitmap();
        if (!pixels || pixels->GetBitsPerPixel() != 32) return false;
        const CRect placed = layer.GetBounds() & CRect(CPoint(0, 0), canvas);
        for (int y = placed.top; y < placed.bottom; ++y)
            std::memcpy(stacked.GetRow(i * canvas.cy + y) + 4 * placed.left,
                        pixels->GetRow(y - layer.GetBounds().top) + 4 * (placed.left - layer.GetBounds().left),
                        size_t(placed.Width()) * 4);
    }
    return WriteVipsFile(path, stacked, true);
}

bool MakeStyled(const std::filesystem::path& folder)
{
    const auto doc = StyledDocument::Make();
    if (!CNativeDocument(*doc).SaveToFile(folder / "styled.Vxd")) return false;
    const Kernel::CPtr<LockedBitmap> flat = CDocumentFlattener(doc.get()).FlattenOnWhite(true, true);
    return flat && WriteStackedLayers(folder / "styled-layers.v", *doc) && WriteVipsFile(folder / "styled-flat.v", *flat, true);
}

// The document of StyledDocument.h with its raster layers' pixels from FOLDER/styled-layers.v.
std::unique_ptr<CTavrinDoc> ReadStyled(const std::filesystem::path& folder)
{
    MappedVipsFile stacked;
    if (!stacked.Open(folder / "styled-layers.v")) return nullptr;
    const CSize canvas = StyledDocument::kCanvas;
    if (stacked.Width() != canvas.cx || stacked.Height() != canvas.cy * StyledDocument::kLayers) return nullptr;
    auto doc = StyledDocument::Make(false);
    for (int i = 0; i < StyledDocument::kLayers; ++i) {
        if (i == StyledDocument::kTextLayer) continue;
        LockedBitmap& pixels = *doc->GetLayer(i)->GetBitmap();
        for (int y = 0; y < canvas.cy; ++y) {
            const BYTE* from = stacked.Row(i * canvas.cy + y);
            BYTE* to = pixels.GetRow(y);
            for (int x = 0; x < canvas.cx; ++x, from += 4, to += 4) to[0] = from[2], to[1] = from[1], to[2] = from[0], to[3] = from[3];
        }
        doc->GetLayer(i)->InvalidateEffects();
        doc->GetLayer(i)->InvalidateContentBounds();
    }
    return doc;
}

bool SaveStyled(const std::filesystem::path& folder)
{
    const auto doc = ReadStyled(folder);
    return doc && CNativeDocument(*doc).SaveToFile(folder / "saved-styled.Vxd");
}

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The document's composite drawn as its native save draws it (the text laid out, the layers
// and their effects); prints the CPU seconds of the drawing alone.
bool DrawStyled(const std::filesystem::path& folder)
{
    const auto doc = ReadStyled(folder);
    if (!doc) return false;
    const double start = CpuSeconds();
    const Kernel::CPtr<LockedBitmap> flat = CDocumentFlattener(doc.get()).FlattenOnWhite(true, true);
    const double seconds = CpuSeconds() - start;
    if (!flat) return false;
    std::printf("cpu_seconds=%.6f\n", seconds);
    return true;
}

// The composite of FOLDER/styled-flat.v (mapped, as vips reads it) in the document's pixel order,
// written as the native file holds it (a PNG at compression 1) to FOLDER/flattened-styled.png.
bool WriteComposite(const std::filesystem::path& folder)
{
    MappedVipsFile composite;
    if (!composite.Open(folder / "styled-flat.v")) return false;
    CMemoryBitmap flat;
    if (!flat.CreateBitmap(composite.Width(), composite.Height(), 32, Kernel::ColourOrder::BGR, 0, false, 0)) return false;
    for (int y = 0; y < composite.Height(); ++y) {
        const BYTE* from = composite.Row(y);
        BYTE* to = flat.GetRow(y);
        for (int x = 0; x < composite.Width(); ++x, from += 4, to += 4) to[0] = from[2], to[1] = from[1], to[2] = from[0], to[3] = from[3];
    }
    std::vector<BYTE> encoded;
    if (!CLumivexFilterManager::GetInstance()->Save(flat, encoded, OndixGDI::GUID_FilterPNG, 32, 1, true)) return false;
    std::ofstream out(folder / "flattened-styled.png", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(encoded.data()), std::streamsize(encoded.size()));
    return out.good();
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
    MappedVipsFile stacked;
    if (!stacked.Open(folder / "layers.v")) return false;
    const CSize canvas = TenLayerDocument::kCanvas;
    if (stacked.Width() != canvas.cx || stacked.Height() != canvas.cy * TenLayerDocument::kLayers) return false;
    CTavrinDoc doc;
    doc.SetSize(canvas);
    for (int i = 0; i < TenLayerDocument::kLayers; ++i) {
        auto layer = TenLayerDocument::MakeLayer(i);
        LockedBitmap& pixels = *layer->GetBitmap();
        // The vips file is red first; the layer blue first.
        for (int y = 0; y < canvas.cy; ++y) {
            const BYTE* from = stacked.Row(i * canvas.cy + y);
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
    if (command == "make-styled") return MakeStyled(argv[2]) ? 0 : 1;
    if (command == "save-styled") return SaveStyled(argv[2]) ? 0 : 1;
    if (command == "draw-styled") return DrawStyled(argv[2]) ? 0 : 1;
    if (command == "write-composite") return WriteComposite(argv[2]) ? 0 : 1;
    std::fprintf(stderr,
                 "usage: %s make FOLDER | open FILE | save FOLDER | make-styled FOLDER | save-styled FOLDER | draw-styled FOLDER | "
                 "write-composite FOLDER\n",
                 argv[0]);
    return 2;
}
