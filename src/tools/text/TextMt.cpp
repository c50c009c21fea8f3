#include "src/tools/text/TextMt.h"

#include "platform/prosel/Commands.h"
#include "platform/ui/core/VirtualKeys.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/text/TypeLayer.h"
#include "src/document/text/TypeLayerLayout.h"
#include "src/tools/text/CreateTextLayerCmd.h"
#include "src/tools/text/SetTextLayerPropertiesCmd.h"
#include "src/tools/text/TextKeyController.h"
#include "src/tools/text/TextLayerHitTester.h"
#include "src/undo/core/CmdSession.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"

#include <cmath>

namespace {
constexpr int kAlphaChannelTarget = -5;
constexpr UINT kShiftFlag = 4;
constexpr UINT kControlFlag = 8;

Prosel::CRoot* ActiveTextRoot()
{
    CTavrinDoc* document = GetActiveDocument();
    return document ? document->GetTextRoot() : nullptr;
}

Prosel::CSelection* EditedSelection()
{
    Prosel::CRoot* root = ActiveTextRoot();
    return root ? root->GetCurrentSelection() : nullptr;
}
} // namespace

CTextMt::CTextMt(int commandId) : CBaseMt(commandId) {}

void CTextMt::SetTextMode(int mode)
{
    m_textMode = mode;
    OnDeactivate();
    OnActivate();
}

bool CTextMt::GetCursor(Qt::CursorShape& cursor)
{
    switch (GetMode()) {
    case kModeCannotAct: cursor = Qt::ForbiddenCursor; return true;
    case kModeOverText: cursor = Qt::IBeamCursor; return true;
    case kModeIdle:
    case kModeNewText:
    case kModeShift:
    case kModeControl: cursor = Qt::CrossCursor; return true;
    default: return false;
    }
}

void CTextMt::OnHover(UINT flags, CPoint point)
{
    CBaseMt::OnHover(flags, point);
    const CTavrinDoc* document = GetActiveDocument();
    if (!document || document->GetEditTarget() == kAlphaChannelTarget)
        SetMode(kModeCannotAct);
    else if (flags & kShiftFlag)
        SetMode(kModeShift);
    else if (flags & kControlFlag)
        SetMode(kModeControl);
    else
        SetMode(TextLayerAt(point) ? kModeOverText : kModeIdle);
}

CTypeLayer* CTextMt::TextLayerAt(CPoint viewPoint) const
{
    CTavrinDoc* document = GetActiveDocument();
    const CTavrinView* view = GetActiveView();
    if (!document || !view) return nullptr;
    CTextLayerHitTester tester(view->ViewToDoc(viewPoint));
    document->AcceptVisitor(tester);
    return tester.GetResult();
}

int CTextMt::PositionAt(CTypeLayer& layer, CPoint viewPoint) const
{
    const CTavrinView* view = GetActiveView();
    if (!view || !layer.GetColumn()) return -1;
    O2DDblPoint p(viewPoint);
    view->GetViewToObjectTransform(&layer).ApplyTo(p);
    return layer.GetColumn()->HitTest(p.Round());
}

void CTextMt::EndEditing()
{
    if (Prosel::CRoot* root = ActiveTextRoot()) root->SetCurrentSelection(nullptr);
    CTypeLayer::SetTextEditingDraw(false);
    m_editedLayer = nullptr;
}

void CTextMt::OnDeactivate() { EndEditing(); }

