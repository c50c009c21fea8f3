/*
 * Bends a layer by way of a displacement field held in the brush. BeginWarpEdit copies the active
 * layer, gives the brush fields of that size and builds a resampler on the copy; during a stroke
 * UpdateImage renders what changed and tells the document, and at its end CommitUndo records the
 * layer against the copy. Layer, document, copy, resampler and undo step belong to one edit and
 * are cleared together by EndWarpEdit. The brush has only a plain pointer to the resampler, so it
 * must be dropped or replaced before the resampler goes.
 */
#include "src/tools/warp/WarpMt.h"

#include "platform/kernel/Colour.h"
#include "platform/raster/Resampler.h"
#include "platform/ui/bars/XTPControl.h"
#include "platform/ui/bars/XTPControlWidgets.h"
#include "src/document/doc/EditTarget.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/layer/Layer.h"
#include "src/drawingengine/viruv/WarpBrush.h"
#include "src/settings/Preferences.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/presets/BrushToolPresets.h"
#include "src/tools/warp/WarpControls.h"
#include "src/tools/warp/WarpToolStrings.h"
#include "src/undo/core/Cmd.h"
#include "src/undo/records/LayerEditStep.h"
#include "src/util/region/Region.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/ToolView.h"

#include <QApplication>

#include <algorithm>

namespace {

// The document changes after which the warp edit begins again; hint 2 too, unless it is the
// tool's own refresh.
constexpr LPARAM kWarpRestartHints[] = {0, 1, 3, 4, 6, 8, 9, 15, 17};
constexpr LPARAM kWarpHintRect = 2;

// Null for a number that is no mode, such as 2; SetWarpMode then changes nothing. Punch and pinch
// share one class, as do the two twirls, and differ only in the flag.
std::unique_ptr<CWarpBrush> WarpBrushFor(int mode, VirUVBrushTip* tip)
{
    switch (mode) {
    case CWarpMt::kElastic: return std::make_unique<CElasticBrush>(tip);
    case CWarpMt::kThickThin: return std::make_unique<CThickThinBrush>(tip);
    case CWarpMt::kPunch: return std::make_unique<CPinchPunchBrush>(tip, false);
    case CWarpMt::kPinch: return std::make_unique<CPinchPunchBrush>(tip, true);
    case CWarpMt::kTwirlClockwise: return std::make_unique<CTwirlBrush>(tip, true);
    case CWarpMt::kTwirlAnticlockwise: return std::make_unique<CTwirlBrush>(tip, false);
    case CWarpMt::kUnwarp: return std::make_unique<CReconstructBrush>(tip);
    default: return nullptr;
    }
}

// Outside the unwarped layer: transparent on a transparent layer, else the background colour.
int WarpAcquireMethod(const CLayer& layer)
{
    return layer.IsTransparent() ? AcquireMethod::Transparent : AcquireMethod::Background;
}

DWORD WarpBackground()
{
    const COLORREF colour = GetPreferences().GetBackColour(EditTarget::LayerPixels);
    // The top byte of the colour is masked off before the reversal, and alpha is then set to 255,
    // so the background is opaque.
    return 0xFF000000u | Kernel::ReverseColour(colour & 0xFFFFFFu);
}

} // namespace

// The base class needs a brush before this class's members are initialised, so it gets a plain
// elastic one. SetWarpMode in the body then swaps in a brush set up with the opacity and quality.
CWarpMt::CWarpMt(int commandId)
    : CBrushMt(commandId, BrushToolTexts{0, WarpToolStrings::WarpUndo, WarpToolStrings::WarpFile},
               std::make_unique<CElasticBrush>(CreateDefaultBrushTip().get()))
{
    SetWarpMode(kElastic);
}

// The base's brush still exists here, so it can let go of the resampler before the members that
// own it are destroyed.
CWarpMt::~CWarpMt() { EndWarpEdit(); }

CWarpBrush* CWarpMt::GetWarpBrush() const { return dynamic_cast<CWarpBrush*>(GetBrush()); }

std::string CWarpMt::GetBrushFileName() const { return WarpToolStrings::Text(WarpToolStrings::WarpFile); }

std::string CWarpMt::GetUndoName() const { return WarpToolStrings::Text(WarpToolStrings::WarpUndo); }

// The tool keeps no registry section: only its brush file.
void CWarpMt::SaveConfiguration(std::string_view)
{
    if (const std::filesystem::path path = GetBrushFilePath(); !path.empty()) SaveToFile(path);
}

