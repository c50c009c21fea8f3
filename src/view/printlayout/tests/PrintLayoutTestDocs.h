#pragma once
// Editor documents of one colour for the print layout view tests.
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"

#include <memory>

namespace PrintLayoutTestDocs {

// A document whose one layer is a colour (0xAABBGGRR).
inline std::unique_ptr<CTavrinDoc> SolidDoc(CSize size, DWORD colour)
{
    auto doc = std::make_unique<CTavrinDoc>();
    doc->SetSize(size);
    auto layer = std::make_unique<CLayer>();
    layer->CreateBitmap(size, ColourMode::RGB, 8, false);
    layer->GetBitmap()->Clear(colour);
    doc->AddLayer(std::move(layer), true);
    return doc;
}

} // namespace PrintLayoutTestDocs
