#pragma once
// String-table ids of the selection tools: registry value names, the style list and the
// tooltips of their option bars.
#include "platform/common/ResString.h"

#include <string>

namespace SelectToolStrings {
// Registry value names.
constexpr UINT FeatherValue = 16750;
constexpr UINT RectangleStyleValue = 16751;
constexpr UINT EllipseStyleValue = 16752;
constexpr UINT FrequencyValue = 16753;
constexpr UINT ContrastValue = 16754;
constexpr UINT AutoSelectLayerValue = 16755;
// The standard selection tool's styles, in list order.
constexpr UINT StyleNormal = 16756;
constexpr UINT StyleFixedSize = 16757;
constexpr UINT StyleFixedAspect = 16758;
constexpr UINT StyleRows = 16759;
constexpr UINT StyleColumns = 16760;
// Tooltips and descriptions of the bars' check boxes.
constexpr UINT AntialiasTip = 16761;
constexpr UINT AntialiasDescription = 16762;
constexpr UINT SmoothEdgesTip = 16763;
constexpr UINT ContiguousTip = 16764;
constexpr UINT ContiguousDescription = 16765;
constexpr UINT AllLayersTip = 16766;
constexpr UINT AllLayersDescription = 16767;

// Undo steps of the move tool.
constexpr UINT MoveStep = 16768;
constexpr UINT DuplicateStep = 16769;

// The selection brush's settings-file stem and undo step.
constexpr UINT SelectionBrushFile = 16439;
constexpr UINT SelectionBrushUndo = 16560;
// The Smart Selection Brush's two undo steps.
constexpr UINT AddSmartSelection = 16616;
constexpr UINT SubtractSmartSelection = 16617;
// Its border refinement: the undo step and the progress caption.
constexpr UINT RefineSelectionBorder = 21140; // 16621 is taken by the channel mixer's section
constexpr UINT RefineSelectionProgress = 15659;
// The steps of its set-as strokes.
constexpr UINT SetAsBorder = 21141;
constexpr UINT SetAsForeground = 21142;
constexpr UINT SetAsBackground = 21143;
// Its registry value names: the grow tolerance and the border extent.
constexpr UINT GrowToleranceValue = 16748;
constexpr UINT MattingValue = 16749;
// Its preview list, in list order (the view's selection display modes 0 to 4).
constexpr UINT PreviewMarquee = 16561;
constexpr UINT PreviewOverlay = 267;
constexpr UINT PreviewGreyscale = 444;
constexpr UINT PreviewBlackMatte = 894;
constexpr UINT PreviewWhiteMatte = 895;

// The QuickShape selection tool's shape list, 25 names in list order from here.
constexpr UINT FirstShapeName = 16770;

const OCResourceModule* Module();
std::string Text(UINT id);
} // namespace SelectToolStrings
