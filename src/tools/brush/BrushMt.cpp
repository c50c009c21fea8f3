/*
 * Carries a brush stroke from press to undo command, with hooks for derived tools. OnFirstIdle
 * prepares an undo record and, where the tool uses one, a temporary stroke layer; OnBeginTrack
 * sets up the paint context, Track and the timer feed points to MoveStroke, and EndTrack merges
 * the layer and executes the command, while OnCancelTrack takes the stroke back. m_dirtyRect
 * gathers the painted area in document coordinates and limits merge, undo and redraw. Further
 * methods draw the cursor outline and move settings to and from registry, presets and a brush
 * file.
 */
#include "src/tools/brush/BrushMt.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCMessage.h"
#include "platform/common/OCRegistry.h"
#include "platform/kernel/PropertyList.h"
#include "platform/ui/bars/XTPControl.h"
#include "platform/ui/view/DC.h"
#include "platform/geom2d/O2DOutline.h"
#include "src/document/doc/PaintedChannels.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/tablet/TabletInput.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathItem.h"
#include "src/document/hints/DocumentHints.h"
#include "src/drawingengine/viruv/VirUVBrush.h"
#include "src/drawingengine/viruv/VirUVRoundBrushTip.h"
#include "src/settings/Preferences.h"
#include "src/tools/brush/BrushControls.h"
#include "platform/ui/bars/XTPControlWidgets.h"
#include "src/tools/brush/BrushRect.h"
#include "src/tools/brush/BrushToolBar.h"
#include "src/tools/brush/BrushToolStrings.h"
#include "src/tools/presets/BrushToolPresets.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/DummyCmd.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoDiff.h"
#include "src/undo/records/UndoFactory.h"
#include "src/util/bitmap/MemoryBitmap.h"
#include "src/util/region/Region.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/BlendModeChoice.h"
#include "src/view/toolbase/ToolManager.h"

#include <algorithm>
#include <cmath>

namespace {

// The view-update hints after which the next stroke is prepared again; all but 0 also drop
// the stroke layer.
constexpr LPARAM kBmPrepareHints[] = {0, 1, 3, 4, 9, 14, 15, 17, 23, 33};
// Combined by exclusive or, this flips the top bit of each channel: white FF turns to 7F and black
// 00 to 80. Drawing the same shape again restores the view.
constexpr COLORREF kBmOutlineColour = 0x808080;
// Not among the hints above, so the redraws sent while painting do not discard the prepared
// stroke.
constexpr LPARAM kBmHintRect = 2;
constexpr LPARAM kBmHintRefresh = 3;

std::string BmValueName(UINT id) { return BrushToolStrings::Text(id); }

// The brush reports its dirty area in target pixels; the inverse of the context's transform takes
// it back to the document. An empty rectangle or a transform without inverse gives an empty
// result, which counts as nothing painted.
CRect BmToDocument(const WinPaintContext& context, const CRect& targetRect)
{
    if (targetRect.IsRectEmpty()) return {};
    O2DLtGeneral inverse;
    if (!context.GetTransform().GetInverse(inverse)) return {};
    return inverse.ApplyToMaxRect(targetRect);
}

} // namespace

// The default opacity is kept beside the current one because LoadConfiguration needs it when the
// registry holds no value.
CBrushMt::CBrushMt(int commandId, const BrushToolTexts& texts, std::unique_ptr<VirUVBrush> brush, int defaultOpacity)
    : CBaseMt(commandId), CToolSettings(texts.section), m_texts(texts), m_opacity(defaultOpacity),
      m_defaultOpacity(defaultOpacity), m_brush(std::move(brush))
{
}

// The active document may still hold a pointer to the stroke layer, so the layer is withdrawn
// before it is destroyed.
CBrushMt::~CBrushMt() { ReleaseStrokeLayer(); }

Kernel::CPtr<VirUVBrushTip> CBrushMt::CreateDefaultBrushTip()
{
    Kernel::CPtr<VirUVBrushTip> tip(new VirUVRoundBrushTip(20, 50, 12));
    tip->SetAngle(0);
    tip->SetRoundness(100);
    // The pressure itself is written into the tip by ApplyBrushSettings before each move.
    tip->m_SizeController = DynamicsController::Pressure;
    tip->m_OpacityController = DynamicsController::Pressure;
    return tip;
}

// --- Settings ---

void CBrushMt::SetBlendMode(int mode)
{
    m_blendMode = mode;
    // An existing stroke layer follows at once. A tool without one hands the mode to its brush at
    // the start of the next stroke.
    if (m_strokeLayer) m_strokeLayer->SetBlendMode(mode);
}

