#pragma once
// Commands that take layers out of a document: the selected layers (CDeleteLayerCmd; for one
// selected group the user decides whether its contents go too), and the hidden layers or the
// layers linked to the current one (CDeleteLayersCmd). Neither leaves a document without a
// top-level layer. Removed layers live in the step's records (deleted at once while undo is
// off) and disappear from every animation frame that showed them.
#include "src/commands/base/ParamCmd.h"

#include <memory>
#include <vector>

class CLayer;
class CTavrinDoc;

// Takes the layer out of the document into a removed-layers record of the command; while undo
// is off the layer is handed back for the caller to delete. With keepChildren a group first
// gives its children to its own place, in their order.
std::unique_ptr<CLayer> RemoveLayerIntoRecord(CCmd& command, CTavrinDoc& document, CLayer& layer, bool keepChildren,
                                              bool chooseNewCurrent);

// True when some top-level layer of the document is not among the layers.
bool LeavesATopLevelLayer(const CTavrinDoc& document, const std::vector<CLayer*>& layers);

class CDeleteLayerCmd : public CCmd {
    DECLARE_SERIAL(CDeleteLayerCmd)
public:
    // "Delete Layer".
    std::string GetDescription(int) const override;
    // NothingDone in paint-to-select mode, for the only top-level layer or a selection of all
    // of them; Cancelled when the user cancels the question about a group's contents.
    int Do() override;
};

class CDeleteLayersCmd : public CParamCmd<CDeleteLayersCmd> {
    DECLARE_SERIAL(CDeleteLayersCmd)
public:
    enum Which : DWORD { Hidden = 0, Linked = 1 };

    CDeleteLayersCmd();
    explicit CDeleteLayersCmd(DWORD which) : CDeleteLayersCmd() { m_which = which; }

    // Which.
    static const CParamSchema<CDeleteLayersCmd>& Schema();
    // "Hidden Layers", "Delete Linked Layers", or nothing for another value.
    std::string GetDescription(int) const override;
    // NothingDone when there is nothing of the kind, or no top-level layer would remain.
    int Do() override;

private:
    DWORD m_which = Hidden;
};
