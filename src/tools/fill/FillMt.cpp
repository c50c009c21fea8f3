/*
 * Runs the flood fill tool from hover to fill. Hovering decides whether the active layer can be
 * filled and records that in the mode, which the cursor and the start of tracking then follow.
 * When tracking ends, the current point becomes a document pixel and the settings are packed into
 * a request for the flood command. The same settings are saved to the registry and exchanged with
 * presets. The fill source and the pattern are kept beside them and are not part of the saved
 * configuration.
 */
#include "src/tools/fill/FillMt.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/ui/bars/XTPControlWidgets.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/settings/Preferences.h"
#include "src/tools/presets/OtherToolPresets.h"
#include "src/tools/fill/FillToolCommands.h"
#include "src/tools/fill/FillToolStrings.h"
#include "src/undo/core/Cmd.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/BlendModeChoice.h"

#include <algorithm>
#include <cmath>

// An id of 0 makes an instance that is not registered with the preferences. The flag remembers
// this for the destructor, which must remove exactly what was added, since the preferences are
// given a pointer to this object.
CFillMt::CFillMt(int commandId) : CBaseMt(commandId), m_registered(commandId != 0)
{
    if (m_registered) GetPreferences().AddConfigurable(this, 0);
}

CFillMt::~CFillMt()
{
    if (m_registered) GetPreferences().RemoveConfigurable(this);
}

std::string CFillMt::GetDefaultKey() const { return "Preferences\\FloodFill"; }

void CFillMt::SaveConfiguration(std::string_view section)
{
    WriteFloodFillSettings(OCAppRegistry::UserRegistry(), section, m_settings);
}

void CFillMt::LoadConfiguration(std::string_view section)
{
    // The whole settings structure is replaced, while m_fillSource and m_pattern stay as they are.
    m_settings = ReadFloodFillSettings(OCAppRegistry::UserRegistry(), section);
}

// Values out of range are pulled to the nearest limit, so 300 becomes 255 and -5 becomes 0.
void CFillMt::SetTolerance(int tolerance) { m_settings.tolerance = std::clamp(tolerance, 0, 255); }
void CFillMt::SetOpacity(int percent) { m_settings.opacity = std::clamp(percent, 0, 100); }
void CFillMt::SetPattern(Kernel::CPtr<LockedBitmap> pattern) { m_pattern = std::move(pattern); }

// The pattern goes with a pattern fill only, as a copy both ways.
std::unique_ptr<CToolPreset> CFillMt::CreatePreset() const
{
    auto preset = std::make_unique<CFloodFillToolPreset>();
    preset->m_tolerance = m_settings.tolerance;
    preset->m_opacity = m_settings.opacity;
    preset->m_fillType = m_fillSource;
    preset->m_blendMode = static_cast<unsigned long>(m_settings.blendMode);
    preset->m_antialias = m_settings.antialiased;
    preset->m_contiguous = m_settings.contiguous;
    preset->m_sampleMerged = m_settings.sampleMerged;
    if (m_fillSource == CFloodFillToolPreset::kPatternFill && m_pattern) preset->m_pattern = m_pattern->Clone();
    return preset;
}

void CFillMt::ApplyPreset(const CToolPreset& preset)
{
    const auto* fill = dynamic_cast<const CFloodFillToolPreset*>(&preset);
    // A preset of another kind leaves the tool untouched.
    if (!fill) return;
    // The values go through the setters, so tolerance and opacity from a preset are clamped as
    // well.
    SetTolerance(fill->m_tolerance);
    SetOpacity(fill->m_opacity);
    SetFillSource(fill->m_fillType);
    SetBlendMode(int(fill->m_blendMode));
    SetAntialiased(fill->m_antialias);
    SetContiguous(fill->m_contiguous);
    SetSampleMerged(fill->m_sampleMerged);
    // The tool keeps its current pattern when the preset is not a pattern fill, and also when a
    // pattern fill preset carries no usable bitmap.
    if (fill->m_fillType != CFloodFillToolPreset::kPatternFill) return;
    if (const auto* pattern = dynamic_cast<const LockedBitmap*>(fill->m_pattern.get())) SetPattern(pattern->Clone());
}