void CTextMt::BeginTracking(UINT flags, CPoint point)
{
    if (GetMode() == kModeCannotAct) return;
    CTavrinDoc* document = GetActiveDocument();
    if (!document) return;
    if (GetMode() == kModeOverText) {
        CTypeLayer* layer = TextLayerAt(point);
        if (!layer || !layer->GetLayout()) return;
        if (m_textMode == kTextMode) document->SetCurrentLayer(layer);
        Prosel::CSelection* selection = layer->GetLayout()->GetSelection();
        document->GetTextRoot()->SetCurrentSelection(selection);
        m_editedLayer = layer;
        CTypeLayer::SetTextEditingDraw(true);
        const int position = PositionAt(*layer, point);
        if (position >= 0) selection->Set(position, position);
        BeginTrackingInMode(kModeOverText, flags, point);
        return;
    }
    if (EditedSelection()) {
        EndEditing();
        WaitForMouseMove(flags, point);
        return;
    }
    BeginTrackingInMode(kModeNewText, flags, point);
}

void CTextMt::OnPressWaitEnded(bool dragged, UINT flags, CPoint point)
{
    // A click outside the text only ended the editing.
    if (dragged) BeginTrackingInMode(kModeNewText, flags, point);
}

void CTextMt::Track(UINT)
{
    if (GetMode() != kModeOverText || !m_editedLayer) return;
    Prosel::CSelection* selection = EditedSelection();
    const int position = PositionAt(*m_editedLayer, GetCurrentPoint());
    if (selection && position >= 0) selection->Set(selection->GetAnchor(), position);
}

void CTextMt::EndTrack(UINT flags)
{
    if (GetMode() == kModeOverText) return Track(flags);
    if (GetMode() != kModeNewText) return;
    CTavrinDoc* document = GetActiveDocument();
    const CTavrinView* view = GetActiveView();
    if (!document || !view) return;
    CRect dragged;
    GetDragRect(dragged);
    const CPoint at = view->ViewToDoc(CPoint(dragged.left, dragged.bottom));
    O2DDblSize height{0, double(dragged.Height())};
    view->GetViewToDocUnitsTransform().ApplyTo(height);
    Kernel::CPtr<CCreateTextLayerCmd> create(new CCreateTextLayerCmd(at, int(std::lround(std::abs(height.cy)))));
    CmdSession(document).Execute(create);
    CTypeLayer* layer = create->GetLayer();
    if (!layer || !layer->GetLayout()) return;
    document->GetTextRoot()->SetCurrentSelection(layer->GetLayout()->GetSelection());
    m_editedLayer = layer;
    CTypeLayer::SetTextEditingDraw(true);
}

void CTextMt::RunTextCommand(CTavrinDoc& document, Kernel::CPtr<Prosel::CCmdWithSelection> command, bool undoable)
{
    Kernel::CPtr<CSetTextLayerPropertiesCmd> step(new CSetTextLayerPropertiesCmd(command.get(), undoable));
    step->SetDocument(&document);
    if (undoable)
        CmdSession(&document).Execute(step);
    else
        step->Do();
}

bool CTextMt::OnKeyDown(UINT key, UINT repeat, UINT keyFlags)
{
    Prosel::CSelection* selection = EditedSelection();
    CTavrinDoc* document = GetActiveDocument();
    if (!selection || !document || !m_editedLayer) return CBaseMt::OnKeyDown(key, repeat, keyFlags);
    if (TextKeyController::MoveCaret(*selection, *m_editedLayer->GetColumn(), key, (HeldKeyFlags() & kShiftFlag) != 0)) {
        m_editedLayer->DiscardBitmap();
        return true;
    }
    Kernel::CPtr<Prosel::CCmdWithSelection> command = TextKeyController::CommandForKey(*selection, key);
    if (!command) return CBaseMt::OnKeyDown(key, repeat, keyFlags);
    RunTextCommand(*document, command, m_textMode == kTextMode);
    return true;
}

bool CTextMt::OnChar(UINT ch, UINT, UINT)
{
    Prosel::CSelection* selection = EditedSelection();
    CTavrinDoc* document = GetActiveDocument();
    if (!selection || !document) return false;
    Kernel::CPtr<Prosel::CCmdWithSelection> command = TextKeyController::CommandForChar(*selection, ch);
    if (!command) return false;
    RunTextCommand(*document, command, m_textMode == kTextMode);
    return true;
}
