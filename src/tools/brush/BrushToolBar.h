#pragma once
// The pieces of the brush tools' option bars: runs of controls that several bars share (0
// begins a group), the tooltips the tools set, and the tip preview that the tool makes.
#include "src/tools/brush/BrushControls.h"

#include <initializer_list>
#include <optional>
#include <span>

class CBaseMt;
class CCmdUI;
class CXTPControl;
class IPatternWell;
class OCResourceModule;
struct XTPCreateControlRequest;

constexpr int kBlendOpacityControls[] = {int(ID_BRUSH_BLEND_MODE), int(ID_LABEL_OPACITY), int(ID_BRUSH_OPACITY),
                                         int(ID_LABEL_PERCENT)};
constexpr int kOpacityControls[] = {int(ID_LABEL_OPACITY), int(ID_BRUSH_OPACITY), int(ID_LABEL_PERCENT)};
constexpr int kTipControls[] = {0, int(ID_LABEL_BRUSH), int(ID_BRUSH_TIP_PREVIEW), int(ID_LABEL_SIZE), int(ID_BRUSH_SIZE)};
constexpr int kFlowAirbrushControls[] = {0, int(ID_LABEL_FLOW), int(ID_BRUSH_FLOW), int(ID_LABEL_PERCENT),
                                         int(ID_BRUSH_AIRBRUSH)};

void AddBarControls(CBaseMt& tool, std::span<const int> ids);
// The tooltip and description of the brush bars' check boxes (aligned, use all layers,
// airbrush, hard edge) when the request is for one of them.
void SetBrushControlTips(XTPCreateControlRequest* request);
// The wells of the tip preview and the pattern swatches (20 by 20 pixels, framed) when the
// request is for one of them; they take no clicks. The brush tools make their own tip
// preview (CBrushRect), and the pattern tools their swatch where the program has one.
bool CreateBrushWell(XTPCreateControlRequest* request);
// The pattern swatch (the program's swatch window, whose choice runs the control's command)
// when the request is for the id; false for another id or without a swatch maker.
bool CreatePatternSwatch(XTPCreateControlRequest* request, UINT id);
// The swatch a bar control shows, or null.
IPatternWell* PatternSwatchOf(CXTPControl* control);

// The context toolbar's control of the id, or null.
CXTPControl* BarControl(UINT id);
// An edit's value as a whole number, halves rounded up; none without the edit.
std::optional<int> BarEditValue(UINT id);
// Steps an edit of the bar to a value, committing it as a typed value would.
void StepBarEdit(UINT id, int value);
// The selected index of a combo box of the bar; none without the box or a selection.
std::optional<int> BarComboIndex(UINT id);
// Show a value in the edit or combo box behind an update: an edit with the focus and a
// list that is dropped down are left alone, and a control already showing it is not written.
void ShowEditValue(CCmdUI* pCmdUI, int value);
void ShowComboIndex(CCmdUI* pCmdUI, int index);
// Fills the combo box of the request, when it is the one of the id, with the texts (of the
// module, by default the brush tools'), widened to the longest and the first selected.
void FillBarCombo(XTPCreateControlRequest* request, UINT id, std::initializer_list<UINT> texts,
                  const OCResourceModule* module = nullptr);
