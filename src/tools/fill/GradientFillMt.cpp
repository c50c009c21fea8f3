/*
 * Turns a drag into a gradient fill command. Hovering decides through CanFill whether a drag may
 * start; during the drag the start, end and angle are kept in document terms for the feedback line
 * and the status readout. On release they are combined with the settings and the gradient into a
 * fill, which goes to the installed command maker. The rest keeps the settings in step with the
 * registry, presets and context bar.
 */
#include "src/tools/fill/GradientFillMt.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/bars/XTPControlWidgets.h"
#include "platform/ui/view/DC.h"
#include "platform/geom2d/O2DGeometry.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/drawingengine/viruv/Fill.h"
#include "src/settings/Preferences.h"
#include "src/tools/presets/OtherToolPresets.h"
#include "src/tools/fill/FillToolCommands.h"
#include "src/tools/fill/GradientBarSwatch.h"
#include "src/tools/fill/FillToolStrings.h"
#include "src/undo/core/Cmd.h"
#include "src/util/units/UnitFormat.h"
#include "src/view/constrain/ConstrainMan.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/BlendModeChoice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr UINT kSelectFillTool = 12617;
// OnUpdate looks at the active layer only for these hints.
constexpr int kGradientHints[] = {0, 3, 4, 14, 15, 17};
constexpr COLORREF kGradientLineColour = 0x808080;

} // namespace

std::unique_ptr<CGradientFill> MakeGradientFill(int type)
{
    // The default case also takes unknown numbers, so the result is never null.
    switch (type) {
    case FillType::Radial: return std::make_unique<CRadialFill>();
    case FillType::Conical: return std::make_unique<CConicalFill>();
    case FillType::Square: return std::make_unique<CSquareFill>();
    default: return std::make_unique<CLinearFill>();
    }
}

// A zero id gives an instance that stays out of the preferences. The gradient is set here so that
// a drag has one before a preset or the bar supplies another.
CGradientFillMt::CGradientFillMt(int commandId)
    : CBaseMt(commandId), m_registered(commandId != 0), m_gradient(new Kernel::CGradientSolid(0xFF000000, 0xFFFFFFFF))
{
    if (m_registered) GetPreferences().AddConfigurable(this, 0);
}

CGradientFillMt::~CGradientFillMt()
{
    // Uses the same condition as the constructor; without the removal the preferences would keep a
    // pointer to a destroyed tool.
    if (m_registered) GetPreferences().RemoveConfigurable(this);
}

std::string CGradientFillMt::GetDefaultKey() const { return "Preferences\\GradientFill"; }

void CGradientFillMt::SaveConfiguration(std::string_view section)
{
    // The settings struct has no gradient in it, so m_gradient is neither saved nor loaded.
    WriteGradientFillSettings(OCAppRegistry::UserRegistry(), section, m_settings);
}

void CGradientFillMt::LoadConfiguration(std::string_view section)
{
    m_settings = ReadGradientFillSettings(OCAppRegistry::UserRegistry(), section);
}

void CGradientFillMt::SetOpacity(int percent) { m_settings.opacity = std::clamp(percent, 0, 100); }

// Replaces the pointer and leaves the old object alone, so presets that share it do not change.
void CGradientFillMt::SetGradient(const Kernel::CGradient& gradient) { m_gradient = gradient.Clone(); }

// The preset shares the tool's gradient until it is applied, which gives the tool a copy.
std::unique_ptr<CToolPreset> CGradientFillMt::CreatePreset() const
{
    auto preset = std::make_unique<CGradientFillToolPreset>();
    preset->m_fillType = m_settings.fillType;
    preset->m_blendMode = static_cast<unsigned long>(m_settings.blendMode);
    preset->m_gradient = m_gradient;
    preset->m_opacity = m_settings.opacity;
    preset->m_reverse = m_settings.reverse;
    preset->m_transparencyEnabled = m_settings.transparency;
    return preset;
}

void CGradientFillMt::ApplyPreset(const CToolPreset& preset)
{
    // A preset of another tool's type is ignored.
    const auto* fill = dynamic_cast<const CGradientFillToolPreset*>(&preset);
    if (!fill) return;
    SetFillType(fill->m_fillType);
    SetBlendMode(int(fill->m_blendMode));
    // A preset without a gradient leaves the tool's current one in place.
    if (fill->m_gradient) SetGradient(*fill->m_gradient);
    SetOpacity(fill->m_opacity);
    SetReverse(fill->m_reverse);
    SetTransparency(fill->m_transparencyEnabled);
}

