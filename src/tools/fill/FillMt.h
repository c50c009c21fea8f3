#pragma once
// CFillMt: the flood fill tool. A click fills the area of similar colour around the pixel
// under the release point (coordinates rounded down; nothing outside the canvas) with the
// foreground colour or a pattern, as one flood fill command. Its settings live in
// "Preferences\FloodFill".
#include "platform/common/OCConfigurable.h"
#include "platform/kernel/RefCount.h"
#include "src/tools/fill/FillToolSettings.h"
#include "src/view/toolbase/BaseMt.h"

class CTavrinDoc;
class LockedBitmap;

class CFillMt : public CBaseMt, public OCConfigurable {
public:
    explicit CFillMt(int commandId);
    ~CFillMt() override;

    const FloodFillToolSettings& GetSettings() const { return m_settings; }
    void SetTolerance(int tolerance);
    void SetOpacity(int percent);
    void SetBlendMode(int mode) { m_settings.blendMode = mode; }
    void SetAntialiased(bool on) { m_settings.antialiased = on; }
    void SetContiguous(bool on) { m_settings.contiguous = on; }
    void SetSampleMerged(bool on) { m_settings.sampleMerged = on; }
    int GetFillSource() const { return m_fillSource; }
    const LockedBitmap* GetPattern() const { return m_pattern.get(); }
    void SetFillSource(int source) { m_fillSource = source; }
    void SetPattern(Kernel::CPtr<LockedBitmap> pattern);

    // Whether the document's edit target can be flood filled.
    static bool CanFill(const CTavrinDoc* document);
    // The document pixel under a view point: the view-to-document transform in double
    // precision, each coordinate rounded down.
    static CPoint FlooredDocPoint(const O2DLtBase& viewToDoc, CPoint viewPoint);

    std::string GetDefaultKey() const override;
    void SaveConfiguration(std::string_view section) override;
    void LoadConfiguration(std::string_view section) override;

    void DrawFeedback(CDC*) override {}
    bool GetCursor(Qt::CursorShape& cursor) override;
    std::unique_ptr<CToolPreset> CreatePreset() const override;
    void ApplyPreset(const CToolPreset& preset) override;
    void FillContextToolbar() override;
    void InitContextControl(XTPCreateControlRequest* request) override;

protected:
    void OnHover(UINT flags, CPoint point) override;
    void BeginTracking(UINT flags, CPoint point) override;
    void EndTrack(UINT flags) override;

private:
    bool m_registered;
    FloodFillToolSettings m_settings;
    int m_fillSource = 0;
    Kernel::CPtr<LockedBitmap> m_pattern;
};
