#pragma once
// The tone tools: dodge and burn lighten or darken the shadows, midtones or highlights, the
// sponge lowers or raises saturation. The brush lays white (pure red to saturate) into the
// stroke layer and the stroke layer's blend mode turns it into the tone change at the merge.
#include "src/tools/brush/BrushMt.h"

class CToneMt : public CBrushMt {
public:
    int GetRange() const { return m_range; }
    void SetRange(int range) { m_range = range; }
    int GetExposure() const { return m_exposure; }
    void SetExposure(int percent) { m_exposure = percent; }
    void FillContextToolbar() override;
    void InitContextControl(XTPCreateControlRequest* request) override;

protected:
    CToneMt(int commandId, const BrushToolTexts& texts);
    // Dodge and burn: white at a quarter of the exposure, in the mode of the range.
    void PrepareToneBrush(VirUVBrush& brush, int shadowsMode);
    template <class Preset>
    std::unique_ptr<CToolPreset> MakeTonePreset() const;
    template <class Preset>
    bool TakeTonePreset(const CToolPreset& preset);

private:
    int m_range = 1;
    int m_exposure = 100;
};

class CDodgeMt : public CToneMt {
public:
    explicit CDodgeMt(int commandId);
    void PrepareBrush(VirUVBrush& brush) override;

protected:
    std::unique_ptr<CToolPreset> MakePreset() const override;
    bool TakePreset(const CToolPreset& preset) override;
};

class CBurnMt : public CToneMt {
public:
    explicit CBurnMt(int commandId);
    void PrepareBrush(VirUVBrush& brush) override;

protected:
    std::unique_ptr<CToolPreset> MakePreset() const override;
    bool TakePreset(const CToolPreset& preset) override;
};

class CSpongeMt : public CToneMt {
public:
    static constexpr int kDesaturate = 0;
    static constexpr int kSaturate = 1;
    explicit CSpongeMt(int commandId);
    void PrepareBrush(VirUVBrush& brush) override;
    void FillContextToolbar() override;
    void InitContextControl(XTPCreateControlRequest* request) override;

protected:
    // Only the layer pixels of RGB documents.
    bool CannotPaint(const CTavrinDoc& document) const override;
    std::unique_ptr<CToolPreset> MakePreset() const override;
    bool TakePreset(const CToolPreset& preset) override;
};
