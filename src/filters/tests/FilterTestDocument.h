#pragma once
// The document the filter session and dialog tests work on: one 600 x 400 RGB layer with a
// pattern, made current, and a rectangular selection.
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/util/region/Region.h"

#include <cstring>
#include <memory>

inline void MakeFilterTestDocument(CTavrinDoc& doc, const CRect& selection)
{
    doc.SetSize(CSize(600, 400));
    auto layer = std::make_unique<CLayer>();
    layer->CreateBitmap(CSize(600, 400), ColourMode::RGB, 8, false);
    LockedBitmap* bitmap = layer->GetBitmap();
    for (int y = 0; y < 400; ++y) {
        BYTE* row = bitmap->GetRow(y);
        for (int i = 0; i < 600 * bitmap->GetBytesPerPixel(); ++i) row[i] = BYTE((i * 7 + y * 13) ^ (y / 9));
    }
    doc.AddLayer(std::move(layer), false);
    doc.SetCurrentLayer(doc.GetTopLayer());
    auto region = std::make_unique<CRegion>(8);
    region->Create(selection, 255, 8);
    doc.SetSelectionRegion(std::move(region));
}

inline bool SamePixels(const Kernel::CBaseBitmap& a, const Kernel::CBaseBitmap& b)
{
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.GetRow(y), b.GetRow(y), size_t(a.Width() * a.GetBytesPerPixel())) != 0) return false;
    return true;
}