void CWarpMt::LoadConfiguration(std::string_view)
{
    // A missing brush file leaves the current settings in place.
    if (const std::filesystem::path path = GetBrushFilePath(); !path.empty() && std::filesystem::exists(path))
        LoadFromFile(path);
}

// --- Modes and quality ---

void CWarpMt::SetWarpMode(int mode)
{
    // The new brush works on a clone of the current tip, or on a default tip if there is none yet.
    Kernel::CPtr<VirUVBrushTip> tip = GetBrushTip() ? Kernel::CPtr<VirUVBrushTip>(GetBrushTip()->Clone())
                                                    : CreateDefaultBrushTip();
    std::unique_ptr<CWarpBrush> brush = WarpBrushFor(mode, tip.get());
    // An unknown mode leaves before TakeFields, so the old brush keeps its displacement and the
    // warp edit goes on.
    if (!brush) return;
    Kernel::CPtr<CWarpField> x, y;
    CSize imageSize;
    if (CWarpBrush* old = GetWarpBrush()) {
        old->TakeFields(x, y);
        imageSize = old->m_ImageSize;
    }
    brush->m_SourceResampler = m_resampler.get();
    brush->m_opacity = GetOpacity();
    // The fields taken over already have the grid of m_quality, so the resolution is set first,
    // while the new brush has no fields to resample.
    brush->SetResolution(m_quality, nullptr);
    brush->m_ImageSize = imageSize;
    if (x && y) brush->SetFields(x.get(), y.get());
    m_warpMode = mode;
    ReplaceBrush(std::move(brush));
}

void CWarpMt::SetQuality(int quality)
{
    // Held to 0 to 3, which gives grid cells of 1, 2, 4 or 8 pixels.
    quality = std::clamp(quality, 0, kMaxQuality);
    if (quality == m_quality) return;
    m_quality = quality;
    CWarpBrush* brush = GetWarpBrush();
    if (!brush) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    brush->SetResolution(quality, nullptr);
    // Without a warp edit only the brush's grid changes. Within one, the undo record is renewed
    // only if the new grid changed the rendered image.
    if (m_warpLayer && UpdateImage(WarpTargetBitmap())) CommitUndo();
    QApplication::restoreOverrideCursor();
}

bool CWarpMt::CanRefine() const
{
    const CWarpBrush* brush = GetWarpBrush();
    // A stroke makes the brush unclean and the full render in Refine makes it clean again, so
    // Refine is offered once until the warp changes.
    return GetActiveDocument() && m_warpLayer && brush && !brush->IsClean();
}

void CWarpMt::Refine()
{
    CWarpBrush* brush = GetWarpBrush();
    Kernel::CBaseBitmap* target = WarpTargetBitmap();
    // The copy and m_warpDocument are set and cleared together, so testing the copy is enough
    // before using the document.
    const LockedBitmap* source = m_sourceCopy ? m_sourceCopy->GetBitmap(m_warpDocument->GetEditTarget()) : nullptr;
    if (!brush || !target || !source) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const CResampler fine(*source, ResampleMode::Bicubic, WarpAcquireMethod(*m_sourceCopy), WarpBackground());
    const CRegion* selection = m_warpDocument->GetSelectionRegion();
    const Kernel::CBaseBitmap* mask = nullptr;
    CPoint maskOrigin;
    // The mask is placed relative to the edit target: a selection at (50, 30) over a target at
    // (20, 10) gives the origin (30, 20). With no selection, or an empty one, the mask stays null.
    if (selection && !selection->IsEmpty()) {
        mask = selection->GetBitmap();
        const CPoint at = selection->GetBounds().TopLeft();
        const CPoint origin = m_warpDocument->GetEditTargetBounds().TopLeft();
        maskOrigin = CPoint(at.x - origin.x, at.y - origin.y);
    }
    const CRect changed = brush->Render(target, &fine, nullptr, mask, maskOrigin);
    // The bicubic resampler ends with this function, so the brush is pointed back at the edit's
    // bilinear one before another stroke can use it.
    brush->m_SourceResampler = m_resampler.get();
    if (!changed.IsRectEmpty()) {
        SendChange(*m_warpDocument, changed);
        CommitUndo();
    }
    QApplication::restoreOverrideCursor();
}

// --- Warp edits ---

Kernel::CBaseBitmap* CWarpMt::WarpTargetBitmap() const
{
    return m_warpLayer && m_warpDocument ? m_warpLayer->GetBitmap(m_warpDocument->GetEditTarget()) : nullptr;
}

