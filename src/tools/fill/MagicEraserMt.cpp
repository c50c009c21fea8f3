#include "src/tools/fill/MagicEraserMt.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/tools/fill/FillMt.h"
#include "src/tools/fill/FillToolCommands.h"
#include "src/undo/core/Cmd.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"

bool CMagicEraserMt::CanErase(const CTavrinDoc* document)
{
    const CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    if (!layer || document->GetEditTarget() != EditTarget::LayerPixels) return false;
    if (document->GetColourMode() != ColourMode::RGB || document->GetBitsPerChannel() != 8) return false;
    if (layer->IsTransparencyLocked() || layer->ArePixelsLocked()) return false;
    return (layer->GetState() & LayerState::Visible) && !layer->IsAdjustmentLayer() && layer->IsRasterLayer() &&
           !layer->IsVectorLayer();
}

void CMagicEraserMt::OnHover(UINT flags, CPoint point)
{
    if (!CanErase(GetActiveDocument())) {
        SetMode(kModeCannotAct);
        return;
    }
    SetMode(kModeNone);
    CBaseMt::OnHover(flags, point);
}

void CMagicEraserMt::BeginTracking(UINT flags, CPoint point)
{
    if (GetMode() != kModeCannotAct) StartTracking(flags, point);
}

void CMagicEraserMt::EndTrack(UINT)
{
    CTavrinView* view = GetActiveView();
    CTavrinDoc* document = view ? view->GetDocument() : nullptr;
    const FillToolCommands& commands = GetFillToolCommands();
    if (GetMode() == kModeCannotAct || !document || !commands.floodErase) return;
    const CPoint seed = CFillMt::FlooredDocPoint(view->GetViewToDocTransform(), GetCurrentPoint());
    if (!document->GetCanvasRect().PtInRect(seed)) return;
    RunFillToolCommand(document, commands.floodErase(seed, m_tolerance, m_opacity, m_antialiased, m_contiguous,
                                                     m_sampleMerged));
}

bool CMagicEraserMt::GetCursor(Qt::CursorShape& cursor)
{
    cursor = GetMode() == kModeCannotAct ? Qt::ForbiddenCursor : Qt::PointingHandCursor;
    return true;
}
