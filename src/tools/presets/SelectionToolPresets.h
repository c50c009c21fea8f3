#pragma once
// The presets of the selection tools: the selection level (combine mode), the lasso level
// (feather, anti-alias) and the tools' own classes. The magic wand's preset has no combine
// mode in either form.
#include "src/tools/presets/PresetLevel.h"

#include "platform/win/Geometry.h"

class CBaseSelectionToolPreset : public CToolPreset {
    TOOL_PRESET_LEVEL(CBaseSelectionToolPreset)
    // 0 new, 1 add, 2 subtract, 3 intersect (4 union, 5 exclude by name only).
    static constexpr unsigned long kDefaultCombineMode = 1;
    unsigned long m_combineMode = kDefaultCombineMode;
};

class CLassoToolPreset : public CBaseSelectionToolPreset {
    TOOL_PRESET_LEVEL(CLassoToolPreset)
    int m_feather = 0;
    int m_antialias = 0;
};

TOOL_PRESET_LEAF(CFreehandLassoToolPreset, CLassoToolPreset)
TOOL_PRESET_LEAF(CPolygonalLassoToolPreset, CLassoToolPreset)

class CMagneticLassoToolPreset : public CLassoToolPreset {
    TOOL_PRESET_LEVEL(CMagneticLassoToolPreset)
    int GetToolId() const override;
    int m_frequency = 0;
    int m_contrast = 0;
};

class CQuickLassoToolPreset : public CLassoToolPreset {
    TOOL_PRESET_LEVEL(CQuickLassoToolPreset)
    int GetToolId() const override;
    int m_mode = 0;
    int m_style = 0;
    CSize m_size;
};

class CMagicWandToolPreset : public CBaseSelectionToolPreset {
    TOOL_PRESET_LEVEL(CMagicWandToolPreset)
    int GetToolId() const override;
    int m_tolerance = 0;
    int m_contiguous = 1;
    int m_sampleMerged = 0;
    bool m_antialias = true;
};

class CQuickShapeToolPreset : public CBaseSelectionToolPreset {
    TOOL_PRESET_LEVEL(CQuickShapeToolPreset)
    int GetToolId() const override;
    int m_feather = 0;
    int m_antialias = 1;
    int m_shapeIndex = 0;
};
