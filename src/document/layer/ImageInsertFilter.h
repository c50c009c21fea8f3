#pragma once
// ImageInsertFilter: the base of the effect objects that layers of the older document format
// stored (schemas 13 to 15). Each kind converts itself into a layer effect; the base converts
// to nothing. These objects are only ever read.
#include "platform/afx/Object.h"
#include "src/effects/LayerEffect.h"

#include <memory>

class ImageInsertFilter : public CObject {
    DECLARE_SERIAL(ImageInsertFilter)
public:
    // A new layer effect equivalent to this object, or none.
    virtual std::unique_ptr<CLayerEffect> CreateEffect() const { return nullptr; }
    // The base holds no fields; storing raises the write-only archive exception.
    void Serialize(CArchive& ar) override;
};
