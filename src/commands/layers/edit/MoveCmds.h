#pragma once
// The move commands: CMoveLayerCmd moves the selected layers and the layers linked to them;
// MoveRegionCmd moves (or duplicates) the selected pixels of the edit target together with
// the selection; CMoveFilterLayerFilterCmd moves a filter item or group to another place.
// Offsets are kept in the preferences' measurement unit, so that a recorded move replays by
// the same physical distance at another resolution.
#include "src/commands/base/ParamCmd.h"

#include "platform/win/Guid.h"

#include <memory>

class CFilterLayer;
class CLayer;

class CMoveLayerCmd : public CParamCmd<CMoveLayerCmd> {
    DECLARE_SERIAL(CMoveLayerCmd)
public:
    CMoveLayerCmd();
    // The offset in document pixels; without record the move takes no records (a drag).
    CMoveLayerCmd(CPoint offset, bool record);

    // Unit, offset x, offset y.
    static const CParamSchema<CMoveLayerCmd>& Schema();
    void CopyFrom(const CCmd& other) override;
    // "Move Current Layer".
    std::string GetDescription(int) const override;
    // NothingNeeded with no layer selected. In an animation the selected frames that show a
    // layer take its new place, or, with Ctrl held, move by the offset.
    int Do() override;

private:
    DWORD m_unit = 0;
    double m_x = 0;
    double m_y = 0;
    bool m_record = true;
};

class MoveRegionCmd : public CParamCmd<MoveRegionCmd> {
    DECLARE_SERIAL(MoveRegionCmd)
public:
    MoveRegionCmd();
    // The offset in document pixels; move: leave the background colour behind (else
    // duplicate); merge: join a preceding move as one step.
    MoveRegionCmd(CPoint offset, bool move, bool merge, bool redraw);
    ~MoveRegionCmd() override;

    // Unit, offset x, offset y, move.
    static const CParamSchema<MoveRegionCmd>& Schema();
    // "Move" or "Duplicate".
    std::string GetDescription(int) const override;
    // NothingDone without an active layer or a selection.
    int Do() override;
    // Swaps the kept pixel copies back, destination first; Redo does the same.
    void Undo() override;
    void Redo() override { Undo(); }
    bool CanMerge(const OCCmd& later) const override;
    // Takes the later move's offset and destination copy.
    void Merge(OCCmd& later) override;

private:
    CPoint PixelOffset() const;

    DWORD m_unit = 0;
    double m_x = 0;
    double m_y = 0;
    bool m_move = true;
    bool m_merge = false;
    bool m_redraw = true;
    GUID m_layerId;
    int m_editTarget = -1;
    int m_filterItem = -1;
    int m_channelId = 0;
    bool m_grown = false;
    std::unique_ptr<CLayer> m_sourceCopy;
    std::unique_ptr<CLayer> m_destinationCopy;
    Kernel::CPtr<CUndoEvent> m_selectionRecord;
};

class CMoveFilterLayerFilterCmd : public CParamCmd<CMoveFilterLayerFilterCmd> {
    DECLARE_SERIAL(CMoveFilterLayerFilterCmd)
public:
    CMoveFilterLayerFilterCmd();
    // The layers name the source and target while the stored names are empty.
    CMoveFilterLayerFilterCmd(CFilterLayer* source, int sourceGroup, int sourceItem, CFilterLayer* target,
                              int targetGroup, int targetItem);

    // Source name, group, item, target name, group, item.
    static const CParamSchema<CMoveFilterLayerFilterCmd>& Schema();
    void CopyFrom(const CCmd& other) override;
    // "Move Filter Layer Filter".
    std::string GetDescription(int) const override;
    // NothingDone for a missing layer or an index out of range; NothingNeeded for a move onto
    // its own place. Item -1 moves the whole group.
    int Do() override;

private:
    std::string m_sourceName;
    int m_sourceGroup = 0;
    int m_sourceItem = 0;
    std::string m_targetName;
    int m_targetGroup = 0;
    int m_targetItem = 0;
    CFilterLayer* m_source = nullptr;
    CFilterLayer* m_target = nullptr;
};
