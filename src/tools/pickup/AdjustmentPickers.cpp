/*
 * Turns a mouse release into a change of an adjustment. EndTrack finds the document point and
 * takes one of two paths: with a dialog bound it samples a colour and passes it to PickBound;
 * otherwise it clones the active adjustment layer's parameters, lets PickUnbound change the clone
 * and executes a command that carries it. The derived pickers supply those two steps, and
 * parameters of a type they do not handle end the pick without a command.
 */
#include "src/tools/pickup/AdjustmentPickers.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/document/layer/AdjustmentLayer.h"
#include "src/tools/pickup/AdjustmentPicks.h"
#include "src/tools/pickup/PickPoint.h"
#include "src/tools/pickup/PickerCommands.h"
#include "src/tools/pickup/PickupToolStrings.h"
#include "src/undo/core/Cmd.h"
#include "src/undo/core/CmdSession.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"

namespace {

constexpr int kApUnboundSample = 3;

// Only full transparency fails: an alpha of 1 already passes.
bool ApOpaque(DWORD colour) { return (colour >> 24) != 0; }

} // namespace

void CAdjustmentPickerMt::Unbind(const IAdjustmentPickTarget* dialog)
{
    // The comparison keeps a late call from one dialog from cutting off another that has bound
    // itself since.
    if (m_dialog == dialog) m_dialog = nullptr;
}

bool CAdjustmentPickerMt::GetCursor(Qt::CursorShape& cursor)
{
    cursor = Qt::CrossCursor;
    return true;
}

void CAdjustmentPickerMt::FillContextToolbar() { AddContextControl(int(PickupToolStrings::NoOptionsLabel)); }

std::optional<DWORD> CAdjustmentPickerMt::SampleBelow(CTavrinDoc& document, CPoint point)
{
    const DWORD colour =
        CDocumentFlattener(&document).SampleColourBelowActive(point, kApUnboundSample);
    if (!ApOpaque(colour)) return std::nullopt;
    return colour;
}

DWORD CAdjustmentPickerMt::SampleForDialog(CTavrinDoc& document, CPoint point)
{
    // A dialog on an adjustment layer adjusts the picture below it; one of the Image menu
    // adjusts the active layer's own pixels.
    const CLayer* active = document.GetActiveLayer();
    if (!active) return 0;
    // A size of 1 reads the single pixel, where SampleBelow averages. Transparent colours are not
    // filtered out here, so a dialog can receive alpha 0.
    if (active->IsAdjustmentLayer()) return CDocumentFlattener(&document).SampleColourBelowActive(point, 1);
    return active->GetPixelAt(point);
}

void CAdjustmentPickerMt::EndTrack(UINT)
{
    CTavrinView* view = GetActiveView();
    CTavrinDoc* document = view ? view->GetDocument() : nullptr;
    if (!document) return;
    const CPoint point = PickDocPoint(*view, GetCurrentPoint());
    if (m_dialog) {
        // The return follows even when the point lies outside the picture, so a bound picker never
        // falls through to the active layer.
        if (PickInPicture(*document, point)) PickBound(*m_dialog, *document, SampleForDialog(*document, point));
        return;
    }
    auto* layer = dynamic_cast<CAdjustmentLayer*>(document->GetActiveLayer());
    const CFilterParams* params = layer ? layer->GetParams() : nullptr;
    // Without the command factory the change could not be made undoable, so the pick is dropped.
    if (!params || !GetPickerCommands().adjustmentParams) return;
    // The layer's own parameters stay as they are until the command runs, so a refused pick leaves
    // no trace and no undo step.
    std::unique_ptr<CFilterParams> changed = params->Clone();
    if (!PickUnbound(*changed, *document, point)) return;
    if (Kernel::CPtr<CCmd> command = GetPickerCommands().adjustmentParams(std::move(changed)))
        CmdSession(document).Execute(std::move(command));
}

void CBlackPointMt::PickBound(IAdjustmentPickTarget& dialog, CTavrinDoc& document, DWORD colour)
{
    dialog.OnPickBlackPoint(document.GetEditTarget(), colour);
}

bool CBlackPointMt::PickUnbound(CFilterParams& params, CTavrinDoc& document, CPoint point) const
{
    const std::optional<DWORD> colour = SampleBelow(document, point);
    // Without a colour the result is false and EndTrack makes no command. The last argument
    // chooses the end: true for the black point, false in CWhitePointMt.
    return colour && AdjustmentPicks::PickEndPoint(params, *colour, true);
}

void CWhitePointMt::PickBound(IAdjustmentPickTarget& dialog, CTavrinDoc& document, DWORD colour)
{
    dialog.OnPickWhitePoint(document.GetEditTarget(), colour);
}

bool CWhitePointMt::PickUnbound(CFilterParams& params, CTavrinDoc& document, CPoint point) const
{
    const std::optional<DWORD> colour = SampleBelow(document, point);
    return colour && AdjustmentPicks::PickEndPoint(params, *colour, false);
}

void CurvesDropperMt::PickBound(IAdjustmentPickTarget& dialog, CTavrinDoc&, DWORD colour)
{
    dialog.OnAddCurvePoint(colour);
}

bool CurvesDropperMt::PickUnbound(CFilterParams& params, CTavrinDoc& document, CPoint point) const
{
    auto* curves = dynamic_cast<CCurvesParams*>(&params);
    // The channel starts at -1, so unbound picks do nothing until SetChannel has chosen a curve.
    if (!curves || m_channel < 0) return false;
    const std::optional<DWORD> colour = SampleBelow(document, point);
    return colour && AdjustmentPicks::AddCurveKnot(*curves, m_channel, *colour);
}

void HSLDropperMt::PickBound(IAdjustmentPickTarget& dialog, CTavrinDoc&, DWORD colour)
{
    dialog.OnPickHue(colour);
}

bool HSLDropperMt::PickUnbound(CFilterParams& params, CTavrinDoc& document, CPoint point) const
{
    auto* hsl = dynamic_cast<CHSLParams*>(&params);
    if (!hsl) return false;
    // This picker samples the merged picture, not the layers below the active one as the others
    // do, and the area follows m_sampleSize.
    const DWORD colour = CDocumentFlattener(&document).SampleMergedColour(point, m_sampleSize);
    return ApOpaque(colour) && AdjustmentPicks::CentreHueRange(*hsl, m_hueRange, colour);
}
