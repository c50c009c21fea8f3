#pragma once
// The blur, sharpen and smudge tools: they rework the pixels under the brush straight in the
// edit target (no stroke layer), from the active layer or, with "Sample Merged", from the
// visible layers composited. Their default opacity is 50.
#include "src/tools/brush/BrushMt.h"

class CRetouchMt : public CBrushMt {
public:
    void PrepareBrush(VirUVBrush& brush) override;
    bool UsesStrokeLayer() const override { return false; }
    void FillContextToolbar() override;
    void InitContextControl(XTPCreateControlRequest* request) override;

protected:
    CRetouchMt(int commandId, const BrushToolTexts& texts, std::unique_ptr<VirUVBrush> brush);
    void SaveToolValues(std::string_view section) override;
    void LoadToolValues(std::string_view section) override;
};

class CBlurMt : public CRetouchMt {
public:
    explicit CBlurMt(int commandId);

protected:
    std::unique_ptr<CToolPreset> MakePreset() const override;
    bool TakePreset(const CToolPreset& preset) override;
};

class CSharpenMt : public CRetouchMt {
public:
    explicit CSharpenMt(int commandId);

protected:
    std::unique_ptr<CToolPreset> MakePreset() const override;
    bool TakePreset(const CToolPreset& preset) override;
};

class CSmudgeMt : public CRetouchMt {
public:
    explicit CSmudgeMt(int commandId);

protected:
    std::unique_ptr<CToolPreset> MakePreset() const override;
    bool TakePreset(const CToolPreset& preset) override;
};