void CBrushMt::SetOpacity(int percent)
{
    m_opacity = percent;
    // The clamp must come before the cast: -5 converted to unsigned would be a huge opacity
    // instead of 0.
    if (m_strokeLayer) m_strokeLayer->SetOpacity(unsigned(std::clamp(percent, 0, 100)));
}

void CBrushMt::SetStylusFlag(int bit, bool on)
{
    // The argument is a bit number. With flags 1, turning bit 1 on gives 3 and turning it off
    // again gives 1.
    if (on) m_stylusFlags |= 1 << bit;
    else m_stylusFlags &= ~(1 << bit);
}

VirUVBrushTip* CBrushMt::GetBrushTip() const { return m_brush ? m_brush->GetBrushTip() : nullptr; }

void CBrushMt::SetBrushTip(VirUVBrushTip* tip)
{
    if (m_brush) m_brush->SetBrushTip(tip);
}

std::string CBrushMt::GetBrushFileName() const { return BrushToolStrings::Text(m_texts.fileStem); }

std::string CBrushMt::GetUndoName() const { return BrushToolStrings::Text(m_texts.undoName); }

// Returns the former brush to the caller, who then owns it. During a stroke the paint context
// holds a plain pointer to the brush, so an exchange then would leave it painting with the old
// one, which must stay alive.
std::unique_ptr<VirUVBrush> CBrushMt::ReplaceBrush(std::unique_ptr<VirUVBrush> brush)
{
    std::swap(brush, m_brush);
    return brush;
}

// --- The stroke layer and the undo record ---

void CBrushMt::ReleaseStrokeLayer()
{
    m_pendingUndo = nullptr;
    m_undoDocument = nullptr;
    if (!m_strokeLayer) return;
    CTavrinDoc* document = GetActiveDocument();
    // Only our own layer is withdrawn; a temporary layer set by someone else stays. This has to
    // precede the reset, or the document would point to a destroyed layer.
    if (document && document->GetTempLayer() == m_strokeLayer.get()) document->SetTempLayer(nullptr);
    m_strokeLayer->DetachMask();
    m_strokeLayer.reset();
}

// Gets the next stroke ready ahead of the press: a fresh undo record opened on the edit target,
// and a stroke layer of the target's size. OnBeginTrack calls it itself if it has not run for the
// document.
void CBrushMt::OnFirstIdle()
{
    m_pendingUndo = nullptr;
    m_undoDocument = nullptr;
    CTavrinDoc* document = GetActiveDocument();
    if (!document) return;
    CLayer* layer = document->GetActiveLayer();
    // Without a raster layer there are no pixels to prepare for, but the mask of such a layer can
    // still be painted, so the edit target is tested too.
    if (!layer || (!layer->IsRasterLayer() && document->GetEditTarget() == EditTarget::LayerPixels)) {
        ReleaseStrokeLayer();
        return;
    }
    if (RecordsUndo()) {
        m_pendingUndo = CreateUndoRecord<CUndoDiff>(document, UndoType::Diff);
        // The record has to be opened before the first dab, while the target is still unpainted.
        if (m_pendingUndo)
            m_pendingUndo->BeginLayerEdit(layer, document->GetEditTarget(), document->GetSelectedFilterGroup(),
                                          document->GetCurrentChannelId());
    }
    m_undoDocument = document;
    const CRect bounds = document->GetEditTargetBounds();
    // Only the size decides whether the layer is rebuilt; a mere shift is handled by the MoveTo at
    // the end.
    if (m_strokeLayer && m_strokeLayer->GetBounds().Size() != bounds.Size()) {
        if (document->GetTempLayer() == m_strokeLayer.get()) document->SetTempLayer(nullptr);
        m_strokeLayer.reset();
    }
    if (!m_strokeLayer && UsesStrokeLayer()) {
        auto strokeLayer = std::make_unique<CLayer>();
        // If the bitmap cannot be created, m_strokeLayer stays null and the stroke is painted
        // straight into the target, as for tools that use no stroke layer.
        if (strokeLayer->CreateBitmap(bounds.Size(), document->GetEditColourMode(), document->GetBitsPerChannel(), true))
            m_strokeLayer = std::move(strokeLayer);
        m_strokeLayerUsed.SetRectEmpty();
    }
    if (m_strokeLayer) m_strokeLayer->MoveTo(bounds.TopLeft());
}

