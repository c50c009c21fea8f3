#pragma once
// CUndoTransform: one affine transform of the whole image (kind 0), the selected layers (1),
// the selected pixels of the current layer (2), the active path (3) or the selection (4).
// Begin saves what the transform will change; Apply transforms; RestoreOriginal puts the
// saved state back so that a changed transform can be applied afresh (the deform tool does
// that on every drag); Undo answers the record of the opposite change. A transform that only
// turns by quarter turns, mirrors and moves by whole pixels saves no layer copies: its undo
// applies the inverse.
//
// The record is made directly by the transform tool and commands, never by the factory.
#include "src/undo/core/UndoEvent.h"

#include "platform/geom2d/O2DTransform.h"
#include "platform/win/Geometry.h"
#include "platform/win/Guid.h"

#include <memory>
#include <optional>
#include <vector>

class CFrame;
class CLayer;
class CRegion;
class LockedBitmap;

namespace TransformKind {
enum : int { WholeImage = 0, SelectedLayers = 1, SelectedPixels = 2, ActivePath = 3, Selection = 4 };
} // namespace TransformKind

class CUndoTransform : public CUndoEvent {
    DECLARE_SERIAL(CUndoTransform)
public:
    CUndoTransform();
    explicit CUndoTransform(CTavrinDoc* document);
    ~CUndoTransform() override;

    // Records the kind, the transform (none for null), the active layer and the edit target,
    // then saves the state of the kind. False only when kind 0 cannot copy a top-level layer.
    bool Begin(int kind, const O2DLtBase* transform);
    void SetTransform(const O2DLtBase* transform);
    // Transforms the kind's target; false only when the whole-image transform fails.
    bool Apply();
    // Puts the saved state of kinds 1 to 4 back.
    void RestoreOriginal();
    // The quadrilateral of what is transformed; false when there is nothing.
    bool GetTransformQuad(O2DDblQuad& quad) const;
    // Kind 0: the canvas becomes the transformed canvas at the origin (the default).
    void SetFitCanvas(bool fit) { m_fitCanvas = fit; }

    int GetKind() const { return m_kind; }
    const std::optional<O2DLtPlanar>& GetTransform() const { return m_transform; }
    int GetDivisionCount() const { return m_divisions; }
    int GetSavedLayerCount() const { return int(m_savedLayers.size()); }

    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override;
    // The base part, then kind, layer id, path index, edit target, transform (a presence flag
    // and the six coefficients), canvas size, resolution, saved layers, layer ids, channel
    // regions, frames, path transforms, selection, pixels, area and division count.
    void Serialize(CArchive& ar) override;

private:
    void SaveWholeImage();
    void SaveSelectedLayers();
    void SaveSelectedPixels();
    // The selected layers with their linked layers, without those inside a selected group.
    std::vector<CLayer*> MovedLayers() const;
    void SaveFrames();
    void RestoreFrames();
    void RestoreSelection();
    void ExtendBackground();
    std::optional<O2DLtPlanar> Inverse() const;
    bool ApplyWholeImage();
    void ApplySelectedLayers();
    void ApplySelectedPixels();
    void UndoWholeImage(CUndoTransform& inverse);
    void SendLayersHint();

    std::optional<O2DLtPlanar> m_transform;
    int m_kind = -1;
    GUID m_layerId;
    int m_pathIndex = -1;
    int m_editTarget = -1;
    CSize m_savedSize{-1, -1};
    double m_savedResolution = -1.0;
    std::unique_ptr<CRegion> m_savedSelection;
    Kernel::CPtr<LockedBitmap> m_savedPixels;
    CRect m_savedArea;
    int m_divisions = 0;
    std::vector<std::unique_ptr<CLayer>> m_savedLayers;
    std::vector<std::unique_ptr<CRegion>> m_savedChannels;
    std::vector<std::unique_ptr<CFrame>> m_savedFrames;
    std::vector<O2DLtPlanar> m_savedPathTransforms;
    std::vector<GUID> m_layerIds;
    bool m_fitCanvas = true;
};
