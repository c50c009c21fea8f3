/*
 * Backs the document interface with plain fields that a test sets directly, and builds or inspects
 * small layers, bitmaps and regions. Top-level layers enter through Add, which links them back to
 * the document; lookups by index, id or neighbour then read that one owned list and hand over to a
 * group when a layer sits inside one. The free functions don't need the document: they treat a
 * pixel as a list of unsigned samples, whatever the depth of the bitmap.
 */
#pragma once
// A document stand-in for layer tests and small pixel helpers.
#include "platform/afx/Object.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/document/layer/LayerDocument.h"
#include "src/util/region/Region.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

class CTestDocument : public CObject, public ILayerDocument {
public:
    // Top-level layers, bottom first; owned.
    std::vector<std::unique_ptr<CLayer>> layers;
    CSize canvas{100, 100};
    int colourMode = ColourMode::RGB;
    int bitsPerChannel = 8;
    int editTarget = LayerPlane::Pixels;
    std::unique_ptr<CRegion> selection;

    // The returned pointer stays good when more layers are added, because a growing vector moves
    // the owning pointers and not the layers themselves.
    CLayer* Add(std::unique_ptr<CLayer> layer)
    {
        layer->SetDocument(this);
        layers.push_back(std::move(layer));
        return layers.back().get();
    }

    CLayer* GetNextLayer(const CLayer* layer) const override { return Neighbour(layer, +1); }
    CLayer* GetPrevLayer(const CLayer* layer) const override { return Neighbour(layer, -1); }
    CLayer* GetLayer(int index) const override
    {
        return index >= 0 && index < int(layers.size()) ? layers[size_t(index)].get() : nullptr;
    }
    CLayer* FindLayerById(const GUID& id) const override
    {
        // A null id gives up at once, so a layer that has no id yet can't be found by accident.
        if (id.IsNull()) return nullptr;
        for (const auto& layer : layers) {
            if (layer->GetId() == id) return layer.get();
            if (const CCompositeLayer* group = layer->AsGroup())
                if (CLayer* found = group->FindLayerById(id)) return found;
        }
        return nullptr;
    }
    CSize GetCanvasSize() const override { return canvas; }
    int GetColourMode() const override { return colourMode; }
    int GetBitsPerChannel() const override { return bitsPerChannel; }
    int GetEditTarget() const override { return editTarget; }
    CRegion* GetSelectionRegion() const override { return selection.get(); }

private:
    // Inside a group the group answers. At top level the index plus step goes to GetLayer, whose
    // range check ends the walk: from index 0, step -1 asks for -1 and gives null. The layer must
    // not be null, as its parent is read first.
    CLayer* Neighbour(const CLayer* layer, int step) const
    {
        if (const CCompositeLayer* group = layer->GetParentGroup())
            return step > 0 ? group->GetLayerAbove(layer) : group->GetLayerBelow(layer);
        for (size_t i = 0; i < layers.size(); ++i)
            if (layers[i].get() == layer) return GetLayer(int(i) + step);
        return nullptr;
    }
};

// A layer with a new bitmap in the colour mode and depth, at a place.
inline std::unique_ptr<CLayer> MakeLayer(CSize size, bool transparent, int colourMode = ColourMode::RGB,
                                         int bits = 8, CPoint place = CPoint(0, 0))
{
    auto layer = std::make_unique<CLayer>();
    layer->CreateBitmap(size, colourMode, bits, transparent);
    layer->Offset(place);
    return layer;
}

// Sample values of one pixel of a bitmap, in memory order (8 or 16 bits each).
inline std::vector<unsigned> Samples(const Kernel::CBaseBitmap& bitmap, CPoint p)
{
    const Kernel::PixelLayout layout = bitmap.GetLayout();
    const BYTE* pixel = bitmap.GetBits(p);
    std::vector<unsigned> out;
    for (int i = 0; i < layout.channels; ++i) {
        if (layout.bitsPerChannel == 8) {
            out.push_back(pixel[i]);
        } else {
            WORD v;
            // Copied bytewise because a BYTE pointer promises no alignment for a WORD; sample 3
            // lies at bytes 6 and 7.
            std::memcpy(&v, pixel + 2 * i, 2);
            out.push_back(v);
        }
    }
    return out;
}

// Writes as many samples as the list holds, so it must not be longer than the pixel's channels; a
// shorter one leaves the rest as they were. Values are cut to the depth: 300 becomes 44 at 8 bits.
inline void SetSamples(Kernel::CBaseBitmap& bitmap, CPoint p, const std::vector<unsigned>& values)
{
    const Kernel::PixelLayout layout = bitmap.GetLayout();
    BYTE* pixel = bitmap.GetBits(p);
    for (size_t i = 0; i < values.size(); ++i) {
        if (layout.bitsPerChannel == 8) {
            pixel[i] = BYTE(values[i]);
        } else {
            const WORD v = WORD(values[i]);
            std::memcpy(pixel + 2 * i, &v, 2);
        }
    }
}

// Every pixel of a bitmap set to the samples.
inline void FillSamples(Kernel::CBaseBitmap& bitmap, const std::vector<unsigned>& values)
{
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) SetSamples(bitmap, CPoint(x, y), values);
}

// A region whose mask covers the rectangle with one value.
inline std::unique_ptr<CRegion> MakeRegion(const CRect& rect, BYTE value, int bits = 8)
{
    auto region = std::make_unique<CRegion>(bits);
    region->Create(rect, value, bits);
    return region;
}
