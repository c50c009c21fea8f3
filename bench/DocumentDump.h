#pragma once
// Writes a document's layers one under another as one picture (BenchDump.h), for the benches
// that open files: each layer at its place on the canvas, zero samples where it does not reach;
// all layers must be of the first layer's kind.
#include "BenchDump.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace BenchDump {

inline bool WriteLayers(const std::string& path, const CTavrinDoc& doc)
{
    const LockedBitmap* first = doc.GetLayerCount() > 0 ? doc.GetLayer(0)->GetBitmap() : nullptr;
    if (!first) return false;
    const int channels = first->GetLayout().channels;
    const size_t pixelBytes = size_t(first->GetBitsPerPixel() / 8);
    for (int i = 1; i < doc.GetLayerCount(); ++i) {
        const LockedBitmap* layer = doc.GetLayer(i)->GetBitmap();
        if (!layer || layer->GetLayout().channels != channels || layer->GetBitsPerPixel() != first->GetBitsPerPixel())
            return false;
    }
    const CSize canvas = doc.GetSize();
    Picture layers{canvas.cx, canvas.cy * doc.GetLayerCount(), channels};
    layers.blueFirst = first->GetColourOrder() == Kernel::ColourOrder::BGR;
    std::vector<BYTE> line(size_t(canvas.cx) * pixelBytes);
    layers.row = [&](int y) -> const void* {
        const CLayer& layer = *doc.GetLayer(y / canvas.cy);
        const CRect bounds = layer.GetBounds();
        const int row = y % canvas.cy;
        const CRect placed = bounds & CRect(0, row, canvas.cx, row + 1);
        std::fill(line.begin(), line.end(), BYTE(0));
        if (!placed.IsRectEmpty())
            std::memcpy(line.data() + size_t(placed.left) * pixelBytes,
                        layer.GetBitmap()->GetRow(row - bounds.top) + size_t(placed.left - bounds.left) * pixelBytes,
                        size_t(placed.Width()) * pixelBytes);
        return line.data();
    };
    return Write(path, layers);
}

} // namespace BenchDump
