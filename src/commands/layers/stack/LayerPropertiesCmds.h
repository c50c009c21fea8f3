#pragma once
// The commands that change the active layer's opacity, blend mode, or name, blend mode,
// opacity and blend ranges together (the layer options dialog). On an animation each also
// writes the new opacity and blend mode into the items of the selected frames that show the
// layer. Each change is its own undo step.
#include "platform/raster/BlendRanges.h"
#include "src/commands/base/ParamCmd.h"

#include <string>

class CLayer;
class CTavrinDoc;

class CSetLayerOpacityCmd : public CParamCmd<CSetLayerOpacityCmd> {
    DECLARE_SERIAL(CSetLayerOpacityCmd)
public:
    CSetLayerOpacityCmd();
    explicit CSetLayerOpacityCmd(int opacity) : CSetLayerOpacityCmd() { m_opacity = opacity; }

    static const CParamSchema<CSetLayerOpacityCmd>& Schema();
    // "Layer Opacity".
    std::string GetDescription(int) const override;
    // NothingDone without a document or active layer, and for an opacity outside 0 to 100.
    // The layer's own opacity takes no record.
    int Do() override;

private:
    int m_opacity = 100;
};

class CSetLayerBlendModeCmd : public CParamCmd<CSetLayerBlendModeCmd> {
    DECLARE_SERIAL(CSetLayerBlendModeCmd)
public:
    CSetLayerBlendModeCmd();
    explicit CSetLayerBlendModeCmd(int blendMode) : CSetLayerBlendModeCmd() { m_blendMode = DWORD(blendMode); }

    static const CParamSchema<CSetLayerBlendModeCmd>& Schema();
    // "Layer Blend Mode".
    std::string GetDescription(int) const override;
    // NothingDone without a document or active layer. Recorded also when the mode is the same.
    int Do() override;

private:
    DWORD m_blendMode = 0;
};

class CSetLayerPropertiesCmd : public CParamCmd<CSetLayerPropertiesCmd> {
    DECLARE_SERIAL(CSetLayerPropertiesCmd)
public:
    CSetLayerPropertiesCmd();

    // Name, blend mode, opacity; the blend ranges travel after them (Serialize).
    static const CParamSchema<CSetLayerPropertiesCmd>& Schema();
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CCmd& other) override;
    // "Set Layer Properties".
    std::string GetDescription(int) const override;
    // NothingDone without a document or active layer, in paint-to-select mode and for an
    // opacity outside 0 to 100; Cancelled when the layer options dialog is cancelled.
    int Do() override;

    void SetValues(std::string name, int blendMode, int opacity, const CBlendRanges& ranges);
    const CBlendRanges& GetBlendRanges() const { return m_blendRanges; }

private:
    std::string m_name;
    DWORD m_blendMode = 0;
    int m_opacity = 100;
    CBlendRanges m_blendRanges;
};