bool CGradientFillMt::CanFill(const CTavrinDoc* document)
{
    const CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    if (!layer) return false;
    const int target = document->GetEditTarget();
    const bool mask = target == EditTarget::LayerMask;
    // The pixel lock is tested before the target matters, so it refuses a mask as well.
    if (layer->ArePixelsLocked()) return false;
    // A mask target lets a layer that is not raster through; a vector layer's mask, for example,
    // can be filled while its pixels cannot.
    if (!layer->IsRasterLayer() && !mask) return false;
    if (layer->IsVectorLayer() && target == EditTarget::LayerPixels) return false;
    if (!(layer->GetState() & LayerState::Visible)) return false;
    return !layer->IsAdjustmentLayer() || mask;
}

void CGradientFillMt::OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint)
{
    CBaseMt::OnUpdate(pSender, lHint, pHint);
    if (std::ranges::find(kGradientHints, int(lHint)) == std::end(kGradientHints)) return;
    // Without this test a gradient tool that is not in use would also switch the user's tool.
    if (CToolManager::Instance().GetCurrentTool() != this) return;
    // Only a vector layer wants another fill tool (its gradient is edited on the layer).
    const CTavrinDoc* document = GetActiveDocument();
    const CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    if (!layer || !layer->IsVectorLayer()) return;
    if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, WPARAM(kSelectFillTool));
}

void CGradientFillMt::OnHover(UINT flags, CPoint point)
{
    // The mode set here lasts until the press, where BeginTracking reads it. It has to be reset
    // when filling is possible, or the tool would stay blocked.
    if (!CanFill(GetActiveDocument())) {
        SetMode(kModeCannotAct);
        return;
    }
    SetMode(kModeNone);
    CBaseMt::OnHover(flags, point);
}

void CGradientFillMt::BeginTracking(UINT flags, CPoint point)
{
    if (GetMode() != kModeCannotAct) BeginTrackingInMode(kModeDragging, flags, point);
}

void CGradientFillMt::OnBeginTrack()
{
    CTavrinView* view = GetActiveView();
    if (!view) return;
    // Both ends start equal, so DrawFeedback draws nothing until the pointer moves.
    m_start = m_end = view->ViewToDoc(GetStartPoint());
    m_angle = 0;
    // The reference point lies on the same row, 1000 to the right, so angles are measured from the
    // horizontal: a start at x 200 gives 1200. The step of 1500 is 15 degrees in hundredths.
    view->GetConstrainMan().SetAngleConstraint(CPoint(m_start.x + 1000, m_start.y), m_start, 0, kAngleStep);
}

void CGradientFillMt::Track(UINT flags)
{
    CTavrinView* view = GetActiveView();
    if (!view) return;
    m_end = view->ViewToDoc(GetCurrentPoint());
    m_angle = view->GetConstrainMan().ConstrainAngle(m_end, flags);
}

void CGradientFillMt::EndTrack(UINT flags)
{
    // Equal view points mean a click, which ends here without a command.
    if (GetMode() != kModeDragging || GetCurrentPoint() == GetStartPoint()) return;
    // Runs once more so that the end and angle match the release point and the keys held at that
    // moment.
    Track(flags);
    const FillToolCommands& commands = GetFillToolCommands();
    // Calling an empty std::function throws, so a maker that is not installed must be caught
    // first.
    if (!commands.gradient) return;
    std::unique_ptr<CGradientFill> fill = MakeGradientFill(m_settings.fillType);
    fill->SetStart(m_start);
    fill->SetEnd(m_end);
    fill->SetGradient(m_gradient.get());
    fill->SetReverse(m_settings.reverse);
    fill->SetTransparencyEnabled(m_settings.transparency);
    // Opacity and blend mode travel beside the fill because they are not set on it. A null command
    // from the maker is turned away by RunFillToolCommand.
    RunFillToolCommand(GetActiveDocument(), commands.gradient(std::move(fill), m_settings.opacity, m_settings.blendMode));
}