void CBrushMt::PrepareStrokeLayer(CLayer& layer)
{
    layer.SetBlendMode(m_blendMode);
    layer.SetOpacity(unsigned(std::clamp(m_opacity, 0, 100)));
    // Only what the last stroke painted needs clearing: a new stroke layer starts clear.
    if (LockedBitmap* bitmap = layer.GetBitmap(); bitmap && !m_strokeLayerUsed.IsRectEmpty()) {
        // The used rectangle is in bitmap coordinates. The clip confines Clear to it and is put
        // back afterwards, so that the new stroke is not confined to the old one's area.
        const CRect clip = bitmap->SetClipRect(m_strokeLayerUsed & bitmap->GetBounds());
        bitmap->Clear(0);
        bitmap->SetClipRect(clip);
    }
    m_strokeLayerUsed.SetRectEmpty();
    CTavrinDoc* document = GetActiveDocument();
    if (!document) return;
    // One bit per channel: a mask of binary 101 activates channels 0 and 2 and leaves channel 1
    // unpainted.
    const unsigned channels = PaintedChannels(*document);
    for (int channel = 0; channel < document->GetColourChannelCount(); ++channel)
        layer.SetColourChannelActive(channel, (channels >> channel) & 1u);
    const CRegion* selection = document->GetSelectionRegion();
    // The layer gets its own copy of the selection as a mask; an empty selection means no limit,
    // not that nothing may be painted.
    layer.SetMask(selection && !selection->IsEmpty() ? std::make_unique<CRegion>(*selection) : nullptr);
}

// --- Tracking ---

void CBrushMt::BeginTracking(UINT flags, CPoint point)
{
    // The mode was set by the last OnHover, so the decision is not made again here.
    if (GetMode() == kModeCannotAct) {
        // A press on text or shapes says why it paints nothing.
        const CTavrinDoc* document = GetActiveDocument();
        const CLayer* layer = document ? document->GetActiveLayer() : nullptr;
        if (layer && document->GetEditTarget() == EditTarget::LayerPixels &&
            (layer->IsTextLayer() || layer->IsVectorLayer()))
            OCShowMessage(OCMessageKind::Information, BrushToolStrings::Text(BrushToolStrings::RasterizeToPaint));
        return;
    }
    BeginTrackingInMode(kModeStroke, flags, point);
}

void CBrushMt::OnBeginTrack()
{
    CTavrinDoc* document = GetActiveDocument();
    CTavrinView* view = GetActiveView();
    if (!document || !view) return EndTrackingNow();
    // A press can come before the idle preparation, or after a change of document; then the record
    // and layer are made now.
    if (m_undoDocument != document) OnFirstIdle();
    if (m_strokeLayer) {
        document->SetTempLayer(m_strokeLayer.get());
        PrepareStrokeLayer(*m_strokeLayer);
    }
    // Must come before the first MoveStroke, since PrepareBrush may add a record during it, as the
    // background eraser does.
    m_strokeRecords.clear();
    // Painting straight into the target leaves no merge step, so the brush itself has to apply the
    // blend mode and the channel choice.
    if (!m_strokeLayer && m_brush) {
        m_brush->m_blendMode = m_blendMode;
        m_brush->m_channelMask = int(PaintedChannels(*document));
    }
    m_paintContext = document->GetEditPaintContext(true);
    if (!m_paintContext || !m_brush) {
        // A null context marks the stroke as not begun: StrokeStep and EndTrack return at once
        // when they find it.
        m_paintContext = nullptr;
        return EndTrackingNow();
    }
    const CLayer* layer = document->GetActiveLayer();
    // Selection and transparency lock apply here only to direct painting. The stroke layer already
    // has the selection as its mask, and it starts clear, so it must be free to gain coverage.
    if (!m_strokeLayer) {
        m_paintContext->m_selection = document->GetSelectionRegion();
        m_paintContext->m_lockTransparency = layer && layer->IsTransparencyLocked();
    } else {
        m_paintContext->m_selection = nullptr;
        m_paintContext->m_lockTransparency = false;
    }
    m_paintContext->m_brush = m_brush.get();
    const CSize size = document->GetSize();
    const CRect canvas(0, 0, size.cx, size.cy);
    // Keeps the paint inside the document's canvas even where the target extends beyond it.
    m_paintContext->SetClipRect(&canvas);
    const CRect changed = MoveStroke(*m_paintContext, GetStartPoint(), StrokeMove::Start);
    if (UpdatesViewsWhilePainting()) UpdateDocumentRect(*document, changed, true);
}

void CBrushMt::Track(UINT) { StrokeStep(GetCurrentPoint(), false); }

void CBrushMt::OnTrackTimer()
{
    if (!IsTracking()) return;
    // The dab changes pixels beneath the outline, so the outline is taken off first; drawn by
    // exclusive or, it could not be removed cleanly afterwards.
    HideFeedback(0);
    // Repeats a dab at the resting point, so paint builds up without the mouse moving.
    StrokeStep(GetCurrentPoint(), true);
    ShowFeedback(0);
}

