/*
 * Gives layers their starting state and name, and adds an opaque alpha channel to colour bitmaps
 * that lack one. WithAlphaChannel picks the row routine by sample size and spreads the rows over
 * several threads.
 */
#include "src/lifecycle/DocumentLayerDefaults.h"

#include "platform/common/OCFormatString.h"
#include "platform/common/ResString.h"
#include "src/document/layer/Layer.h"
#include "src/lifecycle/DocumentFile.h"
#include "src/util/bitmap/LockedLTB.h"
#include "src/util/bitmap/MemoryBitmap.h"
#include "src/lifecycle/DocumentFileStrings.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <cstring>

namespace DocumentLayerDefaults {

namespace {
// Three-channel pixels to four, the fourth opaque.
void WidenRow8(const BYTE* from, BYTE* to, int width)
{
    for (int x = 0; x < width; ++x, from += 3, to += 4) {
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
        to[3] = 0xFF;
    }
}

// The same of 16-bit samples.
void WidenRow16(const BYTE* from, BYTE* to, int width)
{
    // With both bytes 0xFF the sample is 65535 in either byte order.
    const BYTE opaque[2] = {0xFF, 0xFF};
    // The steps count bytes: three 16-bit samples take 6, four take 8.
    for (int x = 0; x < width; ++x, from += 6, to += 8) {
        std::memcpy(to, from, 6);
        std::memcpy(to + 6, opaque, 2);
    }
}
} // namespace

std::unique_ptr<CLayer> NewRasterLayer()
{
    auto layer = std::make_unique<CLayer>();
    layer->EnableIndividualEffectCaching();
    layer->SetBlendMode(0);
    layer->SetOpacity(100);
    return layer;
}

std::string DefaultName(bool transparent)
{
    // The number in the other name is fixed at 1; existing layers are not counted.
    if (!transparent) return OCResString(CDocumentFile::IDS_BACKGROUND, DocumentFileStrings::Module()).str();
    return OCFormatString(OCResString(CDocumentFile::IDS_LAYER_N, DocumentFileStrings::Module()).c_str(), 1).str();
}

Kernel::CPtr<LockedBitmap> WithAlphaChannel(LockedBitmap* bitmap)
{
    if (!bitmap) return nullptr;
    const Kernel::PixelLayout layout = bitmap->GetLayout();
    // The result here is the caller's own bitmap, not a copy, so writing to it changes the
    // original.
    if (bitmap->GetColourOrder() != Kernel::ColourOrder::BGR || layout.channels != 3) return Kernel::CPtr<LockedBitmap>(bitmap);
    const int bytes = layout.BytesPerSample();
    Kernel::CPtr<LockedBitmap> widened =
        bytes == 1 ? Kernel::CPtr<LockedBitmap>(new LockedLTB) : Kernel::CPtr<LockedBitmap>(new CMemoryBitmap);
    // The depth is per pixel, four channels of 8 or 16 bits: 24-bit input becomes 32, 48-bit
    // becomes 64.
    if (!widened->CreateBitmap(bitmap->Width(), bitmap->Height(), 32 * bytes, Kernel::ColourOrder::BGR, 0, false, 0))
        return nullptr;
    widened->SetResolution(bitmap->GetSafeXResolution(), bitmap->GetSafeYResolution());
    // Rows side by side; the 8-bit rows in a loop the compiler vectorises.
    tbb::parallel_for(tbb::blocked_range<int>(0, bitmap->Height()), [&](const tbb::blocked_range<int>& rows) {
        // Each task writes only the rows of its own range and just reads the source, so no lock is
        // needed. Both rows are fetched by index, so the two bitmaps may pad their rows
        // differently.
        for (int y = rows.begin(); y != rows.end(); ++y) {
            const BYTE* from = bitmap->GetRow(y);
            BYTE* to = widened->GetRow(y);
            if (bytes == 1)
                WidenRow8(from, to, bitmap->Width());
            else
                WidenRow16(from, to, bitmap->Width());
        }
    });
    return widened;
}

} // namespace DocumentLayerDefaults
