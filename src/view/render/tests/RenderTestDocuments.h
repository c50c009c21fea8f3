#pragma once
// Documents and draw states for the view drawing tests.
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/view/render/ViewDrawState.h"

#include <memory>

// A layer over the rectangle filled with the colour (0x00BBGGRR) at the opacity.
inline std::unique_ptr<CLayer> FilledLayer(const CRect& rect, COLORREF colour, int percent = 100)
{
    auto layer = std::make_unique<CLayer>();
    layer->CreateBitmap(rect.Size(), ColourMode::RGB, 8, true);
    layer->FillColour(colour, percent, nullptr, 7);
    layer->Offset(rect.TopLeft());
    return layer;
}

inline std::unique_ptr<CTavrinDoc> MakeDocument(CSize size)
{
    auto document = std::make_unique<CTavrinDoc>();
    document->SetSize(size);
    return document;
}

// A state showing the document at a scale with its top-left at a view point.
inline ViewDrawState StateFor(CTavrinDoc& document, double scale, CPoint topLeft)
{
    ViewDrawState state;
    state.document = &document;
    state.docToView = O2DLtGeneral(scale, 0, 0, scale, topLeft.x, topLeft.y);
    state.docToView.GetInverse(state.viewToDoc);
    state.zoomPercent = int(scale * 100);
    return state;
}