void CBrushMt::StrokeStep(CPoint point, bool repeatDab)
{
    CTavrinDoc* document = GetActiveDocument();
    if (!document || !m_paintContext) return;
    const CRect changed = MoveStroke(*m_paintContext, point, repeatDab ? StrokeMove::Dab : StrokeMove::To);
    if (UpdatesViewsWhilePainting()) UpdateDocumentRect(*document, changed, m_strokeLayer == nullptr);
}

// Performs one step of a stroke and returns the document area it changed. The early return lies
// before ApplyBrushSettings, so the opacity saved there is restored whenever it was saved.
CRect CBrushMt::MoveStroke(WinPaintContext& context, CPoint point, StrokeMove move)
{
    CTavrinView* view = GetActiveView();
    if (!view || !m_brush) return {};
    if (move == StrokeMove::Start) m_dirtyRect.SetRectEmpty();
    ApplyBrushSettings();
    CPoint units = point;
    // The point arrives in view coordinates, is turned into document units here and reaches pixels
    // through the transform pushed on the context.
    view->GetViewToDocUnitsTransform().ApplyTo(units);
    context.PushTransform(CTavrinView::GetUnitsToPixelsTransform());
    switch (move) {
    case StrokeMove::Start:
        // With Shift held the stroke continues in a line from the end of the previous one. The
        // first stroke after activation has no such end and begins afresh.
        if ((HeldKeyFlags() & CToolManager::kShift) && m_hasPreviousStroke) context.StrokeTo(units);
        else context.BeginStroke(units);
        m_hasPreviousStroke = true;
        break;
    case StrokeMove::To: context.StrokeTo(units); break;
    case StrokeMove::Dab: context.Dab(units); break;
    }
    // The pop must precede the conversion below, which inverts the context's transform and would
    // otherwise include the units step.
    context.PopTransform();
    const CRect changed = BmToDocument(context, m_brush->GetDirtyRect());
    m_dirtyRect |= changed;
    // Puts back the opacity saved by ApplyBrushSettings, so the tool's setting does not stay in
    // the brush between moves.
    m_brush->m_opacity = m_savedBrushOpacity;
    m_lastPoint = point;
    return changed;
}

void CBrushMt::ApplyBrushSettings()
{
    m_savedBrushOpacity = m_brush->m_opacity;
    if (BrushCarriesOpacity()) m_brush->m_opacity = m_opacity;
    m_brush->m_opacityFactor = m_flow;
    if (VirUVBrushTip* tip = GetBrushTip()) tip->m_CurrentPressure = TabletToolPressure();
    // Comes last, so a derived tool can override what was set above.
    PrepareBrush(*m_brush);
}

// The order matters: the stroke layer is merged first, then the undo record is closed on the
// finished pixels, and the command follows.
void CBrushMt::EndTrack(UINT)
{
    CTavrinDoc* document = GetActiveDocument();
    if (!document || !m_paintContext) return;
    m_paintContext = nullptr;
    CLayer* layer = document->GetActiveLayer();
    const bool merged = m_strokeLayer != nullptr;
    if (m_strokeLayer && layer) {
        MergeStrokeLayer(*document, *layer, *m_strokeLayer, m_dirtyRect);
        m_strokeLayer->DetachMask();
        // Shifts the painted area to bitmap coordinates for the next clearing. With the layer at
        // (100, 50), a stroke from (110, 60) to (130, 80) is remembered as (10, 10) to (30, 30).
        m_strokeLayerUsed = m_dirtyRect - m_strokeLayer->GetBounds().TopLeft();
    }
    document->SetTempLayer(nullptr);
    document->BeginEdit();
    if (m_pendingUndo && layer) {
        CRect changed = m_dirtyRect;
        const CPoint origin = layer->GetBounds().TopLeft();
        // The undo record wants the area relative to the active layer, whose origin may differ
        // from the document's.
        changed.OffsetRect(-origin.x, -origin.y);
        m_pendingUndo->EndLayerEdit(layer, &changed);
        // The painting is already done, so the command only carries the records that can take it
        // back.
        Kernel::CPtr<CCmd> command(new DummyCmd(m_pendingUndo.get(), GetUndoName()));
        // Side changes made during the stroke, such as turning the background layer into an
        // ordinary one, join the same undo step.
        for (const Kernel::CPtr<CUndoEvent>& record : m_strokeRecords) command->AddUndoEvent(record.get());
        command->SetDocument(document);
        m_pendingUndo = nullptr;
        CmdSession(document, GetUndoName()).Execute(command);
    }
    if (UpdatesViewsWhilePainting()) UpdateDocumentRect(*document, m_dirtyRect, merged);
    m_strokeRecords.clear();
    document->EndEdit();
}

