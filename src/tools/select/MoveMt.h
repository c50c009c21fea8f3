#pragma once
// CMoveMt: the move tool (command 11837). A press over the selection moves the selected
// pixels of the edit target: the first move of a series lifts them, filling the hole with the
// background colour of the target ("BackColour", "MaskBackgroundColour" on masks), Alt
// duplicates them instead; each drag is an undo step, and the plain drags of one series fold
// into one step. Any other step between two drags ends the series, so that the next drag
// lifts again. Esc puts the pixels back where the drag found them. Arrow keys nudge the
// selected pixels (Shift: 10 pixels, else one view pixel). A press elsewhere moves the
// selected layers with their linked layers as one "Move" step; with Alt it moves copies of
// them, the copies and their move one step that Esc takes back whole. Layers dragged out of
// the view are copied into the document whose view takes the drop and stay where they were
// here. A press on a guide
// drags the guide; a press on the background layer outside the selection does nothing.
// Without a selection, a press moves an unlinked layer mask, a filter item's mask or an
// alpha channel on its own, as one "Move" step; Esc puts it back.
#include "src/tools/select/SelectToolSettings.h"
#include "src/view/toolbase/BaseMt.h"

#include "platform/kernel/RefCount.h"

#include <memory>
#include <vector>

class CmdSession;
class CTavrinDoc;
class CTavrinView;
class CUndoDiff;
class CUndoEvent;
class OCCmd;

class CMoveMt : public CBaseMt, public CSelectToolSettings {
public:
    static constexpr int kModeOverSelection = 3;
    static constexpr int kModeHorizontalGuide = 7;
    static constexpr int kModeVerticalGuide = 8;
    static constexpr int kModeLayerMove = 15;
    static constexpr int kModeRegionMove = 16;
    static constexpr int kModePixelMove = 17;
    static constexpr int kShiftNudge = 10;

    explicit CMoveMt(int commandId);
    CMoveMt();
    ~CMoveMt() override;

    bool GetAutoSelect() const { return m_autoSelect; }
    void SetAutoSelect(bool on) { m_autoSelect = on; }
    // Whether lifted pixels wait for the next drag of their series.
    bool HasFloatingPixels() const { return m_floating != nullptr; }

    // "Automatically Select Layer".
    void SaveConfiguration(std::string_view section) override;
    void LoadConfiguration(std::string_view section) override;

    bool GetCursor(Qt::CursorShape& cursor) override;
    void OnDeactivate() override;
    bool CanMakePreset() const override { return false; }
    void FillContextToolbar() override;

protected:
    void OnHover(UINT flags, CPoint point) override;
    void BeginTracking(UINT flags, CPoint point) override;
    void OnBeginTrack() override;
    void Track(UINT flags) override;
    void EndTrack(UINT flags) override;
    void OnCancelTrack() override;
    void Nudge(UINT key, UINT repeat) override;

private:
    bool BeginPixelMove(CTavrinDoc& document, bool duplicate);
    void TrackPixelMove(CTavrinDoc& document, CSize offset, bool snap);
    void CommitPixelMove(CTavrinDoc& document);
    void CancelPixelMove(CTavrinDoc& document);
    // Ends the series: the next move lifts again.
    void ReleaseFloating();
    void StampFloating(CTavrinDoc& document, CPoint topLeft);
    bool BeginLayerMove(CTavrinDoc& document, bool duplicate);
    // Copies the selected layers inside a session that stays open until the drag ends.
    void DuplicateLayers(CTavrinDoc& document);
    // Takes the copies out again and ends their session without a step.
    void DropDuplicates(CTavrinDoc& document);
    void PlaceLayers(CTavrinDoc& document, CSize offset);
    void CommitLayerMove(CTavrinDoc& document);
    void DragLayersOut(CTavrinDoc& document, CTavrinView& view);
    bool BeginRegionMove(CTavrinDoc& document);
    // Puts the edited region's top-left at its origin plus the offset.
    void PlaceRegion(CTavrinDoc& document, CSize offset);
    void CommitRegionMove(CTavrinDoc& document);

    bool m_autoSelect = false;
    // The pixels being moved, and what lay under them where the last step put them.
    std::unique_ptr<CLayer> m_floating;
    std::unique_ptr<CLayer> m_stampBackup;
    // While a move is made: the edit target, its pixels at the move's start, and the source
    // pixels before the lift.
    std::unique_ptr<CLayer> m_target;
    std::unique_ptr<CLayer> m_dragBase;
    std::unique_ptr<CLayer> m_sourceBackup;
    Kernel::CPtr<CUndoDiff> m_pixelRecord;
    Kernel::CPtr<CUndoEvent> m_selectionRecord;
    const OCCmd* m_lastStep = nullptr;
    // A layer move: the layers and where each began, and the offset so far.
    std::vector<CLayer*> m_movedLayers;
    std::vector<CPoint> m_layerOrigins;
    // An Alt layer move: the session holding the copies and their move, the copies, and the
    // layers that were selected before.
    std::unique_ptr<CmdSession> m_duplicateSession;
    std::vector<CLayer*> m_duplicates;
    std::vector<CLayer*> m_duplicatedFrom;
    // A region move: where the region began, how far it went and the record of its place.
    CPoint m_regionOrigin;
    CSize m_regionOffset;
    Kernel::CPtr<CUndoDiff> m_regionRecord;
    CSize m_layerOffset;
    CRect m_dragRect;
    CRect m_lastStamp;
    CPoint m_dragStart;
    CPoint m_dragOrigin;
    bool m_duplicate = false;
    bool m_lifted = false;
};
