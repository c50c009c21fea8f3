#pragma once
// String-table ids of the view tools.
#include "platform/common/ResString.h"

namespace ViewToolStrings {
// A tool's prompt, then after a line break its name.
constexpr UINT MeasureTool = 205;
constexpr UINT PanTool = 11822;
constexpr UINT ZoomTool = 11823;
constexpr UINT MeasureReadout = 580; // "Origin(%p), Length %h, Angle %u"
// Prompts of the ruler tool's drags.
constexpr UINT GuidePosition = 715; // "Guide: %U"
constexpr UINT DeleteGuide = 716;
constexpr UINT RulerOrigin = 717; // "Ruler Origin: %p"
// Names of the guide commands.
constexpr UINT AddGuide = 61221;
constexpr UINT MoveGuide = 61222;
constexpr UINT DeleteGuideStep = 61223;
// Registry sections (texts of the settings' module) and values of the pan and zoom tools.
constexpr UINT PanSection = 1374;
constexpr UINT ScrollAllWindowsValue = 2112;
constexpr UINT ZoomSection = 1164;
constexpr UINT ResizeWindowsValue = 2109;
constexpr UINT ZoomAllWindowsValue = 1376;
// Tooltips and descriptions of the option-bar check boxes.
constexpr UINT ZoomAllTip = 1477;
constexpr UINT ZoomAllDescription = 1478;
constexpr UINT ZoomFitTip = 1479;
constexpr UINT ZoomFitDescription = 1480;
constexpr UINT PanAllTip = 1481;
constexpr UINT PanAllDescription = 1482;

// The module that holds these texts.
const OCResourceModule* Module();
// The first line of a tool's text: its prompt.
std::string Prompt(UINT toolId);
} // namespace ViewToolStrings