// Lays the stroke over the edit target within the painted rectangle; source and destination use
// the same coordinates. A mask target receives it as a region, and if there is none nothing is
// merged.
void CBrushMt::MergeStrokeLayer(CTavrinDoc& document, CLayer& layer, CLayer& strokeLayer, const CRect& r)
{
    if (document.GetEditTarget() == EditTarget::LayerPixels) {
        strokeLayer.RenderRectInto(r.left, r.top, r.Width(), r.Height(), layer, r.left, r.top);
    } else if (CRegion* region = document.GetEditTargetRegion()) {
        strokeLayer.RenderRectIntoRegion(r.left, r.top, r.Width(), r.Height(), *region, r.left, r.top);
        document.RenderEditedFilterMask();
    }
}

void CBrushMt::AddStrokeRecord(const Kernel::CPtr<CUndoEvent>& record)
{
    if (record) m_strokeRecords.push_back(record);
}

void CBrushMt::OnCancelTrack()
{
    m_paintContext = nullptr;
    CTavrinDoc* document = GetActiveDocument();
    if (!document) return ReleaseStrokeLayer();
    document->BeginEdit();
    // A stroke painted straight into the target is taken back from the record made before it.
    CLayer* layer = document->GetActiveLayer();
    // Only direct painting has touched the target. With a stroke layer the target is still as
    // before, and dropping the layer is enough.
    if (!m_strokeLayer && m_pendingUndo && layer && !m_dirtyRect.IsRectEmpty()) {
        CRect changed = m_dirtyRect;
        const CPoint origin = layer->GetBounds().TopLeft();
        changed.OffsetRect(-origin.x, -origin.y);
        // The record has to be closed with the painted area before it can be undone.
        m_pendingUndo->EndLayerEdit(layer, &changed);
        m_pendingUndo->Undo();
    }
    // Records are undone last to first, so each one meets the state that it left behind.
    for (auto it = m_strokeRecords.rbegin(); it != m_strokeRecords.rend(); ++it) (*it)->Undo();
    m_strokeRecords.clear();
    ReleaseStrokeLayer();
    document->SetModifiedAndUpdateAll(int(kBmHintRefresh));
    document->EndEdit();
    m_dirtyRect.SetRectEmpty();
    // The record and the layer are gone, so preparation is requested again for the next stroke.
    SetFirstIdle();
}

void CBrushMt::UpdateDocumentRect(CTavrinDoc& document, const CRect& rect, bool throughEffects)
{
    // A step that painted nothing neither marks the document as modified nor redraws the views.
    if (rect.IsRectEmpty()) return;
    // The hint lives on the stack and is valid only during the update call.
    CDocumentRect hint(&rect);
    hint.m_throughLayerEffects = throughEffects;
    document.BeginEdit();
    document.SetModifiedAndUpdateAll(int(kBmHintRect), &hint);
    document.EndEdit();
}

// --- Document changes, activation, hover and cursor ---

void CBrushMt::OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint)
{
    CBaseMt::OnUpdate(pSender, lHint, pHint);
    // The stroke's own redraws and other changes must not take away the layer and record in use.
    if (IsTracking()) return;
    if (std::find(std::begin(kBmPrepareHints), std::end(kBmPrepareHints), lHint) == std::end(kBmPrepareHints)) return;
    // Hint 0 keeps the layer; OnFirstIdle still replaces it if the size no longer fits.
    if (lHint != 0) ReleaseStrokeLayer();
    SetFirstIdle();
}

void CBrushMt::OnActivate()
{
    CBaseMt::OnActivate();
    m_hasPreviousStroke = false;
    // Marks the position as unknown, so DrawFeedback draws nothing until the mouse hovers.
    m_lastPoint = CPoint(kNoPoint, kNoPoint);
}

void CBrushMt::OnDeactivate()
{
    // An unfinished stroke is taken back, not committed, and this must happen while its layer
    // still exists.
    if (IsTracking()) CancelTracking();
    ReleaseStrokeLayer();
}

void CBrushMt::OnMouseLeave()
{
    if (!IsTracking()) {
        // The hide call still needs the old point to erase the outline; the show call after it
        // then finds no point and draws nothing.
        HideFeedback(0);
        m_lastPoint = CPoint(kNoPoint, kNoPoint);
        ShowFeedback(0);
    }
}

