#pragma once
// CMagneticLassoMt: the magnetic lasso (command 12622). A click on an edge starts a trace;
// with the button up the live wire (the cheapest path over the edge-cost map) runs from the
// last fixed point to the pointer, and its parts that stay put are fixed automatically with
// an anchor every "Frequency" points. A click fixes the wire up to the pointer, Delete takes
// the path back to the previous anchor, Up and Down (or the wheel) change the edge level
// ("Contrast"), Ctrl makes the wire a straight segment, and a double-click or a click on the
// start point selects the fixed path. Without a layer it can read it does nothing.
#include "src/tools/select/LassoMt.h"

#include "platform/kernel/RefCount.h"

#include <list>
#include <memory>

class CFibEdgeSearcher;
class MagneticPath;
class LockedBitmap;

class CMagneticLassoMt : public CStoredLassoMt {
public:
    static constexpr int kMaxFrequency = 200;
    static constexpr int kDefaultFrequency = 45;
    static constexpr int kMaxContrast = 15;
    static constexpr int kDefaultContrast = 12;
    static constexpr int kCloseDistance = 3;

    explicit CMagneticLassoMt(int commandId);
    CMagneticLassoMt();
    ~CMagneticLassoMt() override;

    int GetFrequency() const { return m_frequency; }
    void SetFrequency(int frequency) { m_frequency = std::clamp(frequency, 0, kMaxFrequency); }
    int GetContrast() const { return m_contrast; }
    void SetContrast(int contrast) { m_contrast = std::clamp(contrast, 0, kMaxContrast); }
    // The trace: the live wire (document pixels, without the last fixed point) and the number
    // of anchors; 0 without a trace.
    const std::list<CPoint>& GetLiveWire() const { return m_liveWire; }
    int GetAnchorCount() const;

    // "Feather", "Anti-Aliased", "Frequency", "Contrast".
    void SaveConfiguration(std::string_view section) override;
    void LoadConfiguration(std::string_view section) override;
    std::unique_ptr<CToolPreset> CreatePreset() const override;
    void ApplyPreset(const CToolPreset& preset) override;

    void DrawFeedback(CDC* dc) override;
    bool GetCursor(Qt::CursorShape& cursor) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    bool OnMouseWheel(UINT flags, int delta, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    // Delete, Up and Down act on the trace at their release; their presses are swallowed.
    bool OnKeyDown(UINT key, UINT repeat, UINT keyFlags) override;
    bool OnKeyUp(UINT key, UINT repeat, UINT keyFlags) override;
    bool OnChar(UINT, UINT, UINT) override { return true; }
    void FillContextToolbar() override;
    void AddCombineModeControls() override;

protected:
    void OnHover(UINT flags, CPoint point) override;
    void BeginTracking(UINT flags, CPoint point) override;
    void OnBeginTrack() override;
    void OnEndTrack() override;
    bool WantsFullCanvasLayer() const override { return true; }

private:
    CPoint ClampedDocPoint(CPoint viewPoint) const;
    void TraceTo(CPoint point, bool straight);
    void StepLevel(int step);
    void Finish();

    std::unique_ptr<CFibEdgeSearcher> m_searcher;
    std::unique_ptr<MagneticPath> m_path;
    std::list<CPoint> m_liveWire;
    int m_frequency = kDefaultFrequency;
    int m_contrast = kDefaultContrast;
    Kernel::CPtr<LockedBitmap> m_source;
};
