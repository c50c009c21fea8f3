#pragma once
// CShowLayerCmd shows or hides layers (the eye of a Layers tab row, with Alt for showing one
// layer alone; the Layers menu); it is no undo step. CUngroupLayersCmd dissolves the
// selected groups into their parents, keeping the children's order, as one undo step.
#include "src/commands/base/ParamCmd.h"

#include <string>
#include <vector>

class CLayer;
class CTavrinDoc;

class CShowLayerCmd : public CParamCmd<CShowLayerCmd> {
    DECLARE_SERIAL(CShowLayerCmd)
public:
    CShowLayerCmd();
    // Acts on the stored name or else on the selected layers.
    CShowLayerCmd(bool show, bool isolate) : CShowLayerCmd()
    {
        m_show = show;
        m_isolate = isolate;
    }
    // Acts on the layer, by the next Do only; its name is kept so that a copy finds it again.
    CShowLayerCmd(CLayer* layer, bool show, bool isolate) : CShowLayerCmd(show, isolate) { m_layer = layer; }

    // Show, the layer name, and from schema 11 on isolate.
    static const CParamSchema<CShowLayerCmd>& Schema();
    // The stored layer name; empty acts on the selected layers.
    const std::string& GetLayerName() const { return m_name; }
    void SetLayerName(std::string name) { m_name = std::move(name); }
    // "Show Layers" or "Hide Layers".
    std::string GetDescription(int) const override;
    bool CanUndo() const override { return false; }
    bool IsEdit() const override { return false; }
    // NothingDone without a document or a layer to change. Isolating one layer hides every
    // unrelated layer, and the next isolation shows them again; anything else forgets them.
    int Do() override;

private:
    std::vector<CLayer*> FindTargets(CTavrinDoc& document);

    bool m_show = true;
    std::string m_name;
    bool m_isolate = false;
    CLayer* m_layer = nullptr;
};

class CUngroupLayersCmd : public CCmd {
    DECLARE_SERIAL(CUngroupLayersCmd)
public:
    // "Deselect Layers", the name the menu has always shown in the history.
    std::string GetDescription(int) const override;
    // NothingDone without a document; NothingNeeded when no selected layer is a group. The
    // children take their group's place and become the selection.
    int Do() override;
};
