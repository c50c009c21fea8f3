/*
 * Paints small test documents and puts an input through open, native save and reopen, comparing
 * the two documents by size, layer count and flattened pixels. The open runs inside a CInputScope,
 * so the allocation bound covers the copy's round trip as well as the first read. An input that
 * does not open ends the run quietly; after that, a step that fails its check aborts the process.
 */
#include "fuzz/FuzzDocuments.h"

#include "fuzz/FuzzSupport.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/document/layer/Layer.h"
#include "src/importexport/nativeformat/NativeDocument.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/region/Region.h"

#include <cstring>

namespace Fuzz {

namespace {

bool SamePixels(const LockedBitmap& a, const LockedBitmap& b)
{
    if (a.GetSize() != b.GetSize() || a.GetBitsPerPixel() != b.GetBitsPerPixel() ||
        a.GetColourOrder() != b.GetColourOrder())
        return false;
    // Only the pixels of a row are compared; bytes a row may hold beyond them do not count.
    const std::size_t rowBytes = std::size_t(a.Width()) * std::size_t(a.GetBytesPerPixel());
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.GetRow(y), b.GetRow(y), rowBytes) != 0) return false;
    return true;
}

bool SameDocument(CTavrinDoc& read, CTavrinDoc& reread)
{
    if (read.GetSize() != reread.GetSize() || read.GetLayerCount() != reread.GetLayerCount()) return false;
    const auto first = CDocumentFlattener(&read).FlattenOnWhite(true, false);
    const auto second = CDocumentFlattener(&reread).FlattenOnWhite(true, false);
    // A document that does not flatten matches only a copy that does not flatten either.
    if (!first || !second) return !first && !second;
    return SamePixels(*first, *second);
}

} // namespace

void PaintGradient(Kernel::CBaseBitmap& bitmap, bool transparent)
{
    for (int y = 0; y < bitmap.Height(); ++y) {
        BYTE* pixel = bitmap.GetRow(y);
        for (int x = 0; x < bitmap.Width(); ++x, pixel += 4) {
            pixel[0] = BYTE(x * 16);
            pixel[1] = BYTE(y * 20);
            pixel[2] = BYTE((x + y) * 9);
            // Alpha falls by 15 a column, from 255 at x = 0 to 30 at x = 15; in pictures wider
            // than 18 columns it wraps around.
            pixel[3] = transparent ? BYTE(255 - x * 15) : 255;
        }
    }
}

std::unique_ptr<CTavrinDoc> MakeSmallDocument(int layers)
{
    const CSize size(16, 12);
    auto doc = std::make_unique<CTavrinDoc>();
    doc->SetSize(size);
    for (int i = 0; i < layers; ++i) {
        auto layer = std::make_unique<CLayer>();
        layer->CreateBitmap(size, ColourMode::RGB, 8, i > 0);
        PaintGradient(*layer->GetBitmap(), i > 0);
        // Opacity goes 100, 70, 40, 10, so four layers is the most that keeps it from going below
        // zero.
        layer->SetOpacity(unsigned(100 - 30 * i));
        if (i == 1) {
            auto mask = std::make_unique<CRegion>(8);
            mask->Create(CRect(2, 2, 10, 8), 0xFF, 8);
            layer->SetMask(std::move(mask));
        }
        doc->AddLayer(std::move(layer), true);
    }
    return doc;
}

void OpenAsDocument(std::span<const std::uint8_t> bytes, std::string_view fileName)
{
    static CTavrinDocTemplate docTemplate;
    const CInputScope run(bytes.size());
    CTavrinDoc* read = docTemplate.OpenDocumentFile(InputFile(fileName, bytes));
    if (!read) return;
    const auto copy = PrivatePath("copy.Vxd");
    Check(CNativeDocument(*read).SaveToFile(copy), "a document that opened saves natively");
    CTavrinDoc* reread = docTemplate.OpenDocumentFile(copy);
    Check(reread, "the native copy of a document opens");
    Check(SameDocument(*read, *reread), "the native copy reads as the document it was saved from");
    docTemplate.CloseDocument(reread);
    docTemplate.CloseDocument(read);
}

} // namespace Fuzz
