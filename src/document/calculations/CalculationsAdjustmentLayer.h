#pragma once
// CCalculationsAdjustmentLayer: an adjustment layer that blends one channel (or the whole
// picture) of a source, a layer of some document or that document's composite, into one
// channel (or the whole) of what lies beneath it, with a blend mode, an opacity and an
// optional inversion. Its settings are its CCalculationsFilterParams; the source document is
// found among the live documents by its id, and without one the layer renders nothing.
#include "src/document/layer/AdjustmentLayer.h"

class CCalculationsAdjustmentLayer : public CAdjustmentLayer {
    DECLARE_SERIAL(CCalculationsAdjustmentLayer)
public:
    // The parameters' channel numbers: 0 the whole picture, 1 red, 2 green, 3 blue; as a source
    // also 4 (or -1), the transparency.
    static constexpr int kWholeImage = 0;
    static constexpr int kTransparency = 4;

    // The whole calculation happens in RenderInto; the other two render operations do nothing.
    void RenderRectInto(int x, int y, int width, int height, CLayer& target, int sourceX, int sourceY) override;
    void RenderIntoLayer(CLayer& target) override;
    void RenderInto(CLayer& target, const O2DLtBase& transform, bool withAttachment) override;
};