bool CBrushMt::CannotPaint(const CTavrinDoc& document) const
{
    const CLayer* layer = document.GetActiveLayer();
    if (!layer || layer->ArePixelsLocked() || !layer->IsVisible()) return true;
    const int target = document.GetEditTarget();
    // A text or vector layer is refused for its pixels but accepted for its mask. Adjustment
    // layers pass here because the next test admits them, for the mask alone.
    if (target == EditTarget::LayerPixels && !layer->IsRasterLayer() && !layer->IsAdjustmentLayer()) return true;
    if (layer->IsAdjustmentLayer() && target != EditTarget::LayerMask) return true;
    return GetBrushTip() == nullptr;
}

void CBrushMt::OnHover(UINT flags, CPoint point)
{
    const CTavrinDoc* document = GetActiveDocument();
    // The mode set here decides what a press does and which cursor is shown until the next hover.
    SetMode(document && CannotPaint(*document) ? kModeCannotAct : kModeNone);
    const int style = GetPreferences().GetBrushCursorStyle();
    if (style == kBrushOutline || style == kTipOutline) {
        HideFeedback(0);
        m_lastPoint = point;
        ShowFeedback(0);
    }
    CBaseMt::OnHover(flags, point);
}

bool CBrushMt::GetCursor(Qt::CursorShape& cursor)
{
    if (GetMode() == kModeCannotAct) {
        cursor = Qt::ForbiddenCursor;
        return true;
    }
    switch (GetPreferences().GetBrushCursorStyle()) {
    case kBrushOutline:
    // The system cursor is hidden because DrawFeedback draws the outline in its place.
    case kTipOutline: cursor = Qt::BlankCursor; break;
    default: cursor = Qt::CrossCursor; break;
    }
    return true;
}

bool CBrushMt::GetStatusText(std::string& text)
{
    const std::string prompt = OCResString(UINT(GetCommandId())).str();
    // Takes the part before the line break; a prompt without one is used whole, since find then
    // returns npos.
    text = prompt.substr(0, prompt.find('\n'));
    return !text.empty();
}

void CBrushMt::DrawFeedback(CDC* dc)
{
    if (m_lastPoint.x == kNoPoint && m_lastPoint.y == kNoPoint) return;
    const int outline = OutlineForStyle(GetPreferences().GetBrushCursorStyle());
    if (outline == kBrushOutline) DrawOutline(dc);
    else if (outline == kTipOutline) DrawTipOutline(dc);
}

void CBrushMt::DrawOutline(CDC* dc) const
{
    const VirUVBrushTip* tip = GetBrushTip();
    const CTavrinView* view = GetActiveView();
    if (!tip || !view) return;
    const CSize size = tip->GetSize();
    // The softer the tip, the smaller the ellipse: hardness 100 gives the full size, 50 gives 0.75
    // and 0 gives half. A 40 pixel tip of hardness 50 is shown as 30.
    const double scale = tip->GetHardness() * 0.5 / 100 + 0.5;
    O2DDblSize shown{std::round(size.cx * scale), std::round(size.cy * scale)};
    view->GetDocToViewTransform().ApplyTo(shown);
    // The absolute value allows for a transform that mirrors, and the minimum of 3 keeps the
    // ellipse visible at low zoom.
    const int width = std::max(3, int(std::lround(std::fabs(shown.cx))));
    const int height = std::max(3, int(std::lround(std::fabs(shown.cy))));
    CPen pen(kBmOutlineColour);
    CPen* oldPen = dc->SelectObject(&pen);
    const int oldMode = dc->SetROP2(R2_XORPEN);
    // The right edge is left plus width instead of x plus half, so an odd width such as 15 is not
    // cut to 14 by the integer division.
    dc->EllipseOutline(CRect(m_lastPoint.x - width / 2, m_lastPoint.y - height / 2, m_lastPoint.x - width / 2 + width,
                      m_lastPoint.y - height / 2 + height));
    // A tip this small is hard to find on the screen, so four dots at a distance of 6 pixels mark
    // it.
    if (std::fabs(shown.cx) < 4 && std::fabs(shown.cy) < 4) {
        for (const CPoint mark : {CPoint(-6, 0), CPoint(6, 0), CPoint(0, -6), CPoint(0, 6)}) {
            dc->MoveTo(m_lastPoint.x + mark.x, m_lastPoint.y + mark.y);
            dc->LineTo(m_lastPoint.x + mark.x + 1, m_lastPoint.y + mark.y);
        }
    }
    // The mode and the old pen go back before the local pen is destroyed.
    dc->SetROP2(oldMode);
    dc->SelectObject(oldPen);
}

