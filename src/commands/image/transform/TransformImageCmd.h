#pragma once
// CTransformImageCmd: the base of the commands that change the geometry of the image or of the
// selected layers with one affine transform (flip, rotate, image size). Transform applies it
// with its undo records, or leaves the document exactly as it was.
#include "src/commands/base/ParamCmd.h"

#include "platform/win/Geometry.h"

class O2DLtBase;

// What a flip or rotation acts on.
namespace TransformTarget {
enum : int { WholeImage = 0, SelectedLayers = 1, Selection = 2, ActivePath = 3 };
}

// The rectangle whose centre a flip mirrors about and a rotation turns about: the canvas, the
// selected layers' bounds, the selection's bounds or the active path's; empty for any other
// target.
CRect TransformTargetBounds(const CTavrinDoc& document, int target);

// Applies the transform to the command's document: the whole image with its guides, hotspots
// and slices (the canvas becomes the transformed canvas at the origin when fitCanvas is set),
// the selected layers, the selected pixels with the selection, or the active path. True when
// applied, with the command's undo records added; false leaves the document as it was.
bool ApplyImageTransform(CCmd& command, const O2DLtBase& transform, int target, bool fitCanvas);

template <class Derived>
class CTransformImageCmd : public CParamCmd<Derived> {
public:
    // When the whole image is transformed, the canvas becomes the transformed canvas moved to
    // the origin; false keeps the canvas and transforms the content in place. Not stored.
    void SetFitCanvas(bool fit) { m_fitCanvas = fit; }
    bool GetFitCanvas() const { return m_fitCanvas; }

    void CopyFrom(const CCmd& other) override
    {
        CParamCmd<Derived>::CopyFrom(other);
        if (const auto* source = dynamic_cast<const CTransformImageCmd*>(&other)) m_fitCanvas = source->m_fitCanvas;
    }

protected:
    bool Transform(const O2DLtBase& transform, int target)
    {
        return ApplyImageTransform(*this, transform, target, m_fitCanvas);
    }

private:
    bool m_fitCanvas = true;
};