void CWarpMt::BeginWarpEdit(CTavrinDoc* document)
{
    // The old edit ends even if the new one can't begin, so after an early return below the tool
    // has no warp layer and BeginTracking refuses strokes.
    EndWarpEdit();
    CWarpBrush* brush = GetWarpBrush();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    const int target = document ? document->GetEditTarget() : EditTarget::LayerPixels;
    if (!brush || !layer || !layer->GetBitmap(target)) return;
    m_sourceCopy.reset(layer->Duplicate());
    const LockedBitmap* source = m_sourceCopy ? m_sourceCopy->GetBitmap(target) : nullptr;
    if (!source) {
        // A copy without a bitmap for this target is dropped at once, because elsewhere a set
        // m_sourceCopy means that an edit is running.
        m_sourceCopy.reset();
        return;
    }
    m_warpLayer = layer;
    m_warpDocument = document;
    // AllocateFields takes no size, so the image size has to be in the brush before the call.
    brush->m_ImageSize = source->GetSize();
    brush->AllocateFields();
    m_resampler = std::make_unique<CResampler>(*source, ResampleMode::Bilinear, WarpAcquireMethod(*layer), WarpBackground());
    brush->m_SourceResampler = m_resampler.get();
}

void CWarpMt::EndWarpEdit()
{
    m_warpLayer = nullptr;
    m_warpDocument = nullptr;
    // This gives up only the tool's hold on the step: it stays on the undo stack, and the next
    // stroke begins another.
    m_step = nullptr;
    if (CWarpBrush* brush = GetWarpBrush()) {
        brush->ReleaseFields();
        brush->m_SourceResampler = nullptr;
    }
    // The resampler goes after the brush has dropped its pointer and before the copy it was built
    // on.
    m_resampler.reset();
    m_sourceCopy.reset();
}

void CWarpMt::RestartWarpEdit(CTavrinDoc* document)
{
    // The feedback is hidden while the old edit still stands and shown again once the new one is
    // set up.
    HideFeedback(0);
    BeginWarpEdit(document);
    ShowFeedback(0);
}

bool CWarpMt::UpdateImage(Kernel::CBaseBitmap* bitmap)
{
    CWarpBrush* brush = GetWarpBrush();
    if (!brush || !m_warpLayer || !m_warpDocument) return false;
    const CRect changed = brush->RenderDirty(bitmap);
    // The result tells callers whether pixels changed: SetQuality then records undo, and OnIdle
    // asks for another pass.
    if (changed.IsRectEmpty()) return false;
    SendChange(*m_warpDocument, changed);
    return true;
}

void CWarpMt::SendChange(CTavrinDoc& document, CRect layerRect)
{
    // The brush reports layer coordinates but the hint carries document ones: a corner at (5, 5)
    // in a layer placed at (100, 40) is sent as (105, 45).
    layerRect.OffsetRect(m_warpLayer->GetTopLeft());
    CDocumentRect hint(&layerRect);
    // Without this mark OnUpdate would take the refresh for an outside change and restart the
    // edit, losing the displacement after each render.
    hint.m_toolsOwnChange = true;
    document.BeginEdit();
    document.SetModifiedAndUpdateAll(int(kWarpHintRect), &hint);
    document.EndEdit();
}

// The first stroke of a warp edit adds its step; later strokes record the layer against the
// copy again into that step, through the stack, while it is still the last step done (its
// records brought back from their page file and paged out again). Otherwise a new step begins.
void CWarpMt::CommitUndo()
{
    if (m_warpDocument && m_warpLayer && m_sourceCopy)
        RecordLayerEditStep(m_step, *m_warpDocument, *m_warpLayer, *m_sourceCopy, GetUndoName());
}

// --- Tool steps ---

UINT CWarpMt::GetTrackTimerInterval() const
{
    const CWarpBrush* brush = GetWarpBrush();
    return brush && brush->RepeatsWhileHeld() ? kRepeatMs : 0;
}

bool CWarpMt::CannotPaint(const CTavrinDoc& document) const
{
    // Adds to the base's refusals: only RGB with 8 bits per channel can be warped, and neither a
    // filter mask nor an alpha channel can be the target.
    const int target = document.GetEditTarget();
    return CBrushMt::CannotPaint(document) || document.GetColourMode() != ColourMode::RGB ||
           document.GetBitsPerChannel() != 8 || target == EditTarget::FilterMask || target == EditTarget::AlphaChannel;
}

