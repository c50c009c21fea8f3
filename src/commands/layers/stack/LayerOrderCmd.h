#pragma once
// CLayerOrderCmd: moves the selected layers one step up or down, to the top or bottom of
// their list (modes 1 to 4, the Arrange entries), or to an explicit place (mode 0, a drag in
// the Layers tab or a new group taking layers in). Afterwards it repairs the clipping runs
// the move broke or entered. Moves are undone through the command's own layer-order records.
#include "src/commands/base/ParamCmd.h"

#include <vector>

class CCompositeLayer;
class CLayer;
class CSelection;
class CUndoEvent;

class CLayerOrderCmd : public CParamCmd<CLayerOrderCmd> {
    DECLARE_SERIAL(CLayerOrderCmd)
public:
    enum Mode : DWORD { Explicit = 0, Up = 1, Down = 2, ToTop = 3, ToBottom = 4 };

    CLayerOrderCmd();
    // Mode 0: into the group (null: the reference layer's list), just above the reference
    // layer (null: at the bottom). The layer names the update and defaults to the active one.
    CLayerOrderCmd(CLayer* layer, CCompositeLayer* group, CLayer* reference);
    CLayerOrderCmd(CLayer* layer, DWORD mode);
    ~CLayerOrderCmd() override;

    // The mode.
    static const CParamSchema<CLayerOrderCmd>& Schema();

    std::string GetDescription(int) const override;
    // Drags (mode 0) are not recorded.
    bool IsRecordable() const override { return m_mode != Explicit; }
    // NothingNeeded when the selection cannot move that way.
    int Do() override;
    void Undo() override;
    void Redo() override;

private:
    void RepairClipping(CTavrinDoc& document, const CSelection& moved);
    void RunRecords(bool lastFirst);

    CLayer* m_layer = nullptr;
    CCompositeLayer* m_group = nullptr;
    CLayer* m_reference = nullptr;
    DWORD m_mode = Up;
    std::vector<Kernel::CPtr<CUndoEvent>> m_records;
};
