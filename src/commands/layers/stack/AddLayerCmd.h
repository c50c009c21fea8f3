#pragma once
// CAddLayerCmd: the one way a layer built by a command enters a document. It places the
// layer against the active layer (clipping runs and groups kept intact), mirrors it onto the
// selected animation frames, makes it current and records the step. Run only from inside
// other commands, in a nested session; it has no run-time class of its own and is never stored
// in a macro.
#include "src/undo/core/Cmd.h"

#include <memory>

class CLayer;

class CAddLayerCmd : public CCmd {
public:
    // The command holds the layer until Do hands it to the document.
    CAddLayerCmd(CTavrinDoc* document, std::unique_ptr<CLayer> layer, UINT descriptionId, bool addToFrames,
                 bool enterExpandedGroup, bool select, bool recordUndo);
    ~CAddLayerCmd() override;

    // The text of the caller's description id.
    std::string GetDescription(int) const override;
    bool IsRecordable() const override { return false; }
    // NothingDone without a document or layer.
    int Do() override;

    // The layer, before and after Do.
    CLayer* GetLayer() const { return m_added; }

private:
    void AddToFrames(CTavrinDoc& document, CLayer& layer) const;
    void Place(CTavrinDoc& document, std::unique_ptr<CLayer> layer) const;

    std::unique_ptr<CLayer> m_layer;
    CLayer* m_added;
    UINT m_descriptionId;
    bool m_addToFrames;
    bool m_enterExpandedGroup;
    bool m_select;
    bool m_recordUndo;
};
