#pragma once
// CBgEraserMt: erases pixels resembling a sampled background colour inside the brush while it
// leaves pixels resembling the foreground colour, on the layer pixels of 8-bit RGB documents.
// It erases straight in the layer; on the background layer the first stroke turns it into an
// ordinary layer that can hold transparency, inside the stroke's undo step.
#include "src/tools/brush/BrushMt.h"
#include "src/tools/brush/ColourMatchSettings.h"

class CBgEraserMt : public CBrushMt {
public:
    explicit CBgEraserMt(int commandId);

    int GetTolerance() const { return m_match.tolerance; }
    void SetTolerance(int value) { m_match.tolerance = value; }
    int GetLimits() const { return m_match.limits; }
    void SetLimits(int value) { m_match.limits = value; }
    int GetSampling() const { return m_match.sampling; }
    void SetSampling(int value) { m_match.sampling = value; }
    bool GetProtectForeground() const { return m_protectForeground; }
    void SetProtectForeground(bool on) { m_protectForeground = on; }

    bool UsesStrokeLayer() const override { return false; }
    void PrepareBrush(VirUVBrush& brush) override;
    void FillContextToolbar() override;
    void InitContextControl(XTPCreateControlRequest* request) override;
    bool GetCursor(Qt::CursorShape& cursor) override;

protected:
    bool CannotPaint(const CTavrinDoc& document) const override;
    void SaveToolValues(std::string_view section) override;
    void LoadToolValues(std::string_view section) override;
    std::unique_ptr<CToolPreset> MakePreset() const override;
    bool TakePreset(const CToolPreset& preset) override;

private:
    ColourMatchSettings m_match;
    bool m_protectForeground = false;
};
