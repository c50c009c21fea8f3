// Print layout files (".qzv") as the print studio opens them, with a document template for
// their sources. What was read writes a file that reads back to the same bytes.
#include "fuzz/FuzzSupport.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/print/PrintLayoutDoc.h"
#include "src/print/PrintLayoutFile.h"
#include "src/print/TileModels.h"

#include <algorithm>

namespace {

// The geometry the view asks for every page it shows (the first cells of the first pages).
void WalkPages(CPrintLayoutDoc& layout)
{
    const CTileLayout tiles(layout, nullptr);
    const int pages = std::min(layout.GetPageCount(), 4);
    const int cells = std::min(layout.GetCellCount(), 64);
    for (int page = 0; page < pages; ++page) {
        (void)tiles.GetTileContentRect(TileRef(0, 0, page));
        for (int cell = 0; cell < cells; ++cell) {
            (void)layout.GetCellRect(cell);
            if (CLayoutPicture* picture = layout.GetCellPicture(page, cell)) (void)picture->GetPageFrame();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::CInputScope run(size);
    const std::filesystem::path file = Fuzz::InputFile("layout.qzv", {data, size});
    CTavrinDocTemplate docTemplate;
    CPrintLayoutDoc layout;
    layout.SetDocTemplate(&docTemplate);
    std::string error;
    if (!PrintLayoutFile::Open(layout, file, error)) return 0;
    WalkPages(layout);
    const std::vector<BYTE> written = layout.StoreToBytes();
    CPrintLayoutDoc again;
    again.SetDocTemplate(&docTemplate);
    again.LoadFromBytes(written);
    Fuzz::Check(again.StoreToBytes() == written, "a layout that was read writes back to the same bytes");
    return 0;
}
