#pragma once
// CBlemishRemovalMt: heals a circular spot of the current raster layer from a patch of the
// same size taken elsewhere in it. A quick click heals with a patch the healing filter finds;
// a press held or dragged chooses the source. After a heal the target and source circles stay:
// dragging a circle moves it, dragging a rim resizes both, and each change takes the previous
// heal back through the command stack (so the history and the pixels always agree) and heals
// again. Esc takes a heal on screen back the same way.
#include "platform/kernel/RefCount.h"
#include "src/tools/view/ToolSettings.h"
#include "src/view/toolbase/BaseMt.h"

#include <memory>

class CCmd;
class CLayer;
class CTavrinDoc;

class CBlemishRemovalMt : public CBaseMt, public CToolSettings {
public:
    static constexpr int kMinSize = 1;
    static constexpr int kMaxSize = 500;
    static constexpr int kModeClick = 2;
    static constexpr int kModeChooseSource = 15;
    static constexpr int kModeInTarget = 16;
    static constexpr int kModeInSource = 17;
    static constexpr int kModeTargetRim = 18;
    static constexpr int kModeSourceRim = 19;
    static constexpr int kModeMoveTarget = 20;
    static constexpr int kModeMoveSource = 21;
    static constexpr int kModeResizeTarget = 22;
    static constexpr int kModeResizeSource = 23;
    static constexpr LONG kNone = -1;

    explicit CBlemishRemovalMt(int commandId);
    ~CBlemishRemovalMt() override;

    int GetSize() const { return m_size; }
    void SetSize(int size);
    CPoint GetTarget() const { return m_target; }
    CPoint GetSource() const { return m_source; }
    int GetHealRadius() const { return m_healRadius; }

    // The tool keeps no values: the size starts at 25 each run.
    void SaveConfiguration(std::string_view) override {}
    void LoadConfiguration(std::string_view) override {}

    void OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint) override;
    void DrawFeedback(CDC* dc) override;
    bool GetCursor(Qt::CursorShape& cursor) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnMouseLeave() override;
    bool OnMouseWheel(UINT flags, int delta, CPoint point) override;
    void CancelTracking() override;
    bool CanMakePreset() const override { return false; }
    void FillContextToolbar() override;

protected:
    void OnHover(UINT flags, CPoint point) override;
    void BeginTracking(UINT flags, CPoint point) override;
    void OnPressWaitEnded(bool dragged, UINT flags, CPoint point) override;
    void OnBeginTrack() override;
    void Track(UINT flags) override;
    void EndTrack(UINT flags) override;
    void OnCancelTrack() override;

private:
    bool HasHeal() const { return m_target.x != kNone || m_target.y != kNone; }
    static bool CanHeal(const CTavrinDoc& document);
    CPoint DocPoint(CPoint viewPoint) const;
    // Takes the heal on screen back: its step undone on the stack, or without undo its
    // backed-up pixels written back.
    void Restore();
    void Forget();
    void Heal(CPoint target, CPoint source, int radius);
    void InvalidateSquare(CPoint centre, int radius) const;

    int m_size = 25;
    CPoint m_cursorPoint{-1000, -1000};
    bool m_sizeCircleShown = true;
    CPoint m_target{kNone, kNone};
    CPoint m_targetAtStart;
    CPoint m_source{kNone, kNone};
    CPoint m_sourceAtStart;
    int m_healRadius = -1;
    int m_radiusAtStart = 0;
    CPoint m_pressPoint;
    // The last heal's step while it is the last step done, and the pixels it changed when
    // undo is off.
    Kernel::CPtr<CCmd> m_step;
    std::unique_ptr<CLayer> m_backup;
    bool m_ownChange = false;
};