void CBrushMt::DrawTipOutline(CDC* dc) const
{
    VirUVBrushTip* tip = GetBrushTip();
    const CTavrinView* view = GetActiveView();
    const Kernel::CPtr<CMemoryBitmap> dab = tip ? tip->GetDabBitmap(8) : nullptr;
    if (!dab || !view) return;
    O2DDblSize cell{1.0, 1.0};
    view->GetDocToViewTransform().ApplyTo(cell);
    // View pixels per dab pixel; at least 1, so the outline does not collapse when zoomed out.
    const int cx = std::max(1, int(std::lround(std::fabs(cell.cx))));
    const int cy = std::max(1, int(std::lround(std::fabs(cell.cy))));
    const int width = dab->Width(), height = dab->Height();
    // Positions outside the dab count as empty, which closes the outline where paint touches the
    // border.
    const auto on = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height && dab->GetRow(y)[x] != 0;
    };
    // Every edge between a covered and an empty dab pixel becomes a segment, drawn once into
    // a bitmap that is then combined with the view by exclusive or.
    CBitmap bitmap;
    // One pixel more than the cells take, for the closing lines: a dab of 3 by 2 with cells of 4
    // needs 13 by 9.
    if (!bitmap.CreateBitmap(width * cx + 1, height * cy + 1)) return;
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap* oldBitmap = memory.SelectObject(&bitmap);
    CPen pen(kBmOutlineColour);
    CPen* oldPen = memory.SelectObject(&pen);
    for (int y = 0; y <= height; ++y)
        for (int x = 0; x <= width; ++x) {
            // Compares each pixel with its left neighbour. The loops run one past the dab to catch
            // the last edges, and the extra row yields no vertical ones.
            if (on(x - 1, y) != on(x, y) && y < height) {
                memory.MoveTo(x * cx, y * cy);
                memory.LineTo(x * cx, (y + 1) * cy);
            }
            if (on(x, y - 1) != on(x, y) && x < width) {
                memory.MoveTo(x * cx, y * cy);
                memory.LineTo((x + 1) * cx, y * cy);
            }
        }
    memory.SelectObject(oldPen);
    dc->BitBlt(m_lastPoint.x - width * cx / 2, m_lastPoint.y - height * cy / 2, width * cx + 1, height * cy + 1, &memory,
               0, 0, SRCINVERT);
    // The bitmap is taken out of the memory context before either of them is destroyed.
    memory.SelectObject(oldBitmap);
}

// --- Context toolbar ---

bool CBrushMt::CreateContextControl(XTPCreateControlRequest* request)
{
    if (!request || request->nID != int(ID_BRUSH_TIP_PREVIEW)) return CreateBrushWell(request);
    auto* custom = new CXTPControlCustom;
    // The tip is looked up on each call, so the preview follows a replaced tip. The function holds
    // this tool's pointer and must not be called after the tool is gone.
    custom->SetControl(new CBrushRect([this] { return GetBrushTip(); }));
    request->pControl = custom;
    return true;
}

void CBrushMt::InitContextControl(XTPCreateControlRequest* request)
{
    CBaseMt::InitContextControl(request);
    if (!request || !request->pControl || request->nID != int(ID_BRUSH_BLEND_MODE)) return;
    if (auto* choice = dynamic_cast<IBlendModeChoice*>(request->pControl)) {
        // The list has to be filled before the current mode can be selected in it.
        choice->FillBlendModes();
        choice->SelectBlendMode(m_blendMode);
    }
}

// --- Presets ---

std::unique_ptr<CToolPreset> CBrushMt::CreatePreset() const { return MakePreset(); }

// The result is dropped: a preset of the wrong class leaves the tool as it is.
void CBrushMt::ApplyPreset(const CToolPreset& preset) { TakePreset(preset); }

void CBrushMt::FillBrushPreset(CToolPreset& preset) const
{
    auto* brush = dynamic_cast<CBrushToolPreset*>(&preset);
    if (!brush) return;
    brush->m_blendMode = unsigned(m_blendMode);
    brush->m_opacity = m_opacity;
    brush->m_flow = m_flow;
    brush->m_airbrush = m_airbrush;
    brush->m_useAllLayers = m_useAllLayers;
}

void CBrushMt::TakeBrushPreset(const CToolPreset& preset)
{
    const auto* brush = dynamic_cast<const CBrushToolPreset*>(&preset);
    if (!brush) return;
    // The setters are used so that an existing stroke layer gets the new mode and opacity as well.
    SetBlendMode(int(brush->m_blendMode));
    SetOpacity(brush->m_opacity);
    m_flow = brush->m_flow;
    m_airbrush = brush->m_airbrush ? 1 : 0;
    m_useAllLayers = brush->m_useAllLayers ? 1 : 0;
}

// --- Settings in the registry and the brush file ---