bool CFillMt::CanFill(const CTavrinDoc* document)
{
    const CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    if (!layer) return false;
    const bool rasterOrPlane = layer->IsRasterLayer() && !layer->IsVectorLayer();
    // The kind of layer matters only while its pixels are the edit target. A vector layer passes
    // here when another target, such as its mask, is being edited, but it must still be visible
    // and have unlocked pixels.
    if (!rasterOrPlane && document->GetEditTarget() == EditTarget::LayerPixels) return false;
    return (layer->GetState() & LayerState::Visible) && !layer->ArePixelsLocked();
}

CPoint CFillMt::FlooredDocPoint(const O2DLtBase& viewToDoc, CPoint viewPoint)
{
    O2DDblPoint p(viewPoint.x, viewPoint.y);
    viewToDoc.ApplyTo(p);
    // Rounding goes down, not towards zero: 3.9 gives 3, but -0.5 gives -1. Truncation would turn
    // a click just left of the canvas into column 0 and fill from there.
    return CPoint(LONG(std::floor(p.x)), LONG(std::floor(p.y)));
}

void CFillMt::OnHover(UINT flags, CPoint point)
{
    if (!CanFill(GetActiveDocument())) {
        // The mode is what BeginTracking and GetCursor look at later, so it is set on every hover,
        // and reset once filling is possible again.
        SetMode(kModeCannotAct);
        return;
    }
    SetMode(kModeNone);
    CBaseMt::OnHover(flags, point);
}

void CFillMt::BeginTracking(UINT flags, CPoint point)
{
    // The layer is not tested again here; the press relies on the mode left by the last hover.
    if (GetMode() != kModeCannotAct) StartTracking(flags, point);
}

void CFillMt::EndTrack(UINT)
{
    CTavrinView* view = GetActiveView();
    CTavrinDoc* document = view ? view->GetDocument() : nullptr;
    const FillToolCommands& commands = GetFillToolCommands();
    if (!document || !commands.flood) return;
    // The seed is the point where tracking ends, not where the button went down, so the user can
    // still move to another spot before letting go.
    const CPoint seed = FlooredDocPoint(view->GetViewToDocTransform(), GetCurrentPoint());
    // A seed outside the canvas has no pixel to start from, so the click ends without a command.
    if (!document->GetCanvasRect().PtInRect(seed)) return;
    FloodFillRequest request;
    request.seed = seed;
    request.tolerance = m_settings.tolerance;
    request.fillSource = m_fillSource;
    request.opacity = m_settings.opacity;
    request.blendMode = m_settings.blendMode;
    request.antialiased = m_settings.antialiased;
    request.contiguous = m_settings.contiguous;
    request.sampleMerged = m_settings.sampleMerged;
    request.pattern = m_pattern;
    RunFillToolCommand(document, commands.flood(document, request));
}

bool CFillMt::GetCursor(Qt::CursorShape& cursor)
{
    cursor = GetMode() == kModeCannotAct ? Qt::ForbiddenCursor : Qt::PointingHandCursor;
    return true;
}

void CFillMt::FillContextToolbar()
{
    using namespace FillToolStrings;
    for (UINT id : {FloodBlendCombo, OpacityLabel, FloodOpacity, PercentLabel, 0u, ToleranceLabel, FloodTolerance,
                    FloodAntialias, FloodContiguous, FloodAllLayers, 0u, FillLabel, FloodSourceCombo})
        AddContextControl(int(id));
}

void CFillMt::InitContextControl(XTPCreateControlRequest* request)
{
    // The base class goes first, and the control is tested only afterwards.
    CBaseMt::InitContextControl(request);
    if (!request || !request->pControl) return;
    if (request->nID == int(FillToolStrings::FloodBlendCombo)) {
        if (auto* blend = dynamic_cast<IBlendModeChoice*>(request->pControl)) blend->FillBlendModes();
        return;
    }
    auto* combo = dynamic_cast<CXTPControlComboBox*>(request->pControl);
    if (!combo || request->nID != int(FillToolStrings::FloodSourceCombo)) return;
    // The list is emptied first so that setting up the same control again does not double its
    // entries.
    combo->ResetContent();
    combo->AddString(FillToolStrings::Text(FillToolStrings::Foreground));
    combo->AddString(FillToolStrings::Text(FillToolStrings::Pattern));
    // The width is fitted once both entries are in, since it depends on their text.
    SizeComboToContents(combo);
    // The first row is only a starting point; CFloodFillCt::OnUpdateSource then selects the tool's
    // real source.
    combo->SetCurSel(0);
}