void CGradientFillMt::OnEndTrack()
{
    // The constraint belongs to the view and is tied to this drag's start, so it is cleared when
    // the drag ends.
    if (CTavrinView* view = GetActiveView()) view->GetConstrainMan().ResetState();
}

void CGradientFillMt::DrawFeedback(CDC* dc)
{
    const CTavrinView* view = GetActiveView();
    if (!IsTracking() || !view || !dc) return;
    const CPoint a = view->DocToView(m_start), b = view->DocToView(m_end);
    // Compared after conversion, since two different document points can fall on one view pixel.
    if (a == b) return;
    CPen pen(kGradientLineColour);
    CPen* oldPen = dc->SelectObject(&pen);
    // With XOR, drawing the same line a second time restores the pixels beneath it: 0xFF becomes
    // 0x7F, then 0xFF again.
    const int oldMode = dc->SetROP2(R2_XORPEN);
    dc->MoveTo(a.x, a.y);
    dc->LineTo(b.x, b.y);
    dc->SetROP2(oldMode);
    // The old pen goes back before the local pen is destroyed at the end of the function.
    dc->SelectObject(oldPen);
}

bool CGradientFillMt::GetCursor(Qt::CursorShape& cursor)
{
    cursor = GetMode() == kModeCannotAct ? Qt::ForbiddenCursor : Qt::CrossCursor;
    return true;
}

bool CGradientFillMt::GetStatusText(std::string& text)
{
    const CTavrinView* view = GetActiveView();
    if (GetMode() != kModeDragging || !view) return false;
    text = FormatGradientReadout(*view, m_start, m_end, m_angle);
    return true;
}

std::string FormatGradientReadout(const CTavrinView& view, CPoint start, CPoint end, int angle)
{
    CPoint origin = start;
    // Only the copy is moved to the ruler origin; the length below uses the untouched points.
    view.GetRulerOriginTransform().ApplyTo(origin);
    // The cast drops the fraction: from (0,0) to (10,10) is 14.14, shown as 14.
    const int length = int(O2DGeometry::CalcDist(O2DDblPoint(start.x, start.y), O2DDblPoint(end.x, end.y)));
    char buffer[160];
    // An angle of 4500 prints as 45.00. A text longer than the buffer is cut off, not overrun.
    std::snprintf(buffer, sizeof buffer, FillToolStrings::Text(FillToolStrings::GradientReadout).c_str(), int(origin.x),
                  int(origin.y), length, angle / 100.0);
    return buffer;
}

void CGradientFillMt::FillContextToolbar()
{
    using namespace FillToolStrings;
    // The list sets the order on the bar. The zeros are written 0u because the entries of a braced
    // list in a range-for must share one type.
    for (UINT id : {GradientBlendCombo, OpacityLabel, GradientOpacity, PercentLabel, 0u, BarGap, GradientPreview, GradientTypeCombo, 0u,
                    GradientReverse, GradientTransparency})
        AddContextControl(int(id));
}

bool CGradientFillMt::CreateContextControl(XTPCreateControlRequest* request)
{
    return CreateGradientBarSwatch(request);
}

void CGradientFillMt::InitContextControl(XTPCreateControlRequest* request)
{
    // The base class goes first, and the checks after it allow for a request without a control.
    CBaseMt::InitContextControl(request);
    if (!request || !request->pControl) return;
    if (request->nID == int(FillToolStrings::GradientBlendCombo)) {
        if (auto* blend = dynamic_cast<IBlendModeChoice*>(request->pControl)) blend->FillBlendModes();
        return;
    }
    auto* combo = dynamic_cast<CXTPControlComboBox*>(request->pControl);
    if (!combo || request->nID != int(FillToolStrings::GradientTypeCombo)) return;
    combo->ResetContent();
    // Each entry carries its type as item data, so a choice can be read without counting
    // positions. Type 3 takes text 42431 + 2 = 42433, "Conical".
    for (int type = 1; type <= 4; ++type)
        combo->SetItemData(combo->AddString(FillToolStrings::Text(FillToolStrings::FirstFillTypeName + UINT(type - 1))),
                           std::uintptr_t(type));
    // Sizing comes after the loop because the width depends on the entries.
    SizeComboToContents(combo);
    combo->SetCurSel(0);
}
