#pragma once
// The picture brush tool: a brush tool that stamps the cells of a picture tip, chosen in the
// Brushes tab. It starts with the first picture brush of the current category, and pen pressure
// drives the stamps' size and opacity only as its two toggles ask. Its settings are not kept
// between runs of the program.
#include "src/tools/brush/BrushMt.h"

class CPictureBrushMt : public CBrushMt {
public:
    explicit CPictureBrushMt(int commandId);

    void PrepareBrush(VirUVBrush& brush) override;
    void FillContextToolbar() override;
    void InitContextControl(XTPCreateControlRequest* request) override;
    void SaveConfiguration(std::string_view) override {}
    void LoadConfiguration(std::string_view) override {}

protected:
    // The tip outline is no picture's shape: both outline styles show the brush outline.
    int OutlineForStyle(int style) const override { return style == kTipOutline ? kBrushOutline : style; }
    std::unique_ptr<CToolPreset> MakePreset() const override;
    bool TakePreset(const CToolPreset& preset) override;
};
