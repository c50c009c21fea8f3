#pragma once
// The switches of a layer's own planes and effects, each set to the value given (the menus
// pass the opposite of the present state): the layer mask (CEnableMaskCmd), the height map
// (CEnableHeightMapCmd) and the display of the layer effects (CEnableLayerEffectsCmd). They
// act on the active layer, take no undo records, and undo and redo by setting the value again
// on the layer they changed, found by its id; nothing happens once it is gone.
#include "src/commands/base/ParamCmd.h"

#include "platform/win/Guid.h"

#include <memory>

class CFrameSelection;
class CLayer;

// The part the switches share: the layer named to act on, the remembered layer and the undo
// and redo through Apply.
template <class Derived>
class CLayerToggleCmd : public CParamCmd<Derived> {
public:
    void CopyFrom(const CCmd& other) override;
    void Undo() override { Reapply(m_undoValue); }
    void Redo() override { Reapply(m_redoValue); }

protected:
    CLayerToggleCmd() = default;
    // An all-zero id names the active layer; the id is not stored, so a recorded step acts on
    // the active layer.
    explicit CLayerToggleCmd(const GUID& targetId) : m_targetId(targetId) {}
    // The layer named at construction, else the active one; null without it.
    CLayer* TargetLayer() const;
    // Sets the value on the layer through Apply and, when that changed it, remembers the layer
    // so that undo sets the opposite value; NothingDone without a layer.
    int Switch(CLayer* layer, bool enable);
    // Remembers the layer and the values undo and redo set.
    void Remember(const CLayer& layer, bool undoValue, bool redoValue);

private:
    void Reapply(bool value);

    GUID m_targetId;
    GUID m_layerId;
    bool m_undoValue = false;
    bool m_redoValue = true;
};

// Enables or disables the active layer's mask, also in the animation frames selected when
// it ran that show the layer.
class CEnableMaskCmd : public CLayerToggleCmd<CEnableMaskCmd> {
    DECLARE_SERIAL(CEnableMaskCmd)
public:
    CEnableMaskCmd();
    explicit CEnableMaskCmd(bool enable);
    ~CEnableMaskCmd() override;

    // Enable.
    static const CParamSchema<CEnableMaskCmd>& Schema();
    // "Enable Mask" or "Disable Mask".
    std::string GetDescription(int) const override;
    // NothingDone without an active layer with a mask.
    int Do() override;
    int Apply(CTavrinDoc& document, CLayer& layer, bool enable);

private:
    bool m_enable = true;
    std::unique_ptr<CFrameSelection> m_frames;
};

// Enables or disables the active layer's height map.
class CEnableHeightMapCmd : public CLayerToggleCmd<CEnableHeightMapCmd> {
    DECLARE_SERIAL(CEnableHeightMapCmd)
public:
    CEnableHeightMapCmd();
    explicit CEnableHeightMapCmd(bool enable) : CEnableHeightMapCmd() { m_enable = enable; }

    static const CParamSchema<CEnableHeightMapCmd>& Schema();
    std::string GetDescription(int) const override;
    // NothingDone without an active layer with a height map, or when it already is so.
    int Do() override;
    int Apply(CTavrinDoc& document, CLayer& layer, bool enable);

private:
    bool m_enable = true;
};

// Shows or hides the active layer's effects; undo gives back the state it had before.
class CEnableLayerEffectsCmd : public CLayerToggleCmd<CEnableLayerEffectsCmd> {
    DECLARE_SERIAL(CEnableLayerEffectsCmd)
public:
    CEnableLayerEffectsCmd();
    explicit CEnableLayerEffectsCmd(bool show) : CEnableLayerEffectsCmd() { m_show = show; }

    static const CParamSchema<CEnableLayerEffectsCmd>& Schema();
    // "Show Effects" or "Hide Effects".
    std::string GetDescription(int) const override;
    // NothingDone without an active layer with an enabled effect.
    int Do() override;
    int Apply(CTavrinDoc& document, CLayer& layer, bool show);

private:
    bool m_show = true;
};
