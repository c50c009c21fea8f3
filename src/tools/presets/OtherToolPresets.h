#pragma once
// The presets of the tools outside the selection and brush families: colour pickup, crop,
// straighten, image map, flood eraser, the shape and line tools, deform, gradient and flood
// fill.
#include "src/tools/presets/PresetLevel.h"

#include "platform/kernel/BaseBitmap.h"
#include "platform/kernel/Gradient.h"
#include "platform/kernel/RefCount.h"

class CDropperToolPreset : public CToolPreset {
    TOOL_PRESET_LEVEL(CDropperToolPreset)
    int GetToolId() const override;
    int m_sampleSize = 1;
};

class CCropToolPreset : public CToolPreset {
    TOOL_PRESET_LEVEL(CCropToolPreset)
    int GetToolId() const override;
    static constexpr unsigned long kDefaultUnits = 1;
    int m_shadeCroppedArea = 1;
    unsigned long m_colour = 0;
    int m_opacity = 50;
    int m_style = 2;
    double m_width = 0.0;
    double m_height = 0.0;
    int m_drawThirds = 0;
    unsigned long m_units = kDefaultUnits;
};

class CStraightenToolPreset : public CToolPreset {
    TOOL_PRESET_LEVEL(CStraightenToolPreset)
    int GetToolId() const override;
    bool m_rotateAllLayers = false;
    int m_canvasSizeOption = 0;
};

// The image-map presets hold nothing: applying one only selects its tool.
TOOL_PRESET_LEAF(CImageMapRectToolPreset, CToolPreset)
TOOL_PRESET_LEAF(CImageMapCircleToolPreset, CToolPreset)

class CMagicEraserToolPreset : public CToolPreset {
    TOOL_PRESET_LEVEL(CMagicEraserToolPreset)
    int GetToolId() const override;
    int m_tolerance = 0;
    int m_opacity = 100;
    bool m_useAllLayers = false;
    bool m_antialiased = false;
    bool m_contiguous = false;
};

class CShapeToolPreset : public CToolPreset {
    TOOL_PRESET_LEVEL(CShapeToolPreset)
    int GetToolId() const override;
    int m_shapeId = 0;
    int m_mode = 0;
    unsigned long m_blendMode = 0;
    int m_opacity = 100;
    int m_antialiased = 0;
    unsigned long m_combineMode = 0;
};

class CLineToolPreset : public CShapeToolPreset {
    TOOL_PRESET_LEVEL(CLineToolPreset)
    int GetToolId() const override;
    int m_weight = 0;
};

class CFreehandLineToolPreset : public CToolPreset {
    TOOL_PRESET_LEVEL(CFreehandLineToolPreset)
    int GetToolId() const override;
    int m_smoothness = 0;
    int m_mode = 0;
    unsigned long m_combineMode = 0;
};

class CCurveToolPreset : public CToolPreset {
    TOOL_PRESET_LEVEL(CCurveToolPreset)
    int GetToolId() const override;
    int m_mode = 0;
    unsigned long m_combineMode = 0;
};

// Serves both deform tools: the tool id it stores decides which one it selects.
class CDeformToolPreset : public CToolPreset {
    TOOL_PRESET_LEVEL(CDeformToolPreset)
    int GetToolId() const override { return m_toolId; }
    int m_toolId = -1;
    unsigned long m_resampleMethod = 0;
    unsigned long m_selectionMode = 0;
};

class CGradientFillToolPreset : public CToolPreset {
    TOOL_PRESET_LEVEL(CGradientFillToolPreset)
    int GetToolId() const override;
    int m_fillType = 1;
    unsigned long m_blendMode = 0;
    int m_opacity = 100;
    bool m_reverse = false;
    bool m_transparencyEnabled = true;
    Kernel::CPtr<Kernel::CGradient> m_gradient;
};

// The pattern is stored, in both forms, only with fill type 1.
class CFloodFillToolPreset : public CToolPreset {
    TOOL_PRESET_LEVEL(CFloodFillToolPreset)
    int GetToolId() const override;
    static constexpr int kPatternFill = 1;
    int m_tolerance = 0;
    int m_opacity = 100;
    int m_fillType = 0;
    unsigned long m_blendMode = 0;
    bool m_antialias = false;
    bool m_contiguous = false;
    bool m_sampleMerged = false;
    Kernel::CPtr<Kernel::CBaseBitmap> m_pattern;
};