void CWarpMt::BeginTracking(UINT flags, CPoint point)
{
    if (m_warpLayer) CBrushMt::BeginTracking(flags, point);
}

void CWarpMt::EndTrack(UINT flags)
{
    // Whatever was painted since the last idle pass is rendered first, so that the undo record
    // holds the finished stroke.
    UpdateImage(nullptr);
    CommitUndo();
    CBrushMt::EndTrack(flags);
}

bool CWarpMt::OnIdle()
{
    // Rendering during a stroke happens in idle time. The base's idle work waits until a pass
    // finds nothing left to render.
    if (IsTracking() && UpdateImage(nullptr)) return true;
    return CBrushMt::OnIdle();
}

void CWarpMt::OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint)
{
    CBrushMt::OnUpdate(pSender, lHint, pHint);
    const auto* rect = dynamic_cast<const CDocumentRect*>(pHint);
    // Hint 2 counts as the tool's own only with a marked rectangle; without a rectangle, or with
    // an unmarked one, it restarts the edit. A hint in neither place, such as 5, leaves the edit
    // alone.
    const bool own = lHint == kWarpHintRect && rect && rect->m_toolsOwnChange;
    const bool restarts = lHint == kWarpHintRect ||
                          std::find(std::begin(kWarpRestartHints), std::end(kWarpRestartHints), lHint) !=
                              std::end(kWarpRestartHints);
    if (restarts && !own) RestartWarpEdit(GetActiveDocument());
}

void CWarpMt::OnViewActivate(bool activate, IToolView* view)
{
    CTavrinDoc* document = view ? view->GetDocument() : nullptr;
    // Coming back to a view whose active layer is still the warp layer keeps the edit and its
    // displacement.
    if (activate && document && document->GetActiveLayer() != m_warpLayer) BeginWarpEdit(document);
    CBrushMt::OnViewActivate(activate, view);
}

void CWarpMt::OnDeactivate()
{
    EndWarpEdit();
    CBrushMt::OnDeactivate();
}

bool CWarpMt::GetCursor(Qt::CursorShape& cursor)
{
    CBrushMt::GetCursor(cursor);
    // The forbidden cursor replaces the base's choice whenever BeginTracking would refuse the
    // stroke.
    if (!m_warpLayer) cursor = Qt::ForbiddenCursor;
    return true;
}

// --- Presets and the option bar ---

std::unique_ptr<CToolPreset> CWarpMt::MakePreset() const
{
    auto preset = MakeBrushPreset<CWarpToolPreset>();
    static_cast<CWarpToolPreset&>(*preset).m_style = (unsigned long)m_warpMode;
    return preset;
}

bool CWarpMt::TakePreset(const CToolPreset& preset)
{
    const auto* warp = dynamic_cast<const CWarpToolPreset*>(&preset);
    if (!warp) return false;
    // The mode comes first because it replaces the brush; the preset's brush settings then reach
    // the one that stays. If the style is no known mode, they go to the current brush.
    SetWarpMode(int(warp->m_style));
    TakeBrushPreset(preset);
    return true;
}

void CWarpMt::FillContextToolbar()
{
    for (const int id : {int(ID_WARP_LABEL_OPACITY), int(ID_WARP_OPACITY), int(ID_WARP_LABEL_PERCENT), 0,
                         int(ID_WARP_LABEL_BRUSH), int(ID_WARP_TIP_PREVIEW), int(ID_WARP_LABEL_SIZE), int(ID_WARP_SIZE), 0,
                         int(ID_WARP_LABEL_QUALITY), int(ID_WARP_QUALITY), int(ID_WARP_REFINE)})
        AddContextControl(id);
}

void CWarpMt::InitContextControl(XTPCreateControlRequest* request)
{
    CBrushMt::InitContextControl(request);
    if (!request || !request->pControl) return;
    if (request->nID == int(ID_WARP_REFINE)) {
        request->pControl->SetTooltip(WarpToolStrings::Text(WarpToolStrings::RefineTip));
        request->pControl->SetDescription(WarpToolStrings::Text(WarpToolStrings::RefineDescription));
    } else if (auto* slider = dynamic_cast<CXTPControlSlider*>(request->pControl);
               slider && request->nID == int(ID_WARP_QUALITY)) {
        slider->SetRange(0, kMaxQuality);
        // Position 1 matches the quality that a new tool starts with.
        slider->SetPos(1);
    }
}
