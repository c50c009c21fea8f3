#pragma once
// Writes a document's layers one under another as one picture (BenchDump.h), for the benches
// that open files; all layers must be of the first layer's size and kind.
#include "BenchDump.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"

namespace BenchDump {

inline bool WriteLayers(const std::string& path, const CTavrinDoc& doc)
{
    const LockedBitmap* first = doc.GetLayerCount() > 0 ? doc.GetLayer(0)->GetBitmap() : nullptr;
    if (!first) return false;
    for (int i = 1; i < doc.GetLayerCount(); ++i) {
        const LockedBitmap* layer = doc.GetLayer(i)->GetBitmap();
        if (!layer || layer->GetSize() != first->GetSize() || layer->GetLayout().channels != first->GetLayout().channels)
            return false;
    }
    Picture layers{first->Width(), first->Height() * doc.GetLayerCount(), first->GetLayout().channels};
    layers.blueFirst = first->GetColourOrder() == Kernel::ColourOrder::BGR;
    layers.row = [&](int y) -> const void* {
        return doc.GetLayer(y / first->Height())->GetBitmap()->GetRow(y % first->Height());
    };
    return Write(path, layers);
}

} // namespace BenchDump
