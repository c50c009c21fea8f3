#pragma once
// CMagicWandMt: the magic wand (command 11825). A click, or a drag, selects at the release
// point the pixels whose value lies within the tolerance of the clicked pixel's in every
// active channel, connected to it when contiguous, read from all visible layers when sample
// merged; the selection is combined by the combine mode in effect at the release. A press
// over the selection with the mode New drags the outline instead. Without a layer it can
// work on (none, a group, or an adjustment layer whose pixels are edited) it does nothing.
#include "src/tools/select/BaseSelectionMt.h"
#include "src/tools/select/SelectToolSettings.h"
#include "src/view/toolbase/MagicWandSettings.h"

class CMagicWandMt : public CBaseSelectionMt, public CSelectToolSettings, public IMagicWandSettings {
public:
    static constexpr int kMaxTolerance = 255;
    static constexpr int kDefaultTolerance = 31;

    explicit CMagicWandMt(int commandId);
    CMagicWandMt();

    int GetTolerance() const override { return m_tolerance; }
    void SetTolerance(int tolerance) { m_tolerance = std::clamp(tolerance, 0, kMaxTolerance); }
    bool GetSampleMerged() const override { return m_sampleMerged; }
    void SetSampleMerged(bool on) { m_sampleMerged = on; }
    bool GetContiguous() const { return m_contiguous; }
    void SetContiguous(bool on) { m_contiguous = on; }
    bool GetAntialias() const { return m_antialias; }
    void SetAntialias(bool on) { m_antialias = on; }

    // "Tolerance", "Sample Merged", "Contiguous", "Anti-Aliased".
    void SaveConfiguration(std::string_view section) override;
    void LoadConfiguration(std::string_view section) override;
    std::unique_ptr<CToolPreset> CreatePreset() const override;
    void ApplyPreset(const CToolPreset& preset) override;

    bool GetCursor(Qt::CursorShape& cursor) override;
    bool GetStatusText(std::string& text) override;
    void InitContextControl(XTPCreateControlRequest* request) override;
    void FillContextToolbar() override;

protected:
    void OnHover(UINT flags, CPoint point) override;
    void BeginTracking(UINT flags, CPoint point) override;
    void EndTrack(UINT flags) override;

private:
    int m_tolerance = 0;
    bool m_contiguous = true;
    bool m_sampleMerged = false;
    bool m_antialias = true;
};