void CBrushMt::SaveConfiguration(std::string_view section)
{
    if (OCRegistry* registry = OCAppRegistry::UserRegistry()) {
        registry->Set(section, BmValueName(BrushToolStrings::BlendModeValue), DWORD(m_blendMode));
        registry->Set(section, BmValueName(BrushToolStrings::OpacityValue), DWORD(m_opacity));
        registry->Set(section, BmValueName(BrushToolStrings::FlowValue), DWORD(m_flow));
        registry->Set(section, BmValueName(BrushToolStrings::StylusValue), DWORD(m_stylusFlags));
    }
    SaveToolValues(section);
    // The brush goes to a file of its own; without a folder for it the registry values are still
    // saved.
    if (const std::filesystem::path path = GetBrushFilePath(); !path.empty()) SaveToFile(path);
}

void CBrushMt::LoadConfiguration(std::string_view section)
{
    if (const OCRegistry* registry = OCAppRegistry::UserRegistry()) {
        const int blend = registry->GetInt(section, BmValueName(BrushToolStrings::BlendModeValue), 0);
        // An unknown mode falls back to 0 instead of the nearest valid one, since neighbouring
        // mode numbers need not be related.
        m_blendMode = blend < 0 || blend > kMaxBlendMode ? 0 : blend;
        m_opacity =
            std::clamp(registry->GetInt(section, BmValueName(BrushToolStrings::OpacityValue), m_defaultOpacity), 0, 100);
        m_flow = std::clamp(registry->GetInt(section, BmValueName(BrushToolStrings::FlowValue), 100), 0, 100);
        m_stylusFlags = registry->GetInt(section, BmValueName(BrushToolStrings::StylusValue), 0);
    }
    LoadToolValues(section);
    // Without a saved file the tool keeps the brush it already has.
    if (const std::filesystem::path path = GetBrushFilePath(); !path.empty() && std::filesystem::exists(path))
        ReadBrushFile(path);
}

// Builds the path from the user's brush folder and the tool's file stem; an empty path means that
// no folder is available, and callers then skip the file.
std::filesystem::path CBrushMt::GetBrushFilePath() const
{
    const OCAppUserFile* files = OCAppUserFile::Instance();
    std::filesystem::path folder;
    if (!files || !files->GetUserRegFolder(BmValueName(BrushToolStrings::DirectoriesSection),
                                           BmValueName(BrushToolStrings::BrushTipsDirValue), folder, true, true))
        return {};
    return folder / (GetBrushFileName() + ".tbr");
}

// --- Colours ---

COLORREF CBrushMt::ForegroundColour()
{
    const CTavrinDoc* document = GetActiveDocument();
    // The colour depends on the edit target; without a document the layer pixel colour is used.
    return GetPreferences().GetForeColour(document ? document->GetEditTarget() : EditTarget::LayerPixels);
}

COLORREF CBrushMt::BackgroundColour()
{
    const CTavrinDoc* document = GetActiveDocument();
    return GetPreferences().GetBackColour(document ? document->GetEditTarget() : EditTarget::LayerPixels);
}

// Replays the path as mouse strokes, each figure from press to release. Returns false if there is
// no view or path or a stroke is under way; true means the path was walked, even if nothing could
// be painted.
bool CBrushMt::StrokeActivePath()
{
    CTavrinDoc* document = GetActiveDocument();
    CTavrinView* view = GetActiveView();
    const CPath* path = document ? document->GetActivePath() : nullptr;
    if (!view || !path || IsTracking()) return false;
    document->BeginEdit();
    for (int i = 0; i < path->GetItemCount(); ++i) {
        const CPathItem* item = path->GetPathItem(i);
        if (!item) continue;
        O2DOutline outline;
        item->GetOutline(outline);
        // Tracking expects view points, and MoveStroke converts them back to document units.
        view->GetObjectToViewTransform(item).ApplyTo(outline);
        for (int e = 0; e < outline.GetSize(); ++e) {
            const O2DPolyPolygon& figures = outline.GetAt(e);
            // The figures share one point array. With counts 4 and 3, the first uses points 0 to 3
            // and the second starts at 4.
            size_t first = 0;
            for (const int count : figures.GetCounts()) {
                if (count > 0) {
                    const O2DArrayPoint& points = figures.GetPoints();
                    BeginTracking(0, points[first]);
                    // Drags through the inner points and leaves the last for the release. The
                    // press may have been refused, hence the IsTracking tests; a figure of one
                    // point is pressed and released in place.
                    for (size_t k = first + 1; k + 1 < first + size_t(count) && IsTracking(); ++k) DragTo(0, points[k]);
                    if (IsTracking()) EndTracking(0, points[first + size_t(count) - 1]);
                }
                first += size_t(count);
            }
        }
    }
    document->EndEdit();
    return true;
}
