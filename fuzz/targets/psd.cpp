// PSD files: the layered reader from memory, and File > Open's road (the layered reader, or
// the merged image when it refuses the file). What the layered reader read writes a file
// that reads again to the same kinds of layers and as many channels.
#include "fuzz/FuzzDocuments.h"
#include "fuzz/FuzzSupport.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/importexport/psd/PSDFilter.h"

#include <string>
#include <vector>

namespace {
// Each top-level layer's kind, then the number of channels (names are cut to the format's
// 255 bytes on writing, so a long one read from another system's code page changes).
std::vector<std::string> Outline(const CTavrinDoc& doc)
{
    std::vector<std::string> outline;
    for (int i = 0; i < doc.GetLayerCount(); ++i) {
        const CLayer* layer = doc.GetLayer(i);
        outline.push_back(layer->IsGroup() ? "group" : layer->IsAdjustmentLayer() ? "adjustment" : "layer");
    }
    outline.push_back(std::to_string(doc.GetChannelCount()));
    return outline;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        const Fuzz::CInputScope run(size);
        CTavrinDoc doc;
        if (CPSDFilter().ReadFile(std::span<const BYTE>(data, size), doc)) {
            Kernel::CPtr<Kernel::RefRawData<>> written;
            Fuzz::Check(CPSDFilter().WriteFile(written, doc, true), "a document read writes");
            CTavrinDoc again;
            Fuzz::Check(CPSDFilter().ReadFile(std::span<const BYTE>(written->GetData(), written->GetSize()), again),
                        "what was written reads");
            Fuzz::Check(Outline(again) == Outline(doc), "the layers and channels read again are the same");
        }
    }
    Fuzz::OpenAsDocument({data, size}, "input.psd");
    return 0;
}
