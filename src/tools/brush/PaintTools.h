#pragma once
// The paintbrush (soft dabs of the foreground colour), the pencil (hard-edged dabs) and the
// standard eraser, which paints the background colour into its stroke layer and merges it
// with the clear mode (transparent layers) or normally (the opaque background layer, masks).
#include "src/tools/brush/BrushMt.h"

class CPaintbrushMt : public CBrushMt {
public:
    explicit CPaintbrushMt(int commandId);
    void PrepareBrush(VirUVBrush& brush) override;
    void FillContextToolbar() override;
    void InitContextControl(XTPCreateControlRequest* request) override;

protected:
    CPaintbrushMt(int commandId, const BrushToolTexts& texts, std::unique_ptr<VirUVBrush> brush);
    std::unique_ptr<CToolPreset> MakePreset() const override;
    bool TakePreset(const CToolPreset& preset) override;
};

class CPencilMt : public CPaintbrushMt {
public:
    explicit CPencilMt(int commandId);
    void FillContextToolbar() override;

protected:
    // Both outline styles show the tip's outline.
    int OutlineForStyle(int style) const override { return style == kBrushOutline ? kTipOutline : style; }
    std::unique_ptr<CToolPreset> MakePreset() const override;
    bool TakePreset(const CToolPreset& preset) override;
};

class CEraserMt : public CBrushMt {
public:
    explicit CEraserMt(int commandId);
    bool GetHardEdge() const { return m_hardEdge; }
    void SetHardEdge(bool on) { m_hardEdge = on; }
    void PrepareBrush(VirUVBrush& brush) override;
    void FillContextToolbar() override;
    void InitContextControl(XTPCreateControlRequest* request) override;

protected:
    void SaveToolValues(std::string_view section) override;
    void LoadToolValues(std::string_view section) override;
    std::unique_ptr<CToolPreset> MakePreset() const override;
    bool TakePreset(const CToolPreset& preset) override;

private:
    bool m_hardEdge = false;
};
