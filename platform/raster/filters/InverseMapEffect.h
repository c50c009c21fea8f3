#pragma once
// CInverseMapEffect: the distortions. Every output pixel fetches, bilinear and premultiplied,
// from the place an inverse map gives (in the render rectangle's own coordinates), with the
// undefined areas filled as chosen. The map works a run of one row at a time, so that a map
// can be a loop the compiler vectorises. 8-bit RGB pictures with alpha are sampled straight
// from their bytes, in blocks of rows, with no float copy of the picture; other formats go
// through a float picture (CPictureEffect).
#include "platform/raster/filters/EffectFilter.h"

#include <functional>
#include <memory>
#include <mutex>

// How places outside the picture are filled.
enum DistortUndefined { DistortWrap = 0, DistortRepeat = 1, DistortBackground = 2, DistortTransparent = 3 };

// v wrapped into [0, size).
float DistortWrapped(float v, float size);

struct DistortFrame {
    float width, height; // of the render rectangle
    float cx, cy;        // its centre
};

// The source places of the output places (x0 + i, y), i < count: into fromX[i], fromY[i];
// a NaN in either (or, where places wrap, an infinity) leaves the place undefined:
// transparent, whatever the choice.
using DistortRowMap =
    std::function<void(float y, float x0, int count, const DistortFrame& frame, float* fromX, float* fromY)>;

class CInverseMapEffect : public CEffectFilter {
public:
    CInverseMapEffect(int undefined, DistortRowMap map);

    bool Do(Kernel::CBaseBitmap* bitmap) override;
    bool Do(const FilterParamBlock& block, const O2DLtGeneral& transform) override;
    int GetReach() const override;
    bool RendersFromInput() const override { return true; }
    bool HandlesFormat(const Kernel::CBaseBitmap& bitmap) const override;

private:
    std::shared_ptr<const Kernel::CBaseBitmap> SourceOf(const Kernel::CBaseBitmap& input, const CRect& frame,
                                                        bool wholeRender) const;

    int m_undefined;
    DistortRowMap m_map;
    std::unique_ptr<CEffectFilter> m_floatPath; // for the formats not sampled from bytes
    // In place, the frame's pixels as they were before the run wrote any, shared by its tiles.
    mutable std::mutex m_sourceLock;
    mutable std::shared_ptr<const Kernel::CBaseBitmap> m_source;
    mutable const Kernel::CBaseBitmap* m_sourceInput = nullptr;
    mutable CRect m_sourceFrame;
};
