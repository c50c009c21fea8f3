#pragma once
// ClipToLayerBelowCmd: sets or clears a layer's clip-to-layer-below flag: the layer named,
// else the layer given, else the active layer. Undo and redo set the flag again on the layer
// it changed, found by its id.
#include "src/commands/base/ParamCmd.h"

#include "platform/win/Guid.h"

class CLayer;

class ClipToLayerBelowCmd : public CParamCmd<ClipToLayerBelowCmd> {
    DECLARE_SERIAL(ClipToLayerBelowCmd)
public:
    ClipToLayerBelowCmd();
    explicit ClipToLayerBelowCmd(bool clip) : ClipToLayerBelowCmd() { m_clip = clip; }
    // The layer is used by the next Do only; its name is kept so that a copy finds it again.
    ClipToLayerBelowCmd(CLayer* layer, bool clip) : ClipToLayerBelowCmd(clip) { m_layer = layer; }

    // Clip, then the layer name.
    static const CParamSchema<ClipToLayerBelowCmd>& Schema();

    // "Show Layers" when clipping, else "Hide Layers".
    std::string GetDescription(int) const override;
    // NothingDone without a document or layer, and for a group.
    int Do() override;
    void Undo() override;
    void Redo() override;

private:
    int Apply(CLayer* layer, bool clip);

    bool m_clip = true;
    std::string m_name;
    CLayer* m_layer = nullptr;
    GUID m_changedId;
};
