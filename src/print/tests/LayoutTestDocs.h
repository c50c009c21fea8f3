#pragma once
// Editor documents for the print layout tests.
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"

#include <memory>

namespace LayoutTestDocs {

// A document of the size and resolution; with a colour (0xAABBGGRR), one layer of it placed at
// a corner in the document's colour mode.
inline std::unique_ptr<CTavrinDoc> MakeDoc(CSize size, double resolution = 96, int colourMode = ColourMode::RGB,
                                           DWORD colour = 0, CSize layerSize = CSize(), CPoint layerPlace = CPoint())
{
    auto doc = std::make_unique<CTavrinDoc>();
    doc->SetSize(size);
    doc->SetResolution(resolution);
    doc->SetColourMode(colourMode);
    if (colour) {
        auto layer = std::make_unique<CLayer>();
        layer->CreateBitmap(layerSize.cx ? layerSize : size, colourMode, 8, false);
        layer->GetBitmap()->Clear(colour);
        layer->Offset(layerPlace);
        doc->AddLayer(std::move(layer), true);
    }
    return doc;
}

} // namespace LayoutTestDocs
