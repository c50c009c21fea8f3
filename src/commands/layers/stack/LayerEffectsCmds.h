#pragma once
// The commands that change the active layer's effects: CSetLayerEffectsCmd puts a whole set
// onto the layer, or merges the enabled effects of a set into the layer's own (the effects
// dialog, the styles, pasted effects); SetLayerEffectsScaleCmd sets the scale of the layer's
// effects (their sizes follow).
// Each keeps a record of the effects it replaced, unless asked to record no undo (a preview).
#include "src/commands/base/ParamCmd.h"

#include <memory>

class CLayer;
class CLayerEffects;

class CSetLayerEffectsCmd : public CParamCmd<CSetLayerEffectsCmd> {
    DECLARE_SERIAL(CSetLayerEffectsCmd)
public:
    CSetLayerEffectsCmd();
    CSetLayerEffectsCmd(std::unique_ptr<CLayerEffects> effects, bool merge, bool recordUndo);
    ~CSetLayerEffectsCmd() override;

    // The merge flag; the effect set travels beside it (Serialize).
    static const CParamSchema<CSetLayerEffectsCmd>& Schema();

    // "Layer Effect".
    std::string GetDescription(int) const override;
    // NothingDone without a document, an active layer or a set, and for a group or the
    // background layer.
    int Do() override;
    // The schema word, the base command's part, the effect set as an object, the merge flag.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CCmd& other) override;

    const CLayerEffects* GetEffects() const { return m_effects.get(); }
    bool GetMerge() const { return m_merge; }
    // A composition of the active layer with the set (ComposeLayerEffects), which the layer
    // then holds for its renders (HoldEffectsComposition); the next Do alone takes it.
    void SetComposed(std::shared_ptr<const CLayer> composed) { m_composed = std::move(composed); }

private:
    std::unique_ptr<CLayerEffects> m_effects;
    std::shared_ptr<const CLayer> m_composed;
    bool m_merge = false;
    bool m_recordUndo = true;
};

class SetLayerEffectsScaleCmd : public CParamCmd<SetLayerEffectsScaleCmd> {
    DECLARE_SERIAL(SetLayerEffectsScaleCmd)
public:
    SetLayerEffectsScaleCmd();
    explicit SetLayerEffectsScaleCmd(double scale) : SetLayerEffectsScaleCmd() { m_scale = scale; }

    static const CParamSchema<SetLayerEffectsScaleCmd>& Schema();
    std::string GetDescription(int) const override;
    // NothingDone without a document or active layer, or when the effects are at that scale.
    int Do() override;

private:
    double m_scale = 1.0;
};
