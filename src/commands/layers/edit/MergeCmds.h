#pragma once
// The merge commands: each replaces layers by one raster layer as one undo step. Merge Down
// draws the active layer into the one below (or a clipping base's visible run of clipped
// layers into the base); Merge Visible, Merge Selected, Merge Linked and Merge Layer Group
// draw their layers into a new layer; Merge All flattens onto white. Merge Mask applies the
// active layer's mask to its pixels. Removed layers live in the step's records (deleted at
// once while undo is off); in an animation the result shows in exactly the frames that
// showed a merged layer.
#include "src/undo/core/Cmd.h"

#include <memory>
#include <vector>

class CFrame;
class CLayer;

class CMergeLayersCmd : public CCmd {
    DECLARE_SERIAL(CMergeLayersCmd)
public:
    // Schema 10, then the base command's part.
    void Serialize(CArchive& ar) override;
    int Do() override { return CmdResult::NothingDone; }

    // Appends, once each and in the document's order, every frame that shows one of the layers.
    static void CollectFramesShowing(CTavrinDoc& document, const std::vector<CLayer*>& layers,
                                     std::vector<CFrame*>& frames);
    // Gives the layer a visible item in each frame (position (0, 0), opacity 100, Normal, no
    // effects, mask enabled and linked); an item it has is only made visible.
    static void ShowInFrames(const std::vector<CFrame*>& frames, const CLayer& layer);

protected:
    // A layer of the size in the document's format; null, after telling the user, when its
    // bitmap cannot be made.
    static std::unique_ptr<CLayer> NewMergeLayer(const CTavrinDoc& document, CSize size, bool transparent);
    // Makes the layer pixels with every colour channel the edit target, outside the step.
    static void PrepareEditTarget(CTavrinDoc& document);
    // Records an added layer.
    void RecordAdded(CTavrinDoc& document, const CLayer& layer);
    // Takes the layer out into a removal record (deleted when undo is off), optionally out of
    // the layer selection and out of every frame that showed it.
    void RemoveMerged(CTavrinDoc& document, CLayer& layer, bool chooseNewCurrent, bool hideInFrames,
                      bool unselect);
};

class CMergeDownCmd : public CMergeLayersCmd {
    DECLARE_SERIAL(CMergeDownCmd)
public:
    // "Merge Down".
    std::string GetDescription(int) const override;
    // NothingDone without a visible active layer, in paint-to-select mode, and, unless the
    // active layer is a clipping base, without a visible raster layer below it.
    int Do() override;

private:
    int MergeClippingGroup(CTavrinDoc& document, CLayer& base, const std::vector<CFrame*>& frames);
};

class CMergeVisibleLayersCmd : public CMergeLayersCmd {
    DECLARE_SERIAL(CMergeVisibleLayersCmd)
public:
    // "Merge Visible Layers".
    std::string GetDescription(int) const override;
    // NothingDone without a visible active layer or with fewer than two visible top-level
    // layers.
    int Do() override;
};

class CMergeSelectedLayersCmd : public CMergeLayersCmd {
    DECLARE_SERIAL(CMergeSelectedLayersCmd)
public:
    // "Merge Selected Layers".
    std::string GetDescription(int) const override;
    // NothingDone with fewer than two selected layers; hidden selected layers stay.
    int Do() override;
};

class CMergeLinkedLayersCmd : public CMergeLayersCmd {
    DECLARE_SERIAL(CMergeLinkedLayersCmd)
public:
    // "Merge Linked Layers".
    std::string GetDescription(int) const override;
    // NothingDone without a visible, linked active layer whose link group has two layers.
    int Do() override;
};

class CMergeLayerGroupCmd : public CMergeLayersCmd {
    DECLARE_SERIAL(CMergeLayerGroupCmd)
public:
    // "Merge Down", as the History tab has always named it.
    std::string GetDescription(int) const override;
    // NothingDone unless the active layer is a group.
    int Do() override;
};

class CMergeAllCmd : public CMergeLayersCmd {
    DECLARE_SERIAL(CMergeAllCmd)
public:
    // Schema 10, then the merge base's stored form.
    void Serialize(CArchive& ar) override;
    // "Merge All Layers".
    std::string GetDescription(int) const override;
    // NothingDone in paint-to-select mode, without layers, or with only the background.
    int Do() override;
};

class CMergeMaskCmd : public CCmd {
    DECLARE_SERIAL(CMergeMaskCmd)
public:
    // Schema 10, then the base command's part.
    void Serialize(CArchive& ar) override;
    // "Merge Mask".
    std::string GetDescription(int) const override;
    // NothingDone in paint-to-select mode, and for no active layer, a group or a layer
    // without a mask.
    int Do() override;
};
