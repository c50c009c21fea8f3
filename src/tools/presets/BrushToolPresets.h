#pragma once
// The presets of the brush tools: the brush level (blend mode, opacity, flow, the two brush
// switches), the tone level (range, exposure; schema 11) and the tools' own classes. The
// brush tip member waits for the painting engine's tip class: the archive form keeps its
// place with a null object and the property form leaves "BrushTip" out.
#include "src/tools/presets/PresetLevel.h"

#include "platform/kernel/BaseBitmap.h"
#include "platform/kernel/RefCount.h"

#include <optional>

class CBrushToolPreset : public CToolPreset {
    TOOL_PRESET_LEVEL(CBrushToolPreset)
    unsigned long m_blendMode = 0;
    int m_opacity = 100;
    int m_flow = 100;
    int m_airbrush = 0;
    int m_useAllLayers = 0;

protected:
    // The brush level's members alone (the background eraser's preset stores none).
    void SerializeBrushMembers(CArchive& ar);
};

TOOL_PRESET_LEAF(CSmudgeToolPreset, CBrushToolPreset)
TOOL_PRESET_LEAF(CBlurToolPreset, CBrushToolPreset)
TOOL_PRESET_LEAF(CSharpenToolPreset, CBrushToolPreset)
TOOL_PRESET_LEAF(CPaintbrushToolPreset, CBrushToolPreset)
TOOL_PRESET_LEAF(CPencilToolPreset, CBrushToolPreset)
TOOL_PRESET_LEAF(CPictureBrushToolPreset, CBrushToolPreset)

// The tolerance (0 to 255) is held in memory only: a preset read from a file has none, and
// applying it leaves the tool's tolerance as it is.
class CReplaceColourToolPreset : public CBrushToolPreset {
    DECLARE_SERIAL(CReplaceColourToolPreset)
public:
    int GetToolId() const override;
    void Serialize(CArchive& ar) override;
    std::optional<int> m_tolerance;
};

class CToneToolPreset : public CBrushToolPreset {
    TOOL_PRESET_LEVEL(CToneToolPreset)
    static constexpr int kToneSchema = 11;
    int m_range = 1;
    int m_exposure = 100;
};

TOOL_PRESET_LEAF(CDodgeToolPreset, CToneToolPreset)
TOOL_PRESET_LEAF(CBurnToolPreset, CToneToolPreset)
TOOL_PRESET_LEAF(CSpongeToolPreset, CToneToolPreset)

class CWarpToolPreset : public CBrushToolPreset {
    TOOL_PRESET_LEVEL(CWarpToolPreset)
    int GetToolId() const override;
    unsigned long m_style = 0;
};

class CCloneToolPreset : public CBrushToolPreset {
    TOOL_PRESET_LEVEL(CCloneToolPreset)
    int GetToolId() const override;
    int m_aligned = 0;
};

// The pattern is a copy of the tool's own, or none.
class CPatternBrushToolPreset : public CBrushToolPreset {
    TOOL_PRESET_LEVEL(CPatternBrushToolPreset)
    int GetToolId() const override;
    int m_aligned = 0;
    Kernel::CPtr<Kernel::CBaseBitmap> m_pattern;
};

class CEraserToolPreset : public CBrushToolPreset {
    TOOL_PRESET_LEVEL(CEraserToolPreset)
    int GetToolId() const override;
    static constexpr int kEraserSchema = 11;
    bool m_pencil = false;
};

// Stores no brush level in either form: read from a file it holds only its own four members,
// and m_brushLevelHeld tells that the brush members are not to be applied.
class CBgEraserToolPreset : public CBrushToolPreset {
    TOOL_PRESET_LEVEL(CBgEraserToolPreset)
    int GetToolId() const override;
    int m_tolerance = 0;
    bool m_foregroundProtect = false;
    unsigned long m_limitType = 0;
    unsigned long m_sampleType = 0;
    bool m_brushLevelHeld = false;
};
